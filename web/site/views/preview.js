// The program's first output, shown before the terminal exists. A view's program starts in the
// page's head (start.js) and often writes its first lines before the terminal's module has
// loaded and the terminal is made; until then they show here, as plain text in the terminal's
// font and colours, in the place where the terminal comes. Only what looks the same in both is
// shown: text, line ends, tabs and the colours of the console's renderer (render.js). Anything
// else (a carriage return or backspace, more lines or columns than the screen has) ends the
// preview where it is, and the terminal shows all of it once it is there.
import { exitCodeText } from '../core/exit-code.js';
import { Renderer, RED, SPECIAL, PLAIN } from '../core/render.js';
import { RUN } from '../channels/run-channel.js';

export const COLUMNS = 80;
export const ROWS = 24;
const TAB = 8;

const COLOURS = { [RED]: 'red', [SPECIAL]: 'special', [PLAIN]: '' };

// The lines that the renderer's text makes, each a list of runs { text, colour }, as far as
// they can be shown without a terminal; `full` once the rest cannot.
export class PreviewText {
    constructor() {
        this.lines = [[]];
        this.colour = '';
        this.column = 0;
        this.full = false;
    }

    // Adds the text of one write; false once the preview can show no more.
    add(text) {
        for (let at = 0; at < text.length && !this.full;) {
            const escape = /^\x1b\[[0-9;]*m/.exec(text.slice(at, at + 8));
            if (escape) {
                if (!(escape[0] in COLOURS)) this.full = true;
                else this.colour = COLOURS[escape[0]];
                at += escape[0].length;
            } else if (text.startsWith('\r\n', at)) {
                this.newLine();
                at += 2;
            } else {
                const char = String.fromCodePoint(text.codePointAt(at));
                this.char(char);
                at += char.length;
            }
        }
        return !this.full;
    }

    newLine() {
        if (this.lines.length === ROWS) {
            this.full = true;
            return;
        }
        this.lines.push([]);
        this.column = 0;
    }

    char(char) {
        if (char < ' ' && char !== '\t') {
            this.full = true; // a carriage return or backspace moves the cursor back
            return;
        }
        const next =
            char === '\t'
                ? Math.min(COLUMNS - 1, (Math.floor(this.column / TAB) + 1) * TAB)
                : this.column + 1;
        // The terminal wraps a line that goes past its last column; this does not.
        if (next > COLUMNS) {
            this.full = true;
            return;
        }
        const line = this.lines.at(-1);
        const run = line.at(-1);
        if (run && run.colour === this.colour) run.text += char;
        else line.push({ text: char, colour: this.colour });
        this.column = next;
    }
}

// The preview of a run whose worker is `worker`, in the element that the page's `screen` will
// hold the terminal in, once the page has it. Its `shownAt` is when the first output showed, and
// `settled` resolves then, or when the run waits for input or ends before it wrote anything;
// `waitingAt` is when it first waited, `exitedAt` when it ended with an exit code. The status
// line says that the program runs, waits or ended so (`state`), in the words that the page's
// template gives it. remove() takes the preview away (once the terminal shows the same).
export function createPreview(worker, findScreen = () => document.getElementById('screen')) {
    const renderers = { 1: new Renderer(''), 2: new Renderer(RED) };
    const text = new PreviewText();
    let element = null;
    let removed = false;
    let settle;
    const preview = {
        shownAt: null,
        waitingAt: null,
        exitedAt: null,
        state: null,
        settled: new Promise((resolve) => (settle = resolve)),
        remove,
    };

    function say(state, code = '') {
        const status = document.querySelector('main.program .status');
        if (removed || !status?.dataset[state]) return;
        status.textContent = status.dataset[state].replace('{code}', code);
        preview.state = state;
    }

    function show() {
        if (removed || text.lines.every((line) => line.length === 0)) return;
        const screen = findScreen();
        if (!screen) return; // the page's body is not read yet: at the next output
        if (!element) {
            element = document.createElement('pre');
            element.className = 'preview';
            element.setAttribute('aria-hidden', 'true'); // the terminal says it to a screen reader
            screen.append(element);
        }
        element.replaceChildren(
            ...text.lines.flatMap((line, i) => [
                ...(i > 0 ? ['\n'] : []),
                ...line.map((run) => {
                    const span = document.createElement('span');
                    if (run.colour) span.className = run.colour;
                    span.textContent = run.text;
                    return span;
                }),
            ]),
        );
        if (preview.shownAt === null) {
            preview.shownAt = performance.now();
            if (preview.state === null) say('running');
        }
        settle();
    }

    function received({ data }) {
        if (data?.type === RUN.reading && preview.waitingAt === null) {
            preview.waitingAt = performance.now();
            say('waiting');
        }
        if (data?.type === RUN.ended && data.how === 'exit' && preview.exitedAt === null) {
            preview.exitedAt = performance.now();
            say('exited', exitCodeText(data.code));
        }
        if (data?.type === RUN.reading || data?.type === RUN.ended) settle();
        if (data?.type !== RUN.output || !renderers[data.fd]) return;
        const more = text.add(renderers[data.fd].write(data.bytes));
        show();
        if (more) return;
        // The rest needs the terminal: it is made now, even if nothing shows here.
        worker.removeEventListener('message', received);
        settle();
    }

    function remove() {
        removed = true;
        worker.removeEventListener('message', received);
        element?.remove();
    }

    worker.addEventListener('message', received);
    worker.addEventListener('error', () => settle());
    // Output that came before the page's body was read shows once it is.
    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', show, { once: true });
    return preview;
}
