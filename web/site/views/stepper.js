// Stepping through a run in the page: the program, built to be stepped through, runs in the
// console as always while its worker records every step (run-wasi-worker.js); this panel shows
// any recorded step: its line, lit in its file's tab, the call stack with each frame's variables
// (marked where they changed), and the output that the step wrote. Going forwards and backwards
// reads the recording and runs nothing again; steps that the program has not reached yet (it
// waits for input, say) are recorded once it gets there.
import { steppedRun } from '../clients/run-sources.js';
import { createStepClient } from '../clients/step-client.js';
import { t, formatNumber } from '../texts/texts.js';
import {
    choosePane,
    chooseTab,
    codeLines,
    controlOf,
    fileTabs,
    lightLines,
    makePanel,
    markConsoleTab,
    showStack,
} from './steps-panel.js';
import { showMemory } from './memory-view.js';

// What the panel shows: the run's files, the step, the file in sight and the line marked.
function createView() {
    return {
        files: {}, // name -> lines
        order: [], // the files with steps, in tab order
        highlighted: {}, // name -> the view's highlighted HTML of a file as shipped
        shownFile: null,
        current: null, // the state of the step shown
        mark: null, // { file, line }: the line to run to
    };
}

const stepOf = (view) => view.current?.step ?? -1;

// session: the view's console; panel: the stepper's element.
export function createStepper({ session, panel }) {
    const st = { session, panel, ui: makePanel(panel), view: createView() };
    // The browser tests' view of the panel, written as it changes; the stepper never reads it.
    window.demoStepper = { state: null, count: 0, ended: false };
    st.client = createStepClient({
        onProgress: () => showProgress(st),
        onRecording: () => {
            if (stepOf(st.view) < 0 && st.client.run.count > 0) go(st, 'first');
        },
        onStatus: () => showStatus(st),
        onReplaced: () => close(st, { stopRun: false }),
    });
    wire(st);
    return {
        // Runs `wasm` (built to be stepped through from `texts`, name -> text) in the console, and
        // opens the panel on its first step; `highlighted` (name -> HTML) is the view's highlighted
        // code of the files that are as shipped.
        run: (program) => run(st, program),
        close: (options) => close(st, options),
    };
}

function run(st, { name, wasm, texts, highlighted = {}, label = null, input }) {
    const { ui, view } = st;
    Object.assign(view, {
        highlighted,
        files: Object.fromEntries(
            Object.entries(texts).map(([file, text]) => [file, text.replace(/\n$/, '').split('\n')]),
        ),
        order: Object.keys(texts),
        shownFile: null,
        mark: null,
    });
    ui.markNote.textContent = t('step.markHint');
    fileTabs(ui, view.order);
    ui.frames.replaceChildren();
    ui.code.replaceChildren();
    ui.output.textContent = '';
    ui.note.textContent = '';
    open(st);
    const onStart = (worker) => attach(st, worker);
    st.session.run(
        steppedRun({ name, wasm, files: view.order, onStart, onEnd: st.client.ended, label, input }),
    );
    ui.buttons.into.focus();
}

// The panel takes the place of the source's files (their tabs, panels and tools), which the
// page's style hides while <main> is marked as stepping, each keeping its own state.
function open({ panel, ui }) {
    if (panel.hidden) choosePane(ui, panel, 'code');
    panel.hidden = false;
    panel.closest('main')?.setAttribute('data-stepping', '');
}

// Closes the panel and ends the stepped run; the program stops first if it still runs, unless
// another run has taken the console's place already.
function close({ session, panel, client }, { stopRun = true } = {}) {
    if (panel.hidden) return;
    if (stopRun && client.worker && session.worker === client.worker) session.endRun({ how: 'stopped' });
    client.detach();
    panel.closest('main')?.removeAttribute('data-step-pane');
    panel.hidden = true;
    panel.closest('main')?.removeAttribute('data-stepping');
}

// Each run of the stepped program (Run again included, which opens the panel again).
function attach(st, worker) {
    st.client.attach(worker);
    open(st);
    st.view.current = null;
    Object.assign(window.demoStepper, { state: null, count: 0, ended: false });
}

// ---- Going to a step ----------------------------------------------------------------------------

