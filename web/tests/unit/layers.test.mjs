// The site's code keeps its layers: each folder of web/site/ imports only from the folders below
// it, and nothing below the views touches the page (document, window). The build does not hold
// this by itself (a module may import any file), so this test reads every module's imports.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SITE = fileURLToPath(new URL('../../site/', import.meta.url));

// What each folder may import from, besides itself. Pure folders come last.
const MAY_IMPORT = {
    pages: ['views', 'clients', 'core', 'texts', 'vendor'],
    views: ['clients', 'channels', 'core', 'texts', 'vendor'],
    clients: ['channels', 'core', 'texts'],
    workers: ['channels', 'toolchain', 'runtime', 'step', 'core'],
    channels: ['core'],
    toolchain: ['core'],
    runtime: ['core'],
    step: ['runtime', 'core'],
    core: ['texts'],
    texts: [],
};
// The folders whose modules may use the page itself.
const ON_THE_PAGE = new Set(['pages', 'views']);
// Our own files that are no modules of a layer, and what is not ours.
const NOT_CODE = new Set(['styles', 'vendor']);

// Every file of web/site/, by its path there ("views/edit.js").
const files = fs
    .readdirSync(SITE, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) =>
        path
            .relative(SITE, path.join(e.parentPath ?? e.path, e.name))
            .split(path.sep)
            .join('/'),
    );
const modules = files.filter((f) => /\.m?js$/.test(f) && !NOT_CODE.has(f.split('/')[0]));

// The code without its comments and the texts of its quoted strings, so that a word in a
// comment or a message is no use of it. Template literals stay, for what their ${} hold.
function codeOnly(text) {
    return text.replace(/\/\/[^\n]*|\/\*[\s\S]*?\*\/|'(?:\\.|[^'\\\n])*'|"(?:\\.|[^"\\\n])*"/g, (m) =>
        m.startsWith('/') ? ' ' : m[0] + m[0],
    );
}

// The specifiers of a module's static and dynamic imports and re-exports.
function importsOf(text) {
    const found = [];
    const uncommented = text.replace(/\/\/[^\n]*|\/\*[\s\S]*?\*\//g, ' ');
    const pattern =
        /\b(?:import|export)\s[^'"`;]*?\bfrom\s*(['"])([^'"]+)\1|\bimport\s*(['"])([^'"]+)\3|\bimport\s*\(\s*(['"])([^'"]+)\5\s*\)/g;
    for (const m of uncommented.matchAll(pattern)) found.push(m[2] ?? m[4] ?? m[6]);
    return found;
}

const folderOf = (file) => file.split('/')[0];

test('the scans read imports and uses of the page as written', () => {
    const code = `import { a } from './a.js';
import {
    b,
} from '../core/b.js';
export { c } from "../texts/c.js";
import '../views/side.js';
const m = await import('../vendor/xterm.mjs');
// import { no } from '../views/comment.js';
const s = 'import x from "../views/string.js"';`;
    assert.deepEqual(importsOf(code).slice(0, 5), [
        './a.js',
        '../core/b.js',
        '../texts/c.js',
        '../views/side.js',
        '../vendor/xterm.mjs',
    ]);
    assert.doesNotMatch(codeOnly('// the document\nconst x = "window";'), /document|window/);
    assert.match(codeOnly('const w = `${window.x}`;'), /window/);
});

test('every module of the site stands in a folder of a layer', () => {
    const loose = modules.filter((f) => !(folderOf(f) in MAY_IMPORT));
    assert.deepEqual(loose, []);
});

test('every import goes downwards: to the module’s own folder or one below it', () => {
    const wrong = [];
    for (const file of modules) {
        const text = fs.readFileSync(path.join(SITE, file), 'utf8');
        for (const spec of importsOf(text)) {
            if (!spec.startsWith('.')) continue; // a package, which the build bundles
            const target = path.posix.normalize(path.posix.join(path.posix.dirname(file), spec));
            const from = folderOf(file);
            const to = folderOf(target);
            if (target.startsWith('..') || !files.includes(target))
                wrong.push(`${file}: ${spec} (no such file)`);
            else if (to !== from && !MAY_IMPORT[from].includes(to)) wrong.push(`${file}: ${spec}`);
        }
    }
    assert.deepEqual(wrong, []);
});

test('nothing below the views uses document or window', () => {
    const onPage = [];
    for (const file of modules.filter((f) => !ON_THE_PAGE.has(folderOf(f)))) {
        const code = codeOnly(fs.readFileSync(path.join(SITE, file), 'utf8'));
        for (const word of ['document', 'window']) {
            // A property of that name ({ document: ... }, x.document) is no use of the page.
            if (new RegExp(String.raw`(?<!\.)\b${word}\b(?!\s*:)`).test(code))
                onPage.push(`${file}: ${word}`);
        }
    }
    assert.deepEqual(onPage, []);
});
