// Builds the exception and step runtime that every in-page program links: libc++abi's exception
// code and libunwind's WebAssembly unwinder, compiled from the sources that Debian's emscripten
// package installs, plus our definition of the exception tag, and the call that a program built to
// be stepped through makes at each line with its allocator's (step_log.c, step_hook.c; other
// programs drop them at their link). The
// compiler's own libc++abi is built without exceptions; these objects, linked before it, take its
// place where it matters.
//
// Last, the library's own throws: the compiler's libc++.a was built without exceptions too, and
// its members that throw abort instead. library_throws.cpp defines what they throw again, compiled
// with exceptions against the compiler's own headers; one relocatable link puts it over those
// members, taken from the compiler's libc++.a, so that each of their symbols is defined once, by
// ours where both define it. The program's link then never needs those members of the archive.
//
//   node build-runtime.mjs <node_modules> <emscripten system/lib> <output folder>
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { EXCEPTIONS } from '../site/toolchain/toolchain.mjs';

// From libc++abi: throwing and catching, the personality routine, the handlers that
// std::terminate and a failed dynamic_cast reach, and an operator new that throws bad_alloc.
const ABI_SOURCES = [
    'cxa_exception.cpp',
    'cxa_exception_storage.cpp',
    'cxa_personality.cpp',
    'cxa_handlers.cpp',
    'cxa_default_handlers.cpp',
    'cxa_aux_runtime.cpp',
    'abort_message.cpp',
    'fallback_malloc.cpp',
    'stdlib_new_delete.cpp',
];

const ABI_FLAGS = [
    '-D_LIBCXXABI_BUILDING_LIBRARY',
    '-D_LIBCPP_BUILDING_LIBRARY',
    '-D_LIBCXXABI_HAS_NO_THREADS',
    // The settings that emscripten's empty __config_site leaves to the command line, chosen to
    // match the compiler's own libc++ (ABI version 2, in namespace __2).
    '-D_LIBCPP_ABI_VERSION=2',
    '-D_LIBCPP_ABI_NAMESPACE=__2',
    '-D_LIBCPP_HAS_NO_THREADS',
    '-D_LIBCPP_HAS_NO_VENDOR_AVAILABILITY_ANNOTATIONS',
    // The sources' own libc++ headers, which are older than the compiler's.
    '-nostdinc++',
    '-isystem',
    'lib/libcxx/include',
    '-Ilib/libcxxabi/include',
];

const UNWIND_FLAGS = [
    '-D__EMSCRIPTEN__', // the unwinder's configuration knows WebAssembly by this name only
    '-D_LIBUNWIND_DISABLE_VISIBILITY_ANNOTATIONS',
    '-D_LIBUNWIND_HAS_NO_THREADS',
    '-Ilib/libunwind/include',
    '-include',
    'stdbool.h',
];

// The members of the compiler's libc++.a that library_throws.cpp takes the place of, in part.
const LIBCXX = '/usr/lib/wasm32-wasip1/libc++.a';
const LIBCXX_MEMBERS = [
    'string.cpp.obj', // std::string's members, std::stoi and its kin
    'ios.cpp.obj', // ios_base::clear
    'stdexcept.cpp.obj', // __throw_runtime_error
    'system_error.cpp.obj', // __throw_system_error
    'new_helpers.cpp.obj', // __throw_bad_alloc
];
const LIBRARY_THROWS = 'library_throws.o';

// Older sources, newer compiler: its warnings about them are not ours to fix.
const COMMON = [...EXCEPTIONS, '-D__USING_WASM_EXCEPTIONS__', '-DNDEBUG', '-O2', '-Wno-everything'];

// A folder as a tree of names, as the compiler takes its files.
function readTree(dir) {
    const tree = {};
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) tree[entry.name] = readTree(full);
        else if (entry.isFile()) tree[entry.name] = fs.readFileSync(full);
    }
    return tree;
}

