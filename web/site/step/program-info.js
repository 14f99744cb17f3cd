// What the stepper knows of a program built with debug information: the lines of its own files
// that can be stepped to, the functions that hold them, each function's variables and their
// types, and the program's own globals. Read from the module's DWARF (see dwarf.js).
import { AT, TAG, readEntries, readLines, readRanges } from './dwarf.js';
import {
    customSection,
    functionBodies,
    loopStarts,
    readSigned,
    readUnsigned,
    sections,
    SECTION,
} from './wasm.js';

// A file name as the line table and the program's list of files both give it.
const plain = (name) => name.replace(/^(\.?\/)+/, '');

// DWARF's operations in a variable's location or a function's frame base that the stepper
// understands: a fixed address, an offset from the frame base, a WebAssembly local or global.
function readLocation(expression) {
    if (!(expression instanceof Uint8Array) || expression.length === 0) return null;
    const op = expression[0];
    const view = new DataView(expression.buffer, expression.byteOffset, expression.byteLength);
    if (op === 0x03 && expression.length === 5) return { address: view.getUint32(1, true) };
    if (op === 0x91) return { frame: readSigned(expression, 1).value }; // DW_OP_fbreg
    if (op === 0xed) {
        // DW_OP_WASM_location: 0 a local, 1 a global, 3 a global with a fixed 32-bit index
        const kind = expression[1];
        const index = kind === 3 ? view.getUint32(2, true) : readUnsigned(expression, 2).value;
        if (kind === 0) return { local: index };
        if (kind === 1 || kind === 3) return { global: index };
    }
    return null;
}

const STD = /\bstd::__2::/g;

// A name as a learner writes it: std:: without libc++'s inner namespace, and std::string.
export function pretty(name) {
    return name
        .replace(STD, 'std::')
        .replace(/std::basic_string<char, std::char_traits<char>, std::allocator<char> >/g, 'std::string');
}

// The C++ name of the scope that encloses `entry` (namespaces, classes), with a trailing ::.
function scopeOf(entry) {
    const names = [];
    for (let scope = entry.parent; scope && scope.tag !== TAG.compileUnit; scope = scope.parent) {
        const name = scope.attrs.get(AT.name);
        if (scope.tag === TAG.namespace && name === '__2' && names.at(-1) === undefined) {
            continue;
        }
        if (name !== undefined && name !== '__2') names.unshift(name);
    }
    return names.map((name) => name + '::').join('');
}

// Types, made once per entry: { kind, name, size, ... } (see describe()).
class Types {
    constructor(byOffset) {
        this.byOffset = byOffset;
        this.made = new Map();
    }
    of(offset) {
        if (offset === undefined) return VOID;
        let type = this.made.get(offset);
        if (!type) {
            type = { kind: 'pending' };
            this.made.set(offset, type);
            Object.assign(type, this.describe(this.byOffset.get(offset)));
        }
        return type;
    }
    // The type that an entry's own type attribute names.
    target(entry) {
        return this.of(entry.attrs.get(AT.type));
    }
    // The type that `entry` describes, by its kind.
    describe(entry) {
        const attrs = entry.attrs;
        const name = attrs.get(AT.name);
        switch (entry.tag) {
            case TAG.base:
                return { kind: 'base', name, size: attrs.get(AT.byteSize), encoding: attrs.get(AT.encoding) };
            case TAG.nullptrType:
                return {
                    kind: 'base',
                    name: name === 'decltype(nullptr)' ? 'std::nullptr_t' : name,
                    size: 4,
                    encoding: 0x07,
                    nullptr: true,
                };
            case TAG.pointer:
                return this.pointer(entry, 'pointer', '*');
            case TAG.reference:
                return this.pointer(entry, 'reference', '&');
            case TAG.rvalueReference:
                return this.pointer(entry, 'reference', '&&');
            case TAG.const:
            case TAG.volatile:
            case TAG.restrict:
            case TAG.atomic:
                return this.qualified(entry);
            case TAG.typedef:
                return this.typedef(entry);
            case TAG.array:
                return this.array(entry);
            case TAG.struct:
            case TAG.class:
            case TAG.union:
                return this.struct(entry);
            case TAG.enumeration:
                return this.enumeration(entry);
            case TAG.subroutineType:
                return { kind: 'function', name: 'function', size: 0 };
            case TAG.pointerToMember:
                return {
                    kind: 'base',
                    name: 'member pointer',
                    size: attrs.get(AT.byteSize) ?? 4,
                    encoding: 0x08,
                };
            default:
                return { kind: 'unknown', name: name ?? '?', size: attrs.get(AT.byteSize) ?? 0 };
        }
    }

