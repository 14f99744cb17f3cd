// What the stepping tests share: a program run with its input and recorded, as the page's
// worker runs it, and a learner's program built to be stepped through.
//
// DEMO_STEP_BIN: the folder of the programs built with build-programs.mjs --debug;
// DEMO_NODE_MODULES and DEMO_RUNTIME: the in-page toolchain, for code of a learner's own.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createWasi } from '../../site/runtime/wasi.mjs';
import { steppedRun } from '../../site/step/stepped-run.js';
import { buildSnippet, loadToolchain } from './toolchain.mjs';

// Runs a program with `input`, recording: { recorder, program, output, end }; the program is
// one of the collection's by name, or else the bytes of a build to step through. Its clock stands
// still and its random bytes are 7s unless `host` gives a clock and random bytes of its own.
export async function stepRun(name, input, limits, host = {}) {
    const built =
        typeof name === 'string'
            ? new Uint8Array(fs.readFileSync(path.join(process.env.DEMO_STEP_BIN, `${name}.wasm`)))
            : name;
    const run = steppedRun(built, { limits });
    const { program, recorder } = run;
    let rest = new TextEncoder().encode(input);
    let output = '';
    const wasi = createWasi(
        run.wasiOptions({
            args: [typeof name === 'string' ? name : 'program'],
            read: (length) => {
                const bytes = rest.subarray(0, length);
                rest = rest.subarray(bytes.length);
                return bytes;
            },
            write: (fd, bytes) => {
                if (fd === 1) output += new TextDecoder().decode(bytes);
            },
            clock: host.clock ?? (() => 0n),
            random: host.random ?? ((bytes) => bytes.fill(7)),
        }),
    );
    const module = await WebAssembly.compile(run.wasm);
    const instance = await WebAssembly.instantiate(module, { ...wasi.imports, ...run.imports() });
    run.attach(instance, module);
    const end = await wasi.run(instance);
    run.finish(instance);
    return { recorder, program, output, end };
}

// Every recorded state, in order.
export function states(recorder) {
    return recorder.states(Array.from({ length: recorder.count }, (_, step) => step));
}

// Builds a learner's one-file program to be stepped through, as C++17 unless told.
export async function buildToStep(source, standard = 17) {
    const built = await buildSnippet(await loadToolchain(), source, [], { debug: true, standard });
    assert.ok(built.ok, built.log);
    return built.wasm;
}
