// The page's one way to the in-page compiler. Its worker starts with the first build (or the
// compiler's readying) and serves the builds after, until Cancel, a worker that cannot start or
// a build that the compiler failed on retires it: the next build starts a fresh one. Each build
// is a promise of its own answer, matched by id, whatever order the answers come in. A build
// rejects when the compiler cannot give its answer at all: the build was cancelled, the worker
// could not start, or the compiler failed on it.
import {
    BUILT,
    FAILED,
    LOADED,
    PROGRESS,
    buildMessage,
    prepareMessage,
} from '../channels/compiler-messages.js';
import { t } from '../texts/texts.js';

// The builds not yet answered, each with the worker it went to.
function createBuilds() {
    const pending = new Map(); // id -> { worker, resolve, reject }
    return {
        add(id, build) {
            pending.set(id, build);
        },
        busy: (which) => [...pending.values()].some((build) => build.worker === which),
        workers: () => [...pending.values()].map((build) => build.worker),
        // Settles the build that an answer is for; false if it is no longer waiting. A build
        // resolves to { ok, wasm, diagnostics, log, ms, headersRefused, outOfMemory, notKept }, ok
        // false when the program has errors, headersRefused when the compiler refused a kept
        // header (the build went on without it), outOfMemory when the compiler ran out of memory
        // and the build was made again with nothing kept; notKept, why the browser keeps nothing
        // of the compiler (a cache refused a file, or '' where the page's address has no Cache
        // Storage), or null while it keeps it.
        settle(type, data) {
            if (!pending.has(data.id)) return false;
            const build = pending.get(data.id);
            pending.delete(data.id);
            if (type === BUILT) {
                const { ok, wasm, diagnostics, log, ms, headersRefused, outOfMemory, notKept } = data;
                build.resolve({
                    ok,
                    wasm,
                    diagnostics,
                    log,
                    ms,
                    headersRefused: Boolean(headersRefused),
                    outOfMemory: Boolean(outOfMemory),
                    notKept: notKept ?? null,
                });
            } else {
                build.reject(new Error(data.reason));
            }
            return true;
        },
        // Rejects the builds that went to `which`, or all of them when it is null.
        reject(which, reason) {
            for (const [id, build] of pending) {
                if (which !== null && build.worker !== which) continue;
                pending.delete(id);
                build.reject(new Error(reason));
            }
        },
    };
}

// A worker of the compiler, whose messages go to answered(worker, data), and whose failure to
// start to failed(worker, reason).
function startWorker(makeWorker, answered, failed) {
    const started = makeWorker();
    started.addEventListener('message', (event) => answered(started, event.data));
    started.addEventListener('error', (event) => {
        event.preventDefault();
        failed(started, event.message || t('compiler.cannotStart'));
    });
    return started;
}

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
    const builds = createBuilds();

    // A worker that is given no more builds ends once it has answered those it has.
    function retire(which) {
        if (worker === which) worker = null;
        if (!builds.busy(which)) which.terminate();
    }

    function answered(from, { type, ...data }) {
        if (type === PROGRESS) {
            if (from === worker) onProgress(data);
        } else if (type === LOADED) {
            if (from === worker) onLoaded();
        } else if ((type === BUILT || type === FAILED) && builds.settle(type, data)) {
            // A worker no longer given builds ends with its last answer; and what failed once may
            // fail again: the next build gets a fresh compiler.
            if (type === FAILED || from !== worker) retire(from);
        }
    }

    function failed(which, reason) {
        builds.reject(which, reason);
        retire(which);
    }

    // The worker that new builds go to, started where there is none.
    const current = () => (worker ??= startWorker(makeWorker, answered, failed));

    return {
        // files: name -> text; settings: the program's { sources, standard, warnings };
        // options: { makeHeaders, debug } (see buildMessage). Resolves to the build's answer
        // (see settle above).
        build(files, settings, options = {}) {
            const id = ++lastId;
            return new Promise((resolve, reject) => {
                const to = current();
                builds.add(id, { worker: to, resolve, reject });
                to.postMessage(buildMessage(id, files, settings, options));
            });
        },
        // Readies the compiler for these files, which are built as they are, out of sight, so that
        // a first Build finds the compiler and the library's headers warm. For a compiler that the
        // browser keeps: the page does not download one for a build that nobody asked for.
        prepare(files, settings, options = {}) {
            current().postMessage(prepareMessage(files, settings, options));
        },
        // Ends the compiler's work: every build not yet answered rejects with `reason`.
        cancel(reason = t('compiler.cancelled')) {
            const workers = new Set([worker, ...builds.workers()]);
            worker = null;
            builds.reject(null, reason);
            for (const which of workers) which?.terminate();
        },
    };
}
