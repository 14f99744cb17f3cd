// Editing a program in its view: every file of the program in a code editor, a build by the
// in-page compiler (edit-build.js), its messages marked in the editor, and the result run in the
// same console, or stepped through. Edits are kept in the browser's storage per program; a link
// can carry them (edit-drafts.js); the edited program can be compared with the original on the
// same input (compare.js).
import { compareRuns } from './compare.js';
import { build, cancel, compilerClient, step } from './edit-build.js';
import {
    browserStorage,
    discardDraft,
    keepDraft,
    reset,
    save,
    share,
    showDraft,
    undoReset,
} from './edit-drafts.js';
import { FileEditors } from './edit-editors.js';
import { elements, say } from './edit-page.js';
import { fetchProgram, fetchSiteJson, shippedProgram } from './edit-program.js';
import { buildSettings, compilerSettings, keptSettings, ownSettings, showSettings } from './edit-settings.js';
import { createStepper } from './stepper.js';
import { downloadEdit, downloadFile } from './edit-download.js';
import { formatOpenFile } from './edit-format.js';
import { setUpFiles } from './edit-files.js';
import { runToEnd } from '../clients/compare-runs.js';
import { BUILT, CACHE_PREFIX, FAILED } from '../channels/compiler-messages.js';
import { editStore, changedFiles } from '../core/edit-store.js';
import { filesByName } from '../core/program-files.js';
import { unpackEdit } from '../core/share-link.js';
import { askedTask, fetchTask, markPassedTasks, openTask } from './task.js';
import { setUpTaskAuthor } from './task-author.js';
import { linkSlug, TASK_LINK_PREFIX, unpackTask } from '../core/task-link.js';
import { megabytes, t } from '../texts/texts.js';

export function setUpEditing({ program, session }) {
    const ui = elements();
    const ed = {
        ui,
        session,
        client: compilerClient(ui),
        program: shippedProgram(program),
        stepper: createStepper({ session, panel: ui.stepper }),
        editors: new FileEditors(),
        // The builds: the id of the latest, whose answer the page takes, and the files of the
        // last good Build.
        builds: { latest: 0, builtFiles: null },
        // The edit as kept: its store; whether a shared draft is shown (and not saved); what the
        // editors held before Reset, until it is undone.
        drafts: { store: editStore(browserStorage(), program), shown: false, beforeReset: null },
        // What the page's note has said: that the browser keeps nothing of the compiler (said
        // once), that the edit is not saved (until it is again).
        notes: { notKept: false, notSaved: false },
    };
    setTestHooks(ed);
    ed.files = setUpFiles(ed, () => changed(ed));
    wire(ed);
    markPassedTasks(program);
    setUpTaskAuthor(async () => {
        await ed.program.load();
        return { name: ed.program.name, original: ed.program.shipped ?? ed.program.original };
    });
    openAtStart(ed)
        .then(() => readyForStep(ed))
        .catch((error) => say(ed, t('edit.couldNotStart', { reason: error.message })));
}

const sameFiles = (a, b) => Object.keys(a).every((n) => a[n] === b[n]);

// ---- Opening the editor ------------------------------------------------------------------

// Whether the browser keeps the compiler of this list (files.json).
const compilerKept = async (compilerList) =>
    Boolean(await self.caches?.has(`${CACHE_PREFIX}${compilerList.version}`).catch(() => false));

// Says whether the first build downloads the compiler; true when the browser keeps it.
async function sayDownload(ed, compilerList) {
    const kept = await compilerKept(compilerList);
    ed.ui.note.textContent = kept
        ? t('edit.compiler.kept')
        : t('edit.compiler.download', { size: megabytes(compilerList.total) });
    return kept;
}

// Where the browser keeps the compiler (this visitor has built before), a view that opens without
// the editor readies it at once for Step through of the program as shipped: the compiler loaded,
// its first build made and the library's headers at hand, so that Step, even right after the page
// shows, waits for that build at most. Nothing is downloaded for it.
async function readyForStep(ed) {
    if (ed.editors.open || typeof WebAssembly.Suspending !== 'function') return;
    // A browser that keeps no compiler at all asks for nothing of it, not even its list.
    const kept = (await self.caches?.keys().catch(() => [])) ?? [];
    if (!kept.some((name) => name.startsWith(CACHE_PREFIX))) return;
    const [, compilerList] = await Promise.all([
        ed.program.load(),
        fetchSiteJson('compiler/clang/files.json'),
    ]);
    if (!(await compilerKept(compilerList)) || ed.editors.open) return;
    const { settings } = compilerSettings(ed, ownSettings(ed));
    ed.client.prepare(ed.program.original, settings, { debug: true });
}

