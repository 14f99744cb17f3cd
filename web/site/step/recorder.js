// Records a stepped run as it goes: each step's place, its frame (the call it is in) and the output
// written before it, and the heap's blocks as the allocator made and freed them. The program logs
// its steps in its own memory, a few instructions a step (see step_log.c), and the recorder reads
// the log whenever the program calls the page: the run never waits for the recording. The values
// are not read while the program runs: a step's state is read when the page asks for it, from the
// program run again up to that step with the same input, clock and random numbers (a replay, see
// stepped-run.js), so that the page shows any recorded step, forwards and backwards, at any time.
import { blockAt, FREED_BY, Heap, MADE_BY } from './heap.js';
import { blockCells, cellsOf, pointersIn } from './memory.js';
import { within } from './program-info.js';
import { inFull, memoryReader, strip, value } from './values.js';

// What a recording holds at most: a million steps, and 4 MiB of the output.
export const RECORDING_LIMITS = {
    steps: 1_000_000,
    outputBytes: 4 * 1024 * 1024,
};

// The frames that a step's state shows at most: the innermost and the outermost half each, with
// how many there are in all (an endless recursion has a great many).
const FRAMES_SHOWN = 100;

// How often the program calls the page while it runs, at most: every so many places passed.
const CALL_EVERY = 65536;

// The states kept once read, the last asked for: going back and forth over a few steps reads
// each once.
const STATES_KEPT = 64;

// Numbers by step, in a typed array that grows fourfold as it fills.
class Column {
    constructor(Type) {
        this.Type = Type;
        this.data = new Type(4096);
    }
    // Makes room for `count` numbers.
    room(count) {
        if (count <= this.data.length) return;
        let length = this.data.length * 4;
        while (length < count) length *= 2;
        const grown = new this.Type(length);
        grown.set(this.data);
        this.data = grown;
    }
}

// The program's log of steps (step_log.c's struct step_log), in words: its header's fields, then
// its columns of steps and of calls, each of its length.
export const LOG = {
    steps: 4096,
    calls: 4096,
    limit: 0,
    callAt: 1,
    entries: 2,
    count: 3,
    stepsUsed: 5,
    callsUsed: 6,
    stopped: 7,
    skipped: 8,
    atPlace: 9,
    atBase: 10,
    header: 11,
};
const STEP_COLUMNS = ['place', 'call', 'entry'];
const CALL_COLUMNS = ['func', 'base', 'parent', 'depth', 'callerStep', 'firstStep'];

// Why the program stopped recording, by step_log.c's number.
const STOPPED = [null, 'steps', 'depth'];

// The steps of a run, in order, as the program logged them: each one's place (an index into the
// program's steps), call (an index into `calls`) and entry in the log (how many places the program
// had passed before it, a step's further places on its line included); and the calls, each with its
// function, frame base, caller (-1 for none), depth, the caller's step that made it (-1 for none)
// and its first step.
class Steps {
    constructor(program) {
        this.program = program;
        this.count = 0;
        this.columns = Object.fromEntries(STEP_COLUMNS.map((name) => [name, new Column(Int32Array)]));
        this.callCount = 0;
        this.calls = Object.fromEntries(CALL_COLUMNS.map((name) => [name, new Column(Int32Array)]));
        this.stopped = null;
    }

    // Takes what the log `words` (a Uint32Array over the program's memory, the log at word `at`)
    // holds, and empties it.
    take(words, at) {
        const steps = Math.min(words[at + LOG.stepsUsed], LOG.steps);
        const calls = Math.min(words[at + LOG.callsUsed], LOG.calls);
        let from = at + LOG.header;
        for (const name of STEP_COLUMNS) {
            const column = this.columns[name];
            column.room(this.count + steps);
            column.data.set(words.subarray(from, from + steps), this.count);
            from += LOG.steps;
        }
        for (const name of CALL_COLUMNS) {
            const column = this.calls[name];
            column.room(this.callCount + calls);
            column.data.set(words.subarray(from, from + calls), this.callCount);
            from += LOG.calls;
        }
        this.count += steps;
        this.callCount += calls;
        this.stopped = STOPPED[words[at + LOG.stopped]] ?? null;
        words[at + LOG.stepsUsed] = 0;
        words[at + LOG.callsUsed] = 0;
    }

