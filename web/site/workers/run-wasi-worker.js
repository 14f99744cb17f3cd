// Runs a program that the in-page compiler built, speaking to the page through the run channel
// as the worker of a prebuilt program does. A read suspends the program (JavaScript Promise
// Integration) until the page sends a line, and so does a write while the page is behind.
//
// A stepped run (see step/): the program, built to be stepped through, gets its calls at each
// line, and the worker records every step while the program runs ahead; the page asks for any
// recorded step's state meanwhile and after the end. The worker stays as long as the page asks.
import { createWasi } from '../runtime/wasi.mjs';
import { RUN, createRunChannel, failure } from '../channels/run-channel.js';
import { makeClock, makeRandom } from '../runtime/clock.js';
import { STEP } from '../channels/step-messages.js';
import { steppedRun } from '../step/stepped-run.js';

const channel = createRunChannel((message, transfer = []) => postMessage(message, transfer));

let stepping = null; // a stepped run (see steppedRun)
let recorder = null; // its recording
let halted = false; // the page stopped the stepped program: it waits for ever where it is
const never = new Promise(() => {});

// The WASI calls, the two that may wait made suspending; a stepped run's call at each step too.
function imports(wasi) {
    const calls = wasi.imports.wasi_snapshot_preview1;
    // A write waits first while the page is behind, then writes all it is given.
    const write = (...args) =>
        channel.mustWait()
            ? channel.whenDrained().then(() => calls.fd_write(...args))
            : calls.fd_write(...args);
    const read = (...args) => {
        if (halted) return never;
        recorder?.drain();
        progress();
        return calls.fd_read(...args);
    };
    const own = {
        fd_read: new WebAssembly.Suspending(read),
        fd_write: new WebAssembly.Suspending(write),
    };
    const all = { wasi_snapshot_preview1: new Proxy(own, { get: (_, key) => own[key] ?? calls[key] }) };
    return stepping
        ? { ...all, ...stepping.imports((step) => new WebAssembly.Suspending(pausing(step))) }
        : all;
}

// The program's call when its log of steps is full (`steps`), which reads the log. Now and then
// (every 50 ms of running) the program pauses for a moment, so that the worker answers the page's
// questions, and stops for good when the page halted it.
function pausing(steps) {
    let since = performance.now();
    return () => {
        steps();
        if (halted) return never;
        if (performance.now() - since < 50) return 0;
        progress();
        return new Promise((resolve) =>
            setTimeout(() => {
                since = performance.now();
                resolve(halted ? never : 0);
            }, 0),
        );
    };
}

function progress(ended = false) {
    if (recorder)
        postMessage({ type: STEP.progress, count: recorder.count, stopped: recorder.stopped, ended });
}

// clock and seed, where given, fix the clock's start and the random numbers (see runtime/clock.js).
async function start({ wasm, name, clock, seed, step }) {
    if (typeof WebAssembly.Suspending !== 'function') {
        // What is missing, for the page to word: a worker has no texts.
        channel.report({ how: 'failed', lacks: 'WebAssembly.Suspending' });
        return;
    }
    if (step) {
        stepping = steppedRun(new Uint8Array(wasm), { files: step.files });
        recorder = stepping.recorder;
        postMessage({ type: STEP.ready, files: stepping.program.files });
    }
    const options = {
        args: [name],
        read: channel.read,
        write: channel.writeAll,
        clock: makeClock(clock),
        random: makeRandom(seed),
    };
    const wasi = createWasi(stepping ? stepping.wasiOptions(options) : options);
    const module = await WebAssembly.compile(stepping ? stepping.wasm : wasm);
    const instance = await WebAssembly.instantiate(module, imports(wasi));
    stepping?.attach(instance, module);
    postMessage({ type: RUN.started });
    const end = await wasi.run(instance, WebAssembly.promising(instance.exports._start), (f) =>
        WebAssembly.promising(f),
    );
    stepping?.finish(instance);
    progress(true);
    if ('exit' in end) channel.report({ how: 'exit', code: end.exit });
    else if (end.uncaught) channel.report({ how: 'exception' });
    else if (end.aborted) channel.report({ how: 'abort' });
    else channel.report({ how: 'trap', reason: end.trap });
}

// The page's questions about a stepped run.
function answer(message) {
    if (message.type === STEP.full) {
        const text = recorder.fullText(message.step, message.frame, message.index);
        postMessage({
            type: STEP.answer,
            id: message.id,
            text,
            count: recorder.count,
            stopped: recorder.stopped,
        });
        return;
    }
    const found =
        message.type === STEP.find
            ? recorder.find(message.from, message.how, message.direction, message)
            : message.step;
    // The steps beside it are read by the same replay, for the next question, which is most
    // often about one of them.
    const near = found === null ? [] : [found, found + 1, found + 2, found + 3, found - 1];
    const state = found === null ? null : recorder.states(near)[0];
    postMessage({
        type: STEP.answer,
        id: message.id,
        found,
        state,
        count: recorder.count,
        stopped: recorder.stopped,
    });
}

self.onmessage = ({ data: message }) => {
    if (channel.receive(message)) return;
    if (recorder && [STEP.query, STEP.find, STEP.full].includes(message.type)) {
        answer(message);
        return;
    }
    if (message.type === STEP.halt) {
        halted = true;
        postMessage({
            type: STEP.progress,
            count: recorder?.count ?? 0,
            stopped: recorder?.stopped ?? null,
            halted: true,
        });
        return;
    }
    if (message.type === RUN.start) start(message).catch((error) => channel.report(failure(error)));
};
