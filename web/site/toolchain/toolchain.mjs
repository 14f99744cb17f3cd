// Builds one program with Clang and LLD compiled to WebAssembly: each source compiled, then all
// linked with the exception and step runtime (C++ exceptions, and the call at each line of a build
// to step through; see build-runtime.mjs) into a WASI command module. It runs unchanged in Node.js
// and in a browser's worker: the caller gives it the compiler (runClang of @yowasp/clang, already
// loaded) and the runtime's objects. The flags are made here, for the page and the tests alike.
import { concatBytes } from '../core/bytes.js';
import { parseDiagnostics } from './diagnostics.mjs';

// WebAssembly's exception handling instructions, in the encoding that Node.js 20 and today's
// browsers run: the first one (try, catch, delegate), before the exnref proposal replaced it.
export const EXCEPTIONS = ['-fwasm-exceptions', '-mllvm', '-wasm-use-legacy-eh=true'];

// Unoptimised unless the learner asks for the optimised build (OPTIMIZED). With the library's
// headers precompiled (below), what is left of a compile is
// mostly the optimiser's. Measured under Node.js, a rebuild of the largest program after a small
// change took 0.65 s at -O2, 0.5 s at -O1 and -Os, 0.25 s at -O0 (in the page: 0.3-0.4 s at
// -O0, 0.5-0.6 s at -O1, where the page's memory also peaked 30-70 MiB higher). The price: a
// program that computes much runs slower than natively (a loop over a million numbers, fifty
// times: 0.9-1.5 s at -O0, 0.2-0.4 s at -O1, 0.2-0.3 s at -O2), which the collection's programs
// never come near. The warnings and errors come from Clang's front end, which the level does
// not change.
export const OPTIMIZATION = '-O0';
// The optimised build, for code that computes: as a native build is optimised by default here.
export const OPTIMIZED = '-O2';
const levelOf = (optimize) => (optimize ? OPTIMIZED : OPTIMIZATION);

// As Linux gives a program by default, so that a recursion that fits natively fits here too.
export const STACK_SIZE = 8 * 1024 * 1024;
export const MAX_MEMORY = 256 * 1024 * 1024;

// A build to step through: unoptimised, so that every line and variable is where the source
// has it, with its debug information in DWARF 4 (which the stepper reads).
export const DEBUG = ['-O0', '-g', '-gdwarf-4'];

export function compileFlags({ standard, warnings, debug = false, optimize = false }) {
    return [
        `-std=c++${standard}`,
        ...(debug ? DEBUG : [levelOf(optimize)]),
        ...EXCEPTIONS,
        ...warnings,
        // clock() and the other process clocks of <ctime>: WASI has none, so the C library
        // declares them only where asked to, and the link takes them from its emulation.
        '-D_WASI_EMULATED_PROCESS_CLOCKS',
        // WebAssembly's exceptions ignore a dynamic exception specification, and Clang says so
        // for every function with one; the programs that show one never let another exception
        // leave it.
        '-Wno-wasm-exception-spec',
    ];
}

const LINK_FLAGS = [
    // The stack below the data, so that a stack overflow traps instead of overwriting it
    // (wasm-ld 22 does so by default; named here since the page relies on it).
    '-Wl,--stack-first',
    `-Wl,-z,stack-size=${STACK_SIZE}`,
    // A ceiling on memory, so that a huge allocation fails with bad_alloc and leaves the tab be.
    `-Wl,--max-memory=${MAX_MEMORY}`,
    // long double in printf, scanf and strtold (std::cout << a long double, std::stold): the C
    // library leaves them out unless asked, and aborts with a message instead.
    '-lc-printscan-long-double',
    // The process clocks (see compileFlags), from the time the program has run.
    '-lwasi-emulated-process-clocks',
    // What the runner needs to report an exception that nothing catches as the C++ runtime
    // would (see wasi.mjs).
    '-Wl,--export=__cpp_exception',
    '-Wl,--export=__cxa_begin_catch',
    '-Wl,--export=_ZSt9terminatev',
];

