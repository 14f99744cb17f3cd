// Adds what editing a program in its page needs to a site that build-site.mjs has built: the
// code editor (bundled here into one module), the in-page compiler (its files gzip-compressed,
// so that any static server sends the compressed size), our build and run modules, the
// exception runtime, and each program's files as the build declares them.
//
//   node build-edit.mjs <site dir> <site node_modules> <compiler node_modules> <programs.json>
//                       <exception runtime dir> <compressed files cache dir>
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { promisify } from 'node:util';
import { createRequire } from 'node:module';
import { readMainDialogues } from './collection-table.mjs';
import { writeServiceWorker } from './build-site.mjs';

const gzip = promisify(zlib.gzip);
const here = path.dirname(new URL(import.meta.url).pathname);

function copy(from, to) {
    fs.mkdirSync(path.dirname(to), { recursive: true });
    fs.copyFileSync(from, to);
}

// The editor: CodeMirror and its C++ mode as one minified ES module.
async function bundleEditor(modulesDir, assets) {
    const require = createRequire(path.join(modulesDir, 'x.js'));
    const esbuild = require('esbuild');
    await esbuild.build({
        entryPoints: [path.join(here, 'editor', 'editor.mjs')],
        nodePaths: [modulesDir],
        bundle: true,
        format: 'esm',
        minify: true,
        legalComments: 'none',
        outfile: path.join(assets, 'editor.js'),
        logLevel: 'warning',
    });
    copy(path.join(modulesDir, 'codemirror/LICENSE'), path.join(assets, 'vendor', 'codemirror.LICENSE'));
}

// The compiler's files, each compressed once (kept in `cacheDir` between site builds), and a
// list that says their compressed sizes, for the page to announce the download.
async function compiler(modulesDir, assets, cacheDir) {
    const from = path.join(modulesDir, '@yowasp/clang');
    const to = path.join(assets, 'compiler', 'clang');
    const { version } = JSON.parse(fs.readFileSync(path.join(from, 'package.json'), 'utf8'));
    fs.mkdirSync(to, { recursive: true });
    fs.mkdirSync(cacheDir, { recursive: true });
    copy(path.join(from, 'gen', 'bundle.js'), path.join(to, 'bundle.js'));
    const names = fs.readdirSync(path.join(from, 'gen')).filter((f) => /\.(wasm|tar)$/.test(f));
    const files = [];
    for (const name of names.sort()) {
        const source = path.join(from, 'gen', name);
        const packed = path.join(cacheDir, `${version}-${name}.gz`);
        if (!fs.existsSync(packed) || fs.statSync(packed).mtimeMs < fs.statSync(source).mtimeMs) {
            fs.writeFileSync(packed, await gzip(fs.readFileSync(source), { level: 9 }));
        }
        copy(packed, path.join(to, name + '.gz'));
        files.push({ name, bytes: fs.statSync(packed).size });
    }
    const total = files.reduce((sum, f) => sum + f.bytes, 0);
    fs.writeFileSync(path.join(to, 'files.json'), JSON.stringify({ version, files, total }) + '\n');
    for (const module of ['build.mjs', 'diagnostics.mjs', 'wasi.mjs']) {
        copy(path.join(here, 'compiler', module), path.join(assets, 'compiler', module));
    }
}

// The exception runtime's objects, in link order.
function runtime(runtimeDir, assets) {
    const { objects } = JSON.parse(fs.readFileSync(path.join(runtimeDir, 'runtime.json'), 'utf8'));
    for (const object of objects) {
        copy(path.join(runtimeDir, object), path.join(assets, 'compiler', 'runtime', object));
    }
    copy(path.join(runtimeDir, 'runtime.json'), path.join(assets, 'compiler', 'runtime', 'runtime.json'));
}

// Each program's files, named within its folder, with the standard and warnings of its build.
// With its main dialogue from the collection test's table, the input that Compare offers.
function programs(manifestFile, assets) {
    const manifest = JSON.parse(fs.readFileSync(manifestFile, 'utf8'));
    const table = path.join(manifest.sourceDir, 'tests/collection/collection_test.cpp');
    const dialogues = readMainDialogues(fs.readFileSync(table, 'utf8'));
    for (const program of manifest.programs) {
        const files = program.files.map((file) => ({
            name: path.relative(program.folder, file),
            text: fs.readFileSync(path.join(manifest.sourceDir, file), 'utf8'),
        }));
        const entry = {
            files,
            sources: files.map((f) => f.name).filter((name) => /\.(cpp|cc|cxx)$/.test(name)),
            standard: Number(program.standard),
            warnings: program.warnings,
            dialogue: dialogues.get(program.name) ?? '',
        };
        const out = path.join(assets, 'programs', `${program.name}.json`);
        fs.mkdirSync(path.dirname(out), { recursive: true });
        fs.writeFileSync(out, JSON.stringify(entry) + '\n');
    }
}

async function main() {
    const [siteDir, siteModules, compilerModules, manifestFile, runtimeDir, cacheDir] = process.argv.slice(2);
    if (!cacheDir) {
        console.error(
            'usage: node build-edit.mjs <site dir> <site node_modules> <compiler node_modules> <programs.json> <runtime dir> <cache dir>',
        );
        process.exit(2);
    }
    const assets = path.join(siteDir, 'assets');
    await bundleEditor(siteModules, assets);
    await compiler(compilerModules, assets, cacheDir);
    runtime(runtimeDir, assets);
    programs(manifestFile, assets);
    // The offline copy of the site takes in the editor and the programs' files too, but not the
    // compiler, which the page keeps in a cache of its own when it first builds.
    const { sourceDir } = JSON.parse(fs.readFileSync(manifestFile, 'utf8'));
    writeServiceWorker(sourceDir, siteDir);
}

await main();
