// Records a stepped run as it goes: each step's place, its frame (the call it is in) and the
// output written before it; and, for the frame of each step and for the program's globals, the
// values of the variables in view, stored only where they changed. The run never waits for the
// recording: the program runs ahead at full speed, and the page reads any recorded step at any
// time, forwards and backwards, without running anything again.
import { within } from './program-info.js';
import { memoryReader, value } from './values.js';

// What a recording holds at most: a million steps and 64 MiB of the values' texts (about 2 bytes
// a character), past either of which it stops, and 4 MiB of the output.
export const RECORDING_LIMITS = {
    steps: 1_000_000,
    valueBytes: 64 * 1024 * 1024,
    outputBytes: 4 * 1024 * 1024,
};

// The frames whose variables are read again at each step: the current one and its callers, up to
// this many in all (a call may change its callers' variables through references and pointers).
// A deeper caller's values are the ones it had when it was last among them.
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

// Changes of one variable: the steps it changed at, and its text from each.
class History {
    constructor() {
        this.steps = [];
        this.texts = [];
        this.from = null; // what the last text was made from (see Texts)
    }
    // The text as of `step`, and whether it changed at that step (its first text is no change);
    // undefined before the first.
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
        return found < 0
            ? undefined
            : { text: this.texts[found], changed: this.steps[found] === step && found > 0 };
    }
    last() {
        return this.texts[this.texts.length - 1];
    }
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

// The texts of a run's values, each variable's in a History, made from the program's memory.
class Texts {
    constructor() {
        this.mem = null;
        this.bytes = 0; // the texts' size, about 2 bytes a character
    }

    // A value's text, made again only when a byte that it was made from has changed.
    textOf(type, address, history) {
        const mem = this.mem;
        const bytes = mem.bytes;
        const from = history.from;
        if (from && from.address === address) {
            let same = true;
            for (let r = 0, b = 0; same && r < from.ranges.length; r += 2) {
                const start = from.ranges[r];
                const end = start + from.ranges[r + 1];
                for (let a = start; a < end; a++, b++) {
                    if (bytes[a] !== from.bytes[b]) {
                        same = false;
                        break;
                    }
                }
            }
            if (same) return history.last();
        }
        // Whatever a value's bytes hold, reading them never ends the run: a text that cannot be
        // made is shown as a value that cannot be read.
        const { result, ranges } = mem.track(() => {
            try {
                return value(mem, type, address);
            } catch {
                return '?';
            }
        });
        let length = 0;
        for (let r = 1; r < ranges.length; r += 2) length += ranges[r];
        const copy = new Uint8Array(length);
        for (let r = 0, b = 0; r < ranges.length; r += 2) {
            copy.set(bytes.subarray(ranges[r], ranges[r] + ranges[r + 1]), b);
            b += ranges[r + 1];
        }
        history.from = { address, ranges, bytes: copy };
        return result;
    }

    // Keeps the value of `type` at `address` as of `step`, where its text changed.
    keep(history, step, type, address) {
        const text = this.textOf(type, address, history);
        if (history.last() === text) return;
        history.steps.push(step);
        history.texts.push(text);
        this.bytes += text.length * 2 + 16;
    }
}

const inScope = (variable, place) => variable.scope === null || within(variable.scope, place.address);

// A variable is shown from the step after the line that declares it: before, its memory holds
// whatever was there.
const declared = (variable, place, history) =>
    variable.parameter || history !== undefined || variable.file !== place.file || variable.line < place.line;

// The values of a run's variables, read at each step: those of the calls (each call's in its
// frame's `values`, by the variable's index) and the program's globals.
class Variables {
    constructor(program) {
        this.program = program;
        this.texts = new Texts();
        this.globals = program.globals.map(() => new History());
    }

    // Reads, as of `step`, the variables in view of the call `frame` of `steps` and of its callers
    // (each at its last step), FRAMES_READ calls in all, and the globals.
    read(steps, frame, step) {
        const frames = steps.calls.frames;
        this.readFrame(frames[frame], steps.place(step), step);
        for (let f = frames[frame].parent, n = 1; f >= 0 && n < FRAMES_READ; f = frames[f].parent, n++) {
            const caller = frames[f];
            if (caller.lastStep >= 0) this.readFrame(caller, steps.place(caller.lastStep), step);
        }
        this.program.globals.forEach((variable, index) =>
            this.texts.keep(this.globals[index], step, variable.type, variable.location.address),
        );
    }

    // Reads the variables of `frame` in view at `place`, as of `step`.
    readFrame(frame, place, step) {
        this.program.functions[frame.func].variables.forEach((variable, index) => {
            if (!inScope(variable, place) || !declared(variable, place, frame.values.get(index))) return;
            const address =
                variable.location.frame !== undefined
                    ? frame.base + variable.location.frame
                    : variable.location.address;
            if (address === undefined) return;
            let history = frame.values.get(index);
            if (!history) frame.values.set(index, (history = new History()));
            this.texts.keep(history, step, variable.type, address);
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
                variables.push({
                    name: variable.name,
                    type: variable.type.name,
                    value: shown.text,
                    changed: shown.changed,
                });
            }
        });
        return { name: fn.name, file: place.file, line: place.line, variables };
    }

    // What the state of `step` shows of the globals.
    globalsAt(step) {
        return this.program.globals.map((variable, index) => {
            const shown = this.globals[index].at(step);
            return {
                name: variable.name,
                type: variable.type.name,
                value: shown?.text ?? '?',
                changed: shown?.changed ?? false,
            };
        });
    }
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
        this.variables = new Variables(program);
        this.texts = this.variables.texts;
        this.output = new Output(limits.outputBytes);
        this.stopped = null; // why recording stopped: 'steps' (the limit), 'memory', or null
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
        return {
            step: at,
            count: steps.count,
            stopped: this.stopped,
            file: place.file,
            line: place.line,
            depth: steps.depth(at) + 1,
            frames: variables.frames(steps, at),
            globals: variables.globalsAt(at),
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
        attach(memory) {
            recording.texts.mem = memoryReader(memory);
        },
        step: (index, base) => recording.step(index, base),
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
