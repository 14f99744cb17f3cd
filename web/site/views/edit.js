// Editing a program in its view: every file of the program in a code editor, a build by the
// in-page compiler in a worker of its own, its messages marked in the editor, and the result run
// in the same console. Edits are kept in the browser's storage per program; a link can carry
// them; the edited program can be compared with the original on the same input.
import { compareRuns, runToEnd } from './compare.js';
import { builtRun } from '../clients/run-sources.js';
import { createCompilerClient } from '../clients/compiler-client.js';
import { BUILT, FAILED } from '../channels/compiler-messages.js';
import { changedFiles, editStore } from '../core/edit-store.js';
import { LINK_LIMIT, packEdit, unpackEdit } from '../core/share-link.js';
import { createStepper } from './stepper.js';
import { megabytes, seconds, t } from '../texts/texts.js';

const $ = (selector) => document.querySelector(selector);
const panelOf = (name) => document.querySelector(`[role="tabpanel"][data-file="${CSS.escape(name)}"]`);

function elements() {
    return {
        edit: $('#edit'),
        step: $('#step'),
        stepper: $('#stepper'),
        tools: $('#edit-tools'),
        build: $('#build'),
        cancel: $('#cancel'),
        reset: $('#reset'),
        undoReset: $('#undo-reset'),
        share: $('#share'),
        compare: $('#compare'),
        note: $('#edit-note'),
        status: $('#edit-status'),
        progress: $('#edit-progress'),
        messages: $('#messages'),
        draft: $('#draft'),
        keep: $('#keep-draft'),
        discard: $('#discard-draft'),
        link: $('#share-link'),
        comparison: $('#comparison'),
        compareInput: $('#compare-input'),
        compareInputBox: $('#compare-input-box'),
    };
}

// The browser's storage; where even asking for it is refused, a stand-in that refuses alike.
function browserStorage() {
    try {
        return localStorage;
    } catch (error) {
        const refuse = () => {
            throw error;
        };
        return { getItem: refuse, setItem: refuse, removeItem: refuse };
    }
}

async function fetchSiteJson(path) {
    const response = await fetch(new URL(`../${path}`, import.meta.url));
    if (!response.ok) throw new Error(t('edit.filesMissing'));
    return response.json();
}

// A program's files and settings: { files: [{ name, text }], sources, standard, warnings, dialogue }.
const fetchProgram = (name) => fetchSiteJson(`programs/${name}.json`);

// `load()` once: the same promise every time, unless it failed, so that a later try fetches again.
function once(load) {
    let loading = null;
    return () =>
        (loading ??= load().catch((error) => {
            loading = null;
            throw error;
        }));
}

export function setUpEditing({ program, session }) {
    const ed = {
        program,
        session,
        ui: elements(),
        store: editStore(browserStorage(), program),
        programFiles: once(() => fetchProgram(program)),
        client: null,
        settings: null, // the program's files as built, and its settings
        editors: null, // name -> editor
        original: null, // name -> the file's text as shipped
        latestBuild: 0, // the id of the Build whose result the console takes
        lastBuild: null, // { texts, wasm } of the last good build
        draft: false, // a shared edit shown, and not saved
        beforeReset: null,
        storageWorks: true,
        saidNotKept: false, // whether the page said that the browser keeps nothing of the compiler
    };
    ed.client = compilerClient(ed);
    // The view's highlighted code of each file as shipped, before an editor takes its place.
    ed.highlighted = Object.fromEntries(
        [...document.querySelectorAll('.source [role="tabpanel"][data-file]')].map((panel) => [
            panel.dataset.file,
            panel.querySelector('pre code')?.innerHTML ?? '',
        ]),
    );
    ed.stepper = createStepper({
        session,
        panel: ed.ui.stepper,
        hidden: [
            document.querySelector('.source [role="tablist"]'),
            ...document.querySelectorAll('.source [role="tabpanel"]'),
        ],
    });
    setTestHooks(ed);
    wire(ed);
    openAtStart(ed).catch((error) => say(ed, t('edit.couldNotStart', { reason: error.message })));
}

const say = (ed, text) => (ed.ui.status.textContent = text);
const texts = (ed) => Object.fromEntries(Object.entries(ed.editors).map(([name, e]) => [name, e.text()]));
const sameTexts = (a, b) => Object.keys(a).every((n) => a[n] === b[n]);

function save(ed) {
    if (ed.draft || !ed.editors) return;
    try {
        ed.store.save(texts(ed), ed.original);
        if (!ed.storageWorks) ed.ui.note.textContent = '';
        ed.storageWorks = true;
    } catch (error) {
        ed.storageWorks = false;
        ed.ui.note.textContent = t('edit.notKept', { error: error.name });
    }
}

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

