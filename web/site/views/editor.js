// The code editor of a program's view, bundled into one module that the page loads only when
// the learner chooses Edit. CodeMirror: C++ highlighting, line numbers, undo, and marks for the
// compiler's messages. Tab indents, by 4 columns as the sources do (the tree's .clang-format);
// Escape then Tab leaves the editor, as CodeMirror provides.
import { EditorView, basicSetup } from 'codemirror';
import { EditorState, Transaction } from '@codemirror/state';
import { keymap } from '@codemirror/view';
import { indentWithTab } from '@codemirror/commands';
import { cpp } from '@codemirror/lang-cpp';
import { indentUnit, syntaxHighlighting } from '@codemirror/language';
import { classHighlighter } from '@lezer/highlight';
import { setDiagnostics, lintGutter } from '@codemirror/lint';

// parent: where the editor goes; text: the file's text; changed(text): after every edit;
// label: its accessible name; phrases: CodeMirror's own texts (search, folding, marks) in the
// page's language, by their English text.
export function createEditor({ parent, text, changed, label, phrases = {} }) {
    const view = new EditorView({
        parent,
        state: EditorState.create({
            doc: text,
            extensions: [
                basicSetup,
                keymap.of([indentWithTab]),
                cpp(),
                // The tokens by class (tok-keyword, ...), coloured by the page's scheme (site.css).
                syntaxHighlighting(classHighlighter),
                indentUnit.of('    '),
                lintGutter(),
                EditorState.phrases.of(phrases),
                EditorView.contentAttributes.of({ 'aria-label': label }),
                EditorView.updateListener.of((update) => {
                    if (update.docChanged) changed(update.state.doc.toString());
                }),
            ],
        }),
    });
    return {
        view,
        text: () => view.state.doc.toString(),
        // Replaces the whole text as one step that undo takes back.
        replace(next) {
            view.dispatch({
                changes: { from: 0, to: view.state.doc.length, insert: next },
                annotations: Transaction.userEvent.of('input.replace'),
            });
        },
        // marks: [{ line, column, severity, message }], lines and columns from 1.
        mark(marks) {
            const doc = view.state.doc;
            const diagnostics = marks.map(({ line, column, severity, message }) => {
                const l = doc.line(Math.min(Math.max(line, 1), doc.lines));
                const from = Math.min(l.from + Math.max(column - 1, 0), l.to);
                return { from, to: Math.min(from + 1, l.to), severity, message };
            });
            view.dispatch(setDiagnostics(view.state, diagnostics));
        },
        focus: () => view.focus(),
        // Scrolls the editor (and the page, as far as needed) to a line, from 1.
        reveal(line) {
            const doc = view.state.doc;
            const at = doc.line(Math.min(Math.max(line, 1), doc.lines)).from;
            view.dispatch({ effects: EditorView.scrollIntoView(at, { y: 'center' }) });
        },
    };
}
