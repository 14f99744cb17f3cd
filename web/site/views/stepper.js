// Stepping through a run in the page: the program, built to be stepped through, runs in the
// console as always while its worker records every step (run-wasi-worker.js); this panel shows
// any recorded step: its line, lit in its file's tab, the call stack with each frame's variables
// (marked where they changed), and the output that the step wrote. Going forwards and backwards
// reads the recording and runs nothing again; steps that the program has not reached yet (it
// waits for input, say) are recorded once it gets there.
import { steppedRun } from '../clients/run-sources.js';
import { RUN } from '../channels/run-channel.js';
import { STEP } from '../channels/step-messages.js';
import { t, formatNumber } from '../texts/texts.js';

// The controls: what each does, and its key (with the focus in the panel).
const CONTROLS = [
    {
        go: 'start',
        key: 'Home',
        shift: false,
        label: () => t('step.go.start'),
        keyName: () => t('step.key.Home'),
    },
    {
        go: 'backOut',
        key: 'ArrowUp',
        shift: true,
        label: () => t('step.go.backOut'),
        keyName: () => t('step.key.ArrowUp'),
    },
    {
        go: 'backOver',
        key: 'ArrowUp',
        shift: false,
        label: () => t('step.go.backOver'),
        keyName: () => t('step.key.ArrowUp'),
    },
    {
        go: 'back',
        key: 'ArrowLeft',
        shift: false,
        label: () => t('step.go.back'),
        keyName: () => t('step.key.ArrowLeft'),
    },
    {
        go: 'into',
        key: 'ArrowRight',
        shift: false,
        label: () => t('step.go.into'),
        keyName: () => t('step.key.ArrowRight'),
    },
    {
        go: 'over',
        key: 'ArrowDown',
        shift: false,
        label: () => t('step.go.over'),
        keyName: () => t('step.key.ArrowDown'),
    },
    {
        go: 'out',
        key: 'ArrowDown',
        shift: true,
        label: () => t('step.go.out'),
        keyName: () => t('step.key.ArrowDown'),
    },
    {
        go: 'continue',
        key: 'End',
        shift: false,
        label: () => t('step.go.continue'),
        keyName: () => t('step.key.End'),
    },
];

const el = (tag, { dataset = {}, ...props } = {}, children = []) => {
    const node = Object.assign(document.createElement(tag), props);
    Object.assign(node.dataset, dataset);
    for (const child of children) node.append(child);
    return node;
};

