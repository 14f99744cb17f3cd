// Builds the static site: an index with the README's catalogue, and a view for every program
// with its sources (highlighted here, once) and a console that runs its WebAssembly build.
//
//   node build-site.mjs <source dir> <programs dir> <node_modules dir> <site dir>
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const escapeHtml = (text) =>
    text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
// The catalogue's descriptions are plain text, perhaps with `code` spans.
const inline = (text) => escapeHtml(text).replace(/`([^`]+)`/g, '<code>$1</code>');

// The catalogue: "### Title (`folder/`)" headings, each over a table of
// "| `name` | what it shows | `folder/name` |" rows.
export function readCatalogue(readme) {
    const groups = [];
    for (const line of readme.split('\n')) {
        const heading = line.match(/^### (.+) \(`([A-Za-z0-9_]+)\/`\)$/);
        if (heading) groups.push({ title: heading[1], folder: heading[2], programs: [] });
        const row = line.match(/^\| `([A-Za-z0-9_]+)` \| (.+) \| `([A-Za-z0-9_/]+)` \|$/);
        if (row && groups.length > 0) {
            groups.at(-1).programs.push({ name: row[1], summary: row[2], folder: row[3] });
        }
    }
    return groups;
}

// A program's sources: the one with main first, then headers, then the other sources.
function sources(folder) {
    const names = fs.readdirSync(folder).filter((f) => /\.(cpp|h)$/.test(f));
    const text = Object.fromEntries(names.map((f) => [f, fs.readFileSync(path.join(folder, f), 'utf8')]));
    const rank = (f) => (/\bmain\s*\(/.test(text[f]) ? 0 : f.endsWith('.h') ? 1 : 2);
    names.sort((a, b) => rank(a) - rank(b) || a.localeCompare(b));
    return names.map((name) => ({ name, text: text[name] }));
}

const page = ({ title, body, scripts = '' }) => `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
<link rel="icon" href="data:,">
<link rel="stylesheet" href="assets/site.css">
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
</section>
</div>
</main>`,
    });
}

function copy(from, to) {
    fs.mkdirSync(path.dirname(to), { recursive: true });
    fs.copyFileSync(from, to);
}

function main() {
    const [sourceDir, binDir, modulesDir, siteDir] = process.argv.slice(2);
    if (!siteDir) {
        console.error('usage: node build-site.mjs <source dir> <programs dir> <node_modules dir> <site dir>');
        process.exit(2);
    }
    const require = createRequire(path.join(modulesDir, 'x.js'));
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
    const assets = path.join(siteDir, 'assets');
    for (const f of fs.readdirSync(path.join(sourceDir, 'web', 'site'))) {
        copy(path.join(sourceDir, 'web', 'site', f), path.join(assets, f));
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
}

if (import.meta.url === `file://${process.argv[1]}`) main();
