// Run sources: what a console runs, or Compare. Each starts a worker that speaks the run channel
// (run-channel.js), its program named in its address or in a start message, and says which of
// its messages came before (and, for the run that the page's head started, what of them shows
// already).
import { RUN } from '../channels/run-channel.js';
import { prebuiltWorkerUrl } from './prebuilt-url.js';

// The view's program as Emscripten built it, from the site's bin/. With `early`, the run that
// the page's head started (start.js), the first run is that one, taken over with the messages
// that came before and the preview of its output (preview.js); every later run starts a worker
// of its own.
export function prebuiltRun({ program, bin, early = null }) {
    let handed = early;
    return {
        start() {
            const taken = handed;
            handed = null;
            if (taken) return { worker: taken.worker, events: taken.events, preview: taken.preview };
            const worker = new Worker(prebuiltWorkerUrl(program, bin));
            return { worker, events: [] };
        },
    };
}

// A module that the page's compiler built; `name` is the program's argv[0]. A `clock` start
// (ms) and a random `seed` make two runs see the same times and random numbers (runtime/clock.js).
// `label` names the settings it was built with, for the console to say.
export function builtRun({ name, wasm, clock, seed, label = null }) {
    return {
        label,
        start() {
            const worker = new Worker(new URL('../workers/run-wasi-worker.js', import.meta.url), {
                type: 'module',
            });
            worker.postMessage({ type: RUN.start, name, wasm, clock, seed });
            return { worker, events: [] };
        },
    };
}

// A module that the page's compiler built to be stepped through, run with its steps recorded
// (see run-wasi-worker.js): `files` are the program's own files. The worker outlives the run,
// so that the stepper can read the recording: onStart(worker) hands each run's worker to it,
// and onEnd(worker, how) tells it that the console is done with it. `input`, where given, is
// typed into the console as the run starts, and then the end of input.
export function steppedRun({ name, wasm, files, onStart, onEnd, label = null, input }) {
    return {
        label,
        input,
        start() {
            const worker = new Worker(new URL('../workers/run-wasi-worker.js', import.meta.url), {
                type: 'module',
            });
            onStart(worker);
            worker.postMessage({ type: RUN.start, name, wasm, step: { files } });
            return { worker, events: [] };
        },
        release: onEnd,
    };
}
