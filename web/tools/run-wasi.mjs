// Runs a program built by the in-page toolchain under Node.js, with the process's own standard
// streams, byte for byte: node run-wasi.mjs <program.wasm>
// A read of standard input blocks the process, as it would a native program, so that a test can
// see it wait. The process ends with the program's exit code (exit(-1) gives 255, as in a
// shell); a trap or an uncaught exception is reported on standard error and ends the process by
// SIGABRT, as abort() ends a native program.
import fs from 'node:fs';
import path from 'node:path';
import { createWasi } from '../site/compiler/wasi.mjs';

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

function clock(id) {
    // 0 is the wall clock; the others count from any fixed moment.
    const ms = id === 0 ? performance.timeOrigin + performance.now() : performance.now();
    return BigInt(Math.round(ms * 1e6));
}

// getRandomValues fills at most 64 KiB at a time.
function random(bytes) {
    for (let at = 0; at < bytes.length; at += 65536) {
        crypto.getRandomValues(bytes.subarray(at, at + 65536));
    }
}

const file = process.argv[2];
if (!file) {
    console.error('usage: node run-wasi.mjs <program.wasm>');
    process.exit(2);
}
const name = path.basename(file, '.wasm');
const wasi = createWasi({
    args: [name],
    read,
    write,
    clock,
    random,
});
const module = await WebAssembly.compile(fs.readFileSync(file));
const instance = await WebAssembly.instantiate(module, wasi.imports);
const end = await wasi.run(instance);
if ('exit' in end) process.exit(end.exit & 255);
write(2, new TextEncoder().encode(`${name}: ${end.trap}\n`));
process.kill(process.pid, 'SIGABRT');