    place(step) {
        return this.program.steps[this.columns.place.data[step]];
    }

    // The call of `step`.
    callOf(step) {
        return this.columns.call.data[step];
    }

    // The call `c`: { func, base, parent, depth, callerStep, firstStep }.
    call(c) {
        const calls = this.calls;
        return Object.fromEntries(CALL_COLUMNS.map((name) => [name, calls[name].data[c]]));
    }

    depth(step) {
        return this.calls.depth.data[this.columns.call.data[step]];
    }

    // The entry of `step` in the program's log.
    entry(step) {
        return this.columns.entry.data[step] >>> 0;
    }

    // Whether the call `frame` had a step at `place`'s line before step `at`.
    beenAt(frame, at, place) {
        const first = this.calls.firstStep.data[frame];
        const { place: placeOf, call: callOf } = this.columns;
        for (let k = at - 1; k >= first && k >= 0; k--) {
            if (callOf.data[k] !== frame) continue;
            const earlier = this.program.steps[placeOf.data[k]];
            if (earlier.line === place.line && earlier.file === place.file) return true;
        }
        return false;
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

const keyOf = (reading) => (typeof reading === 'string' ? reading : reading.key);

// A variable's reading: its text, with its cells and pointers where it has some. Whatever a value's
// bytes hold, reading them never ends the run: a reading that cannot be made is shown as a value
// that cannot be read.
function readValue(mem, type, address) {
    try {
        const text = value(mem, type, address);
        const cells = cellsOf(mem, type, address);
        const pointers = pointersIn(mem, type, address);
        if (!cells && pointers.length === 0) return text;
        return withKey({ text, cells, pointers });
    } catch {
        return '?';
    }
}

// The key that tells two readings apart: every text and where every pointer points.
function withKey(reading) {
    const cells = reading.cells ? reading.cells.cells.map((c) => c.text).join('\u0002') : '';
    const to = reading.pointers.map((p) => p.to).join(',');
    reading.key = `${reading.text ?? ''}\u0001${cells}\u0001${to}`;
    return reading;
}

const pointersOf = (reading) => (typeof reading !== 'string' && reading?.pointers) || [];

// The heap blocks whose contents a step's state reads at most: those that the variables reach
// through their pointers, nearest first.
export const BLOCKS_READ = 200;

// Calls visit(block, pointer) for each block that `find(address)` gives for the `pointers`, nearest
// first, and for those that the pointers of visit's reading of it reach in turn: BLOCKS_READ at
// most. A pointer that tells how many elements it points at (a vector's) comes first, so that it
// names its buffer's layout.
function visitBlocks(find, pointers, visit, limit = BLOCKS_READ) {
    const seen = new Set();
    const queue = [...pointers.filter((p) => p.count !== null), ...pointers.filter((p) => p.count === null)];
    for (let q = 0; q < queue.length && seen.size < limit; q++) {
        const pointer = queue[q];
        if (pointer.to === 0) continue;
        const block = find(pointer.to);
        if (!block || seen.has(block.id)) continue;
        seen.add(block.id);
        queue.push(...pointersOf(visit(block, pointer)));
    }
    return seen;
}

// How a block is read: as values of the type that the first pointer to reach it names, from the
// cell that it points into (a new[]'s block of objects with destructors starts with their count),
// as many as it says (a vector's elements) or as fit. Null for a pointer that names no type.
function layoutOf(block, pointer) {
    const type = pointer.type;
    const size = type?.size;
    if (!size || type.kind === 'void' || type.kind === 'function') return null;
    const origin = block.address + ((pointer.to - block.address) % size);
    const fit = Math.floor((block.address + block.size - origin) / size);
    const count = pointer.count !== null ? Math.min(pointer.count, fit) : fit;
    return { type, origin, count: Math.max(count, 0), fit, counted: pointer.count !== null };
}

// A block's reading, as laid out.
function readBlock(mem, { type, origin, count, fit, counted }) {
    try {
        const { pointers, ...cells } = blockCells(mem, type, origin, count, counted);
        return withKey({ text: null, cells, pointers, type: type.name, count, fit, counted });
    } catch {
        return '?';
    }
}

// What a local not yet set holds in the run that tells them (see Recording.markUnset), and how
// long a replay may have taken for them to be told.
const UNSET_BYTE = 0xa5;
const UNSET_WITHIN_MS = 40;

// A value all of whose bytes an assignment sets: a number, a character, a pointer, an enum (a
// struct's padding is never set, an array's elements one by one).
const isScalar = (type) => ['base', 'pointer', 'enum'].includes(strip(type)?.kind) && strip(type).size > 0;

const inScope = (variable, place) => variable.scope === null || within(variable.scope, place.address);

const addressOf = (variable, frame) =>
    variable.location.frame !== undefined ? frame.base + variable.location.frame : variable.location.address;

// What a step reads of the program's memory, as a replay reaches it: for each call that its state
// shows (innermost first), the variables in view with their readings; the globals'; and the blocks
// that these reach through their pointers.
class Reading {
    constructor(recording, step, memory) {
        const mem = memoryReader(memory).refresh();
        this.step = step;
        this.frames = this.readFrames(recording, step, mem);
        const { program } = recording;
        this.globals = program.globals.map((v) => readValue(mem, v.type, v.location.address));
        const pointers = [
            ...this.frames.flatMap((f) => f.values),
            ...this.globals.map((reading) => ({ reading })),
        ].flatMap((v) => pointersOf(v.reading));
        // The blocks alive at the step, as made and by address.
        this.alive = recording.heap.aliveAt(step);
        this.order = this.alive.slice().sort((a, b) => a.address - b.address);
        this.blocks = this.readBlocks(pointers, mem);
    }

    // The calls of `step`, innermost first: the innermost and the outermost FRAMES_SHOWN / 2 each,
    // each at its place (the step's, or, for a caller, the step that made the call).
    readFrames({ steps, program }, step, mem) {
        const { callerStep, parent } = steps.calls;
        const list = [];
        const depth = steps.depth(step) + 1;
        let index = 0;
        for (
            let f = steps.callOf(step), at = step;
            f >= 0;
            at = callerStep.data[f], f = parent.data[f], index++
        ) {
            if (index >= FRAMES_SHOWN / 2 && depth - index > FRAMES_SHOWN / 2) continue;
            const place = at < 0 ? null : steps.place(at);
            const values = [];
            const frame = steps.call(f);
            if (place) {
                program.functions[frame.func].variables.forEach((variable, v) => {
                    if (!inScope(variable, place) || !declared(variable, place, steps, f, at)) return;
                    const address = addressOf(variable, frame);
                    if (address === undefined) return;
                    const value = { index: v, address, reading: readValue(mem, variable.type, address) };
                    if (isScalar(variable.type) && !variable.parameter && address + 8 <= mem.bytes.length)
                        value.bytes = mem.bytes.slice(address, address + strip(variable.type).size);
                    values.push(value);
                });
            }
            list.push({ frame: f, place, values });
        }
        return list;
    }

    // The blocks alive at the step that `pointers` reach, and those that their pointers reach in
    // turn: BLOCKS_READ of them at most, by id, each read as the first pointer that reached it
    // lays it out (see layoutOf).
    readBlocks(pointers, mem) {
        const blocks = new Map();
        const order = this.order;
        if (pointers.length === 0 || order.length === 0) return blocks;
        visitBlocks(
            (address) => blockAt(order, address),
            pointers,
            (block, pointer) => {
                const layout = layoutOf(block, pointer);
                const reading = layout ? readBlock(mem, layout) : null;
                blocks.set(block.id, reading);
                return reading;
            },
        );
        return blocks;
    }

    // The reading of the call `frame`'s variable `index`, or undefined where this step has none.
    of(frame, index) {
        return this.frames.find((f) => f.frame === frame)?.values.find((v) => v.index === index)?.reading;
    }
}

// A variable is shown from the step after the line that declares it (before, its memory holds
// whatever was there), and on that line where the call has been there before (a loop's next turn).
function declared(variable, place, steps, frame, at) {
    if (variable.parameter || variable.file !== place.file || variable.line < place.line) return true;
    return variable.line === place.line && steps.beenAt(frame, at, place);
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
        state.pointers = reading.pointers.map(pointerState);
    }
    return state;
}

// A pointer as a step's state shows it.
const pointerState = ({ at, to, type, count, reference }) => ({
    at,
    to,
    type: type?.name ?? '',
    count,
    reference,
});

// A block as a step's state shows it; `readings` holds those that the pointers reached (null
// for one that names no type to read it as), `made` is the place of the step that made it.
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
    const reading = readings.get(block.id);
    if (reading && typeof reading !== 'string') {
        Object.assign(state, {
            type: reading.type,
            count: reading.count,
            // A buffer's count is its owner's (a vector of one is still a vector).
            counted: reading.counted,
            spare: reading.fit - reading.count,
            cells: reading.cells,
            pointers: reading.pointers.map(pointerState),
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
    // A pointer that held its value before its block was made points into a block freed since,
    // whose memory the allocator gave again (see Recording.dated).
    const stale = block && pointer.before === block.id;
    if (block && !stale) {
        const past = pointer.to === block.address + block.size;
        return { kind: past ? 'past' : 'block', block: block.id };
    }
    const freed = heap.freedAt(pointer.to, stale ? block.made : step);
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
// kept, so that what is kept is the output's beginning, byte for byte). How much had been written
// before a step is kept where it changed only: at the first step after each write.
class Output {
    constructor(limit) {
        this.limit = limit;
        this.written = 0;
        this.kept = 0;
        this.full = false;
        this.chunks = [];
        this.marks = { steps: [0], written: [0] }; // from each of these steps on, so much written
    }

    // The program wrote `bytes` while `count` steps were recorded: the steps from then on begin
    // after them.
    add(bytes, count) {
        this.written += bytes.length;
        const { steps, written } = this.marks;
        if (steps[steps.length - 1] === count) {
            written[written.length - 1] = this.written;
        } else {
            steps.push(count);
            written.push(this.written);
        }
        if (this.full || this.kept + bytes.length > this.limit) {
            this.full = true;
            return;
        }
        this.chunks.push(bytes.slice());
        this.kept += bytes.length;
    }

    // How much had been written as `step` began.
    before(step) {
        const { steps, written } = this.marks;
        let low = 0;
        let high = steps.length - 1;
        while (low < high) {
            const mid = (low + high + 1) >> 1;
            if (steps[mid] <= step) low = mid;
            else high = mid - 1;
        }
        return written[low];
    }

    // The end of what was written before `step`: at most EARLIER_OUTPUT bytes of it, from the
    // start of a line where it is cut.
    earlier(step) {
        const before = this.before(step);
        const text = this.text(Math.max(0, before - EARLIER_OUTPUT), before);
        return before > EARLIER_OUTPUT ? text.slice(text.indexOf('\n') + 1) : text;
    }

    // The text that `step` wrote, of `count` steps recorded.
    of(step, count) {
        const next = step + 1 < count ? this.before(step + 1) : this.written;
        return this.text(this.before(step), next);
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

const textOf = (reading) => (typeof reading === 'string' ? reading : (reading?.text ?? '?'));

// A run's recording: its steps, its heap and its output, up to `limits`; its states read by
// `replay` (see createRecorder's replayWith).
class Recording {
    constructor(program, limits) {
        this.program = program;
        this.limits = limits;
        this.steps = new Steps(program);
        this.heap = new Heap();
        this.output = new Output(limits.outputBytes);
        this.leaks = null; // once the run has ended: the blocks that nothing reaches
        this.regions = { stackTop: 0, heapBase: 0 }; // see attach
        this.log = null; // the program's log of steps: { memory, address }
        this.replay = null; // (targets, visit) => void; see createRecorder's replayWith
        this.kept = new Map(); // step -> its state, the last STATES_KEPT asked for
    }

    // The step under way, which an allocation or a release happens in (-1 before the first).
    get current() {
        return this.steps.count - 1;
    }

    // Reads the steps that the program's log holds, and empties it; the program calls the page
    // again `next` entries on (where given).
    drain(next) {
        if (!this.log) return;
        const words = new Uint32Array(this.log.memory.buffer);
        const at = this.log.address >>> 2;
        this.steps.take(words, at);
        if (next !== undefined) words[at + LOG.callAt] = (words[at + LOG.entries] + next) >>> 0;
    }

    get stopped() {
        return this.steps.stopped;
    }

    // The run has ended: the blocks still alive that nothing reaches are its leaks. `memory`
    // is its memory, `roots` where the pointers that may reach them are ([[from, to), ...]).
    finish(memory, roots) {
        this.drain();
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

    // What the page shows at each step of `list`, or null for one not recorded: one replay reads
    // them all, each with the step before it (what changed since).
    states(list) {
        const { steps, kept } = this;
        const found = new Map();
        const wanted = [...new Set(list)].filter((k) => k >= 0 && k < steps.count && !kept.has(k));
        if (wanted.length > 0) {
            const targets = [...new Set(wanted.flatMap((k) => (k > 0 ? [k - 1, k] : [k])))].sort(
                (a, b) => a - b,
            );
            const readings = new Map();
            const started = performance.now();
            this.replayTo(targets, (step, memory) => readings.set(step, new Reading(this, step, memory)));
            const took = performance.now() - started;
            const made = wanted.map((k) => {
                const reading = readings.get(k) ?? new Reading(this, k, { buffer: new ArrayBuffer(0) });
                return this.stateOf(k, reading, readings.get(k - 1));
            });
            this.dated(made);
            // Telling the locals not yet set takes one more replay: not where the panel would wait
            // too long for it (a program that computes long before the step).
            if (took < UNSET_WITHIN_MS) this.markUnset(made, readings);
            for (const state of made) {
                found.set(state.step, state);
                // The last step's output and leaks are not known until the run goes on or ends.
                if (state.step < steps.count - 1) kept.set(state.step, state);
            }
            for (const step of kept.keys()) if (kept.size > STATES_KEPT) kept.delete(step);
        }
        return list.map((k) => {
            const state = found.get(k) ?? kept.get(k);
            return state ? { ...state, count: steps.count, stopped: this.stopped } : null;
        });
    }

    // The text in full of a variable that `step`'s state shows: of its `frame`th call (0 the
    // innermost; -1 for the globals), the `index`th shown; null where there is none.
    fullText(step, frame, index) {
        if (!(step >= 0 && step < this.steps.count)) return null;
        let text = null;
        this.replayTo([step], (at, memory) => {
            const reading = new Reading(this, at, memory);
            const mem = memoryReader(memory).refresh();
            let variable;
            let address;
            if (frame < 0) {
                variable = this.program.globals[index];
                address = variable?.location.address;
            } else {
                const shown = reading.frames[frame];
                const v = shown?.values[index];
                if (!v) return;
                variable = this.program.functions[this.steps.calls.func.data[shown.frame]].variables[v.index];
                address = v.address;
            }
            if (!variable) return;
            try {
                text = inFull(() => value(mem, variable.type, address));
            } catch {
                text = '?';
            }
        });
        return text;
    }

    // Runs the program again, calling visit(step, memory, at) at the start of each of `targets`
    // (steps in order); at: the place and frame base there (see replayWith).
    replayTo(targets, visit) {
        if (!this.replay) return;
        this.replay(
            targets.map((step) => ({ step, entry: this.steps.entry(step) })),
            (i, memory, at) => visit(targets[i], memory, at),
        );
    }

    // The state of `step` from its reading and the reading of the step before it (undefined for
    // none).
    stateOf(step, reading, previous) {
        const { steps, program } = this;
        const frames = reading.frames.map(({ frame, place, values }) => {
            const fn = program.functions[steps.calls.func.data[frame]];
            if (!place) return { name: fn.name, file: null, line: 0, variables: [] };
            const variables = values.map(({ index, address, reading: now }) => {
                const before = previous?.of(frame, index);
                const changed = before !== undefined && keyOf(before) !== keyOf(now);
                return variableState(
                    fn.variables[index],
                    { text: textOf(now), reading: now, changed },
                    address,
                );
            });
            return { name: fn.name, file: place.file, line: place.line, variables };
        });
        const globals = program.globals.map((variable, i) => {
            const now = reading.globals[i];
            const changed = previous !== undefined && keyOf(previous.globals[i]) !== keyOf(now);
            return variableState(
                variable,
                { text: textOf(now), reading: now, changed },
                variable.location.address,
            );
        });
        const pointers = [...frames.flatMap((f) => f.variables), ...globals].flatMap((v) => v.pointers ?? []);
        const place = steps.place(step);
        return {
            step,
            file: place.file,
            line: place.line,
            depth: steps.depth(step) + 1,
            frames,
            globals,
            heap: this.heapState(step, pointers, reading),
            leaks: step === steps.count - 1 ? this.leaks : null,
            output: this.output.of(step, steps.count),
            earlierOutput: this.output.earlier(step),
        };
    }

    // Where each step's place is, for the heap's blocks and releases: null past the steps.
    placeAt(at) {
        return at >= 0 && at < this.steps.count ? this.steps.place(at) : null;
    }

    // What the state of `step` shows of the heap, given the pointers of the variables that it
    // shows: the blocks alive, those that the pointers reach with their cells and pointers
    // (the step's `reading`), the others (the library's own among them) by their size alone, and
    // the bad releases of the step.
    heapState(step, pointers, { alive, order, blocks: readings }) {
        const heap = this.heap;
        const place = (at) => this.placeAt(at);
        const blocks = alive.map((block) => blockState(block, readings, place(block.made)));
        for (const p of [...pointers, ...blocks.flatMap((b) => b.pointers ?? [])]) {
            p.target = targetOf(p, order, heap, step, place, this.regions);
        }
        const problems = heap.problems
            .filter((p) => p.step === step)
            .map((p) => problemState(p, heap.blocks[p.block], place));
        return { blocks, problems, full: heap.full, limit: heap.limit, order };
    }

    // Marks the locals of `states` not yet set: the program is run once more with each local of
    // the calls shown (a number, a character, a pointer) filled with another byte as its call
    // begins; one that holds other bytes than in the run at the step holds what its memory held
    // before, no value of the program's own. Where that run goes another way (a branch on such a
    // value), nothing more is marked.
    markUnset(states, readings) {
        const { steps, program } = this;
        const fill = new Map(); // a call's first step -> the calls to fill then
        for (const state of states) {
            for (const { frame } of readings.get(state.step)?.frames ?? []) {
                const first = steps.calls.firstStep.data[frame];
                if (!fill.has(first)) fill.set(first, new Set());
                fill.get(first).add(frame);
            }
        }
        const byStep = new Map(states.map((state) => [state.step, state]));
        const targets = [...new Set([...fill.keys(), ...byStep.keys()])].sort((a, b) => a - b);
        let apart = false;
        const visit = (step, memory, at) => {
            const call = steps.callOf(step);
            apart ||= at.place !== steps.columns.place.data[step] || at.base !== steps.calls.base.data[call];
            if (apart) return;
            const bytes = new Uint8Array(memory.buffer);
            for (const c of fill.get(step) ?? []) {
                const base = steps.calls.base.data[c];
                for (const v of program.functions[steps.calls.func.data[c]].variables) {
                    if (v.parameter || v.location.frame === undefined || !isScalar(v.type)) continue;
                    const from = base + v.location.frame;
                    bytes.fill(UNSET_BYTE, from, Math.min(from + strip(v.type).size, bytes.length));
                }
            }
            const state = byStep.get(step);
            readings.get(step)?.frames.forEach(({ values }, f) => {
                values.forEach((v, i) => {
                    if (!state || !v.bytes) return;
                    const now = bytes.subarray(v.address, v.address + v.bytes.length);
                    if (now.some((byte, k) => byte !== v.bytes[k])) state.frames[f].variables[i].unset = true;
                });
            });
        };
        this.replayTo(targets, visit);
    }

    // A pointer into a live block whose memory an earlier block, freed by then, held may point at
    // that one still: where the pointer's bytes already held its value as its block was made (at
    // the start of the step that made it), it does. One more replay reads those bytes then.
    dated(states) {
        const heap = this.heap;
        const probes = [];
        for (const state of states) {
            const { blocks, order } = state.heap;
            const all = [...state.frames.flatMap((f) => f.variables), ...state.globals, ...blocks];
            for (const p of all.flatMap((v) => v.pointers ?? [])) {
                const block = p.target.kind === 'block' ? heap.blocks[p.target.block] : null;
                if (block && block.made >= 0 && heap.freedAt(p.to, block.made))
                    probes.push({ p, block, state, order });
            }
            delete state.heap.order;
        }
        if (probes.length === 0) return;
        const targets = [...new Set(probes.map((probe) => probe.block.made))].sort((a, b) => a - b);
        const held = new Set();
        this.replayTo(targets, (step, memory) => {
            const view = new DataView(memory.buffer);
            for (const probe of probes) {
                const { p } = probe;
                if (
                    probe.block.made === step &&
                    p.at + 4 <= view.byteLength &&
                    view.getUint32(p.at, true) === p.to
                )
                    held.add(probe);
            }
        });
        for (const probe of held) {
            const { p, block, state, order } = probe;
            p.before = block.id;
            p.target = targetOf(p, order, heap, state.step, (at) => this.placeAt(at), this.regions);
        }
    }
}

// program: from readProgram(); limits: as RECORDING_LIMITS. The recorder's functions stand on
// their own.
export function createRecorder(program, limits = RECORDING_LIMITS) {
    const recording = new Recording(program, limits);
    const { steps } = recording;
    return {
        // The program's memory, once it has one; where its stack begins (its top: it grows down)
        // and its heap, where the program tells them; and where its log of steps is.
        attach(memory, { stackTop = 0, heapBase = 0, log = null } = {}) {
            Object.assign(recording.regions, { stackTop, heapBase });
            recording.log = log === null ? null : { memory, address: log };
            if (log !== null) {
                const words = new Uint32Array(memory.buffer);
                words[(log >>> 2) + LOG.limit] = limits.steps;
                words[(log >>> 2) + LOG.callAt] = CALL_EVERY;
            }
        },
        // The run again up to steps, to read their states: replay(targets, visit), where targets
        // are [{ step, entry (its entry in the program's log) }] in order, calls visit(i, memory,
        // at) as the program reaches the start of targets[i], with its memory then and the place
        // and frame base it is at ({ place, base }).
        replayWith(replay) {
            recording.replay = replay;
        },
        // The program called the page: the steps that its log holds are read, and it calls again
        // CALL_EVERY places on.
        drain: () => recording.drain(CALL_EVERY),
        // The program's allocator made a block, or is about to free one (see step_hook.c).
        alloc(address, size, kind) {
            recording.drain();
            recording.heap.alloc(address >>> 0, size >>> 0, kind, recording.current);
        },
        free(address, kind) {
            recording.drain();
            recording.heap.free(address >>> 0, kind, recording.current);
        },
        // The run has ended (see Recording.finish).
        finish: (memory, roots) => recording.finish(memory, roots),
        // The program wrote these bytes to its output.
        wrote(bytes) {
            recording.drain();
            recording.output.add(bytes, recording.steps.count);
        },
        get count() {
            return steps.count;
        },
        // Why recording stopped: 'steps' (the limit), 'depth' (calls too deep to follow), or null.
        get stopped() {
            return recording.stopped;
        },
        depth: (at) => steps.depth(at),
        // See Steps.find.
        find: (from, how, direction, target = {}) => steps.find(from, how, direction, target),
        place: (at) => steps.place(at),
        state: (at) => recording.states([at])[0],
        // See Recording.fullText.
        fullText: (at, frame, index) => recording.fullText(at, frame, index),
        states: (list) => recording.states(list),
    };
}
