// Runs one check of a task: a program that the page's compiler built, its whole input given at
// once and then its end (every read after it finds the end again, as from a closed pipe). The
// program runs straight through, with nothing to wait for; its output goes to the page in batches
// (so that a run stopped at its time limit still shows what it gave), and it is stopped once it
// has written FLOOD bytes. The page ends the worker at the time limit, or once it has the result.
import { createWasi } from '../runtime/wasi.mjs';
import { makeClock, makeRandom } from '../runtime/clock.js';
import { CHECK, FLOOD } from '../channels/check-messages.js';

const FLUSH_MS = 50; // output waits at most this long before it goes to the page

self.onmessage = ({ data }) => {
    if (data.type === CHECK.run)
        run(data).catch((error) => postMessage({ type: CHECK.failed, reason: error.message }));
};

async function run({ wasm, name, input, clock, seed }) {
    let at = 0;
    let readsAtEnd = 0;
    let size = 0;
    let flooded = false;
    let batch = [];
    let flushed = performance.now();
    let told = 0; // the reads at the end that the page knows of
    const flush = () => {
        if (batch.length > 0 || readsAtEnd !== told)
            postMessage({ type: CHECK.output, chunks: batch, readsAtEnd });
        batch = [];
        told = readsAtEnd;
        flushed = performance.now();
    };
    const read = (length) => {
        if (at >= input.length) {
            readsAtEnd += 1;
            if (performance.now() - flushed > FLUSH_MS) flush();
            return new Uint8Array(0);
        }
        const part = input.slice(at, at + length);
        at += part.length;
        return part;
    };
    const write = (fd, bytes) => {
        if (flooded) return;
        const room = FLOOD - size;
        batch.push([fd, bytes.slice(0, room)]);
        size += Math.min(bytes.length, room);
        if (size >= FLOOD) {
            flooded = true;
            flush();
            postMessage({ type: CHECK.ended, end: { how: 'flood', bytes: FLOOD }, readsAtEnd });
        } else if (performance.now() - flushed > FLUSH_MS) {
            flush();
        }
    };
    const wasi = createWasi({ args: [name], read, write, clock: makeClock(clock), random: makeRandom(seed) });
    const { instance } = await WebAssembly.instantiate(wasm, wasi.imports);
    postMessage({ type: CHECK.started });
    const end = await wasi.run(instance);
    if (flooded) return;
    flush();
    postMessage({ type: CHECK.ended, end: endOf(end), readsAtEnd });
}

// How the run ended, as a check's verdict names it (core/checks.js).
function endOf(end) {
    if ('exit' in end) return { how: 'exit', code: end.exit & 255 };
    if (end.uncaught) return { how: 'crash', reason: 'uncaught exception' };
    if (end.aborted) return { how: 'crash', reason: 'abort' };
    return { how: 'crash', reason: end.trap };
}
