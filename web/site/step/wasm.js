// Reading and writing the parts of a WebAssembly module that the stepper needs: its sections,
// the imported functions, the bodies of its functions, and LEB128 numbers.

// A LEB128 number at `at`: { value, next }, where next is the offset after it.
function readLeb(bytes, at, isSigned) {
    let value = 0;
    let shift = 0;
    let byte;
    do {
        byte = bytes[at++];
        value += (byte & 0x7f) * 2 ** shift;
        shift += 7;
    } while (byte & 0x80);
    if (isSigned && byte & 0x40) value -= 2 ** shift;
    return { value, next: at };
}

export const readUnsigned = (bytes, at) => readLeb(bytes, at, false);
export const readSigned = (bytes, at) => readLeb(bytes, at, true);

export function unsigned(value) {
    const out = [];
    do {
        let byte = value % 128;
        value = Math.floor(value / 128);
        if (value > 0) byte |= 0x80;
        out.push(byte);
    } while (value > 0);
    return out;
}

export function signed(value) {
    const out = [];
    for (;;) {
        const byte = value & 0x7f;
        value = Math.floor(value / 128);
        const done = (value === 0 && !(byte & 0x40)) || (value === -1 && byte & 0x40);
        out.push(done ? byte : byte | 0x80);
        if (done) return out;
    }
}

const decoder = new TextDecoder();

function readName(bytes, at) {
    const length = readUnsigned(bytes, at);
    const end = length.next + length.value;
    return { name: decoder.decode(bytes.subarray(length.next, end)), next: end };
}

// The module's sections in order: { id, name (custom sections), start, end } where start..end is
// the section's contents, after its size.
export function sections(bytes) {
    const magic = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00];
    if (bytes.length < 8 || magic.some((byte, i) => bytes[i] !== byte)) {
        throw new Error('not a WebAssembly module');
    }
    const list = [];
    for (let at = 8; at < bytes.length;) {
        const id = bytes[at];
        const size = readUnsigned(bytes, at + 1);
        const start = size.next;
        const end = start + size.value;
        const section = { id, start, end, header: at };
        if (id === 0) section.name = readName(bytes, start).name;
        list.push(section);
        at = end;
    }
    return list;
}

export const SECTION = { import: 2, global: 6, export: 7, code: 10 };

// The contents of the custom section `name`, or null.
export function customSection(bytes, list, name) {
    const section = list.find((s) => s.id === 0 && s.name === name);
    if (!section) return null;
    return bytes.subarray(readName(bytes, section.start).next, section.end);
}

// How many functions and globals the module imports (their indexes come before its own).
export function importCounts(bytes, list) {
    const section = list.find((s) => s.id === SECTION.import);
    const counts = { functions: 0, globals: 0 };
    if (!section) return counts;
    let { value: count, next: at } = readUnsigned(bytes, section.start);
    for (; count > 0; count--) {
        const from = readName(bytes, at);
        const field = readName(bytes, from.next);
        const kind = bytes[field.next];
        at = field.next + 1;
        if (kind === 0) {
            counts.functions++;
            at = readUnsigned(bytes, at).next;
        } else if (kind === 1) {
            at += 1; // reference type
            at = skipLimits(bytes, at);
        } else if (kind === 2) {
            at = skipLimits(bytes, at);
        } else if (kind === 3) {
            counts.globals++;
            at += 2; // value type, mutability
        } else if (kind === 4) {
            at = readUnsigned(bytes, at + 1).next; // attribute, type
        } else {
            throw new Error(`unknown import kind ${kind}`);
        }
    }
    return counts;
}

// The index of the exported function `name`, or -1.
export function exportedFunction(bytes, list, name) {
    const section = list.find((s) => s.id === SECTION.export);
    if (!section) return -1;
    let { value: count, next: at } = readUnsigned(bytes, section.start);
    for (; count > 0; count--) {
        const field = readName(bytes, at);
        const kind = bytes[field.next];
        const index = readUnsigned(bytes, field.next + 1);
        if (kind === 0 && field.name === name) return index.value;
        at = index.next;
    }
    return -1;
}

function skipLimits(bytes, at) {
    const flags = bytes[at];
    at = readUnsigned(bytes, at + 1).next;
    if (flags & 1) at = readUnsigned(bytes, at).next;
    return at;
}