async function go(st, where) {
    const { client, ui, view } = st;
    if (!client.worker) return;
    const answer = await client.seek(where, { from: stepOf(view), mark: view.mark });
    if (answer.found === null || answer.state === null) {
        ui.note.textContent = notRecordedText(where, client.run);
        // Where the console is a pane of its own (a phone), the program's wait for input takes
        // the learner to it.
        if (client.run.waiting && !isBackwards(where) && ui.paneTabs.offsetParent !== null) {
            choosePane(ui, st.panel, 'console');
            st.session.bringIntoView();
        }
        return;
    }
    ui.note.textContent = '';
    show(st, answer.state);
}

// ---- Showing a step -----------------------------------------------------------------------------

function show(st, state) {
    st.view.current = state;
    window.demoStepper.state = state;
    st.ui.timeline.value = String(state.step);
    showFile(st, state.file, state.line);
    showStack(st.ui, state, (frame, index) => st.client.fullText(state.step, frame, index));
    showMemory(st.ui.memory, state);
    showStatus(st);
}

// Shows `file` with `line` lit (none for 0).
function showFile(st, file, line) {
    const { ui, view } = st;
    if (view.shownFile !== file) {
        view.shownFile = file;
        chooseTab(ui, file);
        const onMark = (marked) => toggleMark(st, file, marked);
        ui.code.replaceChildren(...codeLines(view.files[file] ?? [], view.highlighted[file], onMark));
    }
    lightLines(ui, { file, line, mark: view.mark });
}

function toggleMark(st, file, line) {
    const { view } = st;
    view.mark = view.mark?.file === file && view.mark.line === line ? null : { file, line };
    st.ui.markNote.textContent = view.mark ? t('step.marked', { file, line }) : t('step.markHint');
    showFile(st, view.shownFile, view.current?.line ?? 0);
}

function showProgress(st) {
    const { count, running } = st.client.run;
    window.demoStepper.count = count;
    window.demoStepper.ended = !running;
    st.ui.timeline.max = String(Math.max(count - 1, 0));
    showStatus(st);
}

function showStatus(st) {
    st.ui.status.textContent = statusText(stepOf(st.view), st.client.run);
    markConsoleTab(st.ui, Boolean(st.client.run.waiting));
}

// ---- Wiring -------------------------------------------------------------------------------------

// The panel's controls, keys and file tabs.
function wire(st) {
    const { ui, panel, view } = st;
    for (const [where, button] of Object.entries(ui.buttons))
        button.addEventListener('click', () => go(st, where));
    ui.timeline.addEventListener('input', () => go(st, Number(ui.timeline.value)));
    ui.close.addEventListener('click', () => close(st));
    panel.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
            event.preventDefault();
            close(st);
            return;
        }
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        const where = controlOf(event);
        if (!where) return;
        event.preventDefault();
        go(st, where);
    });
    ui.paneTabs.addEventListener('click', (event) => {
        const pane = event.target.closest('[data-pane]')?.dataset.pane;
        if (!pane) return;
        choosePane(ui, panel, pane);
        if (pane === 'console') st.session.bringIntoView();
    });
    ui.tabs.addEventListener('click', (event) => {
        const file = event.target.closest('[data-file]')?.dataset.file;
        if (file) showFile(st, file, view.current?.file === file ? view.current.line : 0);
    });
}

// What the panel says of a step that the recording does not have (yet), going `where`; `run` is
// the run as the client knows it.
const isBackwards = (where) => ['back', 'backOver', 'backOut', 'start'].includes(where);

function notRecordedText(where, run) {
    if (isBackwards(where)) return t('step.none.before');
    if (run.waiting) return t('step.none.waiting');
    if (run.running) return t('step.none.running');
    return t('step.none.after');
}

// The status: the step and the count, whether the program runs, waits or has ended, and a limit.
function statusText(step, { count, waiting, running, stopped }) {
    const parts = [];
    if (step >= 0)
        parts.push(t('step.status.at', { step: formatNumber(step + 1), count: formatNumber(count) }));
    if (waiting) parts.push(t('step.status.waiting'));
    else if (running) parts.push(t('step.status.running'));
    else parts.push(t('step.status.ended'));
    if (stopped === 'steps') parts.push(t('step.status.limit', { count: formatNumber(count) }));
    if (stopped === 'depth') parts.push(t('step.status.depth'));
    return parts.join(' ');
}
