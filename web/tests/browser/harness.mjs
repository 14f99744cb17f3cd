// What the browser tests and the benchmarks share: a static server for the site and a run of
// the site's generator, headless Chromium driven by playwright-core, a program's view read and
// typed into, the same program run under Node.js as the oracle, the text the console makes of
// a program's bytes and the screen a terminal (xterm, headless) shows for a text, and the
// catalogue and the main dialogues as the tree holds them.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { after, before } from 'node:test';
import { readCatalogue } from '../../tools/catalogue.mjs';
import { readMainDialogues } from '../../tools/collection-table.mjs';

// Relative paths are taken from the current folder, as a shell user means them.
const absolute = (dir) => dir && path.resolve(dir);
export const SITE = absolute(process.env.DEMO_SITE);
export const SOURCE = absolute(process.env.DEMO_SOURCE);
export const MODULES = absolute(process.env.DEMO_NODE_MODULES);
if (!SITE || !SOURCE || !MODULES) {
    throw new Error(
        'DEMO_SITE, DEMO_SOURCE and DEMO_NODE_MODULES must name the site, the sources and node_modules',
    );
}
const modules = createRequire(path.join(MODULES, 'x.js'));
const { chromium } = modules('playwright-core');
const { Terminal: HeadlessTerminal } = modules('@xterm/headless');

// ---- The site, served as any static host would serve it ------------------------------------

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
};

// `extra` answers some more paths, not in the site: path -> { body, type }. Its `requests` are the
// paths asked for, by every page and worker (a shared worker's included, which no page sees).
export function serve(root = SITE, extra = {}) {
    const requests = [];
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://localhost');
        requests.push(url.pathname);
        if (Object.hasOwn(extra, url.pathname)) {
            const { body, type } = extra[url.pathname];
            response.writeHead(200, { 'Content-Type': type }).end(body);
            return;
        }
        let file = path.join(root, decodeURIComponent(url.pathname));
        if (!file.startsWith(root)) file = root; // no way out of the site
        if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
        fs.readFile(file, (error, body) => {
            if (error) {
                response.writeHead(404).end('not found');
                return;
            }
            response.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
            });
            response.end(body);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}`,
                requests,
                close: () => server.close(),
            });
        });
    });
}

// The same server in a process of its own (web/benchmarks/serve-site.mjs), so that a benchmark's
// own work, driving the browser, does not hold up the answers.
export function serveApart(root = SITE, extra = {}) {
    const child = spawn(process.execPath, [path.join(SOURCE, 'web/benchmarks/serve-site.mjs'), root], {
        env: { ...process.env, DEMO_EXTRA: JSON.stringify(extra) },
        stdio: ['ignore', 'pipe', 'inherit'],
    });
    return new Promise((resolve, reject) => {
        child.on('error', reject);
        child.on('exit', (code) => reject(new Error(`the site's server ended (${code})`)));
        child.stdout.once('data', (data) => resolve({ url: String(data).trim(), close: () => child.kill() }));
    });
}

// Writes a site into `siteDir` with the generator at `script` (the tree's own unless told), from
// the inputs the build's settings name (DEMO_SITE_SETTINGS) but the programs, which are those in
// `binDir` (the build's own unless told). Returns how the run went.
export function buildSite(siteDir, { script = path.join(SOURCE, 'web/tools/build-site.mjs'), binDir } = {}) {
    if (!process.env.DEMO_SITE_SETTINGS)
        throw new Error("DEMO_SITE_SETTINGS must name the site build's settings");
    const settings = JSON.parse(fs.readFileSync(process.env.DEMO_SITE_SETTINGS, 'utf8'));
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'site-settings-'));
    const file = path.join(dir, 'settings.json');
    fs.writeFileSync(file, JSON.stringify({ ...settings, bin: binDir ?? builtPrograms() }));
    try {
        return spawnSync(process.execPath, [script, file, siteDir], { encoding: 'utf8' });
    } finally {
        fs.rmSync(dir, { recursive: true, force: true });
    }
}

// Every file under `dir`, as a path relative to it with forward slashes.
export function filesUnder(dir) {
    return fs
        .readdirSync(dir, { recursive: true, withFileTypes: true })
        .filter((entry) => entry.isFile())
        .map((entry) => path.relative(dir, path.join(entry.parentPath, entry.name)).split(path.sep).join('/'))
        .sort();
}

// ---- Chromium --------------------------------------------------------------------------------

export const INSECURE_HOST = 'insecure.test';

export function launch() {
    return chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
}

