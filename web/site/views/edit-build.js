// Building in a program's view, by the in-page compiler in a worker of its own: Build builds
// what the editors hold and runs it in the console; Step builds the program as the view shows it
// (the edit, where the editor is open) to be stepped through, and runs it with the stepper's
// panel open. Either build supersedes the one before it, whose answer is then dropped, and
// Cancel ends it; while one builds, Build and Step wait. The compiler's messages show under the
// editors, marked in their files.
import { createCompilerClient } from '../clients/compiler-client.js';
import { builtRun } from '../clients/run-sources.js';
import { say } from './edit-page.js';
import { buildSettings, compilerSettings } from './edit-settings.js';
import { settingsLabel } from '../core/build-settings.js';
import { explain } from '../core/explain.js';
import { currentLanguage, loadExplanations, megabytes, seconds, t } from '../texts/texts.js';

// The page's compiler, whose download the edit's progress bar and status line follow (`ui`: the
// view's elements, edit-page.js).
export function compilerClient(ui) {
    return createCompilerClient({
        url: new URL('../workers/compile-worker.js', import.meta.url),
        onProgress: ({ loaded, total }) => {
            ui.progress.hidden = loaded >= total;
            ui.progress.max = total;
            ui.progress.value = loaded;
            if (loaded < total)
                say(
                    { ui },
                    t('edit.compiler.loading', { loaded: megabytes(loaded), total: megabytes(total) }),
                );
        },
        onLoaded: () => {
            ui.progress.hidden = true;
            ui.note.textContent = '';
            say({ ui }, t('edit.build.compiling'));
        },
    });
}

// Builds what the editors hold with the settings chosen, to run it in the console, which names
// them.
export function build(ed) {
    if (!ed.editors.open) return;
    const files = ed.editors.editedFiles();
    const chosen = buildSettings(ed);
    buildFor(ed, {
        files,
        ...compilerSettings(ed, chosen),
        building: t('edit.build.compiling'),
        answered: (result) => sayCompilerNotes(ed, result),
        built: (result) => {
            ed.builds.builtFiles = files;
            say(ed, t('edit.build.done', { time: seconds(result.waited) }));
            if (result.headersRefused) ed.ui.note.textContent = t('edit.build.headersRefused');
            const label = settingsLabel(chosen);
            ed.session.run(builtRun({ name: ed.program.name, wasm: result.wasm, label }));
        },
    });
}

// Builds the program as the view shows it to be stepped through, then steps through its run;
// with `input`, that is typed into the console as the run starts (a task's check).
export async function step(ed, { input } = {}) {
    if (typeof WebAssembly.Suspending !== 'function') {
        say(ed, t('edit.lacksSuspending'));
        return;
    }
    await ed.program.load();
    const { original, highlighted } = ed.program;
    const files = ed.editors.open ? ed.editors.editedFiles() : original;
    // The standard chosen; always unoptimised, with debug information.
    const { standard } = buildSettings(ed);
    buildFor(ed, {
        files,
        ...compilerSettings(ed, { standard, optimize: false }),
        options: { debug: true },
        building: t('step.building'),
        built: (result) => {
            say(ed, t('step.built', { time: seconds(result.waited) }));
            // The view's highlighting, for the files that are as shipped.
            const shown = Object.keys(files).filter(
                (name) => files[name] === original[name] && highlighted[name],
            );
            ed.stepper.run({
                name: ed.program.name,
                label: settingsLabel({ standard, debug: true }),
                wasm: result.wasm,
                texts: files,
                highlighted: Object.fromEntries(shown.map((name) => [name, highlighted[name]])),
                input,
            });
        },
    });
}

// Starts a build for `purpose`: { files, settings, options (see the client's build), building
// (what the status line says meanwhile), answered(result) (where given: after any answer of the
// compiler), built(result) (after a good build), failed() (where given: after a build that
// failed, or a compiler that did), dropped() (where given: after a build that another one, or
// Cancel, superseded) }.
export function buildFor(ed, purpose) {
    const { ui, builds } = ed;
    const id = ++builds.latest;
    const asked = performance.now();
    ui.build.disabled = true;
    ui.step.disabled = true;
    ui.cancel.hidden = false;
    ui.messages.hidden = true;
    ed.editors.mark();
    say(ed, purpose.building);
    window.demoEdit.builds += 1;
    ed.client.build(purpose.files, purpose.settings, purpose.options).then(
        // The time said is the learner's wait, from the click: the worker's own time leaves out
        // the compiler's loading and any header the build waited for.
        (result) => {
            if (id !== builds.latest) purpose.dropped?.();
            else endBuild(ed, purpose, { ...result, waited: performance.now() - asked });
        },
        (error) => {
            if (id !== builds.latest) {
                purpose.dropped?.();
                return;
            }
            compilerFailed(ed, error.message);
            purpose.failed?.();
        },
    );
}