// Turns every source tab into an editor, with `start` texts where given, and shows the build
// settings `shown`, or else the program's own.
async function open(ed, start = {}, shown = null) {
    const { ui, editors } = ed;
    if (editors.open) return;
    if (typeof WebAssembly.Suspending !== 'function') {
        ui.note.textContent = t('edit.lacksSuspending');
        ui.tools.hidden = true;
        return;
    }
    ui.edit.disabled = true;
    say(ed, t('edit.loadingEditor'));
    const [program, compilerList] = await Promise.all([
        ed.program.load(),
        fetchSiteJson('compiler/clang/files.json'),
    ]);
    showSettings(ed, shown ?? ownSettings(ed));
    await editors.make(program.files, start, () => changed(ed));
    window.demoEdit.editors = editors.byName;
    ed.files.show();
    // A compiler that the browser keeps is readied at once, for the settings shown; a shared
    // draft, though, is not built until the learner asks.
    if ((await sayDownload(ed, compilerList)) && !ed.drafts.shown && !ed.task?.fromLink) {
        const readied = compilerSettings(ed, buildSettings(ed));
        ed.client.prepare(editors.editedFiles(), readied.settings, readied.options);
    }
    document.querySelector('main.program').dataset.editing = 'true';
    ui.compareInput.value = program.dialogue;
    ui.compareInputBox.hidden = false;
    ui.edit.hidden = true;
    ui.tools.hidden = false;
    say(ed, t('edit.ready'));
    changed(ed);
}

function changed(ed) {
    save(ed);
    const current = ed.editors.editedFiles();
    const edited = Object.keys(changedFiles(current, ed.program.original)).length > 0;
    ed.ui.reset.disabled = !edited && keptSettings(ed) === null;
    const { builtFiles } = ed.builds;
    if (builtFiles && !sameFiles(current, builtFiles)) say(ed, t('edit.changedSinceBuild'));
}

// A shared edit in the link, or the learner's own saved edit, opens the editor at once; the
// compiler loads only when a build is asked for.
async function openAtStart(ed) {
    if (askedTask()) {
        await openAskedTask(ed);
        return;
    }
    if (location.hash.startsWith(TASK_LINK_PREFIX)) {
        await openLinkedTask(ed, location.hash.slice(TASK_LINK_PREFIX.length));
        return;
    }
    const fragment = /^#edit=(.*)$/.exec(location.hash);
    if (!fragment) {
        const own = ed.drafts.store.read();
        if (own) await open(ed, own, ed.drafts.store.settings());
        return;
    }
    let shared;
    try {
        const names = (await ed.program.load()).files.map((f) => f.name);
        shared = await unpackEdit(fragment[1], ed.program.name, names);
    } catch (error) {
        ed.ui.note.textContent = t('edit.draft.cannotOpen', { reason: error.message });
        ed.ui.note.dataset.kind = 'error';
        return;
    }
    showDraft(ed, true);
    await open(ed, shared.files, shared.settings);
    say(ed, t('edit.draft.opened'));
}

// The task that the address names, in the editors; a name that no task has is said.
async function openAskedTask(ed) {
    const task = await fetchTask(ed.program.name, askedTask());
    if (!task) {
        ed.ui.note.textContent = t('task.none');
        ed.ui.note.dataset.kind = 'error';
        return;
    }
    await openTask(ed, task, (start, settings) => open(ed, start, settings));
}

// A teacher's task from a link: read and checked before anything of it shows, refused with why;
// opened as a task, with a note that it comes from a link, and nothing built before Check.
async function openLinkedTask(ed, payload) {
    await ed.program.load();
    const { name, original } = ed.program;
    let task;
    try {
        task = await unpackTask(payload, { [name]: { files: original } });
        if (task.program === null) throw new Error(t('task.link.newProgram'));
        if (task.program !== name) throw new Error(t('task.link.otherProgram', { program: task.program }));
    } catch (error) {
        ed.ui.note.textContent = t('task.link.refused', { reason: error.message });
        ed.ui.note.dataset.kind = 'error';
        return;
    }
    await openTask(ed, { ...task, slug: linkSlug(payload) }, (start, settings) => open(ed, start, settings), {
        fromLink: true,
    });
}