// A browser with its profile in `dir`, as a person's browser keeps it on disk: its one context.
export const launchWithProfile = (dir, options = {}) =>
    chromium.launchPersistentContext(dir, { executablePath: CHROMIUM, args: CHROMIUM_ARGS, ...options });

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// The machine's network is closed: no background connections, no sandbox as root.
const CHROMIUM_ARGS = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // A name for the test server whose pages are no secure context (not https, not
    // localhost): the browser keeps no files for them.
    `--host-resolver-rules=MAP ${INSECURE_HOST} 127.0.0.1`,
];

// A page that remembers every error it logs, every uncaught exception, every failed request and
// every breach of its Content-Security-Policy. In a context of its own, with the given options
// (the site's service worker blocked unless they allow it, so that nothing the test routes is
// served from its cache instead), or in the given context.
export async function newPage(owner, options = {}) {
    const page = owner.newContext
        ? await owner.newPage({
              viewport: { width: 1600, height: 1000 },
              serviceWorkers: 'block',
              ...options,
          })
        : await owner.newPage();
    page.problems = [];
    page.on('console', (m) => m.type() === 'error' && page.problems.push(`console: ${m.text()}`));
    page.on('pageerror', (e) => page.problems.push(`page error: ${e.message}`));
    // A request that the page itself let go (a reload while a worker still fetches, say) is no
    // fault; any other failure is.
    page.on('requestfailed', (r) => {
        if (r.failure()?.errorText !== 'net::ERR_ABORTED') page.problems.push(`request failed: ${r.url()}`);
    });
    page.on('response', (r) => r.status() >= 400 && page.problems.push(`${r.status()}: ${r.url()}`));
    await page.exposeFunction('demoPolicyViolation', (text) =>
        page.problems.push(`policy violation: ${text}`),
    );
    await page.addInitScript(() =>
        document.addEventListener('securitypolicyviolation', (e) =>
            window.demoPolicyViolation(
                `${e.effectiveDirective} blocked ${e.blockedURI || 'inline'} (${e.sourceFile}:${e.lineNumber})`,
            ),
        ),
    );
    return page;
}

// The site served and Chromium started before a test file's tests, both ended after them, as
// node:test hooks; the getters give them once started. With `context` (its options), also one
// browser context that the file's tests share, so that its cache and storage carry over. With
// `ready`, a step of the file's own that needs them, run in the same hook (node:test starts a
// file's top-level hooks together, not one after the other).
export function useBrowser({ context, ready } = {}) {
    let server;
    let browser;
    let shared;
    before(async () => {
        server = await serve();
        browser = await launch();
        if (context) shared = await browser.newContext(context);
        if (ready) await ready(session);
    });
    after(async () => {
        await browser?.close();
        server?.close();
    });
    const session = {
        get server() {
            return server;
        },
        get browser() {
            return browser;
        },
        get context() {
            return shared;
        },
    };
    return session;
}

// A screenshot of what a test checked, into DEMO_SCREENSHOTS when that is set.
export async function shot(page, name, { fullPage = true } = {}) {
    const dir = process.env.DEMO_SCREENSHOTS;
    if (!dir) return;
    fs.mkdirSync(dir, { recursive: true });
    await page.screenshot({ path: path.join(dir, `${name}.png`), fullPage });
}

// ---- A program's view ------------------------------------------------------------------------

export const state = (page) => page.locator('main.program').getAttribute('data-state');

// Waits until the program has asked for input `reads` times in all, or has ended.
export async function settle(page, reads, timeout = 60000) {
    await page.waitForFunction(
        (n) => {
            const s = document.querySelector('main.program').dataset.state;
            return (
                (s === 'waiting' && window.demoConsole.record.reads >= n) ||
                ['ended', 'stopped', 'crashed', 'failed', 'unsupported'].includes(s)
            );
        },
        reads,
        { timeout },
    );
    return state(page);
}

// The program's own bytes as the console received them, and how it ended.
export function record(page) {
    return page.evaluate(() => {
        const r = window.demoConsole.record;
        return { out: r.out, err: r.err, exitCode: r.exitCode, end: r.end, reads: r.reads, bells: r.bells };
    });
}

// The lines the terminal shows, scrollback included, without trailing blanks.
export function screen(page) {
    return page.evaluate(
        () =>
            new Promise((resolve) => {
                const terminal = window.demoConsole.terminal;
                const read = () => {
                    const buffer = terminal.buffer.active;
                    const lines = [];
                    for (let i = 0; i < buffer.length; i++)
                        lines.push(buffer.getLine(i).translateToString(true));
                    while (lines.length > 0 && lines.at(-1) === '') lines.pop();
                    resolve(lines);
                };
                // After what the console has written, and what it writes once that is shown (the
                // note that follows the end of a run).
                terminal.write('', () => terminal.write('', read));
            }),
    );
}

// Types a line into the console as a person would, keystroke by keystroke, and Enter.
export async function typeLine(page, text) {
    await page.locator('.xterm-helper-textarea').focus();
    if (text.length > 0) await page.keyboard.type(text);
    await page.keyboard.press('Enter');
}

