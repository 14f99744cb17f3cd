// Editing a program in its view: every file of the program in a code editor, a build by the
// in-page compiler in a worker of its own, its messages marked in the editor, and the result run
// in the same console. Edits are kept in the browser's storage per program; a link can carry
// them; the edited program can be compared with the original on the same input.
import { compareRuns, runToEnd } from './compare.js';

const STORAGE_PREFIX = 'demo-edit:';
export const LINK_LIMIT = 32000; // characters of a shared link's fragment, at most
const LINK_TEXT_LIMIT = 1024 * 1024; // bytes a shared edit may unpack to, at most
const LACKS_JSPI =
    'Editing needs a browser that can pause WebAssembly while it waits for input (WebAssembly.Suspending, as in Chrome 137 or later), and this one cannot.';

const $ = (selector) => document.querySelector(selector);
const megabytes = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;

// ---- Shared links: the changed files, deflated, in the fragment --------------------------------

async function pipeBytes(bytes, transform) {
    return new Uint8Array(
        await new Response(new Blob([bytes]).stream().pipeThrough(transform)).arrayBuffer(),
    );
}

function toBase64url(bytes) {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}

export async function packEdit(program, files) {
    const json = new TextEncoder().encode(JSON.stringify({ program, files }));
    return toBase64url(await pipeBytes(json, new CompressionStream('deflate-raw')));
}

// The files of a shared edit, or throws with what is wrong with it.
export async function unpackEdit(payload, program, names) {
    if (payload.length > LINK_LIMIT) throw new Error(`it is longer than ${LINK_LIMIT} characters`);
    let edit;
    try {
        const packed = fromBase64url(payload);
        const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
        const reader = stream.getReader();
        const chunks = [];
        let size = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            size += value.length;
            if (size > LINK_TEXT_LIMIT) throw new Error('too large');
            chunks.push(value);
        }
        edit = JSON.parse(
            new TextDecoder('utf-8', { fatal: true }).decode(await new Blob(chunks).arrayBuffer()),
        );
    } catch (error) {
        if (error.message === 'too large')
            throw new Error(`it unpacks to more than ${megabytes(LINK_TEXT_LIMIT)}`);
        throw new Error('it is damaged');
    }
    if (!edit || typeof edit !== 'object' || typeof edit.files !== 'object' || edit.files === null) {
        throw new Error('it is damaged');
    }
    if (edit.program !== program)
        throw new Error(`it is an edit of another program (${String(edit.program)})`);
    const foreign = Object.keys(edit.files).filter((name) => !names.includes(name));
    if (foreign.length > 0)
        throw new Error(`it names files that this program does not have: ${foreign.join(', ')}`);
    if (Object.values(edit.files).some((text) => typeof text !== 'string')) throw new Error('it is damaged');
    return edit.files;
}

// ---- The view ------------------------------------------------------------------------------------

