// Runs a program built by the in-page toolchain under Node.js, with the process's own standard
// streams, byte for byte: node run-wasi.mjs [--step] <program.wasm>
// With --step, the program (built to be stepped through) runs as the page steps it: with a call
// at each line, recording every step; its output must be the same as without.
// A read of standard input blocks the process, as it would a native program, so that a test can
// see it wait. The process ends with the program's exit code (exit(-1) gives 255, as in a
// shell); a trap or an uncaught exception is reported on standard error and ends the process by
// SIGABRT, as abort() ends a native program.
import fs from 'node:fs';
import path from 'node:path';
import { makeClock, makeRandom } from '../site/runtime/clock.js';
import { createWasi } from '../site/runtime/wasi.mjs';
import { steppedRun } from '../site/step/stepped-run.js';

// Retries a call that finds a non-blocking descriptor not ready.
function retry(call) {
    for (;;) {
        try {
            return call();
        } catch (error) {
            if (error.code !== 'EAGAIN') throw error;
            Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
        }
    }
}

function read(length) {
    const bytes = new Uint8Array(length);
    return bytes.subarray(
        0,
        retry(() => fs.readSync(0, bytes, 0, length, null)),
    );
}

function write(fd, bytes) {
    for (let at = 0; at < bytes.length;) {
        at += retry(() => fs.writeSync(fd, bytes, at, bytes.length - at));
    }
}

const stepped = process.argv[2] === '--step';
const file = process.argv[stepped ? 3 : 2];
if (!file) {
    console.error('usage: node run-wasi.mjs [--step] <program.wasm>');
    process.exit(2);
}
const name = path.basename(file, '.wasm');
const bytes = new Uint8Array(fs.readFileSync(file));
const run = stepped ? steppedRun(bytes) : null;
const options = { args: [name], read, write, clock: makeClock(), random: makeRandom() };
const wasi = createWasi(run ? run.wasiOptions(options) : options);
const module = await WebAssembly.compile(run ? run.wasm : bytes);
const instance = await WebAssembly.instantiate(module, { ...wasi.imports, ...run?.imports() });
run?.attach(instance, module);
const end = await wasi.run(instance);
run?.recorder.drain();
// A stepped run that recorded nothing says so, which fails any test of its output.
if (run && run.recorder.count === 0) write(2, new TextEncoder().encode(`${name}: no step recorded\n`));
if ('exit' in end) process.exit(end.exit & 255);
write(2, new TextEncoder().encode(`${name}: ${end.trap}\n`));
process.kill(process.pid, 'SIGABRT');
