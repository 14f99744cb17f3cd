// What the memory picture is drawn from, read from the program's memory by a value's type: the
// cells that a value is drawn as (an array's elements with their indexes, a grid's with both, a
// struct's members with their names) and the pointers that it holds (a pointer, a reference, a
// vector's or a long string's buffer, a smart pointer), each with where it is and where it
// points. A heap block is read as cells of the type that a pointer to it names.
import { findMember, members, strip, TEXT_LIMITS, value } from './values.js';

// Cells drawn of one value or block at most, and pointers followed out of one.
export const PICTURE_LIMITS = { cells: TEXT_LIMITS.elements, grid: 16, pointers: 256 };

const STRING = /^std::string$|^std::basic_string<char\b/;
const SMART = /^std::(unique|shared|weak)_ptr</;
const CHAR = { kind: 'base', name: 'char', size: 1, encoding: 0x06 };
// The library's types that hold their values as members of their own (an adapter its container).
const OPEN = /^std::(array|pair|stack|queue|priority_queue)</;
const libraryOwn = (name) => name.startsWith('std::') && !OPEN.test(name);

// Whether a value of `type` may hold a pointer that the picture follows (kept by type).
const holding = new WeakMap();
function holdsPointers(type, depth = 0) {
    const t = strip(type);
    if (!t || depth > 4) return false;
    if (t.kind === 'pointer' || t.kind === 'reference') return strip(t.target)?.kind !== 'function';
    if (t.kind === 'array') return holdsPointers(t.element, depth + 1);
    if (t.kind !== 'struct') return false;
    if (holding.has(t)) return holding.get(t);
    holding.set(t, false); // a type that holds itself through a pointer is found by the pointer
    const name = t.name;
    const held =
        /^std::vector</.test(name) ||
        STRING.test(name) ||
        SMART.test(name) ||
        (!libraryOwn(name) &&
            !t.declaration &&
            (t.bases.some((b) => holdsPointers(b.type, depth + 1)) ||
                members(t).some((m) => m.bitSize === undefined && holdsPointers(m.type, depth + 1))));
    holding.set(t, held);
    return held;
}

const word = (mem, address) => {
    mem.note(address, 4);
    return mem.valid(address, 4) ? mem.view.getUint32(address, true) : 0;
};

// The pointers in a value of `type` at `address`, added to `out`: { at (where the pointer is),
// to (where it points), type (what it points at, stripped), count (how many of them it is the
// first of, where the value says: a buffer's elements), reference }.
export function pointersIn(mem, type, address, out = [], depth = 0) {
    const t = strip(type);
    if (!t || out.length >= PICTURE_LIMITS.pointers || !holdsPointers(t)) return out;
    if (t.kind === 'pointer' || t.kind === 'reference') {
        if (mem.valid(address, 4)) {
            const target = strip(t.target);
            out.push({
                at: address,
                to: word(mem, address),
                type: target,
                count: null,
                reference: t.kind === 'reference',
            });
        }
    } else if (t.kind === 'array') {
        const element = elementOf(t);
        const count = Math.min(t.counts[0], PICTURE_LIMITS.cells);
        for (let i = 0; i < count; i++) pointersIn(mem, element, address + i * element.size, out, depth + 1);
    } else if (t.kind === 'struct') {
        structPointers(mem, t, address, out, depth);
    }
    return out;
}

