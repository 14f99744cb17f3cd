// A program's view: the source tabs, and a console in canonical (line) mode that runs the
// program in a worker and shows every way it ends. The program's files start downloading
// before the terminal is made, so that both get ready at once.
import { Renderer, RED, PLAIN } from './render.js';
import { LineEditor } from './line.js';
import { setUpTabs } from './tabs.js';
import { endText } from './ends.js';
import { setUpEditing } from './edit.js';

const view = document.querySelector('main.program');
const program = view.dataset.program;
const status = view.querySelector('.status');
const buttons = {
    eof: document.getElementById('eof'),
    stop: document.getElementById('stop'),
    again: document.getElementById('again'),
};
const screen = document.getElementById('screen');
const readerMode = document.getElementById('reader');

const NOTE = '\x1b[2;3m'; // the console's own notes: dim italics
const RECORD_LIMIT = 1024 * 1024; // bytes of each stream kept for the tests, at most

setUpTabs(document);

// What the tests and the benchmark read: the start of the program's own bytes per stream (and
// how many there were in all), the moment of its first output, its first wait for input and
// its end, how often it waited, how it ended and its bells.
const record = {};
const fresh = () => ({
    out: [],
    err: [],
    written: 0,
    firstOutputAt: null,
    firstWaitAt: null,
    endedAt: null,
    exitCode: null,
    end: null,
    reads: 0,
    bells: 0,
});
window.demoConsole = { record };

// What the browser lacks to run a program at all, if anything.
function missing() {
    if (typeof WebAssembly !== 'object') return 'This browser cannot run the program: it has no WebAssembly.';
    if (typeof Worker !== 'function') return 'This browser cannot run the program: it has no Web Workers.';
    return null;
}

let worker = null; // the running program's worker; messages from any other are ignored
let built = null; // the module that an edit built, run in place of the prebuilt program
let renderers;
let editor;
let terminal = null;

function setState(state, text) {
    view.dataset.state = state;
    status.textContent = text;
    const running = worker !== null;
    buttons.eof.disabled = !running;
    buttons.stop.disabled = !running;
    buttons.again.hidden = running || state === 'unsupported';
}

// Starts the program: its worker fetches and compiles it while the terminal gets ready. The
// first run may have been started already, by the page's head.
function start() {
    Object.assign(record, fresh());
    renderers = { 1: new Renderer('', flashBell), 2: new Renderer(RED, flashBell) };
    editor = new LineEditor();
    const early = built ? null : window.demoEarlyStart;
    window.demoEarlyStart = null;
    const current = built
        ? new Worker(new URL('wasi-worker.js', import.meta.url), { type: 'module' })
        : early
          ? early.worker
          : new Worker(new URL('worker.js', import.meta.url));
    worker = current;
    setState('loading', 'Loading the program...');
    // In order, once the terminal is there to show them.
    const handle = (event) =>
        terminalReady.then(() => {
            if (worker !== current) return;
            if (event.type === 'message') receive(event.data);
            else end({ how: 'failed', reason: event.message || 'its worker failed' });
        });
    current.onmessage = handle;
    current.onerror = (event) => {
        event.preventDefault();
        handle(event);
    };
    if (early) early.events.forEach(handle);
    else if (built) current.postMessage({ type: 'start', name: program, wasm: built });
    else current.postMessage({ type: 'start', program, bin: new URL('../bin/', import.meta.url).href });
}

// ---- The terminal --------------------------------------------------------------------------

async function makeTerminal() {
    const { Terminal } = await import('./vendor/xterm.mjs');
    terminal = new Terminal({
        cols: 80,
        rows: 24,
        scrollback: 5000,
        cursorBlink: true,
        screenReaderMode: readerMode.checked,
        fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
        fontSize: 15,
        theme: { background: '#1e1e1e', foreground: '#e8e8e8', red: '#ff6b6b', yellow: '#e5c07b' },
    });
    terminal.open(screen);
    terminal.attachCustomKeyEventHandler((event) => {
        // Tab moves the focus on, as everywhere else on the page, instead of typing a tab.
        if (event.key === 'Tab') return false;
        // Ctrl+C with text selected copies it, as in a terminal window.
        if (event.ctrlKey && !event.altKey && event.key.toLowerCase() === 'c' && terminal.hasSelection()) {
            if (event.type === 'keydown')
                navigator.clipboard?.writeText(terminal.getSelection()).catch(() => {});
            return false;
        }
        return true;
    });
    terminal.onData(typed);
    window.demoConsole.terminal = terminal;
    clearScreen();
    terminal.focus();
}

