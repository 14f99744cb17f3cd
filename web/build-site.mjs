// Builds the static site: an index with the README's catalogue, and a view for every program
// with its sources (highlighted here, once) and a console that runs its WebAssembly build.
//
//   node build-site.mjs <source dir> <programs dir> <node_modules dir> <site dir>
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { readCatalogue } from './catalogue.mjs';

// What the site may load, and nothing more. Everything is its own, but for the styles that
// xterm.js writes as it runs (<style> elements, and style attributes on selected text) and the
// favicon, a data: URL. A <meta> policy reaches only its page, so the service worker sends
// these as headers too, and gives the program's worker its own policy: it loads the program's
// script, fetches its .wasm and compiles it.
const PAGE_POLICY = [
    "default-src 'self'",
    "script-src 'self'",
    "style-src 'self' 'unsafe-inline'",
    'img-src data:',
    "worker-src 'self'",
    "connect-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
].join('; ');
const WORKER_POLICY = [
    "default-src 'none'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "connect-src 'self'",
].join('; ');

const escapeHtml = (text) =>
    text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
// The catalogue's descriptions are plain text, perhaps with `code` spans.
const inline = (text) => escapeHtml(text).replace(/`([^`]+)`/g, '<code>$1</code>');

// A program's sources: the one with main first, then headers, then the other sources.
function sources(folder) {
    const names = fs.readdirSync(folder).filter((f) => /\.(cpp|h)$/.test(f));
    const text = Object.fromEntries(names.map((f) => [f, fs.readFileSync(path.join(folder, f), 'utf8')]));
    const rank = (f) => (/\bmain\s*\(/.test(text[f]) ? 0 : f.endsWith('.h') ? 1 : 2);
    names.sort((a, b) => rank(a) - rank(b) || a.localeCompare(b));
    return names.map((name) => ({ name, text: text[name] }));
}

// `first` comes before anything else the page fetches (after the policy, which must govern it).
const page = ({ title, body, first = '', scripts = '' }) => `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="${PAGE_POLICY}">
${first}<title>${escapeHtml(title)}</title>
<link rel="icon" href="data:,">
<link rel="stylesheet" href="assets/site.css">
<script src="assets/boot.js" defer></script>
${scripts}</head>
<body>
${body}
</body>
</html>
`;

const SITE_TITLE = 'C++ console demos';

function indexPage(groups) {
    const sections = groups
        .map((group) => {
            const items = group.programs
                .map(
                    (p) =>
                        `<li><a href="${p.name}.html"><code>${p.name}</code></a> <span class="dash" aria-hidden="true">–</span> ${inline(p.summary)}</li>`,
                )
                .join('\n');
            return `<section>\n<h2>${escapeHtml(group.title)} <span class="folder">${group.folder}/</span></h2>\n<ul class="programs">\n${items}\n</ul>\n</section>`;
        })
        .join('\n');
    const count = groups.reduce((n, g) => n + g.programs.length, 0);
    return page({
        title: SITE_TITLE,
        body: `<header class="site"><h1>${SITE_TITLE}</h1></header>
