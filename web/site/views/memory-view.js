// The Steps panel's memory picture: the stack's frames and the heap's blocks as rows of cells,
// every pointer an arrow (drawn over them, once they are laid out) from its cell to the cell it
// points at, a bad release and the leaks said, and the whole in words beside it. The model is
// core/memory-picture.js's.
import { blockWords, memoryPicture, pictureWords, problemWords } from '../core/memory-picture.js';
import { formatNumber, t } from '../texts/texts.js';
import { el } from './dom.js';

const SVG = 'http://www.w3.org/2000/svg';

// The section's elements, made once: { section, picture, stack, heap, arrows, notes, words }.
export function makeMemory() {
    const stack = el('div', { className: 'memory-stack' }, [el('h4', { textContent: t('memory.stack') })]);
    const heap = el('div', { className: 'memory-heap' }, [el('h4', { textContent: t('memory.heap') })]);
    const arrows = document.createElementNS(SVG, 'svg');
    arrows.classList.add('memory-arrows');
    arrows.setAttribute('aria-hidden', 'true');
    const picture = el('div', { className: 'memory-picture' }, [stack, heap, arrows]);
    const notes = el('ul', { className: 'memory-notes' });
    const words = el('ol', { className: 'memory-words' });
    const section = el('details', { className: 'step-memory', open: true }, [
        el('summary', {}, [el('h3', { textContent: t('memory.title') })]),
        notes,
        picture,
        el('details', { className: 'memory-words-box' }, [
            el('summary', { textContent: t('memory.words') }),
            words,
        ]),
    ]);
    const ui = { section, picture, stack, heap, arrows, notes, words, model: null };
    // The arrows follow the cells when the panel's width changes them.
    new ResizeObserver(() => drawArrows(ui)).observe(picture);
    return ui;
}

// Shows the picture of `state`.
export function showMemory(ui, state) {
    const model = memoryPicture(state);
    ui.model = model;
    const frames = model.frames.map((frame) =>
        el('div', { className: 'memory-frame' }, [
            el('p', { className: 'memory-frame-name' }, [el('code', { textContent: frame.name })]),
            ...frame.variables.map((v) => variableRow(v, model)),
        ]),
    );
    if (model.globals.length > 0) {
        frames.push(
            el('div', { className: 'memory-frame globals' }, [
                el('p', { className: 'memory-frame-name', textContent: t('step.globals') }),
                ...model.globals.map((v) => variableRow(v, model)),
            ]),
        );
    }
    ui.stack.replaceChildren(ui.stack.firstChild, ...frames);
    const blocks = model.blocks.map((block) => blockBox(block, model));
    if (blocks.length === 0) blocks.push(el('p', { className: 'none', textContent: t('memory.noBlocks') }));
    if (model.folded.length > 0) {
        // The count opens to the list, made only then.
        const list = el('ul');
        const folded = el('details', { className: 'memory-folded' }, [
            el('summary', { textContent: t('memory.folded', { count: formatNumber(model.folded.length) }) }),
            list,
        ]);
        folded.addEventListener('toggle', () => {
            if (folded.open && !list.hasChildNodes())
                list.append(...model.folded.map((b) => el('li', { textContent: blockWords(b) })));
        });
        blocks.push(folded);
    }
    ui.heap.replaceChildren(ui.heap.firstChild, ...blocks);
    const notes = [
        ...(model.full
            ? [el('li', { textContent: t('memory.full', { count: formatNumber(model.full) }) })]
            : []),
        ...model.problems.map((p) => el('li', { className: 'memory-problem', textContent: problemWords(p) })),
        ...(model.leaks ?? []).map((leak) =>
            el('li', {
                className: 'memory-leak',
                textContent: t('memory.leak', { block: blockWords(leak) }),
            }),
        ),
    ];
    ui.notes.replaceChildren(...notes);
    ui.notes.hidden = notes.length === 0;
    ui.words.replaceChildren(...pictureWords(model).map((line) => el('li', { textContent: line })));
    requestAnimationFrame(() => drawArrows(ui));
}

function variableRow(variable, model) {
    return el('div', { className: variable.changed ? 'memory-variable changed' : 'memory-variable' }, [
        el('span', { className: 'memory-name', title: variable.type }, [
            el('code', { textContent: variable.name }),
        ]),
        cellRow(variable.cellList, variable.columns, model, variable.cells?.more ?? 0),
    ]);
}

function blockBox(block, model) {
    const head = [t('memory.block', { number: block.number }), block.madeBy];
    head.push(block.file ? `${block.file}:${block.line}` : t('memory.library'));
    head.push(blockType(block));
    const children = [el('p', { className: 'memory-block-head', textContent: head.join(' · ') })];
    if (block.cellList.length > 0) {
        const more = (block.cells.more ?? 0) + Math.max(block.spare ?? 0, 0);
        children.push(cellRow(block.cellList, block.cells.columns, model, more, block.spare));
    }
    const box = el('div', { className: block.reached ? 'memory-block' : 'memory-block unreached' }, children);
    box.dataset.cell = `b${block.id}`;
    const end = el('span', { className: 'memory-end' });
    end.dataset.cell = `b${block.id}-end`;
    box.append(end);
    return box;
}

