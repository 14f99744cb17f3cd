// A run to step through, as the page's worker and the Node.js launcher both set it up: the
// program's DWARF read, its call at each line put in, a recorder for what it does, and a journal
// of what it was given (its input, the clock's readings, its random bytes), from which the program
// runs again, the same, to read a step's state (a replay).
import { createWasi } from '../runtime/wasi.mjs';
import { instrument } from './instrument.js';
import { readProgram } from './program-info.js';
import { createRecorder, LOG } from './recorder.js';

// What the program was given, in order, so that a replay gives it the same.
class Journal {
    constructor() {
        this.reads = [];
        this.clocks = [];
        this.randoms = [];
    }

    // The WASI options of the run itself (see createWasi), noting what they give.
    record({ read, clock, random, ...rest }) {
        const reads = this.reads;
        const noted = (bytes) => {
            reads.push(bytes.slice());
            return bytes;
        };
        return {
            ...rest,
            read: (length) => {
                const got = read(length);
                return got instanceof Promise ? got.then(noted) : noted(got);
            },
            clock: (id) => {
                const time = clock(id);
                this.clocks.push(time);
                return time;
            },
            random: (bytes) => {
                random(bytes);
                this.randoms.push(bytes.slice());
            },
        };
    }

    // WASI options that give a replay what the run was given, in the same order; past what was
    // noted, the end of input, the clock's last reading and zeros.
    replaying(args) {
        let reads = 0;
        let clocks = 0;
        let randoms = 0;
        return {
            args,
            read: (length) => (this.reads[reads++] ?? new Uint8Array(0)).subarray(0, length),
            write: () => {},
            clock: () => this.clocks[Math.min(clocks++, this.clocks.length - 1)] ?? 0n,
            random: (bytes) => {
                const noted = this.randoms[randoms++];
                if (noted) bytes.set(noted.subarray(0, bytes.length));
                else bytes.fill(0);
            },
        };
    }
}

// Runs `module` again from its start with what `journal` noted, and calls visit(i, memory, at) as
// it reaches the start of each of `targets` ([{ entry }], in order: entries of its log of steps),
// at being the place and frame base there, then stops it. Synchronous: nothing that the program
// waits for is left to wait for.
function replay(module, args, journal, targets, visit) {
    if (targets.length === 0) return;
    const wasi = createWasi(journal.replaying(args));
    let instance = null;
    let at = 0;
    let next = 0; // the next target
    // The program calls the page at each target's entry, and when its logs are full: these are
    // emptied unread, the replay's own recording.
    const steps = () => {
        const words = new Uint32Array(instance.exports.memory.buffer);
        words[at + LOG.stepsUsed] = 0;
        words[at + LOG.callsUsed] = 0;
        const entry = words[at + LOG.entries] - 1;
        if (entry !== words[at + LOG.callAt] || entry !== targets[next].entry) return 0;
        visit(next, instance.exports.memory, {
            place: words[at + LOG.atPlace],
            base: words[at + LOG.atBase],
        });
        next++;
        if (next >= targets.length) return 1; // the program stops here, by a trap
        words[at + LOG.callAt] = targets[next].entry;
        return 0;
    };
    const ignored = () => {};
    instance = new WebAssembly.Instance(module, {
        ...wasi.imports,
        demos: { steps, alloc: ignored, free: ignored },
    });
    at = instance.exports.demos_step_log() >>> 2;
    // Nothing recorded: the program counts the places down to each target by itself.
    const words = new Uint32Array(instance.exports.memory.buffer);
    words[at + LOG.limit] = 0;
    words[at + LOG.callAt] = targets[0].entry;
    // The program runs to the last target (or its end) before run's first wait. Where the run
    // had a stack of its own (JSPI's, in the page), so does the replay: a recursion goes as deep.
    const start = WebAssembly.promising ? WebAssembly.promising(instance.exports._start) : undefined;
    wasi.run(instance, start).catch(() => {});
}

// bytes: a program built to be stepped through; files: its own files (see readProgram); limits:
// the recording's (see createRecorder). Gives { program, recorder, wasm (the module to run),
// wasiOptions, imports, attach, finish }.
export function steppedRun(bytes, { files = null, limits } = {}) {
    const program = readProgram(bytes, files);
    const recorder = createRecorder(program, limits);
    const journal = new Journal();
    let args = [];
    return {
        program,
        recorder,
        wasm: instrument(bytes, program),
        // The WASI options (see createWasi) of the run, with what it reads, its clock's readings
        // and its random bytes noted for replays, and what it writes recorded.
        wasiOptions(options) {
            args = options.args;
            const { write } = options;
            return journal.record({
                ...options,
                write: (fd, data) => {
                    recorder.wrote(data);
                    write(fd, data);
                },
            });
        },
        // The imports of the program's calls to the page: `steps` (its log is full; it goes on at
        // 0), which `wrap` makes the host's function of (one that may suspend the program, say),
        // and its allocations and releases.
        imports: (wrap = (steps) => steps) => ({
            demos: {
                steps: wrap(() => {
                    recorder.drain();
                    return 0;
                }),
                alloc: recorder.alloc,
                free: recorder.free,
            },
        }),
        // Once instantiated from `module`, the recorder reads the program's log and memory, and
        // its states from replays of `module`.
        attach: (instance, module) => {
            const { memory, demos_stack_now: stackNow, __heap_base: heapBase } = instance.exports;
            recorder.attach(memory, {
                stackTop: stackNow ? stackNow() >>> 0 : 0,
                heapBase: heapBase?.value >>> 0,
                log: instance.exports.demos_step_log() >>> 0,
            });
            recorder.replayWith((targets, visit) => replay(module, args, journal, targets, visit));
        },
        // Once the run has ended, however it did: the blocks that nothing reaches are found.
        finish: (instance) => finish(recorder, instance),
    };
}

// The run has ended, however it did: the blocks that nothing reaches are found from the stack still
// in use and the data, below the heap; the log of steps, which holds numbers and no pointer, left
// out.
function finish(recorder, instance) {
    const { memory, demos_stack_now: stackNow, __heap_base: heapBase } = instance.exports;
    recorder.drain();
    if (!stackNow || !heapBase) return;
    let from;
    try {
        from = stackNow() >>> 0;
    } catch {
        return; // a program whose stack is used up
    }
    const log = instance.exports.demos_step_log() >>> 0;
    const end = log + (instance.exports.demos_step_log_size() >>> 0);
    const to = heapBase.value >>> 0;
    const inside = log >= from && end <= to;
    recorder.finish(
        memory,
        inside
            ? [
                  [from, log],
                  [end, to],
              ]
            : [[from, to]],
    );
}
