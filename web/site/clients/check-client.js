// Runs a task's checks on a program that the page's compiler built: each check in a worker of its
// own (a fresh run, which compiles the program itself: the page's policy allows that only in a
// worker), a few at once, with the same clock and random numbers in every run; a run
// that passes the task's time limit is ended. Resolves to the results in the checks' order; stop()
// ends them all at once.
import { CHECK } from '../channels/check-messages.js';
import { verdict } from '../core/checks.js';
import { textOfBytes } from '../core/render.js';

// Runs at once: as many as the machine has cores to spare, up to 8.
const PARALLEL = Math.max(1, Math.min(8, (globalThis.navigator?.hardwareConcurrency ?? 2) - 1));
const CLOCK = Date.UTC(2026, 0, 5, 9, 0, 0); // the moment every check's clock starts at
const SEED = 20260105;
const START_LIMIT_MS = 60000; // for a worker to load, compile and start a program, at most

const newWorker = () =>
    new Worker(new URL('../workers/check-worker.js', import.meta.url), { type: 'module' });

// Workers for `count` checks, started ahead (while the program builds) so that their start-up
// does not add to the wait; each takes one run. Those not used are ended by stop() or the run.
export function startCheckWorkers(count) {
    return Array.from({ length: Math.min(count, PARALLEL) }, newWorker);
}

// One check's run, in `worker` (a fresh one where none is given): { stdout, stderr, end, readsAtEnd }.
function runCheck(wasm, { name, input, limit }, running, worker = newWorker()) {
    return new Promise((resolve) => {
        const out = { 1: [], 2: [] };
        let readsAtEnd = 0;
        // The limit counts from the program's start; its worker has this long to start it.
        let timer = setTimeout(
            () => done({ how: 'crash', reason: 'the program did not start' }),
            START_LIMIT_MS,
        );
        const done = (end) => {
            clearTimeout(timer);
            worker.terminate();
            running.delete(stopOne);
            const text = (fd) => textOfBytes(concat(out[fd]));
            resolve({ stdout: text(1), stderr: text(2), end, readsAtEnd });
        };
        const stopOne = () => done({ how: 'stopped' });
        running.add(stopOne);
        worker.onmessage = ({ data }) => {
            if (data.readsAtEnd !== undefined) readsAtEnd = data.readsAtEnd;
            if (data.type === CHECK.started) {
                clearTimeout(timer);
                timer = setTimeout(() => done({ how: 'timeout', seconds: limit }), limit * 1000);
            } else if (data.type === CHECK.output) for (const [fd, bytes] of data.chunks) out[fd].push(bytes);
            else if (data.type === CHECK.ended) done(data.end);
            else if (data.type === CHECK.failed) done({ how: 'crash', reason: data.reason });
        };
        worker.onerror = (event) => {
            event.preventDefault();
            done({ how: 'crash', reason: event.message });
        };
        worker.postMessage({
            type: CHECK.run,
            wasm,
            name,
            input: new TextEncoder().encode(input),
            clock: CLOCK,
            seed: SEED,
        });
    });
}

function concat(parts) {
    const all = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const part of parts) {
        all.set(part, at);
        at += part.length;
    }
    return all;
}

// Every check of `task` on `wasm`, in `workers` first (see startCheckWorkers); onResult(index,
// result) as each ends. Returns { results (a promise of [{ check, run, verdict }]), stop() }.
export function runChecks({ wasm, name, task, workers = [], onResult = () => {} }) {
    const running = new Set();
    let stopped = false;
    const results = (async () => {
        const all = new Array(task.checks.length);
        let next = 0;
        const lane = async () => {
            while (next < task.checks.length && !stopped) {
                const at = next++;
                const check = task.checks[at];
                const run = await runCheck(
                    wasm,
                    { name, input: check.input, limit: task.limit },
                    running,
                    workers.shift(),
                );
                all[at] = { check, run, verdict: verdict(check, run, task.tolerance) };
                onResult(at, all[at]);
            }
        };
        await Promise.all(Array.from({ length: Math.min(PARALLEL, task.checks.length) }, lane));
        for (const worker of workers.splice(0)) worker.terminate();
        return all;
    })();
    return {
        results,
        stop() {
            stopped = true;
            for (const stopOne of [...running]) stopOne();
            for (const worker of workers.splice(0)) worker.terminate();
        },
    };
}
