// The page's one way to the in-page compiler. Its worker starts with the first build and serves
// every build after; each build is a promise of its own answer, matched by id, whatever order
// the answers come in. A build rejects when the compiler cannot give its answer at all: the
// build was cancelled, the worker could not start, or the compiler failed on it.
import { BUILT, FAILED, LOADED, PROGRESS, buildMessage } from './compiler-messages.js';

const CANNOT_START = 'the compiler could not start';

// makeWorker() makes the compiler's worker (a module worker of `url` unless given);
// onProgress({ loaded, total, fromCache }) tells of the compiler's download, onLoaded() of its end.
export function createCompilerClient({
    url,
    makeWorker = () => new Worker(url, { type: 'module' }),
    onProgress = () => {},
    onLoaded = () => {},
}) {
    let worker = null; // the worker that new builds go to
    let lastId = 0;
    const pending = new Map(); // id -> { worker, resolve, reject }

    const busy = (which) => [...pending.values()].some((build) => build.worker === which);

    // A worker that is given no more builds ends once it has answered those it has.
    function retire(which) {
        if (worker === which) worker = null;
        if (!busy(which)) which.terminate();
    }

    function rejectPending(which, reason) {
        for (const [id, build] of pending) {
            if (which !== null && build.worker !== which) continue;
            pending.delete(id);
            build.reject(new Error(reason));
        }
    }

    function answered(from, { type, ...data }) {
        if (type === PROGRESS) {
            if (from === worker) onProgress(data);
        } else if (type === LOADED) {
            if (from === worker) onLoaded();
        } else if ((type === BUILT || type === FAILED) && pending.has(data.id)) {
            const build = pending.get(data.id);
            pending.delete(data.id);
            if (type === BUILT) {
                const { ok, wasm, diagnostics, log, ms } = data;
                build.resolve({ ok, wasm, diagnostics, log, ms });
                if (from !== worker) retire(from);
            } else {
                build.reject(new Error(data.reason));
                // What failed once may fail again: the next build gets a fresh compiler.
                retire(from);
            }
        }
    }

    function start() {
        const started = makeWorker();
        started.addEventListener('message', (event) => answered(started, event.data));
        started.addEventListener('error', (event) => {
            event.preventDefault();
            rejectPending(started, event.message || CANNOT_START);
            retire(started);
        });
        return started;
    }

    return {
        // files: name -> text; settings: the program's { sources, standard, warnings }.
        // Resolves to { ok, wasm, diagnostics, log, ms }, ok false when the program has errors.
        build(files, settings) {
            const id = ++lastId;
            return new Promise((resolve, reject) => {
                worker ??= start();
                pending.set(id, { worker, resolve, reject });
                worker.postMessage(buildMessage(id, files, settings));
            });
        },
        // Ends the compiler's work: every build not yet answered rejects with `reason`.
        cancel(reason = 'the build was cancelled') {
            const workers = new Set([worker, ...[...pending.values()].map((build) => build.worker)]);
            worker = null;
            rejectPending(null, reason);
            for (const which of workers) which?.terminate();
        },
    };
}
