// The Steps panel's elements: its controls, the file tabs, a file's lines with the step's line
// lit and the marked one, the call stack with each frame's variables, and the step's output.
// What it shows and when is the stepper's (stepper.js).
import { t, formatNumber } from '../texts/texts.js';
import { makeMemory } from './memory-view.js';
import { el } from './dom.js';

// Each control's label and each key's name, their keys written out (the texts' test reads them).
const LABELS = {
    start: () => t('step.go.start'),
    backOut: () => t('step.go.backOut'),
    backOver: () => t('step.go.backOver'),
    back: () => t('step.go.back'),
    into: () => t('step.go.into'),
    over: () => t('step.go.over'),
    out: () => t('step.go.out'),
    continue: () => t('step.go.continue'),
};
const KEY_NAMES = {
    Home: () => t('step.key.Home'),
    End: () => t('step.key.End'),
    ArrowUp: () => t('step.key.ArrowUp'),
    ArrowDown: () => t('step.key.ArrowDown'),
    ArrowLeft: () => t('step.key.ArrowLeft'),
    ArrowRight: () => t('step.key.ArrowRight'),
};

// The controls: what each does, and its key (with the focus in the panel).
const CONTROLS = [
    { go: 'start', key: 'Home', shift: false },
    { go: 'backOut', key: 'ArrowUp', shift: true },
    { go: 'backOver', key: 'ArrowUp', shift: false },
    { go: 'back', key: 'ArrowLeft', shift: false },
    { go: 'into', key: 'ArrowRight', shift: false },
    { go: 'over', key: 'ArrowDown', shift: false },
    { go: 'out', key: 'ArrowDown', shift: true },
    { go: 'continue', key: 'End', shift: false },
];

// The control whose key a keydown is, if any.
export const controlOf = (event) =>
    CONTROLS.find((c) => c.key === event.key && c.shift === event.shiftKey)?.go ?? null;

// The file tabs, in their order, none chosen yet.
export const fileTabs = (ui, order) =>
    ui.tabs.replaceChildren(
        ...order.map((file) =>
            el('button', {
                type: 'button',
                role: 'tab',
                textContent: file,
                dataset: { file },
                ariaSelected: 'false',
            }),
        ),
    );

export function chooseTab(ui, file) {
    for (const tab of ui.tabs.children) tab.setAttribute('aria-selected', String(tab.dataset.file === file));
}

// A step's call stack (its frames beyond those recorded said as a count), globals and output.
// full(frame, index), where given, gives a promise of the text in full of a value that was cut:
// the `index`th variable of the `frame`th call (-1 for the globals).
export function showStack(ui, state, full = null) {
    const items = state.frames.map((frame, i) =>
        frameItem(frame, i === 0, full && ((index) => full(i, index))),
    );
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
    ui.globalList.replaceChildren(variableTable(state.globals, full && ((index) => full(-1, index))));
    // The output up to the step, the step's own last, and marked.
    const own = el('strong', { textContent: state.output });
    ui.output.replaceChildren(state.earlierOutput, own);
    ui.outputBox.hidden = state.output === '' && state.earlierOutput === '';
}