// ---- The oracle: the same WebAssembly program under Node.js ---------------------------------

// The programs as Emscripten built them, which the site's build took in (its settings name the
// folder; beside the site where no settings are given): each one's loader runs under Node.js.
export function builtPrograms() {
    const settings = process.env.DEMO_SITE_SETTINGS;
    return settings ? JSON.parse(fs.readFileSync(settings, 'utf8')).bin : path.join(SITE, '..', 'bin');
}

export function runNode(program, input) {
    return new Promise((resolve, reject) => {
        const child = spawn(process.execPath, [path.join(builtPrograms(), `${program}.js`)]);
        const out = [];
        const err = [];
        child.stdout.on('data', (d) => out.push(d));
        child.stderr.on('data', (d) => err.push(d));
        child.on('error', reject);
        child.on('close', (code) => resolve({ out: Buffer.concat(out), err: Buffer.concat(err), code }));
        child.stdin.end(input);
    });
}

// ---- The console's text for a program's bytes ------------------------------------------------

const strictUtf8 = new TextDecoder('utf-8', { fatal: true });

// The bytes of one character as text, or null where they are no UTF-8.
function decodedOrNull(bytes) {
    try {
        return strictUtf8.decode(bytes);
    } catch {
        return null;
    }
}

// A byte that is no part of UTF-8 text: itself, a caret notation or an escape.
function byteText(b) {
    if (b === 0x0a || b === 0x09 || b === 0x0d || b === 0x08) return String.fromCharCode(b);
    if (b < 0x20) return '^' + String.fromCharCode(b + 0x40);
    if (b === 0x7f) return '^?';
    if (b < 0x80) return String.fromCharCode(b);
    return '\\x' + b.toString(16).toUpperCase().padStart(2, '0');
}

// The console's text for a program's bytes: UTF-8 as text; tab, line end, carriage return and
// backspace as they are; the bell as nothing (it flashes); other control bytes in caret
// notation (^[); bytes that are no UTF-8 text (a C1 control code's too) as \xF7.
export function consoleText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length;) {
        const b = bytes[i];
        const length = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
        const char = length > 1 ? decodedOrNull(bytes.subarray(i, i + length)) : null;
        if (char !== null && char.codePointAt(0) > 0x9f) {
            text += char;
            i += length;
            continue;
        }
        if (b !== 0x07) text += byteText(b); // the bell flashes and leaves nothing on the screen
        i += 1;
    }
    return text;
}

// ---- What a terminal of 80 columns shows for some text ---------------------------------------

// The lines a terminal of 80 columns shows for text, scrollback included, without trailing
// blanks: xterm's own parser and buffer, headless, so that wrapping and tabs are its own.
export function screenOf(text, columns = 80) {
    const terminal = new HeadlessTerminal({
        cols: columns,
        rows: 24,
        scrollback: 100000,
        allowProposedApi: true,
    });
    return new Promise((resolve) => {
        terminal.write(text.replace(/\n/g, '\r\n'), () => {
            const buffer = terminal.buffer.active;
            const lines = [];
            for (let i = 0; i < buffer.length; i++) lines.push(buffer.getLine(i).translateToString(true));
            while (lines.length > 0 && lines.at(-1) === '') lines.pop();
            terminal.dispose();
            resolve(lines);
        });
    });
}

// ---- The programs and their main dialogues -------------------------------------------------

// The programs whose output depends on the second they start in (the clock, or a generator
// seeded with it).
export const CLOCKED = new Set(['clock_demo', 'sort_namespace_demo', 'word_guess']);

// Runs a program in the page (`runInPage`) and under Node.js at once, and gives both runs. A
// program of CLOCKED whose runs are not `same` may have straddled a second: it runs again, up
// to five times in all.
export async function runBesideOracle(program, input, runInPage, same) {
    for (let tries = CLOCKED.has(program) ? 5 : 1; ; tries--) {
        const [oracle, run] = await Promise.all([runNode(program, input), runInPage()]);
        if (same(run, oracle) || tries === 1) return { oracle, run };
    }
}

// The catalogue as the README has it, read as the site's generator reads it.
export function catalogue() {
    return readCatalogue(fs.readFileSync(path.join(SOURCE, 'README.md'), 'utf8')).flatMap((g) => g.programs);
}

// The main dialogue of every program: the lines its table row in the collection test types.
// Rows read {"name", {{Kind, "typed"}, ...}, "tail"}; the values' texts hold no escapes.
export function mainDialogues() {
    return readMainDialogues(
        fs.readFileSync(path.join(SOURCE, 'tests/collection/collection_test.cpp'), 'utf8'),
    );
}
