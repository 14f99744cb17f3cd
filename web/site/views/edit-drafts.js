// The learner's edit as the page keeps it: saved in the browser's storage after every change,
// except while a shared draft is shown (until it is kept or discarded); Reset, which can be
// undone; and a link that shares it.
import { changedFiles } from '../core/edit-store.js';
import { LINK_LIMIT, packEdit } from '../core/share-link.js';
import { say } from './edit-page.js';
import { keptSettings, ownSettings, showSettings, chosenSettings } from './edit-settings.js';
import { t } from '../texts/texts.js';

// The browser's storage; where even asking for it is refused, a stand-in that refuses alike.
export function browserStorage() {
    try {
        return localStorage;
    } catch (error) {
        const refuse = () => {
            throw error;
        };
        return { getItem: refuse, setItem: refuse, removeItem: refuse };
    }
}

// Saves what the editors hold; the note says while the storage refuses it.
export function save(ed) {
    const { drafts, editors, notes, ui } = ed;
    if (drafts.shown || !editors.open) return;
    try {
        drafts.store.save(editors.editedFiles(), ed.program.original, keptSettings(ed));
        if (notes.notSaved) ui.note.textContent = '';
        notes.notSaved = false;
    } catch (error) {
        notes.notSaved = true;
        ui.note.textContent = t('edit.notKept', { error: error.name });
    }
}

// The program as shipped, its build settings too.
export function reset(ed) {
    ed.drafts.beforeReset = { files: ed.editors.editedFiles(), settings: chosenSettings(ed) };
    showSettings(ed, ownSettings(ed));
    ed.editors.put(ed.program.original);
    save(ed);
    ed.ui.undoReset.hidden = false;
    say(ed, t('edit.reset.done'));
}

export function undoReset(ed) {
    const { drafts } = ed;
    if (!drafts.beforeReset) return;
    showSettings(ed, drafts.beforeReset.settings);
    ed.editors.put(drafts.beforeReset.files);
    save(ed);
    drafts.beforeReset = null;
    ed.ui.undoReset.hidden = true;
    say(ed, t('edit.reset.undone'));
}

export function showDraft(ed, on) {
    ed.drafts.shown = on;
    ed.ui.draft.hidden = !on;
}

export function keepDraft(ed) {
    showDraft(ed, false);
    save(ed);
    say(ed, t('edit.draft.kept'));
}

// Back to the learner's own saved edit, or the original where there is none.
export function discardDraft(ed) {
    const own = ed.drafts.store.read() ?? {};
    const { original } = ed.program;
    showSettings(ed, ed.drafts.store.settings() ?? ownSettings(ed));
    ed.editors.put(
        Object.fromEntries(Object.keys(original).map((name) => [name, own[name] ?? original[name]])),
    );
    showDraft(ed, false);
    history.replaceState(null, '', location.pathname + location.search);
    say(ed, t('edit.draft.discarded'));
}

export async function share(ed) {
    const { ui } = ed;
    // Against the program as shipped, which the link's page starts from (a task starts from its own).
    const payload = await packEdit(
        ed.program.name,
        changedFiles(ed.editors.editedFiles(), ed.program.shipped ?? ed.program.original),
        keptSettings(ed),
    );
    if (payload.length > LINK_LIMIT) {
        say(ed, t('edit.share.tooLarge', { length: payload.length, limit: LINK_LIMIT }));
        return;
    }
    const url = `${location.origin}${location.pathname}#edit=${payload}`;
    ui.link.hidden = false;
    ui.link.value = url;
    ui.link.select();
    navigator.clipboard?.writeText(url).catch(() => {});
    say(ed, t('edit.share.done'));
}
