// What the in-page toolchain's tests share: the compiler, loaded once under Node.js, and the
// exception and step runtime that every program links.
//
// DEMO_NODE_MODULES: the compiler's packages; DEMO_RUNTIME: the exception and step runtime.
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { build, keepingDriverCommands } from '../../site/toolchain/toolchain.mjs';
import { loadRuntime } from '../../tools/runtime.mjs';

// Resolves to { clang (runClang of @yowasp/clang, loaded, as the page runs it), runtime }.
export async function loadToolchain() {
    const bundle = path.join(process.env.DEMO_NODE_MODULES, '@yowasp/clang/gen/bundle.js');
    const compiler = await import(pathToFileURL(bundle).href);
    await compiler.runClang(null, {}, { fetchProgress: () => {} }); // loads the compiler, quietly
    return { clang: keepingDriverCommands(compiler), runtime: loadRuntime(process.env.DEMO_RUNTIME) };
}

// Builds one source, main.cpp, as C++17 with `warnings`, by `toolchain` (from loadToolchain),
// with build()'s other `options` where given (debug, optimize, another standard): the build's
// result.
export const buildSnippet = ({ clang, runtime }, source, warnings = [], options = {}) =>
    build({
        clang,
        runtime,
        files: { 'main.cpp': source },
        sources: ['main.cpp'],
        standard: 17,
        warnings,
        ...options,
    });
