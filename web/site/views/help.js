// The keys of a program's view, listed in a dialog that the ? button opens, or the ? key where
// the focus is in no editor, console or field: the editor's, the console's and the Steps
// panel's, in the page's language.
import { t } from '../texts/texts.js';
import { el } from './dom.js';

// Each key with what it does, by group; the texts written out (the texts' test reads them).
const GROUPS = [
    {
        title: () => t('help.editor'),
        keys: [
            ['Ctrl+Enter', () => t('help.editor.build')],
            ['Shift+Alt+F', () => t('help.editor.format')],
            ['Ctrl+Z', () => t('help.editor.undo')],
            ['Ctrl+Y, Ctrl+Shift+Z', () => t('help.editor.redo')],
            ['Tab, Shift+Tab', () => t('help.editor.indent')],
            ['Ctrl+/', () => t('help.editor.comment')],
            ['Ctrl+F', () => t('help.editor.find')],
            ['Ctrl+D', () => t('help.editor.nextMatch')],
            ['Ctrl+Alt+G', () => t('help.editor.gotoLine')],
            ['Alt+↑, Alt+↓', () => t('help.editor.moveLine')],
            ['Ctrl+Shift+K', () => t('help.editor.deleteLine')],
            ['Ctrl+Space', () => t('help.editor.complete')],
            ['F8', () => t('help.editor.nextMessage')],
            ['Esc, Tab', () => t('help.editor.leave')],
        ],
    },
    {
        title: () => t('help.console'),
        keys: [
            ['Enter', () => t('help.console.send')],
            ['Backspace, Ctrl+U', () => t('help.console.edit')],
            ['Ctrl+D', () => t('help.console.end')],
            ['Ctrl+C', () => t('help.console.stop')],
            ['Tab', () => t('help.console.leave')],
        ],
    },
    {
        title: () => t('help.steps'),
        keys: [
            ['→, ←', () => t('help.steps.into')],
            ['↓, ↑', () => t('help.steps.over')],
            ['Shift+↓, Shift+↑', () => t('help.steps.out')],
            ['End, Home', () => t('help.steps.continue')],
            ['Esc', () => t('help.steps.stop')],
        ],
    },
];

// Where a typed ? is text, not a request for help.
const typing = (target) =>
    target.closest?.('input, textarea, select, [contenteditable="true"], .cm-editor, .xterm') !== null;

// Wires the view's ? button and key to the dialog, filled when first opened.
export function setUpHelp(view) {
    const button = view.querySelector('#help');
    const dialog = view.querySelector('#help-dialog');
    if (!button || !dialog) return;
    const open = () => {
        if (!dialog.hasChildNodes()) fill(dialog);
        if (!dialog.open) dialog.showModal();
    };
    button.addEventListener('click', open);
    document.addEventListener('keydown', (event) => {
        if (event.key !== '?' || event.ctrlKey || event.altKey || event.metaKey || typing(event.target))
            return;
        event.preventDefault();
        open();
    });
}

function fill(dialog) {
    const close = el('button', { type: 'button', className: 'help-close', textContent: t('help.close') });
    close.addEventListener('click', () => dialog.close());
    dialog.append(
        el('div', { className: 'help-head' }, [el('h2', { textContent: t('help.title') }), close]),
        ...GROUPS.map(({ title, keys }) =>
            el('section', {}, [
                el('h3', { textContent: title() }),
                el(
                    'dl',
                    {},
                    keys.flatMap(([key, what]) => [
                        el('dt', {}, [el('kbd', { textContent: key })]),
                        el('dd', { textContent: what() }),
                    ]),
                ),
            ]),
        ),
        el('p', { className: 'hint', textContent: t('help.open') }),
    );
}
