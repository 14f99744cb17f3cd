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

// A tab and its panel for a file that the view's program has not, after the last tab.
function newTab(name) {
    const list = document.querySelector('.source > [role="tablist"]');
    let i = 0;
    while (document.getElementById(`tab-${i}`) || document.getElementById(`file-${i}`)) i++;
    const tab = Object.assign(document.createElement('button'), {
        id: `tab-${i}`,
        textContent: name,
        tabIndex: -1,
    });
    tab.setAttribute('role', 'tab');
    tab.setAttribute('aria-controls', `file-${i}`);
    tab.setAttribute('aria-selected', 'false');
    tab.dataset.own = 'true'; // the learner's, not the program's
    const panel = Object.assign(document.createElement('div'), { id: `file-${i}`, hidden: true });
    panel.setAttribute('role', 'tabpanel');
    panel.setAttribute('aria-labelledby', tab.id);
    panel.dataset.file = name;
    const panels = document.querySelectorAll('.source > [role="tabpanel"]');
    list.append(tab);
    panels[panels.length - 1].after(panel);
    return panel;
}

export class FileEditors {
    byName = null; // name -> editor (editor.js), once made
    shipped = []; // the program's own files' names, which cannot be removed
    changed = () => {};
    createEditor = null;

    get open() {
        return this.byName !== null;
    }

    has(name) {
        return Boolean(this.byName?.[name]);
    }

    // Turns the tab of each of `files` ([{ name, text }]) into its editor, holding `start[name]`
    // where given; changed() comes after every edit.
    // (A file of `start` that the program has not gets a tab and an editor of its own.)
    async make(files, start, changed) {
        const { createEditor } = await import('./editor.js');
        this.createEditor = createEditor;
        this.changed = changed;
        this.byName = {};
        this.shipped = files.map((f) => f.name);
        for (const file of files) {
            const panel = panelOf(file.name);
            if (panel) this.editorIn(panel, file.name, start[file.name] ?? file.text);
        }
        for (const [name, text] of Object.entries(start)) if (!this.has(name)) this.add(name, text);
    }

    editorIn(panel, name, text) {
        panel.querySelector('pre')?.remove();
        panel.removeAttribute('tabindex'); // the editor takes the focus itself
        this.byName[name] = this.createEditor({
            parent: panel,
            text,
            changed: this.changed,
            label: t('edit.editorLabel', { file: name }),
            phrases: editorPhrases(),
        });
    }

    // A file of the learner's own, with its tab after the others.
    add(name, text = '') {
        this.editorIn(newTab(name), name, text);
    }

    isOwn(name) {
        return this.has(name) && !this.shipped.includes(name);
    }

    // Removes a file of the learner's own, its tab and its editor.
    remove(name) {
        if (!this.isOwn(name)) return;
        const panel = panelOf(name);
        const tab = document.querySelector(`[role="tab"][aria-controls="${panel.id}"]`);
        const wasChosen = tab?.getAttribute('aria-selected') === 'true';
        tab?.remove();
        panel.remove();
        delete this.byName[name];
        // The program's first file shows in its place.
        if (wasChosen) document.querySelector('.source > [role="tablist"] [role="tab"]')?.click();
    }

    // Gives a file of the learner's own another name, its text and place kept.
    rename(from, to) {
        if (!this.isOwn(from)) return;
        const panel = panelOf(from);
        panel.dataset.file = to;
        document.querySelector(`[role="tab"][aria-controls="${panel.id}"]`).textContent = to;
        const text = this.byName[from].text();
        delete this.byName[from];
        panel.replaceChildren();
        this.editorIn(panel, to, text);
    }

    // What the editors hold: name -> text.
    editedFiles() {
        return Object.fromEntries(Object.entries(this.byName).map(([name, e]) => [name, e.text()]));
    }

    // Puts `wanted` (name -> text) in the editors, leaving alone those that hold it already: the
    // learner's own files that it has not are removed, and those it has that are missing added.
    put(wanted) {
        for (const name of Object.keys(this.byName)) if (!(name in wanted)) this.remove(name);
        for (const [name, text] of Object.entries(wanted)) {
            if (!this.has(name)) this.add(name, text);
            else if (this.byName[name].text() !== text) this.byName[name].replace(text);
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
