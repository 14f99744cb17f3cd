// Puts a call at every step of a program built to be stepped through: before the first
// instruction of each line of its own files, `demos_step_at(step, frame, line, func)` (the step
// runtime's, which records the step in the program's memory: see step_log.c), where step is the
// place's index in the program's steps, frame the function's frame base (where its variables
// are), line a number for the place's line of its file, and func the function's index times 2,
// plus 1 for a function that keeps no frame of its own. The call says how many places on the
// program is to call it next (1 while it records; more once it records no more, or in a replay
// that only looks for a step): a countdown in a global of its own, which the module gains, takes
// the places between. WebAssembly's branches name blocks, not byte offsets, so the calls are
// spliced into the function bodies as they stand; only the sizes change. The debug sections,
// which the new offsets would contradict, are left out of the result.
import { concatBytes } from '../core/bytes.js';
import {
    exportedFunction,
    functionBodies,
    importCounts,
    readUnsigned,
    sections,
    SECTION,
    unsigned,
    signed,
} from './wasm.js';

export function instrument(bytes, program) {
    const list = sections(bytes);
    const hook = exportedFunction(bytes, list, 'demos_step_at');
    if (hook < 0) throw new Error('the program was not built to be stepped through');
    const code = list.find((s) => s.id === SECTION.code);
    const bodies = functionBodies(bytes, code);

    if (!list.some((s) => s.id === SECTION.global)) throw new Error('the program has no globals');
    const countdown = importCounts(bytes, list).globals + definedGlobals(bytes, list);
    const calls = callsByBody(program, hook, countdown);
    const parts = [unsigned(bodies.length)];
    bodies.forEach((body, index) => {
        const start = code.start + body.start;
        const end = code.start + body.end;
        const inserts = calls.get(index);
        if (!inserts) {
            parts.push(unsigned(end - start), bytes.subarray(start, end));
            return;
        }
        const pieces = [];
        let from = start;
        let size = 0;
        for (const { at, call } of inserts.sort((a, b) => a.at - b.at)) {
            const to = handlerStart(bytes, code.start + at);
            pieces.push(bytes.subarray(from, to), call);
            size += to - from + call.length;
            from = to;
        }
        pieces.push(bytes.subarray(from, end));
        size += end - from;
        parts.push(unsigned(size), ...pieces);
    });
    const contents = concatBytes(parts);

    const out = [bytes.subarray(0, 8)];
    for (const section of list) {
        if (section.id === 0 && section.name.startsWith('.debug_')) continue;
        if (section === code) {
            out.push([SECTION.code], unsigned(contents.length), contents);
        } else if (section.id === SECTION.global) {
            out.push(...withCountdown(bytes, section));
        } else {
            out.push(bytes.subarray(section.header, section.end));
        }
    }
    return concatBytes(out);
}

// The number of globals that the module defines itself.
function definedGlobals(bytes, list) {
    const section = list.find((s) => s.id === SECTION.global);
    return section ? readUnsigned(bytes, section.start).value : 0;
}

// The global section, with the countdown's global (a mutable i32, 1 to begin with) last.
function withCountdown(bytes, section) {
    const { value: count, next } = readUnsigned(bytes, section.start);
    const contents = concatBytes([
        unsigned(count + 1),
        bytes.subarray(next, section.end),
        [0x7f, 0x01, 0x41, 0x01, 0x0b],
    ]);
    return [[SECTION.global], unsigned(contents.length), contents];
}

// Where a call at `at` goes: there, or, where a line's first instruction is a handler's `catch`
// or `catch_all` (a cleanup's first row, at the closing brace, is), just after it. Before it the
// call would end the `try` block and run on the way that throws nothing.
function handlerStart(bytes, at) {
    if (bytes[at] === OP.catchAll) return at + 1;
    if (bytes[at] === OP.catch) {
        let end = at + 1;
        while (bytes[end] & 0x80) end++;
        return end + 1; // past the tag's index
    }
    return at;
}

const OP = { catch: 0x07, catchAll: 0x19 };

// The calls to add, by body: [{ at (the step's address), call (its code) }]; `hook` is the index
// of demos_step_at, `countdown` that of the countdown's global.
function callsByBody(program, hook, countdown) {
    const calls = new Map();
    const lines = new Map(); // "file:line" -> its number
    program.steps.forEach((step, index) => {
        const base = program.functions[step.func].frameBase;
        const frame =
            base?.local !== undefined
                ? [0x20, ...unsigned(base.local)]
                : base?.global !== undefined
                  ? [0x23, ...unsigned(base.global)]
                  : [0x41, 0];
        const key = `${step.file}:${step.line}`;
        if (!lines.has(key)) lines.set(key, lines.size);
        const func = step.func * 2 + (base?.local === undefined ? 1 : 0);
        // if (--countdown == 0) countdown = demos_step_at(index, frame, line, func);
        const global = unsigned(countdown);
        const call = [
            ...[0x23, ...global, 0x41, 0x01, 0x6b, 0x24, ...global, 0x23, ...global, 0x45, 0x04, 0x40],
            ...[0x41, ...signed(index), ...frame, 0x41, ...signed(lines.get(key)), 0x41, ...signed(func)],
            ...[0x10, ...unsigned(hook), 0x24, ...global, 0x0b],
        ];
        if (!calls.has(step.body)) calls.set(step.body, []);
        calls.get(step.body).push({ at: step.address, call });
    });
    return calls;
}