// Build and Step take clicks again; Cancel goes.
function buildsEnabled({ ui }) {
    ui.build.disabled = false;
    ui.step.disabled = false;
    ui.cancel.hidden = true;
    ui.progress.hidden = true;
}

// The compiler's answer to the latest build: its messages, and for a good build what it is for.
function endBuild(ed, purpose, result) {
    buildsEnabled(ed);
    showMessages(ed, result);
    purpose.answered?.(result);
    if (result.ok) {
        purpose.built(result);
    } else {
        const errors = result.diagnostics.filter((d) => d.severity === 'error').length;
        endEarlierRun(ed);
        say(ed, buildFailedText(errors));
        purpose.failed?.();
    }
    window.demoEdit.last = {
        ok: Boolean(result.ok),
        diagnostics: result.diagnostics ?? [],
        ms: result.ms,
        waited: result.waited,
        answered: result.answered,
    };
}

export function cancel(ed) {
    ed.builds.latest += 1; // before the rejection comes, so that it is not taken for a failure
    ed.client.cancel(t('compiler.cancelled'));
    buildsEnabled(ed);
    say(ed, t('edit.build.cancelled'));
}

// A build that failed ends the run from before it, which would otherwise go on waiting for input
// in the console as if it were the program just asked for: the console says why it was stopped,
// and the status line that the build failed. A stepped run's panel closes with it.
function endEarlierRun({ session, stepper }) {
    stepper.close();
    if (session.worker) session.endRun({ how: 'stopped', forBuild: true });
}

function compilerFailed(ed, reason) {
    buildsEnabled(ed);
    endEarlierRun(ed);
    window.demoEdit.last = { ok: false, diagnostics: [], ms: undefined };
    say(ed, t('edit.compiler.failed', { reason }));
}

// "The build failed", with how many errors where the compiler counted any.
function buildFailedText(errors) {
    if (errors === 0) return t('edit.build.failed');
    if (errors === 1) return t('edit.build.failedOneError');
    return t('edit.build.failedErrors', { count: errors });
}

// What a build told of the compiler: that the browser keeps nothing of it (said once), or that
// it ran out of memory.
function sayCompilerNotes(ed, result) {
    const { ui, notes } = ed;
    if (result.notKept !== null && !notes.notKept) {
        notes.notKept = true;
        ui.note.textContent = result.notKept
            ? t('edit.compiler.notKept', { reason: result.notKept })
            : t('edit.compiler.notKeptHere');
    }
    if (result.outOfMemory) ui.note.textContent = t('edit.build.outOfMemory');
}

// The compiler's log under the editors, its messages marked in their files, the first error
// brought into view with its file's tab chosen; then, once the table is there, each message of
// the program's own files explained, under the log and in its mark.
function showMessages(ed, { log, diagnostics }) {
    const { ui, editors } = ed;
    ui.messages.textContent = log.trim();
    ui.messages.hidden = log.trim() === '';
    ui.explanations.replaceChildren();
    ui.explanations.hidden = true;
    const own = diagnostics.filter((d) => d.file && d.line !== null && editors.has(d.file));
    editors.mark(marksOf(own, new Map()));
    const first = own.find((d) => d.severity === 'error');
    if (first) editors.reveal(first.file, first.line);
    if (own.length === 0) return;
    const shown = (ed.messagesShown = (ed.messagesShown ?? 0) + 1);
    explanationTable().then((table) => {
        if (shown !== ed.messagesShown) return; // another build's messages show by now
        const explained = new Map(own.map((d) => [d, explain(d, table)]).filter(([, e]) => e));
        if (explained.size === 0) return;
        editors.mark(marksOf(own, explained));
        ui.explanations.replaceChildren(...[...explained].map(([d, e]) => explanationItem(d, e)));
        ui.explanations.hidden = false;
    });
}

// The marks of `diagnostics` by file, each message with its explanation where it has one.
function marksOf(diagnostics, explained) {
    const byFile = {};
    for (const d of diagnostics) {
        const where = d.system
            ? ' ' + t('edit.build.inSystemFile', { file: d.system.file, line: d.system.line })
            : '';
        const explanation = explained.get(d);
        (byFile[d.file] ??= []).push({
            line: d.line,
            column: d.column ?? 1,
            severity: d.severity === 'error' ? 'error' : 'warning',
            message: d.message + where + (explanation ? `\n\n${explanation.text}` : ''),
        });
    }
    return byFile;
}

function explanationItem(diagnostic, explanation) {
    const item = document.createElement('li');
    item.dataset.explains = explanation.id;
    const where = document.createElement('strong');
    where.textContent = `${diagnostic.file}:${diagnostic.line}: `;
    const message = document.createElement('code');
    message.textContent = diagnostic.message;
    const text = document.createElement('p');
    text.textContent = explanation.text;
    item.append(where, message, text);
    return item;
}

// The table of the page's language, fetched once when first needed; none where it cannot be.
let explanations = null;
function explanationTable() {
    explanations ??= loadExplanations(currentLanguage()).catch(() => []);
    return explanations;
}