export function setUpEditing({ program, runBuilt }) {
    const ui = {
        edit: $('#edit'),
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
    const key = STORAGE_PREFIX + program;
    let spec = null; // the program's files as built: { files: [{ name, text }], sources, ... }
    let editors = null; // name -> editor
    let original = null; // name -> the file's text as shipped
    let compilerList = null;
    let compiler = null; // the compiler's worker, while it lives
    let buildId = 0;
    let lastBuild = null; // { texts, wasm } of the last good build
    let draft = false; // a shared edit shown, and not saved
    let beforeReset = null;
    let storageWorks = true;

    const say = (text) => (ui.status.textContent = text);
    const texts = () => Object.fromEntries(Object.entries(editors).map(([name, e]) => [name, e.text()]));
    const changedFiles = (all) =>
        Object.fromEntries(Object.entries(all).filter(([n, t]) => t !== original[n]));
    const sameTexts = (a, b) => Object.keys(a).every((n) => a[n] === b[n]);

    // ---- Storage -----------------------------------------------------------------------------

    function saved() {
        try {
            const value = localStorage.getItem(key);
            return value ? JSON.parse(value).files : null;
        } catch {
            return null;
        }
    }

    function save() {
        if (draft || !editors) return;
        const changed = changedFiles(texts());
        try {
            if (Object.keys(changed).length === 0) localStorage.removeItem(key);
            else localStorage.setItem(key, JSON.stringify({ files: changed }));
            if (!storageWorks) ui.note.textContent = '';
            storageWorks = true;
        } catch (error) {
            storageWorks = false;
            ui.note.textContent = `Your edits will not be kept: this browser's storage is full or refused (${error.name}).`;
        }
    }

    // ---- Opening the editor ------------------------------------------------------------------

    async function loadSpec() {
        const [specResponse, listResponse] = await Promise.all([
            fetch(new URL(`programs/${program}.json`, import.meta.url)),
            fetch(new URL('compiler/clang/files.json', import.meta.url)),
        ]);
        if (!specResponse.ok || !listResponse.ok)
            throw new Error('the editing files are missing from the site');
        spec = await specResponse.json();
        compilerList = await listResponse.json();
        original = Object.fromEntries(spec.files.map((f) => [f.name, f.text]));
    }

    async function sayDownload() {
        const cached = await self.caches?.has(`clang-${compilerList.version}`).catch(() => false);
        ui.note.textContent = cached
            ? 'The compiler is kept by this browser: building needs no download.'
            : `The first build loads the compiler once: ${megabytes(compilerList.total)}, which this browser then keeps.`;
    }

    // Turns every source tab into an editor, with `start` texts where given.
    async function open(start = {}) {
        if (editors) return;
        if (typeof WebAssembly.Suspending !== 'function') {
            ui.note.textContent = LACKS_JSPI;
            ui.tools.hidden = true;
            return;
        }
        ui.edit.disabled = true;
        say('Loading the editor...');
        await loadSpec();
        const { createEditor } = await import('./editor.js');
        editors = {};
        for (const file of spec.files) {
            const panel = document.querySelector(`[role="tabpanel"][data-file="${CSS.escape(file.name)}"]`);
            if (!panel) continue;
            panel.querySelector('pre')?.remove();
            panel.removeAttribute('tabindex'); // the editor takes the focus itself
            editors[file.name] = createEditor({
                parent: panel,
                text: start[file.name] ?? file.text,
                changed,
                label: `${file.name}, editable`,
            });
        }
        window.demoEdit.editors = editors;
        await sayDownload();
        document.querySelector('main.program').dataset.editing = 'true';
        ui.compareInput.value = spec.dialogue;
        ui.compareInputBox.hidden = false;
        ui.edit.hidden = true;
        ui.tools.hidden = false;
        say('Edit the program, then Build (Ctrl+Enter) runs it in the console.');
        changed();
    }

    function changed() {
        save();
        const current = texts();
        ui.reset.disabled = Object.keys(changedFiles(current)).length === 0;
        if (lastBuild && !sameTexts(current, lastBuild.texts)) {
            say(
                'The source has changed since the last build: Run again runs that build, Build (Ctrl+Enter) this one.',
            );
        }
    }

    // ---- Building ------------------------------------------------------------------------------

    function compilerWorker() {
        if (compiler) return compiler;
        compiler = new Worker(new URL('compile-worker.js', import.meta.url), { type: 'module' });
        compiler.onmessage = ({ data }) => {
            if (data.type === 'progress') {
                ui.progress.hidden = data.loaded >= data.total;
                ui.progress.max = data.total;
                ui.progress.value = data.loaded;
                if (data.loaded < data.total) {
                    say(`Loading the compiler: ${megabytes(data.loaded)} of ${megabytes(data.total)}`);
                }
            } else if (data.type === 'loaded') {
                ui.progress.hidden = true;
                ui.note.textContent = '';
                say('Compiling...');
            } else if (data.type === 'built' || data.type === 'failed') {
                if (data.id === buildId) finished(data);
            }
        };
        compiler.onerror = (event) => {
            event.preventDefault();
            const reason = event.message || 'the compiler could not start';
            finished({ type: 'failed', reason });
            dropOnceBuilds(reason);
        };
        return compiler;
    }

    let building = null; // the texts being built
    function build() {
        if (!editors) return;
        building = texts();
        buildId += 1;
        ui.build.disabled = true;
        ui.cancel.hidden = false;
        ui.messages.hidden = true;
        for (const editor of Object.values(editors)) editor.mark([]);
        say('Compiling...');
        window.demoEdit.builds += 1;
        compilerWorker().postMessage({
            type: 'build',
            id: buildId,
            files: Object.entries(building).map(([name, text]) => ({ name, text })),
            sources: spec.sources,
            standard: spec.standard,
            warnings: spec.warnings,
        });
    }

    function cancel() {
        compiler?.terminate();
        compiler = null;
        dropOnceBuilds('the build was cancelled');
        buildId += 1;
        ui.build.disabled = false;
        ui.cancel.hidden = true;
        ui.progress.hidden = true;
        say('Build cancelled.');
    }

    function finished(result) {
        ui.build.disabled = false;
        ui.cancel.hidden = true;
        ui.progress.hidden = true;
        const outcome = { ok: Boolean(result.ok), diagnostics: result.diagnostics ?? [], ms: result.ms };
        if (result.type === 'failed') {
            window.demoEdit.last = outcome;
            compiler?.terminate();
            compiler = null;
            say(`The compiler failed: ${result.reason}`);
            return;
        }
        showMessages(result);
        const errors = result.diagnostics.filter((d) => d.severity === 'error').length;
        if (!result.ok) {
            say(
                `The build failed${errors ? ` with ${errors} error${errors > 1 ? 's' : ''}` : ''}: nothing was run.`,
            );
            window.demoEdit.last = outcome;
            return;
        }
        lastBuild = { texts: building, wasm: result.wasm };
        say(`Built in ${(result.ms / 1000).toFixed(1)} s: running it in the console.`);
        runBuilt(result.wasm);
        window.demoEdit.last = outcome;
    }

    function showMessages({ log, diagnostics }) {
        ui.messages.textContent = log.trim();
        ui.messages.hidden = log.trim() === '';
        const byFile = {};
        for (const d of diagnostics) {
            if (!d.file || d.line === null || !editors[d.file]) continue;
            const where = d.system ? ` (in ${d.system.file}:${d.system.line})` : '';
            (byFile[d.file] ??= []).push({
                line: d.line,
                column: d.column ?? 1,
                severity: d.severity === 'error' ? 'error' : 'warning',
                message: d.message + where,
            });
        }
        for (const [name, editor] of Object.entries(editors)) editor.mark(byFile[name] ?? []);
        // The first error is brought into view, its file's tab chosen.
        const first = diagnostics.find((d) => d.severity === 'error' && editors[d.file] && d.line);
        if (first) {
            const panel = document.querySelector(`[role="tabpanel"][data-file="${CSS.escape(first.file)}"]`);
            document.querySelector(`[role="tab"][aria-controls="${panel?.id}"]`)?.click();
            editors[first.file].reveal(first.line);
        }
    }

    // ---- Reset, drafts, links ------------------------------------------------------------------

    function reset() {
        beforeReset = texts();
        for (const [name, editor] of Object.entries(editors)) {
            if (editor.text() !== original[name]) editor.replace(original[name]);
        }
        ui.undoReset.hidden = false;
        say('Back to the original. Undo reset brings your edit back.');
    }

    function undoReset() {
        if (!beforeReset) return;
        for (const [name, editor] of Object.entries(editors)) {
            if (editor.text() !== beforeReset[name]) editor.replace(beforeReset[name]);
        }
        beforeReset = null;
        ui.undoReset.hidden = true;
        say('Your edit is back.');
    }

    function showDraft(on) {
        draft = on;
        ui.draft.hidden = !on;
    }

    function keepDraft() {
        showDraft(false);
        save();
        say('The shared edit is now your saved edit.');
    }

    function discardDraft() {
        const own = saved() ?? {};
        for (const [name, editor] of Object.entries(editors)) {
            editor.replace(own[name] ?? original[name]);
        }
        showDraft(false);
        history.replaceState(null, '', location.pathname + location.search);
        say('The shared edit was discarded.');
    }

    async function share() {
        const changed = changedFiles(texts());
        const payload = await packEdit(program, changed);
        if (payload.length > LINK_LIMIT) {
            say(`This edit is too large for a link (${payload.length} characters; at most ${LINK_LIMIT}).`);
            return;
        }
        const url = `${location.origin}${location.pathname}#edit=${payload}`;
        ui.link.hidden = false;
        ui.link.value = url;
        ui.link.select();
        navigator.clipboard?.writeText(url).catch(() => {});
        say('The link to this edit is below, and copied where the browser allows.');
    }

    async function compare() {
        if (!editors) return;
        ui.comparison.hidden = false;
        ui.comparison.textContent = 'Building the original and the edit...';
        await compareRuns({
            program,
            spec,
            original,
            edited: texts(),
            buildWith: buildOnce,
            out: ui.comparison,
            input: ui.compareInput.value,
        });
    }

    // Builds the given texts with the page's compiler, apart from the build that runs in the
    // console (Compare's builds, say); resolves to the build's result, also when the compiler is
    // stopped.
    let onceId = 0;
    const onceBuilds = new Map(); // id -> resolve
    function dropOnceBuilds(reason) {
        for (const resolve of onceBuilds.values()) resolve({ type: 'failed', ok: false, reason });
        onceBuilds.clear();
    }
    function buildOnce(files, settings = spec) {
        return new Promise((resolve) => {
            const id = `once-${++onceId}`;
            const worker = compilerWorker();
            onceBuilds.set(id, resolve);
            const listener = ({ data }) => {
                if (data.id !== id || (data.type !== 'built' && data.type !== 'failed')) return;
                worker.removeEventListener('message', listener);
                onceBuilds.delete(id);
                resolve(data);
            };
            worker.addEventListener('message', listener);
            worker.postMessage({
                type: 'build',
                id,
                files: Object.entries(files).map(([name, text]) => ({ name, text })),
                sources: settings.sources,
                standard: settings.standard,
                warnings: settings.warnings,
            });
        });
    }

    // ---- Wiring --------------------------------------------------------------------------------

    // What the tests drive: the page's own build and run, without the editor.
    window.demoEdit = {
        builds: 0,
        last: null,
        // Builds another program of the collection, unchanged, with its own settings.
        buildProgram: async (name) => {
            const settings = await fetch(new URL(`programs/${name}.json`, import.meta.url)).then((r) =>
                r.json(),
            );
            const result = await buildOnce(
                Object.fromEntries(settings.files.map((f) => [f.name, f.text])),
                settings,
            );
            return { ...result, dialogue: settings.dialogue };
        },
        runToEnd,
    };
    ui.edit.addEventListener('click', () =>
        open(saved() ?? {}).catch((e) => say(`Editing could not start: ${e.message}`)),
    );
    ui.build.addEventListener('click', build);
    ui.cancel.addEventListener('click', cancel);
    ui.reset.addEventListener('click', reset);
    ui.undoReset.addEventListener('click', undoReset);
    ui.share.addEventListener('click', () => share().catch((e) => say(`No link: ${e.message}`)));
    ui.compare.addEventListener('click', () => compare().catch((e) => say(`Compare failed: ${e.message}`)));
    ui.keep.addEventListener('click', keepDraft);
    ui.discard.addEventListener('click', discardDraft);
    // Ctrl+Enter builds wherever the focus is, the console included (where it would otherwise
    // be a plain Enter); taken before the editor or the terminal sees it.
    document.addEventListener(
        'keydown',
        (event) => {
            if (event.key === 'Enter' && (event.ctrlKey || event.metaKey) && editors) {
                event.preventDefault();
                event.stopPropagation();
                build();
            }
        },
        true,
    );

    // A shared edit in the link, or the learner's own saved edit, opens the editor at once; the
    // compiler loads only when a build is asked for.
    const fragment = /^#edit=(.*)$/.exec(location.hash);
    (async () => {
        if (fragment) {
            let files;
            try {
                const names = await fetch(new URL(`programs/${program}.json`, import.meta.url))
                    .then((r) => r.json())
                    .then((s) => s.files.map((f) => f.name));
                files = await unpackEdit(fragment[1], program, names);
            } catch (error) {
                ui.note.textContent = `This link's edit cannot be opened: ${error.message}. Nothing was changed.`;
                ui.note.dataset.kind = 'error';
                return;
            }
            showDraft(true);
            await open(files);
            say('A shared edit, not saved and not built: Build (Ctrl+Enter) runs it.');
            return;
        }
        const own = saved();
        if (own) await open(own);
    })().catch((error) => say(`Editing could not start: ${error.message}`));
}
