// Runs a program that the in-page compiler built, speaking to the page through the run channel
// as the worker of a prebuilt program does. A read suspends the program (JavaScript Promise
// Integration) until the page sends a line, and so does a write while the page is behind.
import { createWasi } from './compiler/wasi.mjs';
import { RUN, createRunChannel, failure } from './run-channel.js';
import { makeClock, makeRandom } from './run-clock.js';

const channel = createRunChannel((message, transfer = []) => postMessage(message, transfer));

// The WASI calls, the two that may wait made suspending.
function imports(wasi) {
    const calls = wasi.imports.wasi_snapshot_preview1;
    // A write waits first while the page is behind, then writes all it is given.
    const write = (...args) =>
        channel.mustWait()
            ? channel.whenDrained().then(() => calls.fd_write(...args))
            : calls.fd_write(...args);
    const own = {
        fd_read: new WebAssembly.Suspending(calls.fd_read),
        fd_write: new WebAssembly.Suspending(write),
    };
    return { wasi_snapshot_preview1: new Proxy(own, { get: (_, key) => own[key] ?? calls[key] }) };
}

// clock and seed, where given, fix the clock's start and the random numbers (see run-clock.js).
async function start({ wasm, name, clock, seed }) {
    if (typeof WebAssembly.Suspending !== 'function') {
        // What is missing, for the page to word: a worker has no texts.
        channel.report({ how: 'failed', lacks: 'WebAssembly.Suspending' });
        return;
    }
    const wasi = createWasi({
        args: [name],
        read: channel.read,
        write: channel.writeAll,
        clock: makeClock(clock),
        random: makeRandom(seed),
    });
    const module = await WebAssembly.compile(wasm);
    const instance = await WebAssembly.instantiate(module, imports(wasi));
    postMessage({ type: RUN.started });
    const end = await wasi.run(instance, WebAssembly.promising(instance.exports._start), (f) =>
        WebAssembly.promising(f),
    );
    if ('exit' in end) channel.report({ how: 'exit', code: end.exit });
    else if (end.uncaught) channel.report({ how: 'exception' });
    else if (end.aborted) channel.report({ how: 'abort' });
    else channel.report({ how: 'trap', reason: end.trap });
}

self.onmessage = ({ data: message }) => {
    if (channel.receive(message)) return;
    if (message.type === RUN.start) start(message).catch((error) => channel.report(failure(error)));
};
