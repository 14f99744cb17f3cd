// Records a stepped run as it goes: each step's place, its frame (the call it is in) and the
// output written before it; and, for the frame of each step and for the program's globals, the
// values of the variables in view, stored only where they changed. The run never waits for the
// recording: the program runs ahead at full speed, and the page reads any recorded step at any
// time, forwards and backwards, without running anything again.
import { within } from './program-info.js';
import { memoryReader, value } from './values.js';

// At least a million steps; the values' text is bounded too (about 2 bytes a character).
export const LIMITS = { steps: 1_000_000, valueBytes: 64 * 1024 * 1024, outputBytes: 4 * 1024 * 1024 };

// The frames whose variables are read again at each step: the current one and its callers, up to
// this many in all (a call may change its callers' variables through references and pointers).
// A deeper caller's values are the ones it had when it was last among them.
const FRAMES_READ = 8;

// The frames that a step's state shows at most: the innermost and the outermost half each, with
// how many there are in all (an endless recursion has a great many).
const FRAMES_SHOWN = 100;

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
    }
    // The text at step `at`, and whether it changed there; undefined before the first.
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
// each with its caller (`parent`), its depth, the caller's step that made it and its last step.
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

// The texts of a run's values, each variable's in a History, made from the program's memory.
class Values {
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
        const { result, ranges } = mem.track(() => value(mem, type, address));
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

// The output of a run: how much it wrote, and the first `limit` bytes of it.
class Output {
    constructor(limit) {
        this.limit = limit;
        this.written = 0;
        this.kept = 0;
        this.chunks = [];
    }

    add(bytes) {
        this.written += bytes.length;
        if (this.kept + bytes.length <= this.limit) {
            this.chunks.push(bytes.slice());
            this.kept += bytes.length;
        }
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

const inScope = (variable, place) => variable.scope === null || within(variable.scope, place.address);

// A variable is shown from the step after the line that declares it: before, its memory holds
// whatever was there.
const declared = (variable, place, history) =>
    variable.parameter || history !== undefined || variable.file !== place.file || variable.line < place.line;

// program: from readProgram(); limits as LIMITS.
export function createRecorder(program, limits = LIMITS) {
    let count = 0;
    const placeOf = new Column(Int32Array);
    const frameOf = new Column(Int32Array);
    const outputAt = new Column(Float64Array);
    const calls = new Calls(program.functions);
    const frames = calls.frames;
    const values = new Values();
    const globals = program.globals.map(() => new History());
    const output = new Output(limits.outputBytes);
    let lastAddress = -1;
    let stopped = null;

    // Reads the variables of `frame` in view at `place`, as of `step`.
    function recordValues(frame, place, step) {
        program.functions[frame.func].variables.forEach((variable, index) => {
            if (!inScope(variable, place) || !declared(variable, place, frame.values.get(index))) return;
            const address =
                variable.location.frame !== undefined
                    ? frame.base + variable.location.frame
                    : variable.location.address;
            if (address === undefined) return;
            let history = frame.values.get(index);
            if (!history) frame.values.set(index, (history = new History()));
            values.keep(history, step, variable.type, address);
        });
    }

    // What a step's state shows of `frame`, whose step `at` is the one `step` is in (or, for a
    // caller, the one that made the call).
    function frameState(frame, at, step) {
        const fn = program.functions[frame.func];
        if (at < 0) return { name: fn.name, file: null, line: 0, variables: [] };
        const place = program.steps[placeOf.data[at]];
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

    const recorder = {
        // The program's memory, once it has one.
        attach(memory) {
            values.mem = memoryReader(memory);
        },
        // demos.step(index, frame base): the program is at the start of a line.
        step(index, base) {
            if (stopped || !values.mem) return;
            base >>>= 0;
            const place = program.steps[index];
            const frame = calls.frameFor(place.func, base);
            if (frame === calls.top && count > 0) {
                // Further into the same line, as after a call in it: the same step.
                const last = program.steps[placeOf.data[count - 1]];
                if (last.line === place.line && last.file === place.file && place.address > lastAddress) {
                    lastAddress = place.address;
                    return;
                }
            }
            if (count >= limits.steps) {
                stopped = 'steps';
                return;
            }
            calls.top = frame;
            lastAddress = place.address;
            placeOf.set(count, index);
            frameOf.set(count, frame);
            outputAt.set(count, output.written);
            frames[frame].lastStep = count;
            values.mem.refresh();
            recordValues(frames[frame], place, count);
            for (let f = frames[frame].parent, n = 1; f >= 0 && n < FRAMES_READ; f = frames[f].parent, n++) {
                const caller = frames[f];
                if (caller.lastStep >= 0)
                    recordValues(caller, program.steps[placeOf.data[caller.lastStep]], count);
            }
            program.globals.forEach((variable, index) =>
                values.keep(globals[index], count, variable.type, variable.location.address),
            );
            count++;
            if (values.bytes > limits.valueBytes) stopped = 'memory';
        },
        // The program wrote these bytes to its output.
        wrote(bytes) {
            output.add(bytes);
        },
        get count() {
            return count;
        },
        // Why recording stopped: 'steps' (the limit), 'memory', or null.
        get stopped() {
            return stopped;
        },
        depth: (step) => frames[frameOf.data[step]].depth,
        // The step to go to from `from`, in `direction` (1 or -1), or null where the recording has
        // none (yet): 'into' the next step; 'over' the next one not in a call made from here;
        // 'out' the next one in a caller (backwards: the step that made the call); 'line' the
        // next step at { file, line }.
        find(from, how, direction, target = {}) {
            if (!(from >= 0 && from < count)) return null;
            const level = recorder.depth(from);
            for (let k = from + direction; k >= 0 && k < count; k += direction) {
                if (how === 'into') return k;
                if (how === 'over' && recorder.depth(k) <= level) return k;
                if (how === 'out' && recorder.depth(k) < level) return k;
                if (how === 'line') {
                    const place = recorder.place(k);
                    if (place.line === target.line && place.file === target.file) return k;
                }
            }
            return null;
        },
        place: (step) => program.steps[placeOf.data[step]],
        // What the page shows at a step, or null for one not recorded.
        state(step) {
            if (!(step >= 0 && step < count)) return null;
            const frameList = [];
            const depth = frames[frameOf.data[step]].depth + 1;
            let index = 0;
            for (
                let f = frameOf.data[step], at = step;
                f >= 0;
                at = frames[f].callerStep, f = frames[f].parent, index++
            ) {
                if (index >= FRAMES_SHOWN / 2 && depth - index > FRAMES_SHOWN / 2) continue;
                frameList.push(frameState(frames[f], at, step));
            }
            const globalList = program.globals.map((variable, index) => {
                const shown = globals[index].at(step);
                return {
                    name: variable.name,
                    type: variable.type.name,
                    value: shown?.text ?? '?',
                    changed: shown?.changed ?? false,
                };
            });
            const place = program.steps[placeOf.data[step]];
            const next = step + 1 < count ? outputAt.data[step + 1] : output.written;
            return {
                step,
                count,
                stopped,
                file: place.file,
                line: place.line,
                depth,
                frames: frameList,
                globals: globalList,
                output: output.text(outputAt.data[step], next),
            };
        },
    };

    return recorder;
}