<main class="index">
<p>${count} small C++ programs, each showing one technique. Open one to read its source and run
it in a console beside it: it is the same program, compiled to WebAssembly, and it prints exactly
what it prints in a terminal. The programs talk unaccented Hungarian.</p>
${sections}
</main>`,
    });
}

// Editing the program (edit.js): the actions, and where the build's messages and a comparison
// with the original go.
const EDIT_BAR = `<div class="edit-bar">
<button type="button" id="edit">Edit</button>
<div id="edit-tools" hidden>
<button type="button" id="build">Build and run (Ctrl+Enter)</button>
<button type="button" id="cancel" hidden>Cancel build</button>
<button type="button" id="reset">Reset</button>
<button type="button" id="undo-reset" hidden>Undo reset</button>
<button type="button" id="share">Share link</button>
<button type="button" id="compare">Compare with the original</button>
</div>
<p id="edit-note" role="status"></p>
<div id="draft" hidden>A shared edit, not saved: <button type="button" id="keep-draft">Keep it</button> (replaces your saved edit) <button type="button" id="discard-draft">Discard it</button></div>
<p id="edit-status" role="status" aria-live="polite"></p>
<progress id="edit-progress" hidden></progress>
<input id="share-link" type="text" readonly hidden aria-label="Link to this edit">
</div>`;
const EDIT_RESULTS = `<pre id="messages" hidden aria-label="Compiler messages"></pre>
<details id="compare-input-box" hidden><summary>Input for Compare</summary>
<textarea id="compare-input" rows="6" cols="40" aria-label="Input for Compare, followed by the end of input"></textarea></details>
<div id="comparison" hidden aria-live="polite"></div>`;

function programPage(program, files, hljs) {
    const tabs = files
        .map(
            (f, i) =>
                `<button role="tab" id="tab-${i}" aria-controls="file-${i}" aria-selected="${i === 0}" tabindex="${i === 0 ? 0 : -1}">${escapeHtml(f.name)}</button>`,
        )
        .join('');
    const panels = files
        .map((f, i) => {
            const code = hljs.highlight(f.text, { language: 'cpp' }).value;
            return `<div role="tabpanel" id="file-${i}" aria-labelledby="tab-${i}" data-file="${escapeHtml(f.name)}" tabindex="0"${i === 0 ? '' : ' hidden'}><pre><code class="hljs language-cpp">${code}</code></pre></div>`;
        })
        .join('\n');
    return page({
        title: `${program.name} - ${SITE_TITLE}`,
        // The program starts downloading first: it takes longest; the terminal comes next.
        first: `<script src="assets/start.js" data-program="${program.name}"></script>
<link rel="modulepreload" href="assets/vendor/xterm.mjs">\n`,
        scripts: `<link rel="stylesheet" href="assets/vendor/xterm.css">
<link rel="stylesheet" href="assets/vendor/highlight.css">
<script type="module" src="assets/program.js"></script>
`,
        body: `<header class="site"><a href="index.html">${SITE_TITLE}</a></header>
<main class="program" data-program="${program.name}">
<h1><code>${program.name}</code></h1>
<p class="summary">${inline(program.summary)}</p>
<p class="folder">Folder: <code>${program.folder}</code></p>
<div class="panes">
<section class="source" aria-label="Source">
${EDIT_BAR}
<div role="tablist" aria-label="Source files">${tabs}</div>
${panels}
${EDIT_RESULTS}
</section>
<section class="console" aria-label="Console">
<div class="screen" id="screen"></div>
<div class="bar">
<p class="status" role="status" aria-live="polite">Loading the program...</p>
<button type="button" id="eof" disabled>End input (Ctrl+D)</button>
<button type="button" id="stop" disabled>Stop (Ctrl+C)</button>
<button type="button" id="again" hidden>Run again</button>
</div>
<p class="hint">Type into the console: Enter sends the line, Backspace and Ctrl+U edit it, Ctrl+D
ends the input and Ctrl+C stops the program. Tab leaves the console.</p>
<p class="hint"><label><input type="checkbox" id="reader"> Screen reader mode: the console's
lines are read out as they come</label></p>
</section>
</div>
</main>`,
    });
}

function copy(from, to) {
    fs.mkdirSync(path.dirname(to), { recursive: true });
    fs.copyFileSync(from, to);
}

// Every file under `dir`, as a path relative to it with forward slashes, in a stable order.
function filesUnder(dir, prefix = '') {
    return fs
        .readdirSync(path.join(dir, prefix), { withFileTypes: true })
        .flatMap((entry) => {
            const file = prefix + entry.name;
            return entry.isDirectory() ? filesUnder(dir, file + '/') : [file];
        })
        .sort();
}

// The in-page compiler's large files (build-edit.mjs adds them, gzip-compressed): kept by the
// page that builds, in a cache of their own, and never part of the offline copy of the site.
export const isCompilerFile = (file) => file.startsWith('assets/compiler/clang/') && file.endsWith('.gz');

// The service worker: its template after this version of the site, that is every file with
// the hash it must have (as Subresource Integrity metadata) and a version that changes with
// any file's contents, so that each version of the site gets a cache of its own.
function serviceWorker(siteDir, template) {
    const files = {};
    for (const file of filesUnder(siteDir).filter((f) => f !== 'sw.js' && !isCompilerFile(f))) {
        const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(siteDir, file)));
        files[file] = 'sha256-' + digest.digest('base64');
    }
    const version = crypto
        .createHash('sha256')
        .update(
            Object.entries(files)
                .map(([file, hash]) => `${hash} ${file}\n`)
                .join(''),
        )
        .digest('hex')
        .slice(0, 16);
    const site = { version, files, pagePolicy: PAGE_POLICY, workerPolicy: WORKER_POLICY };
    return `// Made by build-site.mjs: this version of the site.\nconst SITE = ${JSON.stringify(site)};\n\n${template}`;
}