// A build to step through keeps the exception and step runtime's log of steps (which the stepper
// calls at each line) and its call to the page, and has its allocations and releases reach the page too, with what the page needs to find the
// blocks that no pointer reaches at its end (step_hook.c).
const ALLOCATION_FUNCTIONS = [
    'malloc',
    'calloc',
    'realloc',
    'aligned_alloc',
    'posix_memalign',
    'free',
    ...['_Znwm', '_Znam'].flatMap((n) => [n, `${n}RKSt9nothrow_t`, `${n}St11align_val_t`]),
    ...['_ZnwmSt11align_val_tRKSt9nothrow_t', '_ZnamSt11align_val_tRKSt9nothrow_t'],
    ...['_ZdlPv', '_ZdaPv'].flatMap((n) => [n, `${n}m`, `${n}RKSt9nothrow_t`, `${n}St11align_val_t`]),
    ...['_ZdlPvmSt11align_val_t', '_ZdaPvmSt11align_val_t'],
    '__cxa_allocate_exception',
    '__cxa_free_exception',
];
const STEP_FLAGS = [
    '-Wl,--export=demos_step_at',
    '-Wl,--export=demos_step_log',
    '-Wl,--export=demos_step_log_size',
    '-Wl,--export=demos_stack_now',
    '-Wl,--export=__heap_base',
    ...ALLOCATION_FUNCTIONS.map((name) => `-Wl,--wrap=${name}`),
];

export const linkFlags = ({ debug = false, optimize = false } = {}) =>
    debug ? ['-O0', ...LINK_FLAGS, ...STEP_FLAGS] : [levelOf(optimize), ...LINK_FLAGS];

// ---- The driver's commands -------------------------------------------------------------------
// Each run of clang++ in @yowasp/clang is two runs of the compiler: the driver with -### first,
// which prints the commands that it would run (the compiler proper, or the linker), then each of
// them; every run starts the whole compiler anew (its memory, LLVM's start-up). The commands of
// the same arguments are the same every time, so they are kept: a build after a change runs the
// driver no more. The driver's output is read as the package reads it; where it is anything but
// the plain list of commands (a message, an error), the arguments go to runClang as they stand,
// which says what the driver said.

