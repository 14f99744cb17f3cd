// Runs a program that the in-page compiler built, speaking to the page exactly as worker.js
// does for a prebuilt one: typed lines and end-of-input marks in; output bytes, waits and the
// end out; writes wait while more than WINDOW bytes are not yet shown. A read suspends the
// program (JavaScript Promise Integration) until the page sends a line.
import { createWasi } from './compiler/wasi.mjs';

const WINDOW = 64 * 1024; // bytes sent to the page and not yet acknowledged, at most
const CHUNK = 16 * 1024;

const input = []; // Uint8Array chunks, and null for an end of input, in the order typed
let pendingRead = null;
let unacknowledged = 0;
let drained = null;
let ended = false;

function report(message) {
    if (ended) return;
    ended = true;
    postMessage({ type: 'end', ...message });
}

// ---- Standard input ----------------------------------------------------------------------------

function take(size) {
    const chunk = input[0];
    if (chunk === null) {
        input.shift();
        return new Uint8Array(0);
    }
    if (chunk.length <= size) {
        input.shift();
        return chunk;
    }
    input[0] = chunk.subarray(size);
    return chunk.subarray(0, size);
}

function read(size) {
    if (input.length > 0) return Promise.resolve(take(size));
    return new Promise((resolve) => {
        pendingRead = { size, resolve };
        postMessage({ type: 'reading' });
    });
}

// ---- Standard output and error -----------------------------------------------------------------

// The bytes are the program's memory, valid during the call only: each chunk is copied.
function write(fd, bytes) {
    for (let at = 0; at < bytes.length; at += CHUNK) {
        const part = bytes.slice(at, at + CHUNK);
        unacknowledged += part.length;
        postMessage({ type: 'output', fd, bytes: part }, [part.buffer]);
    }
}

function acknowledge(count) {
    unacknowledged -= count;
    if (drained && unacknowledged <= WINDOW) {
        const resume = drained;
        drained = null;
        resume();
    }
}

// ---- The clock and the random source -------------------------------------------------------------

// The page's own clock, or (to compare two runs) one that starts at a given moment and moves
// one millisecond a reading, so that two runs that read it alike see the same times.
function makeClock(fixed) {
    if (fixed === undefined) {
        return (id) => {
            const ms = id === 0 ? performance.timeOrigin + performance.now() : performance.now();
            return BigInt(Math.round(ms * 1e6));
        };
    }
    let readings = 0;
    return () => BigInt(fixed + readings++) * 1000000n;
}

// Random bytes from the browser, or a seeded sequence (xorshift32) that two runs share.
function makeRandom(seed) {
    if (seed === undefined) {
        return (bytes) => {
            for (let at = 0; at < bytes.length; at += 65536)
                crypto.getRandomValues(bytes.subarray(at, at + 65536));
        };
    }
    let x = seed >>> 0 || 1;
    return (bytes) => {
        for (let i = 0; i < bytes.length; i++) {
            x ^= x << 13;
            x >>>= 0;
            x ^= x >>> 17;
            x ^= x << 5;
            x >>>= 0;
            bytes[i] = x & 0xff;
        }
    };
}

// ---- The run -----------------------------------------------------------------------------------

async function start({ wasm, name, clock, seed }) {
    if (typeof WebAssembly.Suspending !== 'function') {
        report({ how: 'failed', reason: 'this browser has no WebAssembly.Suspending' });
        return;
    }
    const wasi = createWasi({ args: [name], read, write, clock: makeClock(clock), random: makeRandom(seed) });
    const calls = wasi.imports.wasi_snapshot_preview1;
    const imports = {
        wasi_snapshot_preview1: new Proxy(
            {
                fd_read: new WebAssembly.Suspending(calls.fd_read),
                // A write waits first while the page is behind, as a pipe makes a writer wait.
                fd_write: new WebAssembly.Suspending((...args) =>
                    unacknowledged > WINDOW
                        ? new Promise((resolve) => (drained = resolve)).then(() => calls.fd_write(...args))
                        : calls.fd_write(...args),
                ),
            },
            { get: (own, key) => own[key] ?? calls[key] },
        ),
    };
    const module = await WebAssembly.compile(wasm);
    const instance = await WebAssembly.instantiate(module, imports);
    postMessage({ type: 'started' });
    const end = await wasi.run(instance, WebAssembly.promising(instance.exports._start), (f) =>
        WebAssembly.promising(f),
    );
    if ('exit' in end) report({ how: 'exit', code: end.exit });
    else if (end.uncaught) report({ how: 'exception' });
    else if (end.aborted) report({ how: 'abort' });
    else report({ how: 'trap', reason: end.trap });
}

self.onmessage = ({ data: message }) => {
    switch (message.type) {
        case 'start':
            start(message).catch((error) =>
                report({ how: 'failed', reason: String(error?.message || error) }),
            );
            return;
        case 'ack':
            acknowledge(message.count);
            return;
        case 'input':
        case 'end':
            input.push(message.type === 'input' ? message.bytes : null);
            if (pendingRead) {
                const { size, resolve } = pendingRead;
                pendingRead = null;
                postMessage({ type: 'resumed' });
                resolve(take(size));
            }
    }
};