// library_throws.cpp compiled, and linked over the archive's members that it replaces in part.
async function libraryThrows({ runClang, commands }, files, options) {
    const own = 'library_throws_own.o';
    const compiled = await runClang(
        [
            'clang++',
            '-std=c++17',
            '-O2',
            ...EXCEPTIONS,
            '-Wall',
            '-Wextra',
            '-Werror',
            '-c',
            'library_throws.cpp',
            '-o',
            own,
        ],
        { 'library_throws.cpp': files['library_throws.cpp'] },
        options,
    );
    const members = await commands.ar(['x', LIBCXX, ...LIBCXX_MEMBERS], {}, options);
    const tree = { [own]: compiled[own] };
    for (const name of LIBCXX_MEMBERS) tree[name] = members[name];
    const linked = await commands['wasm-ld'](
        ['-r', '--allow-multiple-definition', own, ...LIBCXX_MEMBERS, '-o', LIBRARY_THROWS],
        tree,
        options,
    );
    return linked[LIBRARY_THROWS];
}

// The sources to compile, as a tree of names, as the compiler takes its files.
function sourceTree(systemLib) {
    return {
        lib: {
            libcxx: { include: readTree(path.join(systemLib, 'libcxx/include')) },
            libcxxabi: {
                include: readTree(path.join(systemLib, 'libcxxabi/include')),
                src: readTree(path.join(systemLib, 'libcxxabi/src')),
            },
            libunwind: {
                include: readTree(path.join(systemLib, 'libunwind/include')),
                src: readTree(path.join(systemLib, 'libunwind/src')),
            },
        },
        'cpp_exception_tag.c': fs.readFileSync(new URL('../compiler/cpp_exception_tag.c', import.meta.url)),
        'library_throws.cpp': fs.readFileSync(new URL('../compiler/library_throws.cpp', import.meta.url)),
        'step_hook.c': fs.readFileSync(new URL('../compiler/step_hook.c', import.meta.url)),
        'step_log.c': fs.readFileSync(new URL('../compiler/step_log.c', import.meta.url)),
    };
}

async function main() {
    const [nodeModules, systemLib, outDir] = process.argv.slice(2);
    if (!outDir) {
        console.error('usage: node build-runtime.mjs <node_modules> <emscripten system/lib> <output>');
        process.exit(2);
    }
    const bundle = path.join(nodeModules, '@yowasp/clang/gen/bundle.js');
    const compiler = await import(pathToFileURL(bundle).href);
    const { runClang } = compiler;
    const files = sourceTree(systemLib);
    const jobs = [
        ...ABI_SOURCES.map((name) => ({ source: `lib/libcxxabi/src/${name}`, flags: ABI_FLAGS })),
        { source: 'lib/libunwind/src/Unwind-wasm.c', flags: UNWIND_FLAGS },
        { source: 'cpp_exception_tag.c', flags: [] },
        { source: 'step_hook.c', flags: [] },
        { source: 'step_log.c', flags: [] },
    ];
    const stderr = [];
    const fail = (what, error) => {
        process.stderr.write(Buffer.concat(stderr));
        console.error(`${what}: ${error.message}`);
        process.exit(1);
    };
    const options = {
        stdout: (bytes) => bytes && process.stdout.write(bytes),
        stderr: (bytes) => bytes && stderr.push(Buffer.from(bytes)),
    };
    await runClang(null, {}, { fetchProgress: () => {} }); // loads the compiler, quietly
    fs.mkdirSync(outDir, { recursive: true });
    const started = performance.now();
    for (const { source, flags } of jobs) {
        const object = path.basename(source).replace(/\.(c|cpp)$/, '.o');
        const driver = source.endsWith('.c') ? 'clang' : 'clang++';
        let tree;
        try {
            tree = await runClang([driver, ...COMMON, ...flags, '-c', source, '-o', object], files, options);
        } catch (error) {
            fail(source, error);
        }
        fs.writeFileSync(path.join(outDir, object), tree[object]);
    }
    try {
        fs.writeFileSync(path.join(outDir, LIBRARY_THROWS), await libraryThrows(compiler, files, options));
    } catch (error) {
        fail('library_throws.cpp', error);
    }
    process.stderr.write(Buffer.concat(stderr));
    // The list of objects, in link order, for the build module to read.
    const objects = jobs.map(({ source }) => path.basename(source).replace(/\.(c|cpp)$/, '.o'));
    objects.push(LIBRARY_THROWS);
    fs.writeFileSync(path.join(outDir, 'runtime.json'), JSON.stringify({ objects }, null, 2) + '\n');
    const seconds = ((performance.now() - started) / 1000).toFixed(1);
    console.log(`exception and step runtime: ${objects.length} objects in ${seconds} s`);
}

await main();