// ---- Opening the editor ------------------------------------------------------------------

// Says whether the first build downloads the compiler; true when the browser keeps it.
async function sayDownload(ed, compilerList) {
    const cached = await self.caches?.has(`clang-${compilerList.version}`).catch(() => false);
    ed.ui.note.textContent = cached
        ? t('edit.compiler.kept')
        : t('edit.compiler.download', { size: megabytes(compilerList.total) });
    return Boolean(cached);
}

// Turns every source tab into an editor, with `start` texts where given.
async function open(ed, start = {}) {
    const { ui } = ed;
    if (ed.editors) return;
    if (typeof WebAssembly.Suspending !== 'function') {
        ui.note.textContent = t('edit.lacksSuspending');
        ui.tools.hidden = true;
        return;
    }
    ui.edit.disabled = true;
    say(ed, t('edit.loadingEditor'));
    const [settings, compilerList] = await Promise.all([
        ed.programFiles(),
        fetchSiteJson('compiler/clang/files.json'),
    ]);
    ed.settings = settings;
    ed.original = Object.fromEntries(settings.files.map((f) => [f.name, f.text]));
    const { createEditor } = await import('./editor.js');
    ed.editors = {};
    for (const file of settings.files) {
        const panel = panelOf(file.name);
        if (!panel) continue;
        panel.querySelector('pre')?.remove();
        panel.removeAttribute('tabindex'); // the editor takes the focus itself
        ed.editors[file.name] = createEditor({
            parent: panel,
            text: start[file.name] ?? file.text,
            changed: () => changed(ed),
            label: t('edit.editorLabel', { file: file.name }),
            phrases: editorPhrases(),
        });
    }
    window.demoEdit.editors = ed.editors;
    // A compiler that the browser keeps is readied at once; a shared draft, though, is not
    // built until the learner asks.
    if ((await sayDownload(ed, compilerList)) && !ed.draft) ed.client.prepare(texts(ed), ed.settings);
    document.querySelector('main.program').dataset.editing = 'true';
    ui.compareInput.value = settings.dialogue;
    ui.compareInputBox.hidden = false;
    ui.edit.hidden = true;
    ui.tools.hidden = false;
    say(ed, t('edit.ready'));
    changed(ed);
}

function changed(ed) {
    save(ed);
    const current = texts(ed);
    ed.ui.reset.disabled = Object.keys(changedFiles(current, ed.original)).length === 0;
    if (ed.lastBuild && !sameTexts(current, ed.lastBuild.texts)) {
        say(ed, t('edit.changedSinceBuild'));
    }
}

// A shared edit in the link, or the learner's own saved edit, opens the editor at once; the
// compiler loads only when a build is asked for.
async function openAtStart(ed) {
    const fragment = /^#edit=(.*)$/.exec(location.hash);
    if (!fragment) {
        const own = ed.store.read();
        if (own) await open(ed, own);
        return;
    }
    let files;
    try {
        const names = (await ed.programFiles()).files.map((f) => f.name);
        files = await unpackEdit(fragment[1], ed.program, names);
    } catch (error) {
        ed.ui.note.textContent = t('edit.draft.cannotOpen', { reason: error.message });
        ed.ui.note.dataset.kind = 'error';
        return;
    }
    showDraft(ed, true);
    await open(ed, files);
    say(ed, t('edit.draft.opened'));
}

// ---- Building ------------------------------------------------------------------------------

function compilerClient(ed) {
    const { ui } = ed;
    return createCompilerClient({
        url: new URL('../workers/compile-worker.js', import.meta.url),
        onProgress: ({ loaded, total }) => {
            ui.progress.hidden = loaded >= total;
            ui.progress.max = total;
            ui.progress.value = loaded;
            if (loaded < total)
                say(ed, t('edit.compiler.loading', { loaded: megabytes(loaded), total: megabytes(total) }));
        },
        onLoaded: () => {
            ui.progress.hidden = true;
            ui.note.textContent = '';
            say(ed, t('edit.build.compiling'));
        },
    });
}

// Builds what the editors hold; a newer Build supersedes this one, and Cancel ends it.
function build(ed) {
    const { ui } = ed;
    if (!ed.editors) return;
    const building = texts(ed);
    const id = ++ed.latestBuild;
    ui.build.disabled = true;
    ui.cancel.hidden = false;
    ui.messages.hidden = true;
    for (const editor of Object.values(ed.editors)) editor.mark([]);
    say(ed, t('edit.build.compiling'));
    window.demoEdit.builds += 1;
    ed.client.build(building, ed.settings).then(
        (result) => id === ed.latestBuild && built(ed, result, building),
        (error) => id === ed.latestBuild && compilerFailed(ed, error.message),
    );
}

