// Puts a call to the page at every step of a program built to be stepped through: before the
// first instruction of each line of its own files, `demos.step(step, frame)`, where step is the
// place's index in the program's steps and frame the function's frame base (where its variables
// are). WebAssembly's branches name blocks, not byte offsets, so the calls are spliced into the
// function bodies as they stand; only the sizes change. The debug sections, which the new offsets
// would contradict, are left out of the result.
import { concatBytes } from '../core/bytes.js';
import { functionBodies, importedFunction, sections, SECTION, unsigned, signed } from './wasm.js';

export function instrument(bytes, program) {
    const list = sections(bytes);
    const hook = importedFunction(bytes, list, 'demos', 'step');
    if (hook.index < 0) throw new Error('the program was not built to be stepped through');
    const code = list.find((s) => s.id === SECTION.code);
    const bodies = functionBodies(bytes, code);

    const calls = callsByBody(program, hook.index);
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
        } else {
            out.push(bytes.subarray(section.header, section.end));
        }
    }
    return concatBytes(out);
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
// of the imported demos.step.
function callsByBody(program, hook) {
    const calls = new Map();
    program.steps.forEach((step, index) => {
        const base = program.functions[step.func].frameBase;
        const frame =
            base?.local !== undefined
                ? [0x20, ...unsigned(base.local)]
                : base?.global !== undefined
                  ? [0x23, ...unsigned(base.global)]
                  : [0x41, 0];
        const call = [0x41, ...signed(index), ...frame, 0x10, ...unsigned(hook)];
        if (!calls.has(step.body)) calls.set(step.body, []);
        calls.get(step.body).push({ at: step.address, call });
    });
    return calls;
}