function main() {
    const [sourceDir, binDir, modulesDir, siteDir] = process.argv.slice(2);
    if (!siteDir) {
        console.error('usage: node build-site.mjs <source dir> <programs dir> <node_modules dir> <site dir>');
        process.exit(2);
    }
    const require = createRequire(path.join(path.resolve(modulesDir), 'x.js'));
    const hljs = require('highlight.js/lib/core');
    hljs.registerLanguage('cpp', require('highlight.js/lib/languages/cpp'));
    const groups = readCatalogue(fs.readFileSync(path.join(sourceDir, 'README.md'), 'utf8'));
    fs.rmSync(siteDir, { recursive: true, force: true });
    fs.mkdirSync(siteDir, { recursive: true });
    fs.writeFileSync(path.join(siteDir, 'index.html'), indexPage(groups));
    for (const program of groups.flatMap((g) => g.programs)) {
        const files = sources(path.join(sourceDir, program.folder));
        fs.writeFileSync(path.join(siteDir, `${program.name}.html`), programPage(program, files, hljs));
        for (const ext of ['.js', '.wasm']) {
            copy(path.join(binDir, program.name + ext), path.join(siteDir, 'bin', program.name + ext));
        }
    }
    // The service worker stands at the top, so that its scope is the whole site.
    const siteSources = path.join(sourceDir, 'web', 'site');
    const assets = path.join(siteDir, 'assets');
    for (const f of fs.readdirSync(siteSources).filter((f) => f !== 'sw.js')) {
        copy(path.join(siteSources, f), path.join(assets, f));
    }
    copy(path.join(modulesDir, '@xterm/xterm/lib/xterm.mjs'), path.join(assets, 'vendor', 'xterm.mjs'));
    copy(path.join(modulesDir, '@xterm/xterm/css/xterm.css'), path.join(assets, 'vendor', 'xterm.css'));
    copy(
        path.join(modulesDir, 'highlight.js/styles/github.css'),
        path.join(assets, 'vendor', 'highlight.css'),
    );
    for (const license of ['@xterm/xterm/LICENSE', 'highlight.js/LICENSE']) {
        copy(
            path.join(modulesDir, license),
            path.join(assets, 'vendor', license.split('/')[0].replace('@', '') + '.LICENSE'),
        );
    }
    writeServiceWorker(sourceDir, siteDir);
}

// Writes sw.js for the site as it now stands (build-edit.mjs writes it again after adding
// editing's files).
export function writeServiceWorker(sourceDir, siteDir) {
    const template = fs.readFileSync(path.join(sourceDir, 'web', 'site', 'sw.js'), 'utf8');
    fs.writeFileSync(path.join(siteDir, 'sw.js'), serviceWorker(siteDir, template));
}

// Run as a script, whatever the path it was started by (blanks, symbolic links): Node.js
// names this module by its real path.
const started = process.argv[1] && pathToFileURL(fs.realpathSync(process.argv[1])).href;
if (started === import.meta.url) main();