// Lights the step's `line` and the `mark`ed one ({ file, line } or null) of the lines of `file`
// that show, and scrolls the step's line into the box where it is out of sight.
export function lightLines(ui, { file, line, mark }) {
    for (const item of ui.code.children) {
        const n = Number(item.value);
        item.classList.toggle('current', n === line);
        item.classList.toggle('marked', mark?.file === file && mark.line === n);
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

// A call of the stack, with its variables: the current one marked.
function frameItem(frame, current, full) {
    const where = frame.file ? t('step.frame.at', { file: frame.file, line: frame.line }) : '';
    return el('li', { className: current ? 'frame current' : 'frame' }, [
        el('p', { className: 'frame-name' }, [el('code', { textContent: frame.name }), ` ${where}`]),
        frame.variables.length > 0
            ? variableTable(frame.variables, full)
            : el('p', { className: 'none', textContent: t('step.noVariables') }),
    ]);
}

// Variables by name and type, each with its value, whether it changed at this step and whether
// it is not yet set (what its memory held before, no value of the program's); a value
// that was cut (its text has a …: every other character past ASCII is shown as \x..) with a
// button that opens it in full, where full(index) gives it.
function variableTable(variables, full) {
    const rows = variables.map((v, index) => {
        const value = el('code', { textContent: v.value });
        const className = [v.changed ? 'changed' : '', v.unset ? 'unset' : ''].join(' ').trim();
        return el('tr', { className, title: v.type }, [
            el('th', { scope: 'row' }, [
                el('code', { textContent: v.name }),
                el('span', { className: 'type', textContent: v.type }),
            ]),
            el('td', {}, [
                value,
                v.changed
                    ? el('span', { className: 'changed-mark', textContent: ` ${t('step.changed')}` })
                    : '',
                v.unset ? el('span', { className: 'unset-mark', textContent: ` ${t('step.unset')}` }) : '',
                full && v.value.includes('…') ? fullButton(value, () => full(index)) : '',
            ]),
        ]);
    });
    return el('table', { className: 'variables' }, [el('tbody', {}, rows)]);
}

// The button that opens a cut value in full in place of `value`, with its length said.
function fullButton(value, load) {
    const button = el('button', { type: 'button', className: 'full-value', textContent: t('step.full') });
    button.addEventListener('click', async () => {
        button.disabled = true;
        button.textContent = t('step.fullLoading');
        const text = await load();
        if (text === null) {
            button.textContent = t('step.fullFailed');
            return;
        }
        value.textContent = text;
        value.classList.add('full');
        button.replaceWith(
            el('span', {
                className: 'full-length',
                textContent: ` ${t('step.fullLength', { count: formatNumber(text.length) })}`,
            }),
        );
    });
    return button;
}

// A file's lines, each with its number as a button that calls onMark(line); `html`, where given,
// is the view's highlighted code of the file.
export function codeLines(lines, html, onMark) {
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

// The controls with their keys, Close, the timeline of the steps and what the panel says.
function makeControls() {
    const buttons = {};
    const toolbar = el('div', { className: 'step-controls', role: 'toolbar', ariaLabel: t('step.controls') });
    for (const { go, key, shift } of CONTROLS) {
        buttons[go] = el('button', {
            type: 'button',
            textContent: LABELS[go](),
            title: (shift ? 'Shift+' : '') + KEY_NAMES[key](),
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
    return { buttons, toolbar, close, status, note, timeline };
}

// The panes that a narrow screen shows one at a time (see site.css), each with its label.
const PANES = {
    code: () => t('step.pane.code'),
    stack: () => t('step.pane.stack'),
    memory: () => t('step.pane.memory'),
    console: () => t('step.pane.console'),
};

// The tabs of the panes, the first chosen.
function makePaneTabs() {
    const bar = el('div', { className: 'step-panes', role: 'tablist', ariaLabel: t('step.panes') });
    for (const [pane, label] of Object.entries(PANES)) {
        bar.append(
            el('button', {
                type: 'button',
                role: 'tab',
                textContent: label(),
                dataset: { pane },
                ariaSelected: String(pane === 'code'),
            }),
        );
    }
    return bar;
}

// Shows `pane` of the panel on a narrow screen, its tab chosen; the console's pane is outside the
// panel, so the view's element says it too.
export function choosePane(ui, panel, pane) {
    panel.dataset.pane = pane;
    panel.closest('main')?.setAttribute('data-step-pane', pane);
    for (const tab of ui.paneTabs.children)
        tab.setAttribute('aria-selected', String(tab.dataset.pane === pane));
}

// The console's tab marked while the program waits for input there.
export const markConsoleTab = (ui, waiting) => ui.paneTabs.lastChild.classList.toggle('waiting', waiting);

// The panel's elements, made once.
export function makePanel(panel) {
    const { toolbar, ...controls } = makeControls();
    const { close, timeline, status, note } = controls;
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
    const memory = makeMemory();
    const paneTabs = makePaneTabs();
    const stack = el('section', { className: 'step-stack' }, [
        el('h3', { textContent: t('step.stack') }),
        frames,
    ]);
    const inPane = (pane, ...nodes) =>
        nodes.map((node) => Object.assign(node.dataset, { inPane: pane }) && node);
    panel.replaceChildren(
        el('div', { className: 'step-head' }, [el('h2', { textContent: t('step.title') }), close]),
        toolbar,
        timeline,
        status,
        note,
        keys,
        paneTabs,
        ...inPane('code', tabs, codeBox, markNote),
        ...inPane('stack', stack, globals),
        ...inPane('memory', memory.section),
        ...inPane('code', outputBox),
    );
    return {
        ...controls,
        paneTabs,
        tabs,
        code,
        codeBox,
        markNote,
        frames,
        globals,
        globalList,
        output,
        outputBox,
        memory,
    };
}
