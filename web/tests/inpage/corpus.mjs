// The corpus of learner-style programs (web/benchmarks/corpus/: loops, the standard containers,
// recursion, sorting, pointers and the heap, classes, loops over large arrays), each built as a
// learner's Build makes it and as Step does, and run both ways under Node.js with its input: the
// test of stepped runs and the stepping benchmark share it.
import fs from 'node:fs';
import { createWasi } from '../../site/runtime/wasi.mjs';
import { steppedRun } from '../../site/step/stepped-run.js';
import { buildSnippet } from './toolchain.mjs';

const CORPUS = new URL('../../benchmarks/corpus/', import.meta.url);

// The programs, in order: { name, source, input }.
export function corpusPrograms() {
    return fs
        .readdirSync(CORPUS)
        .filter((file) => file.endsWith('.cpp'))
        .sort()
        .map((file) => {
            const name = file.replace(/\.cpp$/, '');
            const input = new URL(`${name}.in`, CORPUS);
            return {
                name,
                source: fs.readFileSync(new URL(file, CORPUS), 'utf8'),
                input: fs.existsSync(input) ? fs.readFileSync(input, 'utf8') : '',
            };
        });
}

// The program built by `toolchain` (loadToolchain's), as Build makes it or, with `debug`, to
// step through: its bytes, or an Error with the build's log.
export async function buildProgram(toolchain, source, debug) {
    const built = await buildSnippet(toolchain, source, [], { debug });
    if (!built.ok) throw new Error(built.log);
    return built.wasm;
}

// Runs `wasm` with `input` to its end, recording its steps where `stepping` (a steppedRun) is
// given: { output, end, ms (from compiling the module to the end, stepping's setup included) }.
async function runWith(wasm, input, stepping = null) {
    let rest = new TextEncoder().encode(input);
    const chunks = [];
    const write = (fd, bytes) => fd === 1 && chunks.push(bytes.slice());
    const options = {
        args: ['program'],
        read: (length) => {
            const bytes = rest.subarray(0, length);
            rest = rest.subarray(bytes.length);
            return bytes;
        },
        write,
        clock: () => 0n,
        random: (bytes) => bytes.fill(7),
    };
    const wasi = createWasi(stepping ? stepping.wasiOptions(options) : options);
    const module = await WebAssembly.compile(stepping ? stepping.wasm : wasm);
    const imports = stepping ? { ...wasi.imports, ...stepping.imports() } : wasi.imports;
    const instance = await WebAssembly.instantiate(module, imports);
    stepping?.attach(instance, module);
    const end = await wasi.run(instance);
    stepping?.finish(instance);
    const output = Buffer.concat(chunks).toString('utf8');
    return { output, end };
}

// An unstepped run: { output, end, ms }.
export async function runPlain(wasm, input) {
    const started = performance.now();
    const result = await runWith(wasm, input);
    return { ...result, ms: performance.now() - started };
}

// A stepped run, from the program's bytes as Step builds them: { output, end, ms, recorder }.
export async function runStepped(wasm, input) {
    const started = performance.now();
    const stepping = steppedRun(wasm, {});
    const result = await runWith(null, input, stepping);
    return { ...result, ms: performance.now() - started, recorder: stepping.recorder };
}