    // A pointer or a reference (`kind`), named with `mark`.
    pointer(entry, kind, mark) {
        return {
            kind,
            target: this.target(entry),
            size: 4,
            get name() {
                return pointerName(this.target, mark);
            },
        };
    }

    // const, volatile, restrict or atomic: the type it qualifies, named as C++ writes the first two.
    qualified(entry) {
        const word = { [TAG.const]: 'const', [TAG.volatile]: 'volatile' }[entry.tag];
        return {
            kind: 'qualified',
            target: this.target(entry),
            get name() {
                return word ? `${word} ${this.target.name}` : this.target.name;
            },
            get size() {
                return this.target.size;
            },
        };
    }

    typedef(entry) {
        return {
            kind: 'typedef',
            target: this.target(entry),
            name: pretty(scopeOf(entry) + entry.attrs.get(AT.name)),
            get size() {
                return this.target.size;
            },
        };
    }

    // An array, of one or more dimensions (`counts`, outermost first).
    array(entry) {
        const counts = entry.children
            .filter((child) => child.tag === TAG.subrange)
            .map(
                (child) =>
                    child.attrs.get(AT.count) ??
                    (child.attrs.has(AT.upperBound) ? child.attrs.get(AT.upperBound) + 1 : 0),
            );
        const element = this.target(entry);
        return {
            kind: 'array',
            element,
            counts,
            get name() {
                return element.name + counts.map((n) => `[${n}]`).join('');
            },
            get size() {
                return counts.reduce((a, n) => a * n, element.size ?? 0);
            },
        };
    }

    // A struct, class or union, with its members, bases and template arguments.
    struct(entry) {
        const attrs = entry.attrs;
        const { members, bases, templateArgs } = this.parts(entry);
        return {
            kind: entry.tag === TAG.union ? 'union' : 'struct',
            name: pretty(scopeOf(entry) + (attrs.get(AT.name) ?? '(anonymous)')),
            size: attrs.get(AT.byteSize) ?? 0,
            declaration: attrs.has(AT.declaration),
            members,
            bases,
            get templateArgs() {
                return templateArgs.map((arg) => arg());
            },
        };
    }

    // The data members, bases and template arguments of a struct, class or union; their types are
    // made only when first asked for, as most are never shown.
    parts(entry) {
        const members = [];
        const bases = [];
        const templateArgs = [];
        for (const child of entry.children) {
            const childType = () => this.target(child);
            // A data member has a place in the object (a union's all start at 0); a static one is
            // only declared here.
            const placed =
                child.attrs.has(AT.dataMemberLocation) ||
                child.attrs.has(AT.dataBitOffset) ||
                entry.tag === TAG.union;
            if (child.tag === TAG.member && !child.attrs.has(AT.declaration) && placed) {
                const member = {
                    name: child.attrs.get(AT.name) ?? '',
                    offset: child.attrs.get(AT.dataMemberLocation) ?? 0,
                };
                if (child.attrs.has(AT.bitSize)) {
                    member.bitSize = child.attrs.get(AT.bitSize);
                    member.bitOffset = child.attrs.get(AT.dataBitOffset) ?? 0;
                }
                Object.defineProperty(member, 'type', { get: childType, enumerable: true });
                members.push(member);
            } else if (child.tag === TAG.inheritance) {
                const base = { offset: child.attrs.get(AT.dataMemberLocation) ?? 0 };
                Object.defineProperty(base, 'type', { get: childType, enumerable: true });
                bases.push(base);
            } else if (child.tag === TAG.templateType) {
                templateArgs.push(childType);
            }
        }
        return { members, bases, templateArgs };
    }