function buildEnded({ ui }) {
    ui.build.disabled = false;
    ui.step.disabled = false;
    ui.cancel.hidden = true;
    ui.progress.hidden = true;
}

function cancel(ed) {
    ed.latestBuild += 1; // before the rejection comes, so that it is not taken for a failure
    ed.client.cancel(t('compiler.cancelled'));
    buildEnded(ed);
    say(ed, t('edit.build.cancelled'));
}

function compilerFailed(ed, reason) {
    buildEnded(ed);
    window.demoEdit.last = { ok: false, diagnostics: [], ms: undefined };
    say(ed, t('edit.compiler.failed', { reason }));
}

// "The build failed", with how many errors where the compiler counted any.
function buildFailedText(errors) {
    if (errors === 0) return t('edit.build.failed');
    if (errors === 1) return t('edit.build.failedOneError');
    return t('edit.build.failedErrors', { count: errors });
}

function built(ed, result, builtTexts) {
    const { ui } = ed;
    buildEnded(ed);
    const outcome = { ok: Boolean(result.ok), diagnostics: result.diagnostics ?? [], ms: result.ms };
    showMessages(ed, result);
    const errors = result.diagnostics.filter((d) => d.severity === 'error').length;
    if (result.notKept !== null && !ed.saidNotKept) {
        ed.saidNotKept = true;
        ui.note.textContent = result.notKept
            ? t('edit.compiler.notKept', { reason: result.notKept })
            : t('edit.compiler.notKeptHere');
    }
    if (result.outOfMemory) ui.note.textContent = t('edit.build.outOfMemory');
    if (!result.ok) {
        say(ed, buildFailedText(errors));
        window.demoEdit.last = outcome;
        return;
    }
    ed.lastBuild = { texts: builtTexts, wasm: result.wasm };
    say(ed, t('edit.build.done', { time: seconds(result.ms) }));
    if (result.headersRefused) ui.note.textContent = t('edit.build.headersRefused');
    ed.session.run(builtRun({ name: ed.program, wasm: result.wasm }));
    window.demoEdit.last = outcome;
}

// ---- Stepping -------------------------------------------------------------------------------

// Builds the program as the view shows it (the edit, where the editor is open) to be stepped
// through, then runs it in the console with the stepper's panel open. Like Build, a newer build
// supersedes it and Cancel ends it.
async function step(ed) {
    const { ui } = ed;
    if (typeof WebAssembly.Suspending !== 'function') {
        say(ed, t('edit.lacksSuspending'));
        return;
    }
    const settings = await ed.programFiles();
    const files = ed.editors ? texts(ed) : Object.fromEntries(settings.files.map((f) => [f.name, f.text]));
    const id = ++ed.latestBuild;
    ui.step.disabled = true;
    ui.build.disabled = true;
    ui.cancel.hidden = false;
    ui.messages.hidden = true;
    for (const editor of Object.values(ed.editors ?? {})) editor.mark([]);
    say(ed, t('step.building'));
    window.demoEdit.builds += 1;
    ed.client.build(files, settings, { debug: true }).then(
        (result) => id === ed.latestBuild && stepBuilt(ed, result, files, settings),
        (error) => id === ed.latestBuild && compilerFailed(ed, error.message),
    );
}

function stepBuilt(ed, result, files, settings) {
    buildEnded(ed);
    showMessages({ ui: ed.ui, editors: ed.editors ?? {} }, result);
    window.demoEdit.last = { ok: Boolean(result.ok), diagnostics: result.diagnostics ?? [], ms: result.ms };
    if (!result.ok) {
        say(ed, buildFailedText(result.diagnostics.filter((d) => d.severity === 'error').length));
        return;
    }
    say(ed, t('step.built', { time: seconds(result.ms) }));
    const shipped = Object.fromEntries(settings.files.map((f) => [f.name, f.text]));
    const highlighted = Object.fromEntries(
        Object.keys(files)
            .filter((name) => files[name] === shipped[name] && ed.highlighted[name])
            .map((name) => [name, ed.highlighted[name]]),
    );
    ed.stepper.run({ name: ed.program, wasm: result.wasm, texts: files, highlighted });
}

