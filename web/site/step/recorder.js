// Records a stepped run as it goes: each step's place, its frame (the call it is in) and the
// output written before it; and, for the frame of each step and for the program's globals, the
// values of the variables in view, stored only where they changed. The run never waits for the
// recording: the program runs ahead at full speed, and the page reads any recorded step at any
// time, forwards and backwards, without running anything again.
import { blockAt, FREED_BY, Heap, MADE_BY } from './heap.js';
import { blockCells, cellsOf, pointersIn } from './memory.js';
import { within } from './program-info.js';
import { memoryReader, strip, value } from './values.js';

// What a recording holds at most: a million steps and 64 MiB of the values' texts (about 2 bytes
// a character), past either of which it stops, and 4 MiB of the output.
export const RECORDING_LIMITS = {
    steps: 1_000_000,
    valueBytes: 64 * 1024 * 1024,
    outputBytes: 4 * 1024 * 1024,
};

// The frames whose variables are read at a step: the current one, and those of its callers that
// a pointer or a reference read at the step points into (a call changes its callers' variables
// only through those), up to this many in all. Any other caller's values are the ones it had
// when it was last read, at its own last step or since.
const FRAMES_READ = 8;

// The frames that a step's state shows at most: the innermost and the outermost half each, with
// how many there are in all (an endless recursion has a great many).
const FRAMES_SHOWN = 100;

// Numbers by step, in a typed array that doubles as it fills.
class Column {
    constructor(Type) {
        this.Type = Type;
        this.data = new Type(4096);
    }
    set(index, value) {
        if (index >= this.data.length) {
            const grown = new this.Type(this.data.length * 2);
            grown.set(this.data);
            this.data = grown;
        }
        this.data[index] = value;
    }
}