    // An enum, with its enumerators' names by value.
    enumeration(entry) {
        const attrs = entry.attrs;
        const values = new Map();
        for (const child of entry.children) {
            if (child.tag === TAG.enumerator)
                values.set(child.attrs.get(AT.constValue), child.attrs.get(AT.name));
        }
        const underlying = attrs.has(AT.type) ? this.target(entry) : null;
        return {
            kind: 'enum',
            name: pretty(scopeOf(entry) + (attrs.get(AT.name) ?? '(anonymous)')),
            size: attrs.get(AT.byteSize) ?? 4,
            values,
            signed: underlying ? isSigned(underlying) : true,
        };
    }
}

const VOID = { kind: 'void', name: 'void', size: 0 };

function pointerName(target, mark) {
    if (target.kind === 'array') {
        return `${target.element.name} (${mark})${target.counts.map((n) => `[${n}]`).join('')}`;
    }
    return target.kind === 'function' ? `${target.name} (${mark})` : `${target.name} ${mark}`;
}

function isSigned(type) {
    while (type.kind === 'typedef' || type.kind === 'qualified') type = type.target;
    return type.kind === 'base' && (type.encoding === 0x05 || type.encoding === 0x06);
}

// The entry that holds a definition's name and scope: itself, or what it completes.
function declarationOf(entry, byOffset) {
    for (let seen = 0; seen < 4; seen++) {
        const next = entry.attrs.get(AT.completes) ?? entry.attrs.get(AT.abstractOrigin);
        if (next === undefined) return entry;
        entry = byOffset.get(next);
    }
    return entry;
}

// The address ranges of an entry (a function, a block): [[low, high]].
function rangesOf(entry, debugRanges) {
    const low = entry.attrs.get(AT.lowPc);
    if (entry.attrs.has(AT.ranges) && debugRanges)
        return readRanges(debugRanges, entry.attrs.get(AT.ranges), 0);
    if (low === undefined) return [];
    let high = entry.attrs.get(AT.highPc) ?? low;
    if (high < low || entry.attrs.get(-AT.highPc) === undefined) {
        // DWARF 4 gives the end as a length unless its form is an address; Clang always gives a
        // length, which is smaller than the start only where the start is large.
        high = low + high;
    }
    return [[low, high]];
}

const within = (ranges, address) => ranges.some(([low, high]) => address >= low && address < high);

// Reads the program's debug information. `ownFiles`: the names of the program's own files (by
// default, those that the compilation names without a folder); steps are the lines of these
// only. Throws when the module has no debug information.
//
// Gives {
//   files: [name] (the own files that have steps, in the order given),
//   steps: [{ address, file, line, func, body }]: every place the stepper marks, by address,
//   functions: [{ name, ranges, frameBase, variables: [variable], own }]: those with rows of
//     the own files,
//   globals: [variable],
//   bodies: the function bodies of the code section (see functionBodies),
// } with variable = { name, type, location, line, file, parameter, scope (ranges, or null for
// the whole function) }.
export function readProgram(bytes, ownFiles) {
    const list = sections(bytes);
    const section = (name) => customSection(bytes, list, name);
    const info = section('.debug_info');
    const abbrev = section('.debug_abbrev');
    const line = section('.debug_line');
    if (!info || !abbrev || !line) throw new Error('the program has no debug information');
    const str = section('.debug_str') ?? new Uint8Array(0);
    const code = list.find((s) => s.id === SECTION.code);
    const bodies = functionBodies(bytes, code);

    const { units, byOffset } = readEntries({ info, abbrev, str });
    const program = {
        own: ownFiles ? new Set(ownFiles.map(plain)) : null,
        byOffset,
        types: new Types(byOffset),
        debugRanges: section('.debug_ranges'),
        codeSize: code.end - code.start,
        functions: [],
        globals: [],
        places: [],
        rows: [],
    };
    for (const unit of units) readUnit(program, unit, readLines(line, unit.attrs.get(AT.stmtList)));
    addLoopPlaces(program, bytes, code, bodies);

    const { functions, globals } = program;
    functions.sort((a, b) => a.ranges[0][0] - b.ranges[0][0]);
    const steps = stepsOf(program.places, functions, bodies);
    const usedFiles = [...new Set(steps.map((s) => s.file))];
    return {
        files: ownFiles ? ownFiles.map(plain).filter((name) => usedFiles.includes(name)) : usedFiles,
        steps,
        functions,
        globals,
        bodies,
    };
}