// The function bodies of the code section. Offsets are from the start of the section's contents,
// as DWARF's addresses are: { start, end, code } where start..end is the body (its locals, then
// its code, which begins at `code`).
export function functionBodies(bytes, section) {
    const bodies = [];
    let { value: count, next: at } = readUnsigned(bytes, section.start);
    for (; count > 0; count--) {
        const size = readUnsigned(bytes, at);
        const start = size.next;
        let { value: groups, next: code } = readUnsigned(bytes, start);
        for (; groups > 0; groups--) code = readUnsigned(bytes, code).next + 1;
        bodies.push({
            start: start - section.start,
            end: start + size.value - section.start,
            code: code - section.start,
        });
        at = start + size.value;
    }
    return bodies;
}

// ---- Instructions -----------------------------------------------------------------------------
// Where the loops of one function body start: the offset (from the start of the code section's
// contents) of each `loop` instruction's first instruction inside, where every turn of the loop
// begins again. The body's instructions are walked over their immediates, for the instructions
// that a C++ build holds (the core ones, sign extension, the saturating conversions, bulk memory,
// reference types and the first exception handling ones); null where one is none of them.
const NO_IMMEDIATE = new Set([0x00, 0x01, 0x05, 0x0b, 0x0f, 0x19, 0x1a, 0x1b, 0xd1]);
const ONE_INDEX = new Set([
    0x07, 0x08, 0x09, 0x0c, 0x0d, 0x10, 0x12, 0x18, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0xd2,
]);

const index = (bytes, at) => readUnsigned(bytes, at).next;

// The offset after a block type at `at`: empty, a value type, or a type index.
const afterBlockType = (bytes, at) =>
    bytes[at] === 0x40 || (bytes[at] >= 0x6f && bytes[at] <= 0x7f) ? at + 1 : readSigned(bytes, at).next;

// The offset after the immediates of a 0xfc-prefixed instruction whose own code starts at `at`.
function afterPrefixed(bytes, at) {
    const { value: sub, next } = readUnsigned(bytes, at);
    if (sub <= 7) return next; // the saturating conversions
    if (sub === 8) return index(bytes, next) + 1; // memory.init
    if (sub === 10) return next + 2; // memory.copy
    if (sub === 11) return next + 1; // memory.fill
    if (sub === 12 || sub === 14) return index(bytes, index(bytes, next)); // table.init, table.copy
    if (sub === 9 || sub === 13 || (sub >= 15 && sub <= 17)) return index(bytes, next);
    return -1;
}

// The offset after the instruction at `at`, or -1 where it is none of those above.
function afterInstruction(bytes, at) {
    const op = bytes[at++];
    if (op === 0x02 || op === 0x03 || op === 0x04 || op === 0x06) return afterBlockType(bytes, at);
    if (NO_IMMEDIATE.has(op) || (op >= 0x45 && op <= 0xc4)) return at;
    if (ONE_INDEX.has(op)) return index(bytes, at);
    if (op === 0x11 || op === 0x13 || (op >= 0x28 && op <= 0x3e)) return index(bytes, index(bytes, at));
    if (op === 0x0e) {
        // br_table: its labels, then the default one
        let { value: count, next } = readUnsigned(bytes, at);
        for (; count >= 0; count--) next = index(bytes, next);
        return next;
    }
    if (op === 0x1c) {
        const { value: count, next } = readUnsigned(bytes, at); // select with its value types
        return next + count;
    }
    if (op === 0x3f || op === 0x40 || op === 0xd0) return at + 1;
    if (op === 0x41 || op === 0x42) return readSigned(bytes, at).next;
    if (op === 0x43) return at + 4;
    if (op === 0x44) return at + 8;
    if (op === 0xfc) return afterPrefixed(bytes, at);
    return -1;
}

export function loopStarts(bytes, section, body) {
    const starts = [];
    const end = section.start + body.end;
    for (let at = section.start + body.code; at < end;) {
        const op = bytes[at];
        at = afterInstruction(bytes, at);
        if (at < 0) return null;
        if (op === 0x03) starts.push(at - section.start);
    }
    return starts;
}