// The compiler's log under the editors, its messages marked in their files, the first error
// brought into view with its file's tab chosen.
function showMessages({ ui, editors }, { log, diagnostics }) {
    ui.messages.textContent = log.trim();
    ui.messages.hidden = log.trim() === '';
    const byFile = {};
    for (const d of diagnostics) {
        if (!d.file || d.line === null || !editors[d.file]) continue;
        const where = d.system
            ? ' ' + t('edit.build.inSystemFile', { file: d.system.file, line: d.system.line })
            : '';
        (byFile[d.file] ??= []).push({
            line: d.line,
            column: d.column ?? 1,
            severity: d.severity === 'error' ? 'error' : 'warning',
            message: d.message + where,
        });
    }
    for (const [name, editor] of Object.entries(editors)) editor.mark(byFile[name] ?? []);
    const first = diagnostics.find((d) => d.severity === 'error' && editors[d.file] && d.line);
    if (first) {
        const panel = panelOf(first.file);
        document.querySelector(`[role="tab"][aria-controls="${panel?.id}"]`)?.click();
        editors[first.file].reveal(first.line);
    }
}

// ---- Reset, drafts, links, Compare ---------------------------------------------------------

// Puts `wanted` (name -> text) in the editors, leaving alone those that hold it already.
function replaceTexts(ed, wanted) {
    for (const [name, editor] of Object.entries(ed.editors)) {
        if (editor.text() !== wanted[name]) editor.replace(wanted[name]);
    }
}

function reset(ed) {
    ed.beforeReset = texts(ed);
    replaceTexts(ed, ed.original);
    ed.ui.undoReset.hidden = false;
    say(ed, t('edit.reset.done'));
}

function undoReset(ed) {
    if (!ed.beforeReset) return;
    replaceTexts(ed, ed.beforeReset);
    ed.beforeReset = null;
    ed.ui.undoReset.hidden = true;
    say(ed, t('edit.reset.undone'));
}

function showDraft(ed, on) {
    ed.draft = on;
    ed.ui.draft.hidden = !on;
}

function keepDraft(ed) {
    showDraft(ed, false);
    save(ed);
    say(ed, t('edit.draft.kept'));
}

function discardDraft(ed) {
    const own = ed.store.read() ?? {};
    for (const [name, editor] of Object.entries(ed.editors)) editor.replace(own[name] ?? ed.original[name]);
    showDraft(ed, false);
    history.replaceState(null, '', location.pathname + location.search);
    say(ed, t('edit.draft.discarded'));
}

async function share(ed) {
    const { ui } = ed;
    const payload = await packEdit(ed.program, changedFiles(texts(ed), ed.original));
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

async function compare(ed) {
    const { ui } = ed;
    if (!ed.editors) return;
    ui.comparison.hidden = false;
    ui.comparison.textContent = t('compare.building.both');
    await compareRuns({
        program: ed.program,
        settings: ed.settings,
        original: ed.original,
        edited: texts(ed),
        build: (files) => ed.client.build(files, ed.settings),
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
        // Builds another program of the collection, unchanged, with its own settings; resolves
        // to the compiler's answer, as the worker gave it, and the program's main dialogue. No
        // header is made for another program's lines: this page will not build it again.
        buildProgram: async (name) => {
            const settings = await (name === ed.program ? ed.programFiles() : fetchProgram(name));
            const files = Object.fromEntries(settings.files.map((f) => [f.name, f.text]));
            const makeHeaders = name === ed.program;
            const answer = await ed.client.build(files, settings, { makeHeaders }).then(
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
    ui.edit.addEventListener('click', () => {
        ed.stepper.close(); // the editors take the place of the Steps panel
        open(ed, ed.store.read() ?? {}).catch((e) => say(ed, t('edit.couldNotStart', { reason: e.message })));
    });
    ui.build.addEventListener('click', () => build(ed));
    ui.step.addEventListener('click', () =>
        step(ed).catch((e) => say(ed, t('edit.couldNotStart', { reason: e.message }))),
    );
    ui.cancel.addEventListener('click', () => cancel(ed));
    ui.reset.addEventListener('click', () => reset(ed));
    ui.undoReset.addEventListener('click', () => undoReset(ed));
    ui.share.addEventListener('click', () =>
        share(ed).catch((e) => say(ed, t('edit.share.failed', { reason: e.message }))),
    );
    ui.compare.addEventListener('click', () =>
        compare(ed).catch((e) => say(ed, t('compare.failed', { reason: e.message }))),
    );
    ui.keep.addEventListener('click', () => keepDraft(ed));
    ui.discard.addEventListener('click', () => discardDraft(ed));
    buildOnCtrlEnter(ed);
}

// Ctrl+Enter builds wherever the focus is, the console included (where it would otherwise be a
// plain Enter); taken before the editor or the terminal sees it.
function buildOnCtrlEnter(ed) {
    document.addEventListener(
        'keydown',
        (event) => {
            if (event.key === 'Enter' && (event.ctrlKey || event.metaKey) && ed.editors) {
                event.preventDefault();
                event.stopPropagation();
                build(ed);
            }
        },
        true,
    );
}