// Cells in a row (or a grid of `columns`), each with its label; a pointer's cell holds the dot
// its arrow starts from, or says where the pointer leads when no arrow can show it.
function cellRow(cells, columns, model, more, spare = 0) {
    const row = el('div', { className: columns > 0 ? 'memory-cells grid' : 'memory-cells' });
    if (columns > 0) row.style.gridTemplateColumns = `repeat(${columns}, auto)`;
    for (const cell of cells) {
        const arrow = cell.pointer !== undefined ? model.arrows[cell.pointer] : null;
        const node = el('span', { className: 'memory-cell', title: cell.text }, [
            cell.label !== null ? el('small', { textContent: cell.label }) : '',
            el('code', {
                textContent:
                    arrow?.to || arrow?.target.kind === 'null' || arrow?.target.kind === 'freed'
                        ? pointerMark(arrow)
                        : shortText(cell.text),
            }),
        ]);
        node.dataset.cell = cell.id;
        if (arrow) node.classList.add(`pointer-${arrow.target.kind}`);
        row.append(node);
    }
    if (more > 0) {
        const label =
            spare > 0
                ? t('memory.spare', { count: formatNumber(spare) })
                : t('memory.more', { count: formatNumber(more) });
        row.append(el('span', { className: 'memory-cell more', textContent: label }));
    }
    return row;
}

// A pointer's cell: the dot its arrow starts from, nullptr, or a cross for a freed block; one
// whose target the picture does not show keeps its text.
const pointerMark = (arrow) => ({ null: 'nullptr', freed: '✕' })[arrow.target.kind] ?? '●';

// A char's cell shows its character; any long text its start.
function shortText(text) {
    const char = /^-?\d+ '(.*)'$/.exec(text);
    if (char) return char[1];
    return text.length > 24 ? text.slice(0, 23) + '…' : text;
}

// Draws each arrow from the middle of its cell to the left edge of its target, over the picture.
function drawArrows(ui) {
    const { picture, arrows, model } = ui;
    if (!model || !picture.isConnected) return;
    const box = picture.getBoundingClientRect();
    arrows.setAttribute('width', String(picture.scrollWidth));
    arrows.setAttribute('height', String(picture.scrollHeight));
    const find = (id) => picture.querySelector(`[data-cell="${id}"]`);
    const paths = [arrowHead()];
    for (const arrow of model.arrows) {
        const from = arrow.to && find(arrow.from);
        const to = from && find(arrow.to);
        if (!to) continue;
        const a = from.getBoundingClientRect();
        const b = to.getBoundingClientRect();
        const x1 = a.left + a.width / 2 - box.left;
        const y1 = a.top + a.height / 2 - box.top;
        const x2 = b.left - box.left;
        const y2 = b.top + Math.min(b.height / 2, 12) - box.top;
        const path = document.createElementNS(SVG, 'path');
        path.setAttribute('d', curve(x1, y1, x2, y2));
        path.setAttribute('class', `arrow ${arrow.target.kind}`);
        path.setAttribute('marker-end', 'url(#memory-arrow-head)');
        paths.push(path);
    }
    arrows.replaceChildren(...paths);
}

// An arrow's path: out to the right and into its target from the left; one whose target is to
// the left of it or under it (within the heap, say) leaves downwards and comes round.
function curve(x1, y1, x2, y2) {
    if (x2 >= x1 + 30) {
        const bend = Math.max(40, (x2 - x1) / 2);
        return `M ${x1} ${y1} C ${x1 + bend} ${y1}, ${x2 - bend} ${y2}, ${x2 - 2} ${y2}`;
    }
    const drop = Math.max(20, Math.min(60, Math.abs(y2 - y1) / 2));
    const out = Math.max(30, (x1 - x2) / 2 + 30);
    return `M ${x1} ${y1} C ${x1} ${y1 + drop}, ${x2 - out} ${y2}, ${x2 - 2} ${y2}`;
}

// What a block holds, as its head says it: "10 × int", "Node", or its size.
function blockType(block) {
    if (!block.type) return t('memory.bytes', { count: formatNumber(block.size) });
    return block.count === 1 && !block.counted ? block.type : `${formatNumber(block.count)} × ${block.type}`;
}

function arrowHead() {
    const defs = document.createElementNS(SVG, 'defs');
    const marker = document.createElementNS(SVG, 'marker');
    for (const [name, value] of Object.entries({
        id: 'memory-arrow-head',
        viewBox: '0 0 10 10',
        refX: '9',
        refY: '5',
        markerWidth: '7',
        markerHeight: '7',
        orient: 'auto-start-reverse',
    })) {
        marker.setAttribute(name, value);
    }
    const tip = document.createElementNS(SVG, 'path');
    tip.setAttribute('d', 'M 0 0 L 10 5 L 0 10 z');
    marker.append(tip);
    defs.append(marker);
    return defs;
}
