// Builds every program of the collection with the in-page toolchain, in this one process with
// the compiler loaded once: the same build module, exception and step runtime and flags as the
// page.
//
//   node build-programs.mjs [--debug] <programs.json> <node_modules> <runtime folder> <output folder>
//
// With --debug, each is built to be stepped through (unoptimised, with debug information).
// The list of programs, their files, standard and warnings is the one the build writes
// (programs.json). Any error or warning fails the run, as the native build has none.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { build, keepingDriverCommands } from '../site/toolchain/toolchain.mjs';
import { isSource, programFiles } from './programs.mjs';
import { loadRuntime } from './runtime.mjs';

// The toolchain's own modules, which the page loads too, and the one of core/ that they import.
const TOOLCHAIN = new URL('../site/toolchain/', import.meta.url);
const TOOLCHAIN_IMPORTS = [new URL('../site/core/bytes.js', import.meta.url)];

const debug = process.argv[2] === '--debug';
const [manifestFile, nodeModules, runtimeDir, outDir] = process.argv.slice(debug ? 3 : 2);
if (!outDir) {
    console.error(
        'usage: node build-programs.mjs [--debug] <programs.json> <node_modules> <runtime> <output>',
    );
    process.exit(2);
}
const manifest = JSON.parse(fs.readFileSync(manifestFile, 'utf8'));
const runtime = loadRuntime(runtimeDir);
const seconds = (since) => ((performance.now() - since) / 1000).toFixed(1);

// The compiler, loaded once, when the first program needs building.
let runClang = null;
async function compiler() {
    if (!runClang) {
        const started = performance.now();
        const bundle = path.join(nodeModules, '@yowasp/clang/gen/bundle.js');
        const loaded = await import(pathToFileURL(bundle).href);
        await loaded.runClang(null, {}, { fetchProgress: () => {} });
        runClang = keepingDriverCommands(loaded); // as the page runs it
        console.log(`compiler loaded in ${seconds(started)} s`);
    }
    return runClang;
}

// A program is built again when it is older than one of its files or than the toolchain.
const modified = (file) => fs.statSync(file).mtimeMs;
const toolchain = Math.max(
    ...fs.readdirSync(TOOLCHAIN).map((name) => modified(new URL(name, TOOLCHAIN))),
    ...TOOLCHAIN_IMPORTS.map(modified),
    modified(path.join(runtimeDir, 'runtime.json')),
    modified(manifestFile),
);

fs.mkdirSync(outDir, { recursive: true });
const failed = [];
const allStarted = performance.now();
for (const program of manifest.programs) {
    const output = path.join(outDir, `${program.name}.wasm`);
    const paths = program.files.map((file) => path.join(manifest.sourceDir, file));
    if (fs.existsSync(output) && modified(output) >= Math.max(toolchain, ...paths.map(modified))) {
        const now = new Date();
        fs.utimesSync(output, now, now); // so that the build tool sees every output as new
        continue;
    }
    const files = Object.fromEntries(programFiles(manifest, program).map((f) => [f.name, f.text]));
    const sources = Object.keys(files).filter(isSource);
    const started = performance.now();
    const result = await build({
        clang: await compiler(),
        runtime,
        files,
        sources,
        standard: program.standard,
        warnings: program.warnings,
        debug,
    });
    const size = result.ok ? `${(result.wasm.length / 1024).toFixed(0)} KiB` : 'failed';
    console.log(`${program.name}: ${seconds(started)} s, ${size}`);
    // A program with a warning is not kept either, so that the next build reports it again.
    if (result.ok && result.diagnostics.length === 0) {
        fs.writeFileSync(output, result.wasm);
    } else {
        fs.rmSync(output, { force: true });
        process.stdout.write(result.log);
        failed.push(program.name);
    }
}
console.log(`built in ${seconds(allStarted)} s`);
if (failed.length > 0) {
    console.error(`errors or warnings in: ${failed.join(' ')}`);
    process.exit(1);
}
