// A teacher's own task, made into a link from the program's view: the task written in the tasks'
// format (JSON, its files inline), read by the same reader that a student's page reads it with,
// and packed into the fragment of a link to this view. A task that does not hold says why.
import { packTask, problemText, TASK_LINK_PREFIX } from '../core/task-link.js';
import { readTask } from '../core/task.js';
import { LINK_LIMIT } from '../core/share-link.js';
import { t } from '../texts/texts.js';
import { el } from './dom.js';

// A task to start from: this program's files as they are, one check to fill in.
const example = (program) =>
    JSON.stringify(
        {
            program,
            kind: 'extend',
            title: { hu: 'A feladat címe', en: 'The task title' },
            text: { hu: 'Mit kell tenni.', en: 'What to do.' },
            checks: [{ name: { hu: 'egy eset', en: 'a case' }, input: '1\n', stdout: '', exit: 0 }],
        },
        null,
        2,
    );

// Adds the maker to the view's list of tasks; `program()` resolves to { name, original }.
export function setUpTaskAuthor(program) {
    const list = document.getElementById('tasks');
    if (!list) return;
    const text = el('textarea', { id: 'task-json', rows: 14, spellcheck: false });
    text.setAttribute('aria-label', t('task.author.label'));
    const make = el('button', {
        type: 'button',
        id: 'make-task-link',
        textContent: t('task.author.make'),
    });
    const note = el('p', { id: 'task-author-note', role: 'status' });
    const link = el('input', { type: 'text', id: 'task-link', readOnly: true, hidden: true });
    link.setAttribute('aria-label', t('task.author.linkLabel'));
    const box = el(
        'details',
        { id: 'task-author' },
        el('summary', { textContent: t('task.author.title') }),
        el('p', { textContent: t('task.author.help') }),
        text,
        el('div', {}, make),
        note,
        link,
    );
    box.addEventListener('toggle', () => {
        if (box.open && text.value === '')
            text.value = example(document.querySelector('main.program').dataset.program);
    });
    make.addEventListener('click', () =>
        makeLink({ program, text, note, link }).catch((e) => (note.textContent = e.message)),
    );
    list.append(box);
}

async function makeLink({ program, text, note, link }) {
    link.hidden = true;
    let value;
    try {
        value = JSON.parse(text.value);
    } catch (error) {
        note.textContent = t('task.author.notJson', { reason: error.message });
        return;
    }
    const { name, original } = await program();
    try {
        if (value?.program !== name) throw new Error(t('task.author.otherProgram', { program: name }));
        readTask(value, { [name]: { files: original } });
    } catch (error) {
        note.textContent = t('task.author.refused', { reason: problemText(error) });
        return;
    }
    const payload = await packTask(value);
    if (payload.length > LINK_LIMIT) {
        note.textContent = t('edit.share.tooLarge', { length: payload.length, limit: LINK_LIMIT });
        return;
    }
    link.value = `${location.origin}${location.pathname}${TASK_LINK_PREFIX}${payload}`;
    link.hidden = false;
    link.select();
    navigator.clipboard?.writeText(link.value).catch(() => {});
    note.textContent = t('task.author.made');
}
