// The program's first output, shown before the terminal exists. A view's program starts in the
// page's head (start.js) and often writes its first lines before the terminal's module has
// loaded and the terminal is made; until then they show here, as plain text in the terminal's
// font and colours, in the place where the terminal comes. Only what looks the same in both is
// shown (core/preview-text.js): text, line ends, tabs and the colours of the console's renderer
// (render.js). Anything else (a carriage return or backspace, more lines or columns than the
// screen has) ends the preview where it is, and the terminal shows all of it once it is there.
import { exitCodeText } from '../core/exit-code.js';
import { fittedColumns } from './console-fit.js';
import { PreviewText } from '../core/preview-text.js';
import { Renderer, RED } from '../core/render.js';
import { RUN } from '../channels/run-channel.js';

// Puts the words that the page's template gives the status line for `state` there, with `code`
// for its {code}; false where the template has none.
function sayStatus(state, code) {
    const status = document.querySelector('main.program .status');
    if (!status?.dataset[state]) return false;
    status.textContent = status.dataset[state].replace('{code}', code);
    return true;
}

// The preview's element in `screen`, which the terminal takes the place of, as wide as the
// terminal's columns there (known once the screen is laid out); null where a line of `text` is
// wider than them already, which the terminal is to wrap.
function previewElement(screen, text) {
    const columns = fittedColumns(screen);
    if (!text.fit(columns)) return null;
    const element = document.createElement('pre');
    element.className = 'preview';
    element.style.width = `${columns}ch`;
    element.setAttribute('aria-hidden', 'true'); // the terminal says it to a screen reader
    screen.append(element);
    return element;
}

// The preview's lines as the element's content: each run a span of its colour.
function showLines(element, lines) {
    element.replaceChildren(
        ...lines.flatMap((line, i) => [
            ...(i > 0 ? ['\n'] : []),
            ...line.map((run) => {
                const span = document.createElement('span');
                if (run.colour) span.className = run.colour;
                span.textContent = run.text;
                return span;
            }),
        ]),
    );
}

// Notes the run's first wait for input and its exit in `preview` when they come, with what
// say(state, code) puts on the status line then; true where the run waits or has ended.
function noteState(preview, data, say) {
    if (data?.type === RUN.reading && preview.waitingAt === null) {
        preview.waitingAt = performance.now();
        say('waiting');
    }
    if (data?.type === RUN.ended && data.how === 'exit' && preview.exitedAt === null) {
        preview.exitedAt = performance.now();
        say('exited', exitCodeText(data.code));
    }
    return data?.type === RUN.reading || data?.type === RUN.ended;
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
        if (!removed && sayStatus(state, code)) preview.state = state;
    }

    function show() {
        if (removed || text.empty) return;
        const screen = findScreen();
        if (!screen) return; // the page's body is not read yet: at the next output
        element ??= previewElement(screen, text);
        if (!element) return stop();
        showLines(element, text.lines);
        if (preview.shownAt === null) {
            preview.shownAt = performance.now();
            if (preview.state === null) say('running');
        }
        settle();
    }

    function received({ data }) {
        if (noteState(preview, data, say)) settle();
        if (data?.type !== RUN.output || !renderers[data.fd]) return;
        const more = text.add(renderers[data.fd].write(data.bytes));
        show();
        if (!more) stop();
    }

    // The rest needs the terminal: it is made now, even if nothing shows here.
    function stop() {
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