// Adds one compilation's functions, globals and places (the rows of its line `table` that lie
// in the program's own files) to `program`.
function readUnit(program, unit, table) {
    const fileNames = table.files.map((name) => (name === null ? null : plain(name)));
    // Without a list, the files in the compilation's own folder, named without one.
    const isOwn = (index) =>
        program.own
            ? program.own.has(fileNames[index])
            : fileNames[index] !== undefined && fileNames[index] !== null && !fileNames[index].includes('/');
    // What reading the compilation's entries and rows needs of it and of the program.
    const { byOffset, types, debugRanges, codeSize } = program;
    const ownRows = table.rows
        .filter((row) => row.line !== 0 && isOwn(row.file))
        .map((row) => row.address)
        .sort((a, b) => a - b);
    const unitInfo = { byOffset, types, debugRanges, codeSize, fileNames, isOwn, ownRows };
    const visit = (entry) => {
        if (entry.tag === TAG.subprogram && entry.attrs.has(AT.lowPc)) {
            const fn = functionOf(unitInfo, entry);
            if (fn) program.functions.push(fn);
            return;
        }
        if (entry.tag === TAG.variable && isOwn(declarationOf(entry, byOffset).attrs.get(AT.declFile))) {
            const v = variableOf(unitInfo, entry, null);
            if (v && 'address' in v.location) program.globals.push(v);
        }
        if (entry.tag === TAG.compileUnit || entry.tag === TAG.namespace) entry.children.forEach(visit);
    };
    visit(unit);
    addPlaces(unitInfo, table.rows, program.places, program.rows);
}

// A variable or a parameter, with `scope` (the ranges of its block, or null for the whole function
// or a global); null where the stepper cannot place it or it has no name. The first argument,
// here and below, is readUnit's unitInfo.
function variableOf({ byOffset, types, fileNames }, entry, scope) {
    const location = readLocation(entry.attrs.get(AT.location));
    const declaration = declarationOf(entry, byOffset);
    const name = declaration.attrs.get(AT.name);
    if (!location || name === undefined) return null;
    const result = {
        name,
        location,
        line: declaration.attrs.get(AT.declLine) ?? 0,
        scope,
        parameter: entry.tag === TAG.parameter,
    };
    const typeOffset = entry.attrs.get(AT.type) ?? declaration.attrs.get(AT.type);
    // Made when first asked for (most variables are never shown), then kept.
    Object.defineProperty(result, 'type', {
        get() {
            const type = types.of(typeOffset);
            Object.defineProperty(this, 'type', { value: type, enumerable: true });
            return type;
        },
        enumerable: true,
        configurable: true,
    });
    if (entry.tag === TAG.variable && declaration !== entry) result.name = scopeOf(declaration) + name;
    result.file = fileNames[declaration.attrs.get(AT.declFile)] ?? null;
    return result;
}

// Whether one of `rows` (addresses, in order) lies in [low, high).
function holdsRow(rows, low, high) {
    let from = 0;
    let to = rows.length;
    while (from < to) {
        const mid = (from + to) >> 1;
        if (rows[mid] < low) from = mid + 1;
        else to = mid;
    }
    return from < rows.length && rows[from] < high;
}

