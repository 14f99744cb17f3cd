// The console of a program's view: a terminal in canonical (line) mode that runs a program in a
// worker and shows every way it ends. What it runs is a run source (run-sources.js): the view's
// prebuilt program, a module that the page built, or one built to be stepped through; Run again
// runs the last one again.
// The first run's worker starts before the terminal is made, so that both get ready at once.
import { Renderer, RED, PLAIN } from '../core/render.js';
import { LineEditor } from '../core/line.js';
import { describeEnd } from '../core/ends.js';
import { COLUMNS, MIN_COLUMNS, ROWS } from '../core/console-size.js';
import { RUN } from '../channels/run-channel.js';
import { t } from '../texts/texts.js';
import { FONT_FAMILY, fittedColumns, fontSize } from './console-fit.js';

const NOTE = '\x1b[2;3m'; // the console's own notes: dim italics
// How long the terminal waits for the preview of the first run's output, at most (ms).
const PREVIEW_WAIT = 1000;
const RECORD_LIMIT = 1024 * 1024; // bytes of each stream kept for the tests, at most

const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Resolves once the next frame is drawn, or after 100 ms in a page that draws none (one in the
// background).
const afterFrame = () =>
    new Promise((resolve) => {
        requestAnimationFrame(() => setTimeout(resolve));
        setTimeout(resolve, 100);
    });

// ---- The session ---------------------------------------------------------------------------------

// What the browser lacks to run a program at all, if anything.
function whatIsLacking() {
    if (typeof WebAssembly !== 'object') return t('console.lacks.webAssembly');
    if (typeof Worker !== 'function') return t('console.lacks.workers');
    return null;
}

// What the tests and the benchmark read: the start of the program's own bytes per stream (and
// how many there were in all), the moment its main started, of its first output, its first wait
// for input and its end, how often it waited, how it ended and its bells.
const freshRecord = () => ({
    out: [],
    err: [],
    written: 0,
    startedAt: null,
    firstOutputAt: null,
    firstWaitAt: null,
    endedAt: null,
    exitCode: null,
    end: null,
    reads: 0,
    bells: 0,
});

// Keeps the start of a stream's bytes in `list`, up to the record's limit.
function keepStart(list, bytes) {
    const room = RECORD_LIMIT - list.length;
    for (let i = 0; i < bytes.length && i < room; i++) list.push(bytes[i]);
}

// The console in `view` (main.program: its status line, screen and buttons). `screenReader`:
// whether the terminal starts in xterm's screen-reader mode; `xterm`: the promise of xterm's
// module, where the view has started its import already. The session's `lacking` says why
// nothing can run in this browser, or is null; run(runSource) runs a run source.
export function createConsole({ view, screenReader = false, xterm = null }) {
    return new Session(view, screenReader, xterm);
}

class Session {
    constructor(view, screenReader, xterm) {
        this.view = view;
        this.status = view.querySelector('.status');
        this.screen = view.querySelector('#screen');
        this.buttons = {
            eof: view.querySelector('#eof'),
            stop: view.querySelector('#stop'),
            again: view.querySelector('#again'),
        };
        this.screenReader = screenReader;
        this.record = {};
        window.demoConsole = { record: this.record };
        this.worker = null; // the running program's worker; messages from any other are ignored
        this.runSource = null; // what the last run ran
        this.runs = 0;
        this.terminal = null;
        this.lacking = whatIsLacking();
        this.wireButtons();
        if (this.lacking) {
            // boot.js may have said so already, naming everything the browser lacks (this view
            // starts once its texts are loaded, which may be after that): its sentence stays.
            if (view.dataset.state !== 'unsupported') this.setState('unsupported', this.lacking);
            return;
        }
        this.terminalReady = this.makeTerminal(xterm);
        this.terminalReady.catch((error) => {
            this.worker?.terminate();
            this.preview?.remove();
            this.worker = null;
            this.setState('failed', t('console.failedToStart', { reason: error.message }));
        });
    }

    // The view's state, and the status line's `text`, with the settings that the run was built
    // with where the page built it.
    setState(state, text) {
        this.view.dataset.state = state;
        const settings = state === 'unsupported' ? null : this.runSource?.label;
        this.status.textContent = settings ? t('console.status.builtWith', { status: text, settings }) : text;
        const running = this.worker !== null;
        this.buttons.eof.disabled = !running;
        this.buttons.stop.disabled = !running;
        this.buttons.again.hidden = running || state === 'unsupported';
    }

    // Runs `runSource` in place of whatever runs now (which ends without a note), on a clear
    // screen. The first run starts at once, its messages held until the terminal is there.
    run(runSource) {
        if (this.lacking) return;
        if (this.worker) this.letGo({ how: 'replaced' });
        this.runSource = runSource;
        this.worker = null;
        const first = this.runs === 0;
        const ticket = ++this.runs;
        if (first) {
            this.start();
            return;
        }
        this.terminalReady.then(() => {
            if (ticket !== this.runs) return; // another run was asked for meanwhile
            this.start();
            this.clearScreen();
            this.terminal.focus();
        });
    }

    // Starts the run source's worker: it fetches and compiles the program while the terminal gets
    // ready, if it is not.
    start() {
        Object.assign(this.record, freshRecord());
        this.pendingOutput = null; // an earlier run's, never shown now
        const bell = () => this.flashBell();
        this.renderers = { 1: new Renderer('', bell), 2: new Renderer(RED, bell) };
        this.lineEditor = new LineEditor();
        const { worker, events, preview } = this.runSource.start();
        this.worker = worker;
        const state = preview?.state ?? 'loading';
        this.setState(state === 'exited' ? 'running' : state, this.statusAfterPreview(state));
        this.preview = preview ?? null;
        // In order, once the terminal is there to show them.
        const handle = (event) =>
            this.terminalReady.then(() => {
                if (this.worker !== worker) return;
                if (event.type === 'message') this.receive(event.data);
                else this.endRun({ how: 'failed', reason: event.message || t('console.workerFailed') });
            });
        worker.onmessage = handle;
        worker.onerror = (event) => {
            event.preventDefault();
            handle(event);
        };
        events.forEach(handle);
        // Input given with the run (a task's check) is typed line by line as the program asks
        // for it, then the end of input: as a learner would type it.
        const { input } = this.runSource;
        this.typeAhead = input === undefined ? null : (input.match(/[^\n]*\n|[^\n]+$/g) ?? []);
        // The preview lies over the terminal until the terminal has drawn what came before.
        if (preview)
            this.terminalReady.then(() => this.show('', () => requestAnimationFrame(preview.remove)));
    }

    // What the status line says for `state`, as the preview of the first run has said already
    // where it has.
    statusAfterPreview(state) {
        if (state === 'running') return t('console.status.running');
        if (state === 'waiting') return t('console.status.waiting');
        if (state === 'loading') return t('console.status.loading');
        // The end, which the console says again once the terminal shows it.
        return this.status.textContent;
    }

    // ---- The terminal ----------------------------------------------------------------------------

    async makeTerminal(xterm) {
        const { Terminal } = await (xterm ?? import('../vendor/xterm.mjs'));
        // Making the terminal keeps the page's thread busy for a while (some 50-100 ms). The
        // program's first output shows sooner in the preview (preview.js): the terminal is made
        // once that is drawn, or once the run waits or ends without output. (The first run has
        // started by now: the view runs it right after making the console, before this await.)
        if (this.preview) {
            await Promise.race([this.preview.settled, delay(PREVIEW_WAIT)]);
            if (this.preview.state !== null) await afterFrame();
        }
        // What xterm.js says to a screen reader, in the page's language.
        Terminal.strings.promptLabel = t('console.terminal.input');
        Terminal.strings.tooMuchOutput = t('console.terminal.tooMuchOutput');
        const terminal = new Terminal({
            cols: fittedColumns(this.screen),
            rows: ROWS,
            scrollback: 5000,
            cursorBlink: true,
            screenReaderMode: this.screenReader,
            fontFamily: FONT_FAMILY,
            fontSize: fontSize(),
            theme: { background: '#1e1e1e', foreground: '#e8e8e8', red: '#ff6b6b', yellow: '#e5c07b' },
        });
        this.terminal = terminal;
        terminal.open(this.screen);
        this.fitScreen();
        addEventListener('resize', () => this.fitScreen());
        // The page's text size, chosen in the header (pages/language.js sets it first): the
        // terminal's font follows, and its columns.
        document.addEventListener('change', (event) => {
            if (event.target?.id !== 'text-size') return;
            terminal.options.fontSize = fontSize();
            this.fitScreen();
        });
        // The box is shown again after it was hidden (the Steps panel's panes on a phone): the
        // columns follow the room it has now, and what the terminal took in meanwhile is drawn.
        new ResizeObserver(() => {
            if (this.screen.clientWidth === 0) return;
            this.fitScreen();
            terminal.refresh(0, terminal.rows - 1);
        }).observe(this.screen);
        terminal.attachCustomKeyEventHandler((event) => keyForTerminal(terminal, event));
        terminal.onData((data) => this.typed(data));
        window.demoConsole.terminal = terminal;
        this.clearScreen();
        terminal.focus();
    }

    // The terminal's columns follow its box: 80 where there is room, as many as fit where there
    // is not (a phone, a narrowed window); xterm wraps the lines again. Where the font's characters
    // come out wider than measured, a column fewer.
    fitScreen() {
        const { terminal, screen } = this;
        const columns = fittedColumns(screen);
        if (columns !== terminal.cols) terminal.resize(columns, ROWS);
        if (screen.scrollWidth > screen.clientWidth && terminal.cols > MIN_COLUMNS && columns < COLUMNS)
            terminal.resize(terminal.cols - 1, ROWS);
    }

    // Scrolls the console into sight and gives it the keys (the Steps panel's Console pane).
    bringIntoView() {
        this.screen.scrollIntoView({ block: 'nearest' });
        this.terminal?.focus();
    }

    // Whether xterm reads the output and the lines to a screen reader; kept for a terminal that
    // is not made yet.
    setScreenReader(on) {
        this.screenReader = on;
        if (this.terminal) this.terminal.options.screenReaderMode = on;
    }

    clearScreen() {
        this.terminal.reset();
        // Backspace at the start of a wrapped line goes back onto the line above, so that a long
        // typed line can be erased whole.
        this.terminal.write('\x1b[?45h');
    }

    // Writes text; `shown` runs once the terminal has taken it in.
    show(text, shown) {
        this.terminal.write(text, shown);
    }

    flashBell() {
        this.record.bells += 1;
        this.screen.classList.remove('bell');
        void this.screen.offsetWidth; // restarts the flash when bells come close together
        this.screen.classList.add('bell');
    }

    // ---- The worker's messages -------------------------------------------------------------------

    receive(message) {
        switch (message.type) {
            case RUN.started:
                this.record.startedAt = performance.now();
                this.setState('running', t('console.status.running'));
                announceLoaded();
                break;
            case RUN.output:
                this.output(message);
                break;
            case RUN.reading:
                this.record.reads += 1;
                this.record.firstWaitAt ??= this.preview?.waitingAt ?? performance.now();
                this.setState('waiting', t('console.status.waiting'));
                this.typeNext();
                break;
            case RUN.resumed:
                this.setState('running', t('console.status.running'));
                break;
            case RUN.ended:
                this.endRun(message);
                break;
        }
    }

    output({ fd, bytes }) {
        const record = this.record;
        // Output that the preview showed first showed then.
        record.firstOutputAt ??= this.preview?.shownAt ?? performance.now();
        record.written += bytes.length;
        keepStart(fd === 2 ? record.err : record.out, bytes);
        // Output that comes in many small messages goes to the terminal in one write a turn of
        // the page's event loop, and is acknowledged at once: the program may go on writing once
        // the terminal has shown it.
        const pending = (this.pendingOutput ??= { text: [], count: 0, worker: this.worker });
        pending.text.push(this.renderers[fd].write(bytes));
        pending.count += bytes.length;
        if (pending.text.length === 1) setTimeout(() => this.flushOutput(), 0);
    }

    // Shows the output that waits for its turn, if any.
    flushOutput() {
        const pending = this.pendingOutput;
        if (!pending) return;
        this.pendingOutput = null;
        this.show(pending.text.join(''), () =>
            pending.worker.postMessage({ type: RUN.ack, count: pending.count }),
        );
    }

    // Ends the run (`end`: how, as the worker reports it): the program is gone, and the screen
    // and the status say how it ended.
    endRun(end) {
        if (this.worker === null) return;
        this.flushOutput(); // the program's last output before the note
        this.record.endedAt = this.preview?.exitedAt ?? performance.now();
        this.record.end = end;
        if (end.how === 'exit') this.record.exitCode = end.code;
        this.letGo(end);
        const { note, state } = describeEnd(end);
        this.setState(state, note);
        announceLoaded();
        this.show(this.renderers[1].end() + this.renderers[2].end(), () => {
            // The note on a line of its own, and no cursor where nothing can be typed any more.
            const fresh = this.terminal.buffer.active.cursorX === 0;
            this.show((fresh ? '' : '\r\n') + NOTE + `[${note}]` + PLAIN + '\r\n\x1b[?25l');
        });
    }

    // Lets the running program's worker go, which has ended as `end` says: a run source that
    // keeps its worker (a stepped run's recording) ends it itself.
    letGo(end) {
        if (this.runSource.release) this.runSource.release(this.worker, end);
        else this.worker.terminate();
        this.worker = null;
    }

    // The next line of the run's given input (a last one without its end, by Ctrl+D), or the
    // end of input once they are all typed.
    typeNext() {
        if (!this.typeAhead) return;
        this.flushOutput(); // the prompt first, then what is typed after it
        const line = this.typeAhead.shift();
        if (line === undefined) this.typeAhead = null;
        this.typed(
            line === undefined ? '\x04' : line.endsWith('\n') ? line.replace(/\n$/, '\r') : line + '\x04',
        );
    }

    // ---- Keys ------------------------------------------------------------------------------------

    typed(data) {
        if (this.worker === null || this.terminal === null) return;
        this.lineEditor.startAt(this.terminal.buffer.active.cursorX);
        const { echo, actions } = this.lineEditor.keys(data);
        if (echo) this.show(echo);
        for (const action of actions) {
            if (action.interrupt) {
                this.endRun({ how: 'stopped' });
                return;
            }
            if (action.end) this.worker.postMessage({ type: RUN.endOfInput });
            else this.worker.postMessage({ type: RUN.input, bytes: action.bytes }, [action.bytes.buffer]);
        }
    }

    wireButtons() {
        this.buttons.eof.addEventListener('click', () => {
            this.typed('\x04');
            this.terminal?.focus();
        });
        this.buttons.stop.addEventListener('click', () => this.typed('\x03'));
        this.buttons.again.addEventListener('click', () => this.run(this.runSource));
    }
}

// Whether the terminal takes a key (xterm's custom key handler): Tab moves the focus on, as
// everywhere else on the page, instead of typing a tab; Ctrl+C with text selected copies it, as
// in a terminal window.
function keyForTerminal(terminal, event) {
    if (event.key === 'Tab') return false;
    if (event.ctrlKey && !event.altKey && event.key.toLowerCase() === 'c' && terminal.hasSelection()) {
        if (event.type === 'keydown') navigator.clipboard?.writeText(terminal.getSelection()).catch(() => {});
        return false;
    }
    return true;
}

// The program has started, or its run has ended: boot.js registers the service worker at the
// first of these, so that keeping the whole site for use offline does not slow the program's
// own download. Later ones change nothing.
function announceLoaded() {
    document.dispatchEvent(new Event('demo-program-loaded'));
}
