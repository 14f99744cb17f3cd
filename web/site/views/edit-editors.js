// The code editors of a program's view, one for each of its files, once Edit has made them:
// what they hold, and the compiler's messages marked in them.
import { panelOf } from './edit-page.js';
import { t } from '../texts/texts.js';

// CodeMirror's own texts, in the page's language, by their English text (the editor's search,
// folding and marks).
const editorPhrases = () => ({
    Find: t('editor.phrase.find'),
    Replace: t('editor.phrase.replace'),
    next: t('editor.phrase.next'),
    previous: t('editor.phrase.previous'),
    all: t('editor.phrase.all'),
    'match case': t('editor.phrase.matchCase'),
    regexp: t('editor.phrase.regexp'),
    'by word': t('editor.phrase.byWord'),
    replace: t('editor.phrase.replaceOne'),
    'replace all': t('editor.phrase.replaceAll'),
    close: t('editor.phrase.close'),
    'Go to line': t('editor.phrase.goToLine'),
    go: t('editor.phrase.go'),
    'on line': t('editor.phrase.onLine'),
    'current match': t('editor.phrase.currentMatch'),
    'replaced $ matches': t('editor.phrase.replacedMatches'),
    'replaced match on line $': t('editor.phrase.replacedMatchOnLine'),
    'Fold line': t('editor.phrase.foldLine'),
    'Unfold line': t('editor.phrase.unfoldLine'),
    'folded code': t('editor.phrase.foldedCode'),
    unfold: t('editor.phrase.unfold'),
    to: t('editor.phrase.to'),
    'Control character': t('editor.phrase.controlCharacter'),
    'Selection deleted': t('editor.phrase.selectionDeleted'),
    Diagnostics: t('editor.phrase.diagnostics'),
    'No diagnostics': t('editor.phrase.noDiagnostics'),
    Completions: t('editor.phrase.completions'),
});

export class FileEditors {
    byName = null; // name -> editor (editor.js), once made

    get open() {
        return this.byName !== null;
    }

    has(name) {
        return Boolean(this.byName?.[name]);
    }

    // Turns the tab of each of `files` ([{ name, text }]) into its editor, holding `start[name]`
    // where given; changed() comes after every edit.
    async make(files, start, changed) {
        const { createEditor } = await import('./editor.js');
        this.byName = {};
        for (const file of files) {
            const panel = panelOf(file.name);
            if (!panel) continue;
            panel.querySelector('pre')?.remove();
            panel.removeAttribute('tabindex'); // the editor takes the focus itself
            this.byName[file.name] = createEditor({
                parent: panel,
                text: start[file.name] ?? file.text,
                changed,
                label: t('edit.editorLabel', { file: file.name }),
                phrases: editorPhrases(),
            });
        }
    }

    // What the editors hold: name -> text.
    editedFiles() {
        return Object.fromEntries(Object.entries(this.byName).map(([name, e]) => [name, e.text()]));
    }

    // Puts `wanted` (name -> text) in the editors, leaving alone those that hold it already.
    put(wanted) {
        for (const [name, editor] of Object.entries(this.byName)) {
            if (editor.text() !== wanted[name]) editor.replace(wanted[name]);
        }
    }

    // Marks each file's messages (name -> [{ line, column, severity, message }]), and clears the
    // marks of the files not named.
    mark(byFile = {}) {
        for (const [name, editor] of Object.entries(this.byName ?? {})) editor.mark(byFile[name] ?? []);
    }

    // Chooses the file's tab and brings its line into view.
    reveal(name, line) {
        const panel = panelOf(name);
        document.querySelector(`[role="tab"][aria-controls="${panel?.id}"]`)?.click();
        this.byName[name].reveal(line);
    }
}
