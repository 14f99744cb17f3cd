// What the page and a check's worker (workers/check-worker.js) say to each other.
export const CHECK = {
    run: 'check-run', // page -> worker: { wasm (bytes), name, input (bytes), clock, seed }
    started: 'check-started', // the program's main runs: its time starts
    output: 'check-output', // { chunks: [[fd, bytes]], readsAtEnd }
    ended: 'check-ended', // { end (see core/checks.js), readsAtEnd }
    failed: 'check-failed', // { reason }: the worker could not run the program
};

export const FLOOD = 1024 * 1024; // bytes of output after which a check's run is stopped