// Changes of one variable (or heap block): the steps it changed at, and its reading from each: its
// text, or, where it is drawn as cells or holds pointers, { text, cells, pointers, key }.
class History {
    constructor() {
        this.steps = [];
        this.texts = [];
        this.from = null; // what the last reading was made from (see Texts)
    }
    // The reading as of `step` ({ text, reading, since }), and whether it changed at that step (its first
    // is no change); undefined before the first.
    at(step) {
        let low = 0;
        let high = this.steps.length - 1;
        let found = -1;
        while (low <= high) {
            const mid = (low + high) >> 1;
            if (this.steps[mid] <= step) {
                found = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        if (found < 0) return undefined;
        const reading = this.texts[found];
        return {
            text: typeof reading === 'string' ? reading : reading.text,
            reading,
            // The step since which a pointer of the reading has pointed where it does.
            since: (pointer) => this.pointerSince(found, pointer),
            changed: this.steps[found] === step && found > 0,
        };
    }
    last() {
        return this.texts[this.texts.length - 1];
    }
    // The step since which `pointer` (one of the reading at `index`) has held its value: the
    // first of the readings before, back to that one, in which the pointer at the same place did.
    pointerSince(index, pointer) {
        let k = index;
        for (let n = 0; k > 0 && n < 1000; k--, n++) {
            const reading = this.texts[k - 1];
            const same = typeof reading !== 'string' && reading.pointers?.find((p) => p.at === pointer.at);
            if (!same || same.to !== pointer.to) break;
        }
        return this.steps[k];
    }
}

// A copy of the bytes of `ranges` ([address, size, ...]) of `bytes`, each range's from a
// multiple of 4 in it, so that an aligned range compares a word at a time: { ranges, bytes,
// words, at (each range's offset in the copy) }.
function copyOf(bytes, noted) {
    const ranges = merged(noted);
    const at = [];
    let length = 0;
    for (let r = 0; r < ranges.length; r += 2) {
        at.push(length);
        length += (ranges[r + 1] + 3) & ~3;
    }
    const copy = new Uint8Array(length);
    for (let r = 0; r < ranges.length; r += 2) {
        copy.set(bytes.subarray(ranges[r], ranges[r] + ranges[r + 1]), at[r / 2]);
    }
    return { ranges, bytes: copy, words: new Uint32Array(copy.buffer), at };
}

// `ranges` ([address, size, ...]) in order, those that overlap or touch made one: a value's
// text, cells and pointers read the same bytes, each noting them.
function merged(ranges) {
    if (ranges.length <= 2) return ranges;
    const pairs = [];
    for (let r = 0; r < ranges.length; r += 2) pairs.push([ranges[r], ranges[r] + ranges[r + 1]]);
    pairs.sort((a, b) => a[0] - b[0]);
    const out = [];
    let [start, end] = pairs[0];
    for (const [s, e] of pairs) {
        if (s <= end) {
            end = Math.max(end, e);
        } else {
            out.push(start, end - start);
            [start, end] = [s, e];
        }
    }
    out.push(start, end - start);
    return out;
}

// Whether the bytes that `from` (copyOf's) copied are the same in the memory now.
function unchanged(mem, from) {
    const { bytes, words } = mem;
    const { ranges, at } = from;
    for (let r = 0; r < ranges.length; r += 2) {
        const start = ranges[r];
        const size = ranges[r + 1];
        let b = at[r / 2];
        let a = start;
        if ((start & 3) === 0) {
            const w = b >> 2;
            const count = size >> 2;
            const first = start >> 2;
            for (let i = 0; i < count; i++) if (words[first + i] !== from.words[w + i]) return false;
            a += count * 4;
            b += count * 4;
        }
        for (const end = start + size; a < end; a++, b++) if (bytes[a] !== from.bytes[b]) return false;
    }
    return true;
}

const keyOf = (reading) => (typeof reading === 'string' ? reading : reading.key);

// A variable's reading: its text, with its cells and pointers where it has some.
function readValue(mem, type, address) {
    const text = value(mem, type, address);
    const cells = cellsOf(mem, type, address);
    const pointers = pointersIn(mem, type, address);
    if (!cells && pointers.length === 0) return text;
    return withKey({ text, cells, pointers });
}

// The key that tells two readings apart: every text and where every pointer points.
function withKey(reading) {
    const cells = reading.cells ? reading.cells.cells.map((c) => c.text).join('\u0002') : '';
    const to = reading.pointers.map((p) => p.to).join(',');
    reading.key = `${reading.text ?? ''}\u0001${cells}\u0001${to}`;
    return reading;
}

// The calls of a run, told apart by their frame bases alone. `frames` holds every call made,
// each with its caller (`parent`), its depth, the caller's step that made it, its last step and
// its variables' values (see Variables); `top` is the call of the last step.
class Calls {
    constructor(functions) {
        this.functions = functions;
        this.frames = [];
        this.top = -1;
    }

    frameless(func) {
        return this.functions[func].frameBase?.local === undefined;
    }

    // The frame of a step of `func` with frame base `base`: the one on top, one that a return or
    // an exception went back to, or a new call. The stack grows down: a frame above (at a higher
    // address than) the one on top is its caller, and one at the same address is the same call or
    // a call of a function that keeps no frame of its own.
    frameFor(func, base) {
        const frames = this.frames;
        let f = this.top;
        while (f >= 0) {
            const frame = frames[f];
            if (frame.base < base) {
                f = frame.parent;
            } else if (frame.base === base) {
                if (frame.func === func) return f;
                if (this.frameless(func)) break;
                f = frame.parent;
            } else {
                break;
            }
        }
        frames.push({
            func,
            base,
            parent: f,
            depth: f < 0 ? 0 : frames[f].depth + 1,
            // The caller's step that made the call, where it has one.
            callerStep: f < 0 ? -1 : frames[f].lastStep,
            lastStep: -1,
            values: new Map(),
        });
        return frames.length - 1;
    }
}

// The steps of a run, in order: each one's place (an index into the program's steps) and call
// (an index into the calls' frames).
class Steps {
    constructor(program) {
        this.program = program;
        this.count = 0;
        this.placeOf = new Column(Int32Array);
        this.frameOf = new Column(Int32Array);
        this.calls = new Calls(program.functions);
        // The places that the last step has passed, on its line: a place of that line not among
        // them is further into the same step (after a call in it, or the test of a loop that its
        // line's end jumped back to); one among them is the line run again, a new step (a
        // loop's next turn on one line).
        this.passed = [];
    }

    place(step) {
        return this.program.steps[this.placeOf.data[step]];
    }

    frame(step) {
        return this.calls.frames[this.frameOf.data[step]];
    }

    depth(step) {
        return this.frame(step).depth;
    }

    // The call (a frame's index) that the call at place `index` with frame base `base` is in, or
    // -1 where it is further into the last step's line (see `passed`): the same step.
    callOf(index, base) {
        const place = this.program.steps[index];
        const frame = this.calls.frameFor(place.func, base);
        if (frame === this.calls.top && this.count > 0 && !this.passed.includes(index)) {
            const last = this.place(this.count - 1);
            if (last.line === place.line && last.file === place.file) {
                this.passed.push(index);
                return -1;
            }
        }
        return frame;
    }

    // Notes the next step: at place `index`, in call `frame` (from callOf).
    add(index, frame) {
        this.calls.top = frame;
        this.passed.length = 0;
        this.passed.push(index);
        this.placeOf.set(this.count, index);
        this.frameOf.set(this.count, frame);
        this.calls.frames[frame].lastStep = this.count;
    }

    // The step to go to from `from`, in `direction` (1 or -1), or null where there is none (yet):
    // 'into' the next step; 'over' the next one not in a call made from here; 'out' the next one
    // in a caller (backwards: the step that made the call); 'line' the next step at { file, line }.
    find(from, how, direction, target) {
        if (!(from >= 0 && from < this.count)) return null;
        const level = this.depth(from);
        for (let k = from + direction; k >= 0 && k < this.count; k += direction) {
            if (how === 'into') return k;
            if (how === 'over' && this.depth(k) <= level) return k;
            if (how === 'out' && this.depth(k) < level) return k;
            if (how === 'line') {
                const place = this.place(k);
                if (place.line === target.line && place.file === target.file) return k;
            }
        }
        return null;
    }
}

// The readings of a run's values and blocks, each one's in a History, made from the program's
// memory.
class Texts {
    constructor() {
        this.mem = null;
        this.bytes = 0; // the readings' size, about 2 bytes a character
    }

    // A reading by `make()` (readValue's where none is given) of what is at `address` as
    // `type`, made again only when a byte that it was made from has changed.
    readingOf(make, type, address, history) {
        const mem = this.mem;
        const from = history.from;
        if (from && from.address === address && from.type === type && unchanged(mem, from))
            return history.last();
        return this.readAgain(make ?? (() => readValue(mem, type, address)), type, address, history);
    }

    readAgain(make, type, address, history) {
        const mem = this.mem;
        // Whatever a value's bytes hold, reading them never ends the run: a reading that cannot be
        // made is shown as a value that cannot be read.
        const { result, ranges } = mem.track(() => {
            try {
                return make();
            } catch {
                return '?';
            }
        });
        history.from = { address, type, ...copyOf(mem.bytes, ranges) };
        return result;
    }

    // Keeps the value of `type` at `address` as of `step`, where its reading changed.
    keep(history, step, type, address, make = null) {
        const reading = this.readingOf(make, type, address, history);
        const last = history.last();
        if (last !== undefined && keyOf(last) === keyOf(reading)) return;
        history.steps.push(step);
        history.texts.push(reading);
        this.bytes += keyOf(reading).length * 2 + (typeof reading === 'string' ? 16 : 64);
    }
}

const addPointers = (pointers, reading) => {
    if (typeof reading !== 'string' && reading.pointers) pointers.push(...reading.pointers);
};

// Calls visit(block, pointer) for each live block of `heap` that `pointers` reach, nearest first,
// and for those that the pointers of visit's reading of it reach in turn: BLOCKS_READ at most.
function visitBlocks(find, pointers, visit, limit = BLOCKS_READ) {
    const seen = new Set();
    const queue = pointers.slice();
    for (let q = 0; q < queue.length && seen.size < limit; q++) {
        const pointer = queue[q];
        if (pointer.to === 0) continue;
        const block = find(pointer.to);
        if (!block || seen.has(block.id)) continue;
        seen.add(block.id);
        const reading = visit(block, pointer);
        if (reading && typeof reading !== 'string' && reading.pointers) queue.push(...reading.pointers);
    }
    return seen;
}

// How a block is read: as values of the type that the first pointer to reach it names, from the
// cell that it points into (a new[]'s block of objects with destructors starts with their count),
// as many as it says (a vector's elements) or as fit. Null for a pointer that names no type.
function layoutOf(block, pointer) {
    const known = block.layout;
    if (known !== undefined) {
        // A buffer's count follows its owner's (a vector grows inside its block).
        if (known === null || pointer.count === null || pointer.type !== known.type) return known;
        const count = Math.max(Math.min(pointer.count, known.fit), 0);
        if (count !== known.count) block.layout = { ...known, count };
        return block.layout;
    }
    const type = pointer.type;
    const size = type?.size;
    if (!size || type.kind === 'void' || type.kind === 'function') return null;
    const origin = block.address + ((pointer.to - block.address) % size);
    const fit = Math.floor((block.address + block.size - origin) / size);
    const count = pointer.count !== null ? Math.min(pointer.count, fit) : fit;
    block.layout = { type, origin, count: Math.max(count, 0), fit, counted: pointer.count !== null };
    return block.layout;
}

const inScope = (variable, place) => variable.scope === null || within(variable.scope, place.address);

// A variable is shown from the step after the line that declares it: before, its memory holds
// whatever was there.
const declared = (variable, place, history) =>
    variable.parameter || history !== undefined || variable.file !== place.file || variable.line < place.line;

// The heap blocks whose contents are read at each step at most: those that the variables read
// reach through their pointers, nearest first.
export const BLOCKS_READ = 200;

// The values of a run's variables, read at each step: those of the calls (each call's in its
// frame's `values`, by the variable's index) and the program's globals; and the contents of the
// heap blocks that they reach (`blocks`, by block).
class Variables {
    constructor(program, heap) {
        this.program = program;
        this.heap = heap;
        this.stackTop = 0xffffffff; // where the stack begins, once the program says (see attach)
        this.texts = new Texts();
        this.globals = program.globals.map(() => new History());
        this.blocks = new Map(); // a block's id -> its History
    }

    // Reads, as of `step`, the variables in view of the call `frame` of `steps` and of its callers
    // (each at its last step), FRAMES_READ calls in all, and the globals; then the blocks that
    // they reach.
    read(steps, frame, step) {
        const frames = steps.calls.frames;
        const pointers = [];
        this.readFrame(frames[frame], steps.place(step), step, pointers);
        this.program.globals.forEach((variable, index) => {
            const history = this.globals[index];
            this.texts.keep(history, step, variable.type, variable.location.address);
            addPointers(pointers, history.last());
        });
        this.readCallers(steps, frames[frame], step, pointers);
        if (pointers.length > 0 && this.heap.live.size > 0) this.readBlocks(pointers, step);
    }

    // Reads the callers of `frame` (FRAMES_READ - 1 at most) that `pointers` point into, each at
    // its last step, adding their pointers in turn. The stack grows down: a caller's frame holds
    // the addresses from its base up to its own caller's.
    readCallers(steps, frame, step, pointers) {
        const frames = steps.calls.frames;
        const top = this.stackTop;
        const intoStack = (p) => p.to >= frame.base && p.to <= top;
        if (!pointers.some(intoStack)) return;
        for (let f = frame.parent, n = 1; f >= 0 && n < FRAMES_READ; f = frames[f].parent, n++) {
            const caller = frames[f];
            const end = caller.parent >= 0 ? frames[caller.parent].base : top + 1;
            const reached = pointers.some((p) => p.to >= caller.base && p.to < end);
            if (reached && caller.lastStep >= 0)
                this.readFrame(caller, steps.place(caller.lastStep), step, pointers);
        }
    }

    // Reads the variables of `frame` in view at `place`, as of `step`, adding their pointers to
    // `pointers`.
    readFrame(frame, place, step, pointers) {
        const variables = this.program.functions[frame.func].variables;
        for (let index = 0; index < variables.length; index++) {
            const variable = variables[index];
            let history = frame.values.get(index);
            if (!inScope(variable, place) || !declared(variable, place, history)) continue;
            const address =
                variable.location.frame !== undefined
                    ? frame.base + variable.location.frame
                    : variable.location.address;
            if (address === undefined) continue;
            if (!history) frame.values.set(index, (history = new History()));
            this.texts.keep(history, step, variable.type, address);
            addPointers(pointers, history.last());
        }
    }

    // Reads the blocks that `pointers` reach, and those that their pointers reach in turn, as of
    // `step`: BLOCKS_READ of them at most. A block is read as the type of the first pointer that
    // reached it (see layoutOf).
    readBlocks(pointers, step) {
        const heap = this.heap;
        const find = (address) => heap.live.get(address) ?? heap.containing(address);
        visitBlocks(find, pointers, (block, pointer) => {
            const layout = layoutOf(block, pointer);
            if (!layout) return null;
            let history = this.blocks.get(block.id);
            if (!history) this.blocks.set(block.id, (history = new History()));
            const { type, origin, count, fit, counted } = layout;
            const make = () => {
                const { pointers, ...cells } = blockCells(this.texts.mem, type, origin, count, counted);
                return withKey({ text: null, cells, pointers, type: type.name, count, fit, counted });
            };
            this.texts.keep(history, step, layout, origin, make);
            return history.last();
        });
    }

    // What the state of `step` shows of its calls, innermost first: the innermost and the
    // outermost FRAMES_SHOWN / 2 each.
    frames(steps, step) {
        const frames = steps.calls.frames;
        const list = [];
        const depth = steps.depth(step) + 1;
        let index = 0;
        for (
            let f = steps.frameOf.data[step], at = step;
            f >= 0;
            at = frames[f].callerStep, f = frames[f].parent, index++
        ) {
            if (index >= FRAMES_SHOWN / 2 && depth - index > FRAMES_SHOWN / 2) continue;
            list.push(this.frameState(frames[f], at < 0 ? null : steps.place(at), step));
        }
        return list;
    }

    // What a step's state shows of `frame`, at `place` (where the step is, or, for a caller,
    // where it made the call; null where the caller has no step).
    frameState(frame, place, step) {
        const fn = this.program.functions[frame.func];
        if (place === null) return { name: fn.name, file: null, line: 0, variables: [] };
        const variables = [];
        fn.variables.forEach((variable, index) => {
            const shown = frame.values.get(index)?.at(step);
            if (shown && inScope(variable, place)) {
                const address =
                    variable.location.frame !== undefined
                        ? frame.base + variable.location.frame
                        : variable.location.address;
                variables.push(variableState(variable, shown, address));
            }
        });
        return { name: fn.name, file: place.file, line: place.line, variables };
    }

    // What the state of `step` shows of the globals.
    globalsAt(step) {
        return this.program.globals.map((variable, index) =>
            variableState(variable, this.globals[index].at(step), variable.location.address),
        );
    }

    // What the state of `step` shows of the heap, given the pointers of the variables that it
    // shows: the blocks alive, those that the pointers reach with their cells and pointers, the
    // others (the library's own among them) by their size alone, and the bad releases of the step.
    heapAt(steps, step, pointers, regions) {
        const heap = this.heap;
        const alive = heap.aliveAt(step);
        const order = alive.slice().sort((a, b) => a.address - b.address);
        const readings = new Map();
        visitBlocks(
            (address) => blockAt(order, address),
            pointers,
            (block) => {
                const shown = this.blocks.get(block.id)?.at(step);
                readings.set(block.id, shown ?? null);
                return shown?.reading;
            },
        );
        const place = (at) => (at >= 0 && at < steps.count ? steps.place(at) : null);
        const blocks = alive.map((block) => blockState(block, readings, place(block.made)));
        for (const p of [...pointers, ...blocks.flatMap((b) => b.pointers ?? [])]) {
            p.target = targetOf(p, order, heap, step, place, regions);
        }
        const problems = heap.problems
            .filter((p) => p.step === step)
            .map((p) => problemState(p, heap.blocks[p.block], place));
        return { blocks, problems, full: heap.full, limit: heap.limit };
    }
}

// A variable as a step's state shows it: its name, type, text and whether it changed at the
// step; its address and size, and, where it has them, its cells and its pointers.
function variableState(variable, shown, address) {
    const state = {
        name: variable.name,
        type: variable.type.name,
        value: shown?.text ?? '?',
        changed: shown?.changed ?? false,
        address,
        size: strip(variable.type)?.size ?? 0,
    };
    const reading = shown?.reading;
    if (reading && typeof reading !== 'string') {
        if (reading.cells) state.cells = reading.cells;
        state.pointers = reading.pointers.map((p) => pointerState(p, shown.since(p)));
    }
    return state;
}

// A pointer as a step's state shows it; `since` is the step its value was read at.
const pointerState = ({ at, to, type, count, reference }, since) => ({
    at,
    to,
    type: type?.name ?? '',
    count,
    reference,
    since,
});

// A block as a step's state shows it; `readings` holds those that the pointers reached (null
// for one reached but never read; else its reading as History.at gives it), `made` is the place of the step that made it.
function blockState(block, readings, made) {
    const state = {
        id: block.id,
        address: block.address,
        size: block.size,
        madeBy: MADE_BY[block.kind],
        file: made?.file ?? null,
        line: made?.line ?? 0,
        library: block.made < 0 || MADE_BY[block.kind] === 'throw',
        reached: readings.has(block.id),
    };
    const shown = readings.get(block.id);
    const reading = shown?.reading;
    if (reading && typeof reading !== 'string') {
        Object.assign(state, {
            type: reading.type,
            count: reading.count,
            // A buffer's count is its owner's (a vector of one is still a vector).
            counted: reading.counted,
            spare: reading.fit - reading.count,
            cells: reading.cells,
            pointers: reading.pointers.map((p) => pointerState(p, shown.since(p))),
        });
    }
    return state;
}

// Where a pointer of a step's state points: nowhere (null), into a live block (its cell found by
// the picture), just past one's end, into one freed by then (with where), or elsewhere: the stack
// or the program's data (where the picture finds the variable, if it shows it), or memory of no
// block.
function targetOf(pointer, order, heap, step, place, { stackTop, heapBase }) {
    if (pointer.to === 0) return { kind: 'null' };
    const block = blockAt(order, pointer.to, true);
    // A pointer that got its value before its block was made points into a block freed since,
    // whose memory the allocator gave again.
    const stale = block && block.made >= pointer.since;
    if (block && !stale) {
        const past = pointer.to === block.address + block.size;
        return { kind: past ? 'past' : 'block', block: block.id };
    }
    const freed = heap.freedAt(pointer.to, step, pointer.since);
    if (freed) {
        const where = place(freed.freed);
        return { kind: 'freed', block: freed.id, file: where?.file ?? null, line: where?.line ?? 0 };
    }
    if (block) return { kind: 'block', block: block.id };
    if (pointer.to <= stackTop) return { kind: 'stack' };
    return { kind: pointer.to < heapBase ? 'data' : 'memory' };
}

// A bad release as a step's state says it: what was wrong, its address and the block it was
// about, with where that block was made and freed.
function problemState(problem, block, place) {
    const made = block ? place(block.made) : null;
    const freed = block && block.freed !== null ? place(block.freed) : null;
    return {
        what: problem.what,
        address: problem.address,
        by: FREED_BY[problem.kind],
        block: block?.id ?? -1,
        madeBy: block ? MADE_BY[block.kind] : null,
        made: made && { file: made.file, line: made.line },
        freed: freed && { file: freed.file, line: freed.line },
    };
}

// How much of the output before a step the panel shows with it: the end of it.
export const EARLIER_OUTPUT = 2000;

// The output of a run: how much it wrote, how much it had written before each step, and its
// writes from the start while they fit in `limit` bytes (once one does not, none after it is
// kept, so that what is kept is the output's beginning, byte for byte).
class Output {
    constructor(limit) {
        this.limit = limit;
        this.written = 0;
        this.kept = 0;
        this.full = false;
        this.chunks = [];
        this.before = new Column(Float64Array); // by step
    }

    add(bytes) {
        this.written += bytes.length;
        if (this.full || this.kept + bytes.length > this.limit) {
            this.full = true;
            return;
        }
        this.chunks.push(bytes.slice());
        this.kept += bytes.length;
    }

    // The end of what was written before `step`: at most EARLIER_OUTPUT bytes of it, from the
    // start of a line where it is cut.
    earlier(step) {
        const before = this.before.data[step];
        const text = this.text(Math.max(0, before - EARLIER_OUTPUT), before);
        return before > EARLIER_OUTPUT ? text.slice(text.indexOf('\n') + 1) : text;
    }

    // Notes where the output stands as `step` begins.
    mark(step) {
        this.before.set(step, this.written);
    }

    // The text that `step` wrote, of `count` steps recorded.
    of(step, count) {
        const next = step + 1 < count ? this.before.data[step + 1] : this.written;
        return this.text(this.before.data[step], next);
    }

    // The text of the bytes from `from` to `to` (those kept).
    text(from, to) {
        const parts = [];
        let at = 0;
        for (const chunk of this.chunks) {
            const start = Math.max(from - at, 0);
            const end = Math.min(to - at, chunk.length);
            if (start < end) parts.push(chunk.subarray(start, end));
            at += chunk.length;
            if (at >= to) break;
        }
        return parts.map((bytes) => new TextDecoder().decode(bytes)).join('');
    }
}

// A run's recording: its steps, its variables' values and its output, up to `limits`.
class Recording {
    constructor(program, limits) {
        this.limits = limits;
        this.steps = new Steps(program);
        this.heap = new Heap();
        this.variables = new Variables(program, this.heap);
        this.texts = this.variables.texts;
        this.output = new Output(limits.outputBytes);
        this.stopped = null; // why recording stopped: 'steps' (the limit), 'memory', or null
        this.leaks = null; // once the run has ended: the blocks that nothing reaches
        this.regions = { stackTop: 0, heapBase: 0 }; // see attach
    }

    // The step under way, which an allocation or a release happens in (-1 before the first).
    get current() {
        return this.steps.count - 1;
    }

    // The run has ended: the blocks still alive that nothing reaches are its leaks. `memory`
    // is its memory, `roots` where the pointers that may reach them are ([from, to)).
    finish(memory, roots) {
        if (this.heap.full) return;
        const bytes = new Uint8Array(memory.buffer);
        this.leaks = this.heap.unreachable(bytes, roots).map((block) => {
            const made = block.made < this.steps.count ? this.steps.place(block.made) : null;
            return {
                id: block.id,
                size: block.size,
                madeBy: MADE_BY[block.kind],
                file: made?.file ?? null,
                line: made?.line ?? 0,
            };
        });
    }

    // demos.step(index, frame base): the program is at the start of a line.
    step(index, base) {
        const { steps, texts, limits } = this;
        if (this.stopped || !texts.mem) return;
        const frame = steps.callOf(index, base >>> 0);
        if (frame < 0) return;
        if (steps.count >= limits.steps) {
            this.stopped = 'steps';
            return;
        }
        const at = steps.count;
        steps.add(index, frame);
        this.output.mark(at);
        texts.mem.refresh();
        this.variables.read(steps, frame, at);
        steps.count++;
        if (texts.bytes > limits.valueBytes) this.stopped = 'memory';
    }

    // What the page shows at a step, or null for one not recorded.
    state(at) {
        const { steps, variables } = this;
        if (!(at >= 0 && at < steps.count)) return null;
        const place = steps.place(at);
        const frames = variables.frames(steps, at);
        const globals = variables.globalsAt(at);
        const pointers = [...frames.flatMap((f) => f.variables), ...globals].flatMap((v) => v.pointers ?? []);
        return {
            step: at,
            count: steps.count,
            stopped: this.stopped,
            file: place.file,
            line: place.line,
            depth: steps.depth(at) + 1,
            frames,
            globals,
            heap: variables.heapAt(steps, at, pointers, this.regions),
            leaks: at === steps.count - 1 ? this.leaks : null,
            output: this.output.of(at, steps.count),
            earlierOutput: this.output.earlier(at),
        };
    }
}

// program: from readProgram(); limits: as RECORDING_LIMITS. The recorder's functions stand on
// their own (the program's import is `step` itself).
export function createRecorder(program, limits = RECORDING_LIMITS) {
    const recording = new Recording(program, limits);
    const { steps } = recording;
    return {
        // The program's memory, once it has one.
        // The program's memory, once it has one, and where its stack begins (its top: it grows
        // down) and its heap, where the program tells them.
        attach(memory, { stackTop = 0, heapBase = 0 } = {}) {
            recording.texts.mem = memoryReader(memory);
            Object.assign(recording.regions, { stackTop, heapBase });
            if (stackTop > 0) recording.variables.stackTop = stackTop;
        },
        step: (index, base) => recording.step(index, base),
        // The program's allocator made a block, or is about to free one (see step_hook.c).
        alloc: (address, size, kind) =>
            recording.heap.alloc(address >>> 0, size >>> 0, kind, recording.current),
        free: (address, kind) => recording.heap.free(address >>> 0, kind, recording.current),
        // The run has ended (see Recording.finish).
        finish: (memory, roots) => recording.finish(memory, roots),
        // The program wrote these bytes to its output.
        wrote: (bytes) => recording.output.add(bytes),
        get count() {
            return steps.count;
        },
        // Why recording stopped: 'steps' (the limit), 'memory', or null.
        get stopped() {
            return recording.stopped;
        },
        depth: (at) => steps.depth(at),
        // See Steps.find.
        find: (from, how, direction, target = {}) => steps.find(from, how, direction, target),
        place: (at) => steps.place(at),
        state: (at) => recording.state(at),
    };
}