// session: the view's console; panel: the stepper's element; hidden: the elements that the
// panel stands in for while it is open.
export function createStepper({ session, panel, hidden = [] }) {
    const ui = makePanel(panel);
    const s = {
        worker: null,
        files: {}, // name -> lines
        order: [], // the files with steps, in tab order
        shownFile: null,
        step: -1,
        count: 0,
        stopped: null,
        running: false,
        waiting: false,
        mark: null, // { file, line }: the line to run to
        asked: 0,
        pending: new Map(),
    };
    window.demoStepper = { state: null, count: 0, ended: false };

    function open() {
        panel.hidden = false;
        for (const node of hidden) node.hidden = true;
    }

    // Closes the panel and ends the stepped run; the program stops first if it still runs, unless
    // another run has taken the console's place already.
    function close({ stopRun = true } = {}) {
        if (panel.hidden) return;
        if (stopRun && s.worker && session.worker === s.worker) session.end({ how: 'stopped' });
        s.worker?.terminate();
        s.worker = null;
        panel.hidden = true;
        for (const node of hidden) node.hidden = false;
    }

    // ---- The worker -----------------------------------------------------------------------------

    function ask(message) {
        const id = ++s.asked;
        const worker = s.worker;
        return new Promise((resolve) => {
            s.pending.set(id, resolve);
            worker.postMessage({ ...message, id });
        });
    }

    // Each run of the stepped program (Run again included, which opens the panel again).
    function attach(worker) {
        s.worker?.terminate();
        s.worker = worker;
        open();
        Object.assign(s, { step: -1, count: 0, stopped: null, running: true, waiting: false });
        s.pending.clear();
        Object.assign(window.demoStepper, { state: null, count: 0, ended: false });
        worker.addEventListener('message', ({ data }) => {
            if (s.worker !== worker) return;
            if (data.type === STEP.answer) {
                s.pending.get(data.id)?.(data);
                s.pending.delete(data.id);
                progress(data);
            } else if (data.type === STEP.progress) {
                if (data.ended || data.halted) s.running = false;
                progress(data);
                if (s.step < 0 && s.count > 0) go('first');
            } else if (data.type === RUN.reading) {
                s.waiting = true;
                showStatus();
            } else if (data.type === RUN.resumed) {
                s.waiting = false;
                showStatus();
            }
        });
    }

    function progress({ count, stopped }) {
        s.count = Math.max(s.count, count);
        s.stopped = stopped;
        window.demoStepper.count = s.count;
        window.demoStepper.ended = !s.running;
        ui.timeline.max = String(Math.max(s.count - 1, 0));
        showStatus();
    }

    // The console is done with the run: it ended, or was stopped (the program then stops where it
    // is, its recording kept), or another run took the console's place.
    function ended(worker, how) {
        if (worker !== s.worker) {
            worker.terminate();
            return;
        }
        s.running = false;
        s.waiting = false;
        if (how.how === 'replaced') close({ stopRun: false });
        else if (how.how === 'stopped') worker.postMessage({ type: STEP.halt });
        showStatus();
    }

    // ---- Going to a step ------------------------------------------------------------------------

    const FIND = {
        back: ['into', -1],
        into: ['into', 1],
        backOver: ['over', -1],
        over: ['over', 1],
        backOut: ['out', -1],
        out: ['out', 1],
    };

    async function go(where) {
        if (!s.worker) return;
        let answer;
        if (where === 'first' || where === 'start') {
            answer = s.mark ? await findLine(-1) : await ask({ type: STEP.query, step: 0 });
            if (where === 'start' && answer.found === null) answer = await ask({ type: STEP.query, step: 0 });
        } else if (where === 'continue') {
            answer = s.mark ? await findLine(1) : null;
            if (!answer || answer.found === null) answer = await ask({ type: STEP.query, step: s.count - 1 });
        } else if (typeof where === 'number') {
            answer = await ask({ type: STEP.query, step: where });
        } else {
            const [how, direction] = FIND[where];
            answer = await ask({ type: STEP.find, from: s.step, how, direction });
        }
        if (answer.found === null || answer.state === null) {
            ui.note.textContent = notRecordedText(where, s);
            return;
        }
        ui.note.textContent = '';
        show(answer.state);
    }

    const findLine = (direction) =>
        ask({ type: STEP.find, from: s.step, how: 'line', direction, file: s.mark.file, line: s.mark.line });

    // ---- Showing a step -------------------------------------------------------------------------

    function show(state) {
        s.step = state.step;
        window.demoStepper.state = state;
        ui.timeline.value = String(state.step);
        showFile(state.file, state.line);
        const items = state.frames.map((frame, i) => frameItem(frame, i === 0));
        const hiddenFrames = state.depth - state.frames.length;
        if (hiddenFrames > 0) {
            const more = el('li', {
                className: 'frame none',
                textContent: t('step.framesHidden', { count: formatNumber(hiddenFrames) }),
            });
            items.splice(state.frames.length / 2, 0, more);
        }
        ui.frames.replaceChildren(...items);
        ui.globals.hidden = state.globals.length === 0;
        ui.globalList.replaceChildren(variableTable(state.globals));
        ui.output.textContent = state.output;
        ui.outputBox.hidden = state.output === '';
        showStatus();
    }

    function showFile(file, line) {
        if (s.shownFile !== file) {
            s.shownFile = file;
            for (const tab of ui.tabs.children)
                tab.setAttribute('aria-selected', String(tab.dataset.file === file));
            const lines = codeLines(s.files[file] ?? [], s.highlighted[file], (line) =>
                toggleMark(file, line),
            );
            ui.code.replaceChildren(...lines);
        }
        for (const item of ui.code.children) {
            const n = Number(item.value);
            item.classList.toggle('current', n === line && file === s.shownFile);
            item.classList.toggle('marked', s.mark?.file === s.shownFile && s.mark.line === n);
        }
        const current = ui.code.children[line - 1];
        if (current) {
            const box = ui.codeBox;
            const top = current.offsetTop; // the box is the lines' offset parent
            if (top < box.scrollTop || top + current.offsetHeight > box.scrollTop + box.clientHeight) {
                box.scrollTop = top - box.clientHeight / 3;
            }
        }
    }

    function toggleMark(file, line) {
        s.mark = s.mark?.file === file && s.mark.line === line ? null : { file, line };
        ui.markNote.textContent = s.mark ? t('step.marked', { file, line }) : t('step.markHint');
        showFile(s.shownFile, window.demoStepper.state?.line ?? 0);
    }

    function showStatus() {
        ui.status.textContent = statusText(s);
    }

    // ---- Wiring ---------------------------------------------------------------------------------

    wire(ui, panel, { go, close, showFile, s });

    return {
        // Runs `wasm` (built to be stepped through from `texts`, name -> text) in the console, and
        // opens the panel on its first step; `highlighted` (name -> HTML) is the view's highlighted
        // code of the files that are as shipped.
        run({ name, wasm, texts, highlighted = {} }) {
            s.highlighted = highlighted;
            s.files = Object.fromEntries(
                Object.entries(texts).map(([file, text]) => [file, text.replace(/\n$/, '').split('\n')]),
            );
            s.order = Object.keys(texts);
            s.shownFile = null;
            s.mark = null;
            ui.markNote.textContent = t('step.markHint');
            ui.tabs.replaceChildren(
                ...s.order.map((file) =>
                    el('button', {
                        type: 'button',
                        role: 'tab',
                        textContent: file,
                        dataset: { file },
                        ariaSelected: 'false',
                    }),
                ),
            );
            ui.frames.replaceChildren();
            ui.code.replaceChildren();
            ui.output.textContent = '';
            ui.note.textContent = '';
            open();
            session.run(steppedRun({ name, wasm, files: s.order, onStart: attach, onEnd: ended }));
            ui.buttons.into.focus();
        },
        close,
    };
}

