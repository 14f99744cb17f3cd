// A run to step through, as the page's worker and the Node.js launcher both set it up: the
// program's DWARF read, its call at each line put in, and a recorder for what it does.
import { instrument } from './instrument.js';
import { readProgram } from './program-info.js';
import { createRecorder } from './recorder.js';

// bytes: a program built to be stepped through; files: its own files (see readProgram); limits:
// the recording's (see createRecorder). Gives { program, recorder, wasm (the module to run),
// recordingWrites, imports, attach, finish }.
export function steppedRun(bytes, { files = null, limits } = {}) {
    const program = readProgram(bytes, files);
    const recorder = createRecorder(program, limits);
    return {
        program,
        recorder,
        wasm: instrument(bytes, program),
        // `write(fd, bytes)` that also records what the program wrote.
        recordingWrites: (write) => (fd, data) => {
            recorder.wrote(data);
            write(fd, data);
        },
        // The import that the calls at each line reach, recording a step; `wrap` makes the host's
        // function of it (one that may suspend the program, say).
        imports: (wrap = (step) => step) => ({
            demos: { step: wrap(recorder.step), alloc: recorder.alloc, free: recorder.free },
        }),
        // Once instantiated, the recorder reads the program's memory.
        attach: (instance) => {
            const { memory, demos_stack_now: stackNow, __heap_base: heapBase } = instance.exports;
            recorder.attach(memory, {
                stackTop: stackNow ? stackNow() >>> 0 : 0,
                heapBase: heapBase?.value >>> 0,
            });
        },
        // Once the run has ended, however it did: the blocks that nothing reaches are found from
        // the stack still in use and the data, below the heap.
        finish: (instance) => {
            const { memory, demos_stack_now: stackNow, __heap_base: heapBase } = instance.exports;
            if (!stackNow || !heapBase) return;
            let from;
            try {
                from = stackNow() >>> 0;
            } catch {
                return; // a program whose stack is used up
            }
            recorder.finish(memory, [from, heapBase.value >>> 0]);
        },
    };
}