// The commands in the output of clang++ -###, or null where it is not that alone.
function driverCommands(output) {
    const header = /^(clang|Target:|Thread model:|InstalledDir:|Build config:)/;
    const lines = output.split('\n');
    let at = 0;
    while (at < lines.length && header.test(lines[at])) at++;
    const commands = [];
    for (; at < lines.length; at++) {
        const line = lines[at];
        if (line === ' (in-process)') continue;
        if (line === '') return commands.length > 0 ? commands : null;
        if (!line.startsWith(' "')) return null;
        const command = Array.from(line.matchAll(/ (?:([^ "]+)|"((?:[^"\\$]|\\["\\$])+)")/g), (match) =>
            match[1] !== undefined ? match[1] : match[2].replaceAll(/\\["$\\]/g, (m) => m[1]),
        );
        if (command[0] === '') command.shift();
        commands.push(command);
    }
    return null;
}

// runClang's equivalent (the same arguments, files, options and results) that runs the driver
// only for arguments it has not seen. runLLVM runs one command of the package's tools; `limit`
// is how many lists of commands are kept.
export function keepingDriverCommands({ runClang, runLLVM }, limit = 64) {
    const kept = new Map(); // JSON of the arguments -> the commands
    async function commandsOf(args, files) {
        const key = JSON.stringify(args);
        if (kept.has(key)) return kept.get(key);
        const chunks = [];
        const keep = (bytes) => bytes && chunks.push(bytes.slice());
        const [driver, ...rest] = args;
        try {
            await runLLVM([driver, '-###', ...rest], files, { stdout: keep, stderr: keep });
        } catch (error) {
            if (typeof error.code !== 'number') throw error;
            return null; // runClang says why
        }
        const commands = driverCommands(new TextDecoder().decode(concatBytes(chunks)));
        if (commands) {
            kept.set(key, commands);
            if (kept.size > limit) kept.delete(kept.keys().next().value);
        }
        return commands;
    }
    return async (args, files = {}, options = {}) => {
        if (args === null) return runClang(args, files, options);
        const commands = await commandsOf(args, files);
        if (!commands) return runClang(args, files, options);
        let tree = files;
        for (const command of commands) {
            try {
                tree = await runLLVM(command, tree, options);
            } catch (error) {
                if (error.files) delete error.files.tmp;
                throw error;
            }
        }
        delete tree.tmp;
        return tree;
    };
}

// ---- Precompiled headers ---------------------------------------------------------------------
// Nearly all of a build's time goes to parsing the library's headers. A source that begins with
// #include <...> lines (blank lines and // comments aside) is compiled with a precompiled header
// of those lines (or of <iostream> among them: see headerIncludes): the declarations in view
// before the source's first line of code are those of its own lines, and its own #include lines
// then find each header already included. A source sees nothing that its own lines do not
// include, and its messages are the same. A source that begins with anything else is compiled as
// it is.

const HEADER_DIR = 'precompiled';
const HEADER = `${HEADER_DIR}/includes.h`;
const HEADER_PCH = `${HEADER_DIR}/includes.pch`;

// The source's leading #include <...> lines, one per line, or '' when it has none.
export function leadingIncludes(text) {
    const includes = [];
    for (const line of text.split('\n')) {
        if (/^\s*(\/\/.*)?$/.test(line)) continue;
        const include = /^\s*#\s*include\s*<[^<>]+>/.exec(line);
        if (!include || !/^\s*(\/\/.*)?$/.test(line.slice(include[0].length))) break;
        includes.push(include[0].trim());
    }
    return includes.map((line) => line + '\n').join('');
}

// The lines of the header that a source with leading `includes` is compiled with. Most programs
// write to the console, and libc++'s <iostream> includes nearly all of the library that they use:
// parsing it is nearly all of their compile. So a source whose lines include it is compiled with
// the header of <iostream> alone, shared by all of them (measured under Node.js, it compiles a
// program with four or five more #include lines as quickly as a header of all of its lines
// would), and its other lines are parsed as they come; any other source with the header of all
// its lines. The library's headers may be included in any order to the same effect, and the
// source includes <iostream> itself: it sees no more than its own lines give it, with the same
// messages.
const SHARED_INCLUDE = '#include <iostream>\n';
export const headerIncludes = (includes) =>
    includes.split(/(?<=\n)/).includes(SHARED_INCLUDE) ? SHARED_INCLUDE : includes;

// The header also holds the library's templates that its own lines instantiate, which a source
// would otherwise instantiate again on every compile (it halves the compile of a small program).
// They are the instantiations that the source's compile would make at its end without a header,
// so its messages and its object stay the same.
const PRECOMPILE_FLAGS = ['-fpch-instantiate-templates'];

// What a precompiled header is kept by: its lines and the flags that it was made with, which a
// compile that uses it must have too.
export function headerKey(includes, { standard, warnings, debug = false, optimize = false }) {
    return JSON.stringify([
        includes,
        compileFlags({ standard, warnings, debug, optimize }),
        PRECOMPILE_FLAGS,
    ]);
}

// What the keys of all headers have in common whatever the program: the flags that this module
// fixes. A header kept with other ones is of flags that no build uses any more.
export const HEADER_FLAGS = JSON.stringify([
    compileFlags({ standard: '', warnings: [] }),
    compileFlags({ standard: '', warnings: [], optimize: true }),
    compileFlags({ standard: '', warnings: [], debug: true }),
    PRECOMPILE_FLAGS,
]);

// Makes the precompiled header of `includes` (from leadingIncludes): its bytes, or null when
// the compiler refused it (an #include of a header that does not exist, say).
//
// The header comes through standard output rather than a file. The compiler's file system copies
// a file whole at each write, and a write is at most 4 KiB: for a header of 13 MB that is some
// 20 GB copied, which took more than half of the time and up to gigabytes of memory until the
// copies were collected. Standard output hands each piece over as it is.
export async function precompile({ clang, includes, standard, warnings, debug = false, optimize = false }) {
    const run = runner(clang, { [HEADER_DIR]: { 'includes.h': includes } }, []);
    const pieces = [];
    const flags = [...compileFlags({ standard, warnings, debug, optimize }), ...PRECOMPILE_FLAGS];
    const { out } = await run(['clang++', '-x', 'c++-header', ...flags, HEADER, '-o', '-'], {
        output: pieces,
    });
    const header = concatBytes(pieces);
    return out && header.length > 0 ? header : null;
}

// A compile that failed over its precompiled header rather than its source: the header is
// damaged or from another compiler.
const headerFailed = (log) => /includes\.pch|precompiled (file|header)|AST file/.test(log);

// What the builds of one page keep for the builds after them: each object by everything that
// went into it, and the last link by its objects. A source is compiled again only when its own
// text, a file it may include (any file that is not itself compiled), or the flags changed; a
// build with nothing changed runs no tool at all. The objects kept are the `limit` last used.
export function createBuildCache(limit = 64) {
    return { objects: new Map(), link: null, limit };
}

function remember(cache, key, entry) {
    cache.objects.delete(key);
    cache.objects.set(key, entry);
    while (cache.objects.size > cache.limit) cache.objects.delete(cache.objects.keys().next().value);
}

// clang:     runClang(args, files, options) of @yowasp/clang
// runtime:   { name: bytes } of the exception and step runtime's objects, in link order
// files:     { name: text } of the program's files, headers included
// sources:   the names among them to compile
// standard:  11 to 23 (the native build's is 14 or 17); warnings: the native build's warning flags
// debug:     a build to step through (see DEBUG and step_hook.c), always unoptimised
// optimize:  the optimised build (OPTIMIZED) rather than the quick one
// cache:     a createBuildCache() to reuse and fill, or none
// headers:   precompiled headers by headerKey(), to compile with where one fits, or none
// Resolves to { ok, wasm (Uint8Array, or null when it failed), diagnostics, log, includes,
// refused }: includes, each source's leading #include lines where it has some (what a precompiled
// header would be made of); refused, the keys of the headers that failed, which the build then
// compiled without.
export async function build({
    clang,
    runtime,
    files,
    sources,
    standard,
    warnings,
    cache = null,
    headers = null,
    debug = false,
    optimize = false,
}) {
    const tree = { ...files, runtime: { ...runtime } };
    const chunks = [];
    const run = runner(clang, tree, chunks);
    const flags = compileFlags({ standard, warnings, debug, optimize });
    const includable = Object.entries(files)
        .filter(([name]) => !sources.includes(name))
        .sort(([a], [b]) => (a < b ? -1 : 1));

    const objects = {};
    const keys = [];
    const includesOf = {};
    const refused = [];
    let ok = true;
    // Every source, even after one fails, so that all their messages show at once.
    for (const source of sources) {
        const object = source.replace(/\.[^.]+$/, '') + '.o';
        const key = JSON.stringify([source, files[source], includable, flags]);
        const includes = leadingIncludes(files[source]);
        if (includes) includesOf[source] = includes;
        let made = cache?.objects.get(key);
        if (made) {
            chunks.push(...made.log);
        } else {
            const lines = includes && headerIncludes(includes);
            const headerKeyed = lines && headerKey(lines, { standard, warnings, debug, optimize });
            const header = headerKeyed && headers?.get(headerKeyed);
            const compiled = await compileSource(run, tree, { flags, source, includes: lines, header });
            if (compiled.refused) refused.push(headerKeyed);
            made = compiled.made;
        }
        if (made) {
            if (cache) remember(cache, key, made);
            tree[object] = made.bytes;
            objects[object] = source;
            keys.push(key);
        } else {
            ok = false;
        }
    }
    const flagsOfLink = linkFlags({ debug, optimize });
    const wasm = ok ? await link(run, cache, chunks, Object.keys(objects), runtime, keys, flagsOfLink) : null;

    const log = new TextDecoder().decode(concatBytes(chunks));
    const diagnostics = parseDiagnostics(log, { files: Object.keys(files), objects });
    return { ok: wasm !== null, wasm, diagnostics, log, includes: includesOf, refused };
}

// Runs one tool of `clang` over `tree`, its messages added to `chunks` (the build's log): { out,
// log }, the file tree after it (or null when it reported failure) and its messages. A tool's own
// messages are kept with what it made, to be shown again when it is reused; forget() takes a
// failed tool's messages out of the log. With `output`, the tool's standard output goes there
// instead of the log.
function runner(clang, tree, chunks) {
    return async (args, { output = null } = {}) => {
        const options = {
            stdout: (bytes) => bytes && (output ?? chunks).push(bytes.slice()),
            stderr: (bytes) => bytes && chunks.push(bytes.slice()),
            decodeASCII: false,
        };
        const from = chunks.length;
        try {
            const out = await clang(args, tree, options);
            return { out, log: chunks.slice(from) };
        } catch (error) {
            if (typeof error.code !== 'number') throw error;
            return { out: null, log: chunks.slice(from), forget: () => (chunks.length = from) };
        }
    };
}

// Compiles one source, with `header` (the precompiled header of its leading `includes`) where
// given: { made }, the object and its messages, or null when the compiler refused the source. A
// header that the compiler refuses is left out, with its messages, and the source compiled again
// without it: { made, refused: true }. The object comes through standard output, as a header
// does (see precompile): a zero-filled global array is stored whole in it, and a 16 MB one took
// 13 s to write as a file, a 100 MB one for ever.
async function compileSource(run, tree, { flags, source, includes, header }) {
    const pieces = [];
    const compile = async (extra) => {
        pieces.length = 0;
        return run(['clang++', '-c', ...flags, ...extra, source, '-o', '-'], { output: pieces });
    };
    const made = ({ out, log }) => (out && pieces.length > 0 ? { bytes: concatBytes(pieces), log } : null);
    if (!header) return { made: made(await compile([])) };
    tree[HEADER_DIR] = { 'includes.h': includes, 'includes.pch': header };
    const compiled = await compile(['-include-pch', HEADER_PCH]);
    delete tree[HEADER_DIR];
    const object = made(compiled);
    if (object) return { made: object };
    if (!headerFailed(new TextDecoder().decode(concatBytes(compiled.log)))) return { made: null };
    compiled.forget();
    return { ...(await compileSource(run, tree, { flags, source })), refused: true };
}

// The linked program, or null when the link failed; the last link is reused when its objects
// are the same.
async function link(run, cache, chunks, objects, runtime, keys, flags) {
    const key = JSON.stringify([keys, Object.keys(runtime), flags]);
    if (cache?.link?.key === key) {
        chunks.push(...cache.link.log);
        return cache.link.wasm;
    }
    const runtimeObjects = Object.keys(runtime).map((name) => `runtime/${name}`);
    // The program comes through standard output, as a header does (see precompile).
    const pieces = [];
    const { out, log } = await run(['clang++', ...flags, ...objects, ...runtimeObjects, '-o', '-'], {
        output: pieces,
    });
    const wasm = out && pieces.length > 0 ? concatBytes(pieces) : null;
    if (cache && wasm) cache.link = { key, wasm, log };
    return wasm;
}