// The panel's controls, keys and file tabs.
function wire(ui, panel, { go, close, showFile, s }) {
    for (const [go_, button] of Object.entries(ui.buttons)) button.addEventListener('click', () => go(go_));
    ui.timeline.addEventListener('input', () => go(Number(ui.timeline.value)));
    ui.close.addEventListener('click', () => close());
    panel.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
            event.preventDefault();
            close();
            return;
        }
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        const control = CONTROLS.find((c) => c.key === event.key && c.shift === event.shiftKey);
        if (!control) return;
        event.preventDefault();
        go(control.go);
    });
    ui.tabs.addEventListener('click', (event) => {
        const file = event.target.closest('[data-file]')?.dataset.file;
        if (file)
            showFile(
                file,
                s.step >= 0 && window.demoStepper.state.file === file ? window.demoStepper.state.line : 0,
            );
    });
}

// What the panel says of a step that the recording does not have (yet), going `where`.
function notRecordedText(where, s) {
    const backwards = ['back', 'backOver', 'backOut', 'start'].includes(where);
    if (backwards) return t('step.none.before');
    if (s.waiting) return t('step.none.waiting');
    if (s.running) return t('step.none.running');
    return t('step.none.after');
}

// The status: the step and the count, whether the program runs, waits or has ended, and a limit.
function statusText(s) {
    const parts = [];
    if (s.step >= 0)
        parts.push(t('step.status.at', { step: formatNumber(s.step + 1), count: formatNumber(s.count) }));
    if (s.waiting) parts.push(t('step.status.waiting'));
    else if (s.running) parts.push(t('step.status.running'));
    else parts.push(t('step.status.ended'));
    if (s.stopped === 'steps') parts.push(t('step.status.limit', { count: formatNumber(s.count) }));
    if (s.stopped === 'memory') parts.push(t('step.status.memory'));
    return parts.join(' ');
}

// A call of the stack, with its variables: the current one marked.
function frameItem(frame, current) {
    const where = frame.file ? t('step.frame.at', { file: frame.file, line: frame.line }) : '';
    return el('li', { className: current ? 'frame current' : 'frame' }, [
        el('p', { className: 'frame-name' }, [el('code', { textContent: frame.name }), ` ${where}`]),
        frame.variables.length > 0
            ? variableTable(frame.variables)
            : el('p', { className: 'none', textContent: t('step.noVariables') }),
    ]);
}

// Variables by name and type, each with its value and whether it changed at this step.
function variableTable(variables) {
    const rows = variables.map((v) =>
        el('tr', { className: v.changed ? 'changed' : '', title: v.type }, [
            el('th', { scope: 'row' }, [
                el('code', { textContent: v.name }),
                el('span', { className: 'type', textContent: v.type }),
            ]),
            el('td', {}, [
                el('code', { textContent: v.value }),
                v.changed
                    ? el('span', { className: 'changed-mark', textContent: ` ${t('step.changed')}` })
                    : '',
            ]),
        ]),
    );
    return el('table', { className: 'variables' }, [el('tbody', {}, rows)]);
}

