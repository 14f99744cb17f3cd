// The memory picture of a recorded step, as a model that the Steps panel draws and that the
// tests read: the call stack as frames of cells, the heap as blocks of cells, and each pointer as
// an arrow from the cell that holds it to the cell that it points at (or to nothing, to a freed
// block, to just past a block's end); and the same in words, for a screen reader.
import { formatNumber, t } from '../texts/texts.js';

// Blocks drawn with their cells at most; the others that no pointer reaches fold into a count.
export const BLOCKS_DRAWN = 200;

const hex = (address) => `0x${address.toString(16)}`;

// A value's cells as the picture draws them: its own (an array's, a struct's) or one of its text.
function cellsOf(owner, id) {
    const list = owner.cells?.cells ?? [
        { label: null, text: owner.value ?? '', address: owner.address, size: owner.size },
    ];
    return list.map((cell, i) => ({ ...cell, id: `${id}-${i}` }));
}

// Whether a block holds one value, made on its own (by new T, not as a buffer of one).
const single = (block) => block.count === 1 && !block.counted;

// The model of `state`'s memory: { frames, globals, blocks, folded (the blocks not drawn), arrows,
// problems, leaks, full (the count of blocks past which the heap was no longer followed, or 0) }.
// A cell is { id, label, text, address, size, pointer (an arrow's index, where one starts) }.
export function memoryPicture(state) {
    const frames = state.frames.map((frame, f) => ({
        name: frame.name,
        line: frame.line,
        variables: frame.variables.map((v, i) => pictured(v, `v${f}-${i}`, frame.name)),
    }));
    const globals = state.globals.map((v, i) => pictured(v, `g${i}`, null));
    const heap = state.heap ?? { blocks: [], problems: [] };
    // The blocks that pointers reach first, then the program's others; the library's own only
    // where a pointer reaches them.
    const order = [
        ...heap.blocks.filter((b) => b.reached),
        ...heap.blocks.filter((b) => !b.reached && !b.library),
    ];
    const drawn = order.slice(0, BLOCKS_DRAWN);
    // The others, by their size and line alone, where the learner opens them.
    const folded = [...order.slice(BLOCKS_DRAWN), ...heap.blocks.filter((b) => !b.reached && b.library)];
    const blocks = drawn.map((block) => ({
        ...block,
        number: block.id + 1,
        // A block of one value by its cells alone: a struct's members, or the value without an index.
        cellList: block.cells
            ? block.cells.cells.map((c, i) => ({
                  ...c,
                  label: single(block) && c.label === '0' ? null : c.label,
                  id: `b${block.id}-${i}`,
              }))
            : [],
    }));
    const arrows = [];
    const owners = [...frames.flatMap((f) => f.variables), ...globals];
    for (const owner of owners) addArrows(arrows, owner, owner.cellList, owner.pointers ?? []);
    for (const block of blocks) addArrows(arrows, { block }, block.cellList, block.pointers ?? []);
    for (const arrow of arrows) arrow.to = targetCell(arrow.target, arrow.pointer, { owners, blocks });
    const leaks = state.leaks ?? null;
    return {
        frames,
        globals,
        blocks,
        folded,
        arrows,
        problems: heap.problems,
        leaks,
        full: heap.full ? heap.limit : 0,
    };
}

function pictured(variable, id, frame) {
    return { ...variable, frame, cellList: cellsOf(variable, id), columns: variable.cells?.columns ?? 0 };
}

// An arrow for each pointer of `owner` (a variable, or { block }), from the cell that holds it.
function addArrows(arrows, owner, cells, pointers) {
    for (const pointer of pointers) {
        const from =
            cells.find((c) => pointer.at >= c.address && pointer.at < c.address + c.size) ?? cells[0];
        if (!from) continue;
        from.pointer = arrows.length;
        arrows.push({
            from: from.id,
            owner,
            cell: from,
            pointer,
            target: pointer.target ?? { kind: 'memory' },
        });
    }
}

// The cell that a pointer's target is, where the picture has one: a block's cell (or the block
// itself, past its drawn cells), the end mark of a block, a variable's cell; else null.
function targetCell(target, pointer, { owners, blocks }) {
    const to = pointer.to;
    if (target.kind === 'block' || target.kind === 'past') {
        const block = blocks.find((b) => b.id === target.block);
        if (!block) return null;
        if (target.kind === 'past') return `b${block.id}-end`;
        return block.cellList.find((c) => to >= c.address && to < c.address + c.size)?.id ?? `b${block.id}`;
    }
    if (!['stack', 'data', 'memory'].includes(target.kind)) return null;
    for (const owner of owners) {
        if (to < owner.address || to >= owner.address + Math.max(owner.size, 1)) continue;
        return (
            owner.cellList.find((c) => to >= c.address && to < c.address + c.size)?.id ?? owner.cellList[0].id
        );
    }
    return null;
}