function structPointers(mem, t, address, out, depth) {
    const name = t.name;
    if (/^std::vector</.test(name)) {
        const [begin, end] = ['__begin_', '__end_'].map((n) => findMember(t, n));
        const element = begin && strip(strip(begin.type).target);
        if (!end || !element?.size) return;
        const first = word(mem, address + begin.offset);
        const count = (word(mem, address + end.offset) - first) / element.size;
        if (first !== 0)
            out.push({ at: address + begin.offset, to: first, type: element, count, reference: false });
    } else if (STRING.test(name)) {
        // A long string's text is on the heap (see values.js): its characters and the final zero.
        const flags = mem.valid(address, t.size) ? mem.view.getUint8(address + t.size - 1) : 0;
        mem.note(address + t.size - 1, 1);
        if (flags & 0x80) {
            const count = word(mem, address + 4) + 1;
            out.push({ at: address, to: word(mem, address), type: CHAR, count, reference: false });
        }
    } else if (SMART.test(name)) {
        const held = findMember(t, '__ptr_');
        if (held) pointersIn(mem, held.type, address + held.offset, out, depth + 1);
    } else if (!libraryOwn(name) && depth < 3) {
        for (const b of t.bases) pointersIn(mem, b.type, address + b.offset, out, depth + 1);
        for (const m of members(t)) {
            if (m.bitSize === undefined) pointersIn(mem, m.type, address + m.offset, out, depth + 1);
        }
    }
}

// An array's element: for an array of arrays, a row.
function elementOf(t) {
    const [count, ...rest] = t.counts;
    return rest.length > 0
        ? { kind: 'array', element: t.element, counts: rest, size: t.size / (count || 1), name: '' }
        : t.element;
}

const cell = (mem, label, type, address) => ({
    label,
    text: value(mem, type, address, 1),
    address,
    size: strip(type)?.size || 1,
});

// The cells that a value of `type` at `address` is drawn as, or null where it is one value: an
// array's elements (at most PICTURE_LIMITS.cells), an array of arrays as a grid (`columns` a
// row, at most PICTURE_LIMITS.grid of each), a struct's bases and members. { cells, columns,
// more (the elements not drawn) }.
export function cellsOf(mem, type, address) {
    const t = strip(type);
    if (t?.kind === 'array') {
        const [rows, columns, ...deeper] = t.counts;
        if (columns !== undefined && deeper.length === 0) return grid(mem, t, address, rows, columns);
        const element = elementOf(t);
        return elementCells(mem, element, address, rows);
    }
    if (t?.kind === 'struct' && !t.name.startsWith('std::') && !t.declaration) {
        const cells = [];
        for (const b of t.bases) cells.push(cell(mem, strip(b.type).name, b.type, address + b.offset));
        for (const m of members(t)) {
            if (m.bitSize === undefined && m.type) cells.push(cell(mem, m.name, m.type, address + m.offset));
        }
        return cells.length > 0 ? { cells, columns: 0, more: 0 } : null;
    }
    return null;
}

function elementCells(mem, element, address, count) {
    const shown = Math.min(count, PICTURE_LIMITS.cells);
    const cells = [];
    for (let i = 0; i < shown; i++) cells.push(cell(mem, String(i), element, address + i * element.size));
    return { cells, columns: 0, more: count - shown };
}

function grid(mem, t, address, rows, columns) {
    const element = t.element;
    const size = element.size || 1;
    const cells = [];
    const [r, c] = [rows, columns].map((n) => Math.min(n, PICTURE_LIMITS.grid));
    for (let i = 0; i < r; i++) {
        for (let j = 0; j < c; j++) {
            cells.push(cell(mem, `${i},${j}`, element, address + (i * columns + j) * size));
        }
    }
    return { cells, columns: c, more: rows * columns - r * c };
}

// A heap block read as `count` values of `type` from `origin` (a single struct by its members,
// unless the count is a buffer's): { cells, columns, more, pointers }.
export function blockCells(mem, type, origin, count, counted = false) {
    const t = strip(type);
    const size = t?.size || 1;
    const read =
        count === 1 && !counted && t?.kind === 'struct' && !t.name.startsWith('std::')
            ? (cellsOf(mem, t, origin) ?? elementCells(mem, t, origin, 1))
            : elementCells(mem, t, origin, count);
    const pointers = [];
    const shown = Math.min(count, PICTURE_LIMITS.cells);
    for (let i = 0; i < shown; i++) pointersIn(mem, t, origin + i * size, pointers);
    return { ...read, pointers };
}
