// Reading DWARF 4 debug information, as Clang writes it into a WebAssembly module: the tree of
// debugging entries (.debug_info with .debug_abbrev and .debug_str) and the line table
// (.debug_line). Only what the stepper uses; anything else is skipped by its form.
import { readSigned, readUnsigned } from './wasm.js';

export const TAG = {
    array: 0x01,
    class: 0x02,
    enumeration: 0x04,
    parameter: 0x05,
    lexicalBlock: 0x0b,
    member: 0x0d,
    pointer: 0x0f,
    reference: 0x10,
    compileUnit: 0x11,
    struct: 0x13,
    subroutineType: 0x15,
    typedef: 0x16,
    union: 0x17,
    inheritance: 0x1c,
    inlined: 0x1d,
    pointerToMember: 0x1f,
    subrange: 0x21,
    base: 0x24,
    const: 0x26,
    enumerator: 0x28,
    templateType: 0x2f,
    templateValue: 0x30,
    variable: 0x34,
    volatile: 0x35,
    restrict: 0x37,
    namespace: 0x39,
    nullptrType: 0x3b, // a type that DWARF does not describe: decltype(nullptr)
    subprogram: 0x2e,
    rvalueReference: 0x42,
    atomic: 0x47,
};

export const AT = {
    location: 0x02,
    name: 0x03,
    byteSize: 0x0b,
    bitSize: 0x0d,
    stmtList: 0x10,
    lowPc: 0x11,
    highPc: 0x12,
    compDir: 0x1b,
    constValue: 0x1c,
    upperBound: 0x2f,
    abstractOrigin: 0x31,
    count: 0x37,
    dataMemberLocation: 0x38,
    declFile: 0x3a,
    declLine: 0x3b,
    declaration: 0x3c,
    encoding: 0x3e,
    frameBase: 0x40,
    completes: 0x47, // a definition's link to the declaration that it completes
    type: 0x49,
    ranges: 0x55,
    dataBitOffset: 0x6b,
    linkageName: 0x6e,
};

// Forms whose value is a reference to another entry of the same unit (readEntries marks them).
const REF = new Set([0x11, 0x12, 0x13, 0x14, 0x15]);

class Reader {
    constructor(bytes, at = 0) {
        this.bytes = bytes;
        this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        this.at = at;
    }
    u8() {
        return this.bytes[this.at++];
    }
    u16() {
        const value = this.view.getUint16(this.at, true);
        this.at += 2;
        return value;
    }
    u32() {
        const value = this.view.getUint32(this.at, true);
        this.at += 4;
        return value;
    }
    u64() {
        const value = Number(this.view.getBigUint64(this.at, true));
        this.at += 8;
        return value;
    }
    uleb() {
        const { value, next } = readUnsigned(this.bytes, this.at);
        this.at = next;
        return value;
    }
    sleb() {
        const { value, next } = readSigned(this.bytes, this.at);
        this.at = next;
        return value;
    }
    cstring() {
        const end = this.bytes.indexOf(0, this.at);
        const text = new TextDecoder().decode(this.bytes.subarray(this.at, end));
        this.at = end + 1;
        return text;
    }
    block(length) {
        const block = this.bytes.subarray(this.at, this.at + length);
        this.at += length;
        return block;
    }
}

function readAbbreviations(abbrev, offset) {
    const r = new Reader(abbrev, offset);
    const table = new Map();
    for (;;) {
        const code = r.uleb();
        if (code === 0) return table;
        const tag = r.uleb();
        const children = r.u8() === 1;
        const specs = [];
        for (;;) {
            const at = r.uleb();
            const form = r.uleb();
            if (at === 0 && form === 0) break;
            specs.push({ at, form, value: form === 0x21 ? r.sleb() : undefined });
        }
        table.set(code, { tag, children, specs });
    }
}