// ---- In words ------------------------------------------------------------------------------

// Where a cell is, as its owner's name says it: "p", "data_[3]", "head.next", "block 2[0]".
function cellName(arrow) {
    const { owner, cell } = arrow;
    const base = owner.block ? t('memory.block', { number: owner.block.id + 1 }) : owner.name;
    return cell.label === null || cell.label === undefined ? base : labelled(base, cell.label);
}

// A cell of `base` by its label: an index ("a[3]", "grid[1][2]") or a member ("head.next").
const labelled = (base, label) =>
    /^\d+(,\d+)?$/.test(label) ? `${base}[${label.replace(',', '][')}]` : `${base}.${label}`;

// A block as words say it: "block 2 (main.cpp:14, 10 × int)".
export function blockWords(block) {
    const where = block.file ? `${block.file}:${block.line}` : t('memory.library');
    const what = !block.type
        ? t('memory.bytes', { count: formatNumber(block.size) })
        : single(block)
          ? block.type
          : `${formatNumber(block.count)} × ${block.type}`;
    return `${t('memory.block', { number: block.id + 1 })} (${where}, ${what})`;
}

// What an arrow points at, in words.
function targetWords(arrow, picture) {
    const { target, pointer } = arrow;
    const block = picture.blocks.find((b) => b.id === target.block);
    switch (target.kind) {
        case 'null':
            return 'nullptr';
        case 'past':
            return t('memory.past', { block: block ? blockWords(block) : hex(pointer.to) });
        case 'freed':
            return t('memory.freed', {
                number: target.block + 1,
                where: target.file ? `${target.file}:${target.line}` : '?',
            });
        case 'block': {
            if (!block) return hex(pointer.to);
            const cell = block.cellList.find((c) => c.id === arrow.to);
            if (!cell) return blockWords(block);
            if (cell.label === null) return blockWords(block);
            const which = /^\d+$/.test(cell.label) ? t('memory.cell', { index: cell.label }) : cell.label;
            return `${blockWords(block)}, ${which}`;
        }
        default: {
            const owner = picture.frames
                .flatMap((f) => f.variables)
                .concat(picture.globals)
                .find((o) => o.cellList.some((c) => c.id === arrow.to));
            if (!owner) return elsewhere(target.kind, hex(pointer.to));
            const cell = owner.cellList.find((c) => c.id === arrow.to);
            const whole =
                cell.label === null || (pointer.to === owner.address && pointer.type === owner.type);
            const name = whole ? owner.name : labelled(owner.name, cell.label);
            return owner.frame ? t('memory.inFrame', { name, frame: owner.frame }) : name;
        }
    }
}

// A place that the picture does not show: on the stack, in the program's data, or in no block.
const elsewhere = (kind, address) =>
    kind === 'stack'
        ? t('memory.onStack', { address })
        : kind === 'data'
          ? t('memory.inData', { address })
          : t('memory.elsewhere', { address });

// The picture in words, a line each: every arrow, every bad release, every leak.
export function pictureWords(picture) {
    const lines = picture.arrows.map((arrow) => `${cellName(arrow)} → ${targetWords(arrow, picture)}`);
    for (const problem of picture.problems) lines.push(problemWords(problem));
    for (const leak of picture.leaks ?? []) {
        lines.push(t('memory.leak', { block: blockWords(leak) }));
    }
    return lines;
}

// A bad release, in words: "delete of a block freed already (made at main.cpp:5, freed at ...)".
export function problemWords(problem) {
    const where = (place) => (place ? `${place.file}:${place.line}` : '?');
    const values = {
        by: problem.by,
        address: hex(problem.address),
        number: problem.block + 1,
        madeBy: problem.madeBy ?? '',
        made: where(problem.made),
        freed: where(problem.freed),
    };
    return PROBLEMS[problem.what](values);
}

const PROBLEMS = {
    twice: (values) => t('memory.problem.twice', values),
    inside: (values) => t('memory.problem.inside', values),
    unknown: (values) => t('memory.problem.unknown', values),
    mismatch: (values) => t('memory.problem.mismatch', values),
};
