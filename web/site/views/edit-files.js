// Files of the learner's own in an edit: added, renamed and removed beside the program's own
// (which can be edited but not removed: Reset brings them back as shipped, and takes the
// learner's away). A name that cannot be is refused with why (core/file-names.js).
import { fileNameProblem } from '../core/file-names.js';
import { selectTab } from './tabs.js';
import { panelOf } from './edit-page.js';
import { t } from '../texts/texts.js';

const $ = (selector) => document.querySelector(selector);

// Why a name is refused, in words.
const REFUSALS = {
    empty: () => t('edit.files.refused.empty'),
    folder: () => t('edit.files.refused.folder'),
    kind: () => t('edit.files.refused.kind'),
    long: () => t('edit.files.refused.long'),
    characters: () => t('edit.files.refused.characters'),
    clash: () => t('edit.files.refused.clash'),
    many: () => t('edit.files.refused.many'),
};

// What a new file holds at first.
const firstText = (name) => (name.endsWith('.cpp') ? '' : '#pragma once\n');

const chosenFile = () => $('.source > [role="tablist"] [aria-selected="true"]')?.textContent ?? null;

function choose(name) {
    const panel = panelOf(name);
    const tab = panel && $(`[role="tab"][aria-controls="${panel.id}"]`);
    if (tab) selectTab(document, tab);
}

// Wires the tools; `changed()` after every change of the files.
export function setUpFiles(ed, changed) {
    const ui = {
        tools: $('#file-tools'),
        add: $('#add-file'),
        rename: $('#rename-file'),
        remove: $('#remove-file'),
        form: $('#file-form'),
        name: $('#file-name'),
        cancel: $('#file-cancel'),
        note: $('#file-note'),
    };
    let renaming = null; // the file being renamed, or null while adding
    const ask = (from) => {
        renaming = from;
        ui.form.hidden = false;
        ui.name.value = from ?? '';
        ui.note.textContent = '';
        ui.name.focus();
        ui.name.select();
    };
    const done = () => {
        ui.form.hidden = true;
        enable(ed, ui);
    };
    ui.add.addEventListener('click', () => ask(null));
    ui.rename.addEventListener('click', () => ed.editors.isOwn(chosenFile()) && ask(chosenFile()));
    ui.cancel.addEventListener('click', done);
    ui.remove.addEventListener('click', () => {
        const name = chosenFile();
        if (!ed.editors.isOwn(name) || !window.confirm(t('edit.files.confirmRemove', { file: name }))) return;
        ed.editors.remove(name);
        choose(ed.editors.shipped[0]);
        ui.note.textContent = t('edit.files.removed', { file: name });
        changed();
        done();
    });
    ui.form.addEventListener('submit', (event) => {
        event.preventDefault();
        if (nameChosen(ed, ui, renaming)) {
            changed();
            done();
        }
    });
    document.querySelector('.source > [role="tablist"]').addEventListener('click', () => enable(ed, ui));
    return {
        // Once the editors are there.
        show() {
            ui.tools.hidden = false;
            enable(ed, ui);
        },
    };
}

// Adds the file named in the form, or renames `renaming` to it: whether it could be (else the
// note says why not).
function nameChosen(ed, ui, renaming) {
    const name = ui.name.value.trim();
    const others = Object.keys(ed.editors.byName).filter((other) => other !== renaming);
    const problem = fileNameProblem(name, others);
    if (problem) {
        ui.note.textContent = t('edit.files.refused', { file: name, reason: REFUSALS[problem]() });
        return false;
    }
    if (renaming) ed.editors.rename(renaming, name);
    else ed.editors.add(name, firstText(name));
    choose(name);
    ui.note.textContent = renaming
        ? t('edit.files.renamed', { from: renaming, to: name })
        : t('edit.files.added', { file: name });
    return true;
}

// Rename and Remove for the learner's own files only.
function enable(ed, ui) {
    const own = ed.editors.isOwn(chosenFile());
    ui.rename.disabled = !own;
    ui.remove.disabled = !own;
}