function readForm(r, form, unit, strings) {
    switch (form) {
        case 0x01: // addr
            return r.u32();
        case 0x03:
            return r.block(r.u16());
        case 0x04:
            return r.block(r.u32());
        case 0x05:
            return r.u16();
        case 0x06:
            return r.u32();
        case 0x07:
            return r.u64();
        case 0x08:
            return r.cstring();
        case 0x09:
        case 0x18: // block, exprloc
            return r.block(r.uleb());
        case 0x0a:
            return r.block(r.u8());
        case 0x0b:
            return r.u8();
        case 0x0c:
            return r.u8() !== 0;
        case 0x0d:
            return r.sleb();
        case 0x0e: {
            const offset = r.u32();
            return new Reader(strings, offset).cstring();
        }
        case 0x0f:
            return r.uleb();
        case 0x10:
            return r.u32(); // ref_addr: from the section's start
        case 0x11:
            return unit + r.u8();
        case 0x12:
            return unit + r.u16();
        case 0x13:
            return unit + r.u32();
        case 0x14:
            return unit + r.u64();
        case 0x15:
            return unit + r.uleb();
        case 0x16:
            return readForm(r, r.uleb(), unit, strings);
        case 0x17:
            return r.u32(); // sec_offset
        case 0x19:
            return true; // flag_present
        case 0x20:
            return r.u64(); // ref_sig8
        default:
            throw new Error(`DWARF form 0x${form.toString(16)} is not read`);
    }
}

// Passes over a form's value at `r`: as readForm reads it, but for the strings, whose text is
// never made.
function skipForm(r, form) {
    if (form === 0x0e)
        r.at += 4; // strp
    else if (form === 0x08) r.at = r.bytes.indexOf(0, r.at) + 1;
    else if (form === 0x16) skipForm(r, r.uleb());
    else readForm(r, form, 0, null);
}

// An entry's attributes, as a Map gives them (get, has), read from the entry's bytes when first
// asked for: a program's many thousand entries are passed over at every Step, and few of them
// (its own functions', their variables' and their types') are ever read.
class Attributes {
    constructor(source, at, abbreviation) {
        this.source = source; // { info, unit, str }
        this.at = at;
        this.abbreviation = abbreviation;
        this.list = null; // [attribute, value, ...] once read
    }
    read() {
        const { info, unit, str } = this.source;
        const r = new Reader(info, this.at);
        const list = [];
        for (const { at, form, value } of this.abbreviation.specs) {
            list.push(at, form === 0x21 ? value : readForm(r, form, unit, str));
            if (REF.has(form)) list.push(-at, true); // marks the value as a reference
        }
        this.list = list;
        return list;
    }
    // Where attribute `at` is in the list, or -1.
    find(at) {
        const list = this.list ?? this.read();
        for (let i = 0; i < list.length; i += 2) if (list[i] === at) return i;
        return -1;
    }
    get(at) {
        const i = this.find(at);
        return i < 0 ? undefined : this.list[i + 1];
    }
    has(at) {
        return this.find(at) >= 0;
    }
}

// The debugging entries of every unit: { units: [entry], byOffset: Map }, each entry
// { offset, tag, attrs (at -> value, as a Map's get and has), children, parent }. A reference's
// value is the offset of the entry it names, from the start of .debug_info.
export function readEntries({ info, abbrev, str }) {
    const byOffset = new Map();
    const units = [];
    const r = new Reader(info);
    while (r.at < info.length) {
        const unit = r.at;
        const length = r.u32();
        const end = r.at + length;
        const version = r.u16();
        if (version !== 4) throw new Error(`DWARF version ${version} is not read`);
        const abbreviations = readAbbreviations(abbrev, r.u32());
        r.u8(); // address size: 4 in a WebAssembly module
        const source = { info, unit, str };
        const stack = [];
        while (r.at < end) {
            const offset = r.at;
            const code = r.uleb();
            if (code === 0) {
                stack.pop();
                continue;
            }
            const abbreviation = abbreviations.get(code);
            const attrs = new Attributes(source, r.at, abbreviation);
            for (const { form } of abbreviation.specs) if (form !== 0x21) skipForm(r, form);
            const parent = stack[stack.length - 1] ?? null;
            const entry = { offset, tag: abbreviation.tag, attrs, children: [], parent };
            byOffset.set(offset, entry);
            if (parent) parent.children.push(entry);
            else units.push(entry);
            if (abbreviation.children) stack.push(entry);
        }
        r.at = end;
    }
    return { units, byOffset };
}

// The ranges of .debug_ranges at `offset`, relative to `base`: [[low, high]].
export function readRanges(ranges, offset, base = 0) {
    const r = new Reader(ranges, offset);
    const list = [];
    for (;;) {
        const low = r.u32();
        const high = r.u32();
        if (low === 0 && high === 0) return list;
        if (low === 0xffffffff) base = high;
        else list.push([base + low, base + high]);
    }
}

