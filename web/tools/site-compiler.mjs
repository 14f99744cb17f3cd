// The in-page compiler in the site: Clang and LLD's own files from @yowasp/clang, each gzip-
// compressed (so that any static server sends the compressed size), with a list that says their
// sizes for the page to announce the download, and the exception and step runtime's objects. The
// toolchain's own modules (site/toolchain/) come with the page's code.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { promisify } from 'node:util';
import { copy } from './files.mjs';

const gzip = promisify(zlib.gzip);
const CLANG = 'assets/compiler/clang/';

// The compiler's large files: kept by the page that builds, in a cache of its own, and never
// part of the offline copy of the site.
export const isCompilerFile = (file) => file.startsWith(CLANG) && file.endsWith('.gz');

// Each file compressed once, and kept in `cacheDir` between site builds.
async function compressed(source, cacheDir, version, name) {
    const packed = path.join(cacheDir, `${version}-${name}.gz`);
    if (!fs.existsSync(packed) || fs.statSync(packed).mtimeMs < fs.statSync(source).mtimeMs) {
        fs.mkdirSync(cacheDir, { recursive: true });
        fs.writeFileSync(packed, await gzip(fs.readFileSync(source), { level: 9 }));
    }
    return packed;
}

async function addClang(modulesDir, cacheDir, siteDir) {
    const from = path.join(modulesDir, '@yowasp/clang');
    const to = path.join(siteDir, CLANG);
    const { version } = JSON.parse(fs.readFileSync(path.join(from, 'package.json'), 'utf8'));
    copy(path.join(from, 'gen', 'bundle.js'), path.join(to, 'bundle.js'));
    const names = fs.readdirSync(path.join(from, 'gen')).filter((f) => /\.(wasm|tar)$/.test(f));
    const files = [];
    for (const name of names.sort()) {
        const packed = await compressed(path.join(from, 'gen', name), cacheDir, version, name);
        copy(packed, path.join(to, name + '.gz'));
        files.push({ name, bytes: fs.statSync(packed).size });
    }
    const total = files.reduce((sum, f) => sum + f.bytes, 0);
    fs.writeFileSync(path.join(to, 'files.json'), JSON.stringify({ version, files, total }) + '\n');
}

// The exception and step runtime's objects, in link order.
function addRuntime(runtimeDir, siteDir) {
    const { objects } = JSON.parse(fs.readFileSync(path.join(runtimeDir, 'runtime.json'), 'utf8'));
    for (const name of [...objects, 'runtime.json']) {
        copy(path.join(runtimeDir, name), path.join(siteDir, 'assets/compiler/runtime', name));
    }
}

export async function addCompiler({ compilerModules, runtime, cache }, assets) {
    const siteDir = path.dirname(assets);
    await addClang(compilerModules, cache, siteDir);
    addRuntime(runtime, siteDir);
}
