// Builds one program with Clang and LLD compiled to WebAssembly: each source compiled, then all
// linked with the exception runtime into a WASI command module. It runs unchanged in Node.js and
// in a browser's worker: the caller gives it the compiler (runClang of @yowasp/clang, already
// loaded) and the runtime's objects. The flags are fixed here, for the page and the tests alike.
import { parseDiagnostics } from './diagnostics.mjs';

// WebAssembly's exception handling instructions, in the encoding that Node.js 20 and today's
// browsers run: the first one (try, catch, delegate), before the exnref proposal replaced it.
export const EXCEPTIONS = ['-fwasm-exceptions', '-mllvm', '-wasm-use-legacy-eh=true'];

// The level hardly changes the time, which goes to parsing the library's headers (measured
// under Node.js: 2.3 to 2.9 s for a one-file program at -O0, -O1 and -O2 alike, 0.3 s of it
// the link), so the programs get the native build's -O2.
export const OPTIMIZATION = '-O2';

export const STACK_SIZE = 4 * 1024 * 1024;
export const MAX_MEMORY = 256 * 1024 * 1024;

export function compileFlags({ standard, warnings }) {
    return [
        `-std=c++${standard}`,
        OPTIMIZATION,
        ...EXCEPTIONS,
        ...warnings,
        // WebAssembly's exceptions ignore a dynamic exception specification, and Clang says so
        // for every function with one; the programs that show one never let another exception
        // leave it.
        '-Wno-wasm-exception-spec',
    ];
}

export const LINK_FLAGS = [
    OPTIMIZATION,
    // The stack below the data, so that a stack overflow traps instead of overwriting it
    // (wasm-ld 22 does so by default; named here since the page relies on it).
    '-Wl,--stack-first',
    `-Wl,-z,stack-size=${STACK_SIZE}`,
    // A ceiling on memory, so that a huge allocation fails with bad_alloc and leaves the tab be.
    `-Wl,--max-memory=${MAX_MEMORY}`,
    // What the runner needs to report an exception that nothing catches as the C++ runtime
    // would (see wasi.mjs).
    '-Wl,--export=__cpp_exception',
    '-Wl,--export=__cxa_begin_catch',
    '-Wl,--export=_ZSt9terminatev',
];

const OUTPUT = 'program.wasm';

// clang:     runClang(args, files, options) of @yowasp/clang
// runtime:   { name: bytes } of the runtime's objects, in link order
// files:     { name: text } of the program's files, headers included
// sources:   the names among them to compile
// standard:  14 or 17; warnings: the native build's warning flags
// Resolves to { ok, wasm (Uint8Array, or null when it failed), diagnostics, log }.
export async function build({ clang, runtime, files, sources, standard, warnings }) {
    const tree = { ...files, runtime: { ...runtime } };
    const chunks = [];
    const options = {
        stdout: (bytes) => bytes && chunks.push(bytes.slice()),
        stderr: (bytes) => bytes && chunks.push(bytes.slice()),
        decodeASCII: false,
    };
    // Runs one tool: the file tree after it, or null when it reported failure (its messages are in
    // the log).
    const run = async (args) => {
        try {
            return await clang(args, tree, options);
        } catch (error) {
            if (typeof error.code !== 'number') throw error;
            return null;
        }
    };

    const objects = {};
    let ok = true;
    // Every source, even after one fails, so that all their messages show at once.
    for (const source of sources) {
        const object = source.replace(/\.[^.]+$/, '') + '.o';
        const out = await run([
            'clang++',
            '-c',
            ...compileFlags({ standard, warnings }),
            source,
            '-o',
            object,
        ]);
        if (out?.[object]) {
            tree[object] = out[object];
            objects[object] = source;
        } else {
            ok = false;
        }
    }
    let wasm = null;
    if (ok) {
        const linked = await run([
            'clang++',
            ...LINK_FLAGS,
            ...Object.keys(objects),
            ...Object.keys(runtime).map((name) => `runtime/${name}`),
            '-o',
            OUTPUT,
        ]);
        wasm = linked?.[OUTPUT] ?? null;
        ok = wasm !== null;
    }

    const log = new TextDecoder().decode(concat(chunks));
    const diagnostics = parseDiagnostics(log, { files: Object.keys(files), objects });
    return { ok, wasm, diagnostics, log };
}

function concat(chunks) {
    const all = new Uint8Array(chunks.reduce((sum, chunk) => sum + chunk.length, 0));
    let at = 0;
    for (const chunk of chunks) {
        all.set(chunk, at);
        at += chunk.length;
    }
    return all;
}