// The line table of the unit at `offset` in .debug_line: { files: [name], rows: [{ address,
// file, line, column, isStmt, prologueEnd, end }] }. files[0] is unused, as DWARF 4 counts from 1;
// a name is joined to its directory unless the directory is the compilation's own.
export function readLines(line, offset) {
    const r = new Reader(line, offset);
    const length = r.u32();
    const end = r.at + length;
    const version = r.u16();
    if (version !== 4) throw new Error(`DWARF line table version ${version} is not read`);
    const header = readLineHeader(r);
    return { files: header.files, rows: runLineProgram(r, end, header) };
}

// The line table's header, from after its version: how the line program's opcodes count, and
// the files. Leaves `r` at the start of the line program.
function readLineHeader(r) {
    const headerLength = r.u32();
    const program = r.at + headerLength;
    const minLength = r.u8();
    r.u8(); // maximum operations per instruction
    const defaultIsStmt = r.u8() !== 0;
    const lineBase = (r.u8() << 24) >> 24;
    const lineRange = r.u8();
    const opcodeBase = r.u8();
    const lengths = [0]; // how many operands each standard opcode has
    for (let i = 1; i < opcodeBase; i++) lengths.push(r.u8());
    const directories = [''];
    for (let dir = r.cstring(); dir !== ''; dir = r.cstring()) directories.push(dir);
    const files = [null];
    for (let name = r.cstring(); name !== ''; name = r.cstring()) {
        const dir = r.uleb();
        r.uleb(); // time
        r.uleb(); // length
        files.push(dir === 0 ? name : `${directories[dir]}/${name}`);
    }
    r.at = program;
    return { minLength, defaultIsStmt, lineBase, lineRange, opcodeBase, lengths, files };
}

// Runs the line program from `r` up to `end`: the table's rows.
function runLineProgram(r, end, header) {
    const { minLength, defaultIsStmt, lineBase, lineRange, opcodeBase } = header;
    const rows = [];
    let state;
    const reset = () => {
        state = { address: 0, file: 1, line: 1, column: 0, isStmt: defaultIsStmt, prologueEnd: false };
    };
    const emit = (endSequence = false) => {
        const { address, file, line, column, isStmt, prologueEnd } = state;
        rows.push({ address, file, line, column, isStmt, prologueEnd, end: endSequence });
        state.prologueEnd = false;
    };
    reset();
    while (r.at < end) {
        const opcode = r.u8();
        if (opcode >= opcodeBase) {
            // A special opcode: address and line advanced at once, and a row.
            const adjusted = opcode - opcodeBase;
            state.address += Math.floor(adjusted / lineRange) * minLength;
            state.line += lineBase + (adjusted % lineRange);
            emit();
        } else if (opcode === 0) {
            if (extendedOpcode(r, state, emit)) reset();
        } else {
            standardOpcode(r, opcode, state, header, emit);
        }
    }
    return rows;
}

// An extended opcode: the end of a sequence (which it says, to start the next anew) or an
// address; any other is skipped.
function extendedOpcode(r, state, emit) {
    const size = r.uleb();
    const next = r.at + size;
    const sub = r.u8();
    let ended = false;
    if (sub === 1) {
        emit(true);
        ended = true;
    } else if (sub === 2) {
        state.address = r.u32();
    }
    r.at = next;
    return ended;
}

function standardOpcode(r, opcode, state, { minLength, lineRange, opcodeBase, lengths }, emit) {
    switch (opcode) {
        case 1:
            emit();
            break;
        case 2:
            state.address += r.uleb() * minLength;
            break;
        case 3:
            state.line += r.sleb();
            break;
        case 4:
            state.file = r.uleb();
            break;
        case 5:
            state.column = r.uleb();
            break;
        case 6:
            state.isStmt = !state.isStmt;
            break;
        case 8:
            state.address += Math.floor((255 - opcodeBase) / lineRange) * minLength;
            break;
        case 9:
            state.address += r.u16();
            break;
        case 10:
            state.prologueEnd = true;
            break;
        default:
            for (let i = 0; i < lengths[opcode]; i++) r.uleb();
    }
}
