// A program's view: the source tabs, and a console in line mode that runs the program.
// Typed characters echo and wait in the line being edited; Enter hands the line to the
// program, Ctrl+D hands over what is typed (or, on an empty line, ends the input), Ctrl+C
// stops the program. What the program writes shows as a terminal shows it.
import { Terminal } from './vendor/xterm.mjs';

const view = document.querySelector('main.program');
const program = view.dataset.program;

// ---- Source tabs ---------------------------------------------------------------------------

const tabs = [...document.querySelectorAll('[role="tab"]')];
function selectTab(tab) {
    for (const t of tabs) {
        const selected = t === tab;
        t.setAttribute('aria-selected', String(selected));
        t.tabIndex = selected ? 0 : -1;
        document.getElementById(t.getAttribute('aria-controls')).hidden = !selected;
    }
}
tabs.forEach((tab, i) => {
    tab.addEventListener('click', () => selectTab(tab));
    tab.addEventListener('keydown', (event) => {
        const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
        if (!step) return;
        const next = tabs[(i + step + tabs.length) % tabs.length];
        selectTab(next);
        next.focus();
    });
});

// ---- What the program writes, as a terminal shows it ---------------------------------------

const RED = '\x1b[31m';
const SPECIAL = '\x1b[2;33m'; // a byte that is not text: dim yellow
const PLAIN = '\x1b[0m';
const NOTE = '\x1b[2;3m'; // the console's own notes: dim italics

const hex = (b) => '\\x' + b.toString(16).toUpperCase().padStart(2, '0');

// Turns a program's bytes into terminal text, one stream at a time. UTF-8 shows as text; line
// ends, tabs, carriage returns and backspaces act as in a terminal; the bell flashes; other
// control bytes show in caret notation (^[) and bytes that are no UTF-8 as \xF7, so that no
// byte can drive the terminal.
class Renderer {
    constructor(colour, bell) {
        this.colour = colour;
        this.bell = bell;
        this.pending = []; // the bytes of an unfinished UTF-8 sequence
    }

    special(text) {
        return SPECIAL + text + PLAIN + this.colour;
    }

    control(b) {
        if (b === 0x0a) return '\r\n';
        if (b === 0x09 || b === 0x0d || b === 0x08) return String.fromCharCode(b);
        if (b === 0x07) {
            this.bell();
            return '';
        }
        return this.special(b === 0x7f ? '^?' : '^' + String.fromCharCode(b + 0x40));
    }

    // How many bytes follow a lead byte, and the range of the first of them.
    static sequence(b) {
        if (b >= 0xc2 && b <= 0xdf) return [1, 0x80, 0xbf];
        if (b === 0xe0) return [2, 0xa0, 0xbf];
        if (b === 0xed) return [2, 0x80, 0x9f];
        if (b >= 0xe1 && b <= 0xef) return [2, 0x80, 0xbf];
        if (b === 0xf0) return [3, 0x90, 0xbf];
        if (b >= 0xf1 && b <= 0xf3) return [3, 0x80, 0xbf];
        if (b === 0xf4) return [3, 0x80, 0x8f];
        return null;
    }

    text(bytes) {
        let out = this.colour;
        for (const b of bytes) out += this.byte(b);
        return out + PLAIN;
    }

    byte(b) {
        let out = '';
        if (this.pending.length > 0) {
            const [length, low, high] = Renderer.sequence(this.pending[0]);
            const fits = this.pending.length === 1 ? b >= low && b <= high : b >= 0x80 && b <= 0xbf;
            if (fits) {
                this.pending.push(b);
                if (this.pending.length <= length) return '';
                const bytes = this.pending;
                this.pending = [];
                const char = new TextDecoder().decode(new Uint8Array(bytes));
                // The C1 control codes are no text either.
                return char.codePointAt(0) <= 0x9f ? this.special(bytes.map(hex).join('')) : char;
            }
            out = this.flush();
        }
        if (b < 0x20 || b === 0x7f) return out + this.control(b);
        if (b < 0x80) return out + String.fromCharCode(b);
        if (Renderer.sequence(b)) {
            this.pending = [b];
            return out;
        }
        return out + this.special(hex(b));
    }

    // An unfinished sequence at the end of the output is bytes, not text.
    flush() {
        const out = this.pending.map((b) => this.special(hex(b))).join('');
        this.pending = [];
        return out;
    }
}

// ---- The console ---------------------------------------------------------------------------

const terminal = new Terminal({
    cols: 80,
    rows: 24,
    scrollback: 5000,
    cursorBlink: true,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 15,
    theme: { background: '#1e1e1e', foreground: '#e8e8e8', red: '#ff6b6b', yellow: '#e5c07b' },
});
const screen = document.getElementById('screen');
terminal.open(screen);
// Tab moves the focus on, as everywhere else on the page, instead of typing a tab.
terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');

const status = view.querySelector('.status');
const buttons = {
    eof: document.getElementById('eof'),
    stop: document.getElementById('stop'),
    again: document.getElementById('again'),
};