// A file's lines, each with its number as a button that calls onMark(line); `html`, where given,
// is the view's highlighted code of the file.
function codeLines(lines, html, onMark) {
    const colored = html ? highlightedLines(html) : null;
    return lines.map((text, i) =>
        el('li', { value: i + 1 }, [
            el('button', {
                type: 'button',
                className: 'line-number',
                textContent: String(i + 1),
                title: t('step.markLine', { line: i + 1 }),
                onclick: () => onMark(i + 1),
            }),
            colored?.[i]?.hasChildNodes()
                ? el('code', {}, [colored[i]])
                : el('code', { textContent: text === '' ? ' ' : text }),
        ]),
    );
}

// The lines of a file's highlighted HTML (the view's own, from highlight.js), each a fragment
// with the marks that are open over it: a mark that spans lines (a block comment) is split.
function highlightedLines(html) {
    const template = document.createElement('template');
    template.innerHTML = html;
    const lines = [document.createDocumentFragment()];
    const wrapped = (text, marks) =>
        marks.reduceRight((inner, mark) => {
            const copy = mark.cloneNode(false);
            copy.append(inner);
            return copy;
        }, document.createTextNode(text));
    const walk = (node, marks) => {
        for (const child of node.childNodes) {
            if (child.nodeType === Node.TEXT_NODE) {
                child.data.split('\n').forEach((part, i) => {
                    if (i > 0) lines.push(document.createDocumentFragment());
                    if (part) lines.at(-1).append(wrapped(part, marks));
                });
            } else if (child.nodeType === Node.ELEMENT_NODE) {
                walk(child, [...marks, child]);
            }
        }
    };
    walk(template.content, []);
    return lines;
}

// The panel's elements, made once.
function makePanel(panel) {
    const buttons = {};
    const toolbar = el('div', { className: 'step-controls', role: 'toolbar', ariaLabel: t('step.controls') });
    for (const { go, key, shift, label, keyName } of CONTROLS) {
        buttons[go] = el('button', {
            type: 'button',
            textContent: label(),
            title: (shift ? 'Shift+' : '') + keyName(),
            dataset: { go },
        });
        buttons[go].setAttribute('aria-keyshortcuts', (shift ? 'Shift+' : '') + key);
        toolbar.append(buttons[go]);
    }
    const close = el('button', { type: 'button', className: 'step-close', textContent: t('step.close') });
    close.setAttribute('aria-keyshortcuts', 'Escape');
    const status = el('p', { className: 'step-status', role: 'status' });
    status.setAttribute('aria-live', 'polite');
    const note = el('p', { className: 'step-note', role: 'status' });
    const timeline = el('input', {
        type: 'range',
        className: 'step-timeline',
        min: '0',
        max: '0',
        value: '0',
        ariaLabel: t('step.timeline'),
    });
    const keys = el('p', { className: 'step-keys', textContent: t('step.keys') });
    const tabs = el('div', { className: 'step-files', role: 'tablist', ariaLabel: t('step.files') });
    const code = el('ol', { className: 'step-code' });
    const codeBox = el('div', { className: 'step-code-box' }, [code]);
    const markNote = el('p', { className: 'step-mark-note' });
    const frames = el('ol', { className: 'step-frames' });
    const globalList = el('div');
    const globals = el('section', { className: 'step-globals', hidden: true }, [
        el('h3', { textContent: t('step.globals') }),
        globalList,
    ]);
    const output = el('pre', { className: 'step-output' });
    const outputBox = el('section', { hidden: true }, [el('h3', { textContent: t('step.output') }), output]);
    panel.replaceChildren(
        el('div', { className: 'step-head' }, [el('h2', { textContent: t('step.title') }), close]),
        toolbar,
        timeline,
        status,
        note,
        keys,
        tabs,
        codeBox,
        markNote,
        el('section', { className: 'step-stack' }, [el('h3', { textContent: t('step.stack') }), frames]),
        globals,
        outputBox,
    );
    return {
        buttons,
        close,
        status,
        note,
        timeline,
        tabs,
        code,
        codeBox,
        markNote,
        frames,
        globals,
        globalList,
        output,
        outputBox,
    };
}