// A function with its variables, those of its blocks included; null where it has no code in
// the module or none of the own files.
function functionOf(unit, entry) {
    const { byOffset, debugRanges, codeSize, isOwn } = unit;
    const ranges = rangesOf(entry, debugRanges).filter(([low]) => low < codeSize && low > 0);
    // A function with no row of the own files has no step (the library's many): it is not read.
    if (!ranges.some(([low, high]) => holdsRow(unit.ownRows, low, high))) return null;
    const declaration = declarationOf(entry, byOffset);
    const fn = {
        name: pretty(scopeOf(declaration) + (declaration.attrs.get(AT.name) ?? '?')),
        ranges,
        frameBase: readLocation(entry.attrs.get(AT.frameBase)),
        variables: [],
        own: isOwn(declaration.attrs.get(AT.declFile)),
    };
    const collect = (parent, scope) => {
        for (const child of parent.children) {
            if (child.tag === TAG.parameter || child.tag === TAG.variable) {
                const v = variableOf(unit, child, scope);
                if (v) fn.variables.push(v);
            } else if (child.tag === TAG.lexicalBlock) {
                collect(child, rangesOf(child, debugRanges));
            }
        }
    };
    collect(entry, null);
    return fn;
}

// Adds to `places` those of the line table's `rows` in the own files, each sequence (a function)
// from the end of its prologue: before it, the function's frame is not yet set up. Every row past
// the prologue goes to `all` too, own or not, with its line (see addLoopPlaces).
function addPlaces({ codeSize, fileNames, isOwn }, rows, places, all) {
    let sequence = [];
    for (const row of rows) {
        sequence.push(row);
        if (!row.end) continue;
        const body = sequence.findIndex((r) => r.prologueEnd);
        for (const r of sequence.slice(Math.max(body, 0))) {
            if (r.end || r.address <= 0 || r.address >= codeSize) continue;
            const own = r.line !== 0 && isOwn(r.file);
            all.push({ address: r.address, file: fileNames[r.file], line: r.line, own });
            if (own && r.isStmt) places.push({ address: r.address, file: fileNames[r.file], line: r.line });
        }
        sequence = [];
    }
}

// A loop on one line (while (i < 10) sum += i;) turns without passing the line's first
// instruction again, where its step is: each loop's start is a place too, on the line of the row
// that holds it, so that every turn is a step of its own (the recorder counts a place of the
// step's line that the step has not passed yet as the same step, one it has passed as a new one).
function addLoopPlaces(program, bytes, code, bodies) {
    const rows = program.rows.sort((a, b) => a.address - b.address);
    const rowAt = (address) => {
        let low = 0;
        let high = rows.length - 1;
        let found = null;
        while (low <= high) {
            const mid = (low + high) >> 1;
            if (rows[mid].address <= address) {
                found = rows[mid];
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        return found;
    };
    // Only the bodies that hold a row of the own files have loops of theirs: the library's many
    // others are not walked.
    const own = rows.filter((r) => r.own).map((r) => r.address);
    for (const body of bodies) {
        if (!holdsRow(own, body.start, body.end)) continue;
        for (const address of loopStarts(bytes, code, body) ?? []) {
            const row = rowAt(address);
            if (row?.own) program.places.push({ address, file: row.file, line: row.line });
        }
    }
}

// The steps: each place once, by address, in its function (an index into `functions`, sorted by
// address) and its body, past the body's locals.
function stepsOf(places, functions, bodies) {
    const bodyOf = (address) => {
        let low = 0;
        let high = bodies.length - 1;
        while (low <= high) {
            const mid = (low + high) >> 1;
            if (bodies[mid].end <= address) low = mid + 1;
            else if (bodies[mid].start > address) high = mid - 1;
            else return mid;
        }
        return -1;
    };
    const steps = [];
    const seen = new Set();
    for (const place of places.sort((a, b) => a.address - b.address)) {
        if (seen.has(place.address)) continue;
        seen.add(place.address);
        const func = functions.findIndex((fn) => within(fn.ranges, place.address));
        const body = bodyOf(place.address);
        if (func < 0 || body < 0 || place.address <= bodies[body].code) continue;
        steps.push({ ...place, func, body });
    }
    return steps;
}

export { within };
