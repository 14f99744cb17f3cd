// The page's one way to the in-page compiler. Its worker starts with the first build (or the
// compiler's readying) and serves the builds after, until Cancel, a worker that cannot start or
// a build that the compiler failed on retires it: the next build starts a fresh one of the
// page's own. Each build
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
import { sourcesOf } from '../core/file-names.js';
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
        // resolves to { ok, wasm, diagnostics, log, ms, answered, headersRefused, outOfMemory,
        // notKept }: answered, how many builds the compiler had answered before this one; ok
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
                const { ok, wasm, diagnostics, log, ms, headersRefused, outOfMemory, notKept, answered } =
                    data;
                build.resolve({
                    ok,
                    wasm,
                    diagnostics,
                    log,
                    ms,
                    answered,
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

// The compiler that the site's pages share, where the browser has shared workers: one worker for
// all of them, which outlives a page while the next one opens (Chromium keeps it so, asked for an
// extended lifetime; elsewhere it ends with the last page), so that a page reached by the site's
// links, Back or a reload finds the compiler loaded and warm. A page cannot end it: leaving it
// only closes this page's port. Null where the browser has no shared workers.
function sharedCompiler(url) {
    if (typeof SharedWorker !== 'function') return null;
    const shared = new SharedWorker(url, { type: 'module', name: 'compiler', extendedLifetime: true });
    const { port } = shared;
    port.start();
    const failure = new EventTarget();
    shared.addEventListener('error', (event) => failure.dispatchEvent(new ErrorEvent('error', event)));
    // The port closes where the worker ended (its process gone, say).
    port.addEventListener('close', () => failure.dispatchEvent(new ErrorEvent('error', {})));
    return {
        postMessage: (message, transfer) => port.postMessage(message, transfer),
        addEventListener: (type, listener) =>
            (type === 'error' ? failure : port).addEventListener(type, listener),
        terminate: () => port.close(),
    };
}

// Where the page's next worker of the compiler comes from: the shared one (makeShared(), null
// where there is none) until the page leaves it, a worker of the page's own (makeWorker()) then.
function workerSource(makeWorker, makeShared) {
    let shareable = true;
    return {
        make() {
            const shared = shareable ? makeShared() : null;
            if (!shared) return makeWorker();
            shared.shared = true;
            return shared;
        },
        // The page gives `which` up: the shared compiler goes on with what it has (other pages'
        // builds, or one that was cancelled), and the page's builds go to workers of its own.
        leave(which) {
            if (which?.shared) shareable = false;
        },
    };
}

// makeWorker() makes a worker of the compiler for this page alone (a module worker of `url` unless
// given), makeShared() the one that the site's pages share, or null (sharedCompiler unless given).
// Builds go to the shared one until it is cancelled or fails, then to workers of the page's own.
// onProgress({ loaded, total, fromCache }) tells of the compiler's download, onLoaded() of its end.
export function createCompilerClient({
    url,
    makeWorker = () => new Worker(url, { type: 'module' }),
    makeShared = () => sharedCompiler(url),
    onProgress = () => {},
    onLoaded = () => {},
}) {
    let worker = null; // the worker that new builds go to
    let lastId = 0;
    const builds = createBuilds();
    const source = workerSource(makeWorker, makeShared);

    // A worker that is given no more builds ends once it has answered those it has (a shared one
    // is only left).
    function retire(which) {
        if (worker === which) worker = null;
        source.leave(which);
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
    const current = () => (worker ??= startWorker(source.make, answered, failed));

    return {
        // The worker that builds go to: 'shared', 'own' (the page's), or null before the first.
        get kind() {
            return worker ? (worker.shared ? 'shared' : 'own') : null;
        },
        // files: name -> text; settings: the program's { sources, standard, warnings };
        // options: { makeHeaders, debug } (see buildMessage). Resolves to the build's answer
        // (see settle above).
        build(files, settings, options = {}) {
            const id = ++lastId;
            const own = { ...settings, sources: sourcesOf(files, settings.sources) };
            return new Promise((resolve, reject) => {
                const to = current();
                builds.add(id, { worker: to, resolve, reject });
                to.postMessage(buildMessage(id, files, own, options));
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
            workers.forEach(source.leave);
            worker = null;
            builds.reject(null, reason);
            for (const which of workers) which?.terminate();
        },
    };
}