// What the tests and the benchmark read: the program's own bytes per stream, the moment of
// its first output, its first wait for input and its end, how often it waited, its exit code
// and its bells.
const record = {};
const fresh = () => ({
    out: [],
    err: [],
    firstOutputAt: null,
    firstWaitAt: null,
    endedAt: null,
    exitCode: null,
    reads: 0,
    bells: 0,
});
window.demoConsole = { terminal, record };

let worker = null; // the running program
let line = []; // the characters typed on the current line, not yet handed over
let atLineStart = true; // whether the screen's cursor stands at the start of a line
const encoder = new TextEncoder();

function setState(state, text) {
    view.dataset.state = state;
    status.textContent = text;
    const running = worker !== null;
    buttons.eof.disabled = !running;
    buttons.stop.disabled = !running;
    buttons.again.hidden = running;
}

function show(text) {
    if (text.length === 0) return;
    terminal.write(text);
    const visible = text.replace(/\x1b\[[0-9;]*m/g, '');
    if (visible.length > 0) atLineStart = visible.endsWith('\n');
}

function flashBell() {
    record.bells += 1;
    screen.classList.remove('bell');
    void screen.offsetWidth; // restarts the flash when bells come close together
    screen.classList.add('bell');
}

let renderers;

function start() {
    terminal.reset();
    line = [];
    atLineStart = true;
    Object.assign(record, fresh());
    renderers = { 1: new Renderer('', flashBell), 2: new Renderer(RED, flashBell) };
    worker = new Worker(new URL('worker.js', import.meta.url));
    setState('loading', 'Loading the program...');
    worker.onmessage = (event) => receive(event.data);
    worker.onerror = (event) => {
        event.preventDefault();
        end('failed', `The program could not run: ${event.message}`);
    };
    worker.postMessage({ type: 'start', program, bin: new URL('../bin/', import.meta.url).href });
    terminal.focus();
}

function receive(message) {
    switch (message.type) {
        case 'started':
            setState('running', 'Running');
            break;
        case 'output':
            if (record.firstOutputAt === null) record.firstOutputAt = performance.now();
            for (const b of message.bytes) (message.fd === 2 ? record.err : record.out).push(b);
            show(renderers[message.fd].text(message.bytes));
            if (view.dataset.state === 'waiting') setState('running', 'Running');
            break;
        case 'reading':
            record.reads += 1;
            record.firstWaitAt ??= performance.now();
            setState('waiting', 'Waiting for input');
            break;
        case 'exit':
            record.exitCode = message.code;
            end('ended', `Ended with exit code ${message.code}`);
            break;
        case 'abort':
            end('ended', 'Aborted');
            break;
        case 'failed':
            end('failed', `The program could not run: ${message.message}`);
            break;
    }
}

// Ends the run: the program is gone, the screen says how it ended.
function end(state, text) {
    if (worker === null) return;
    record.endedAt = performance.now();
    worker.terminate();
    worker = null;
    show(renderers[1].flush() + renderers[2].flush());
    // The note, and no cursor where nothing can be typed any more.
    show((atLineStart ? '' : '\r\n') + NOTE + `[${text}]` + PLAIN + '\r\n\x1b[?25l');
    setState(state, text);
}

function send(bytes) {
    worker.postMessage({ type: 'input', bytes }, [bytes.buffer]);
    if (view.dataset.state === 'waiting') setState('running', 'Running');
}

function endOfInput() {
    if (line.length > 0) {
        send(encoder.encode(line.join('')));
        line = [];
    } else {
        worker.postMessage({ type: 'end' });
        if (view.dataset.state === 'waiting') setState('running', 'Running');
    }
}

function stop() {
    show('^C');
    end('stopped', 'Stopped with Ctrl+C');
}

// The keys of a terminal in line mode. An escape sequence (an arrow key, say) is dropped; the
// Esc key alone is a character the program may read, shown as ^[.
terminal.onData((data) => {
    if (worker === null) return;
    if (data.length > 1 && data[0] === '\x1b') return;
    for (const char of data) {
        if (worker === null) return;
        if (char === '\r') {
            show('\r\n');
            send(encoder.encode(line.join('') + '\n'));
            line = [];
        } else if (char === '\x7f' || char === '\b') {
            if (line.length > 0) show(line.pop() === '\x1b' ? '\b\b  \b\b' : '\b \b');
        } else if (char === '\x04') {
            endOfInput();
        } else if (char === '\x03') {
            stop();
        } else if (char === '\x1b') {
            line.push(char);
            show('^[');
        } else if (char >= ' ' || char === '\t') {
            line.push(char);
            show(char);
        }
    }
});

buttons.eof.addEventListener('click', () => {
    if (worker !== null) endOfInput();
    terminal.focus();
});
buttons.stop.addEventListener('click', () => {
    if (worker !== null) stop();
});
buttons.again.addEventListener('click', start);

start();