async function compare(ed) {
    const { ui, program } = ed;
    if (!ed.editors.open) return;
    ui.comparison.hidden = false;
    ui.comparison.textContent = t('compare.building.both');
    await compareRuns({
        program: program.name,
        settings: program.settings,
        files: { original: program.original, edited: ed.editors.editedFiles() },
        build: (files) => {
            // Both with the settings chosen, so that only the code differs.
            const { settings, options } = compilerSettings(ed, buildSettings(ed));
            return ed.client.build(files, settings, options);
        },
        out: ui.comparison,
        input: ui.compareInput.value,
    });
}

// ---- Wiring --------------------------------------------------------------------------------

// What the tests drive: the page's own build and run, without the editor.
function setTestHooks(ed) {
    window.demoEdit = {
        builds: 0,
        last: null,
        compiler: () => ed.client.kind,
        // Builds another program of the collection, unchanged, with its own settings; resolves
        // to the compiler's answer, as the worker gave it, and the program's main dialogue. No
        // header is made for another program's lines: this page will not build it again.
        buildProgram: async (name) => {
            const own = name === ed.program.name;
            const settings = await (own ? ed.program.load() : fetchProgram(name));
            const answer = await ed.client
                .build(filesByName(settings.files), settings, { makeHeaders: own })
                .then(
                    (result) => ({ type: BUILT, ...result }),
                    (error) => ({ type: FAILED, ok: false, reason: error.message }),
                );
            return { ...answer, dialogue: settings.dialogue };
        },
        runToEnd,
    };
}

function wire(ed) {
    const { ui } = ed;
    const couldNotStart = (error) => say(ed, t('edit.couldNotStart', { reason: error.message }));
    ui.edit.addEventListener('click', () => {
        ed.stepper.close(); // the editors take the place of the Steps panel
        open(ed, ed.drafts.store.read() ?? {}, ed.drafts.store.settings()).catch(couldNotStart);
    });
    ui.build.addEventListener('click', () => build(ed));
    for (const control of [ui.standard, ui.optimize]) control.addEventListener('change', () => changed(ed));
    ui.step.addEventListener('click', () => step(ed).catch(couldNotStart));
    ui.cancel.addEventListener('click', () => cancel(ed));
    ui.reset.addEventListener('click', () => reset(ed));
    ui.undoReset.addEventListener('click', () => undoReset(ed));
    ui.download.addEventListener('click', () => downloadEdit(ed));
    ui.downloadFile.addEventListener('click', () => downloadFile(ed));
    ui.format.addEventListener('click', () => formatOpenFile(ed));
    ui.share.addEventListener('click', () =>
        share(ed).catch((e) => say(ed, t('edit.share.failed', { reason: e.message }))),
    );
    ui.compare.addEventListener('click', () =>
        compare(ed).catch((e) => say(ed, t('compare.failed', { reason: e.message }))),
    );
    ui.keep.addEventListener('click', () => keepDraft(ed));
    ui.discard.addEventListener('click', () => discardDraft(ed));
    buildOnCtrlEnter(ed);
    // Another task, or a task's link, or the way back from one, opens the view afresh with it.
    const taskOf = (hash) => (/^#task(-link)?=/.test(hash) ? hash : null);
    const opened = taskOf(location.hash);
    window.addEventListener('hashchange', () => {
        if (taskOf(location.hash) !== opened) location.reload();
    });
}

// Ctrl+Enter builds wherever the focus is, the console included (where it would otherwise be a
// plain Enter), and Shift+Alt+F formats the open file; taken before the editor or the terminal
// sees them.
function buildOnCtrlEnter(ed) {
    document.addEventListener(
        'keydown',
        (event) => {
            if (event.key === 'Enter' && (event.ctrlKey || event.metaKey) && ed.editors.open) {
                event.preventDefault();
                event.stopPropagation();
                build(ed);
            } else if (event.code === 'KeyF' && event.shiftKey && event.altKey && ed.editors.open) {
                event.preventDefault();
                event.stopPropagation();
                formatOpenFile(ed);
            }
        },
        true,
    );
}