function clearScreen() {
    terminal.reset();
    // Backspace at the start of a wrapped line goes back onto the line above, so that a long
    // typed line can be erased whole.
    terminal.write('\x1b[?45h');
}

// Writes text; `shown` runs once the terminal has taken it in.
function show(text, shown) {
    terminal.write(text, shown);
}

function flashBell() {
    record.bells += 1;
    screen.classList.remove('bell');
    void screen.offsetWidth; // restarts the flash when bells come close together
    screen.classList.add('bell');
}

// ---- The worker's messages ------------------------------------------------------------------

function keep(list, bytes) {
    const room = RECORD_LIMIT - list.length;
    for (let i = 0; i < bytes.length && i < room; i++) list.push(bytes[i]);
}

function receive(message) {
    switch (message.type) {
        case 'started':
            setState('running', 'Running');
            loaded();
            break;
        case 'output': {
            record.firstOutputAt ??= performance.now();
            record.written += message.bytes.length;
            keep(message.fd === 2 ? record.err : record.out, message.bytes);
            const current = worker;
            // The program may go on writing once the terminal has shown this.
            show(renderers[message.fd].write(message.bytes), () =>
                current.postMessage({ type: 'ack', count: message.bytes.length }),
            );
            break;
        }
        case 'reading':
            record.reads += 1;
            record.firstWaitAt ??= performance.now();
            setState('waiting', 'Waiting for input');
            break;
        case 'resumed':
            setState('running', 'Running');
            break;
        case 'end':
            end(message);
            break;
    }
}

// The program is no longer downloading: the page may now fetch for itself (boot.js keeps the
// site for use offline from then on).
function loaded() {
    document.dispatchEvent(new Event('demo-program-loaded'));
}

// Ends the run: the program is gone, and the screen and the status say how it ended.
function end(how) {
    if (worker === null) return;
    record.endedAt = performance.now();
    record.end = how;
    if (how.how === 'exit') record.exitCode = how.code;
    worker.terminate();
    worker = null;
    const [text, state] = endText(how);
    setState(state, text);
    loaded();
    show(renderers[1].end() + renderers[2].end(), () => {
        // The note on a line of its own, and no cursor where nothing can be typed any more.
        const fresh = terminal.buffer.active.cursorX === 0;
        show((fresh ? '' : '\r\n') + NOTE + `[${text}]` + PLAIN + '\r\n\x1b[?25l');
    });
}

// A screen reader reads the console's output as it comes, and its lines, in xterm's
// screen-reader mode. It is a choice, kept for the next visit, since that mode takes no text
// that a phone's keyboard inserts.
const READER_KEY = 'demo-screen-reader';
try {
    readerMode.checked = localStorage.getItem(READER_KEY) === 'on';
} catch {
    // storage refused: the choice lasts for this page only
}
readerMode.addEventListener('change', () => {
    if (terminal) terminal.options.screenReaderMode = readerMode.checked;
    try {
        localStorage.setItem(READER_KEY, readerMode.checked ? 'on' : 'off');
    } catch {
        // as above
    }
});

// ---- Keys ----------------------------------------------------------------------------------

function typed(data) {
    if (worker === null || terminal === null) return;
    editor.startAt(terminal.buffer.active.cursorX);
    const { echo, actions } = editor.keys(data);
    if (echo) show(echo);
    for (const action of actions) {
        if (action.interrupt) {
            end({ how: 'stopped' });
            return;
        }
        if (action.end) worker.postMessage({ type: 'end' });
        else worker.postMessage({ type: 'input', bytes: action.bytes }, [action.bytes.buffer]);
    }
}

buttons.eof.addEventListener('click', () => {
    typed('\x04');
    terminal?.focus();
});
buttons.stop.addEventListener('click', () => typed('\x03'));
function runAgain() {
    start();
    clearScreen();
    terminal.focus();
}
buttons.again.addEventListener('click', runAgain);

// An edit's build runs in the same console, and Run again runs it again, until the next build.
function runBuilt(wasm) {
    built = wasm;
    if (worker !== null) {
        worker.terminate();
        worker = null;
    }
    terminalReady.then(runAgain);
}

// ---- Start ---------------------------------------------------------------------------------

let terminalReady;
const lacking = missing();
if (lacking) {
    setState('unsupported', lacking);
} else {
    terminalReady = makeTerminal();
    start();
    setUpEditing({ program, runBuilt });
    terminalReady.catch((error) => {
        worker?.terminate();
        worker = null;
        setState('failed', `The console could not start: ${error.message}`);
    });
}
