// Editing's costs, measured once in headless Chromium (a script, not a test): the compiler's
// first load (its compressed bytes and the time to the first build's end), then, with the
// compiler loaded, the time from Build to the program's first output for a one-file program
// and for the largest one, and whether a second visit loads the compiler from the cache.
//
//   DEMO_SITE=... DEMO_SOURCE=... DEMO_NODE_MODULES=... node web/benchmarks/edit-benchmark.mjs
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as h from '../tests/browser/harness.mjs';
import { changeSlightly, edit } from '../tests/browser/editing.mjs';

const SMALL = 'Gyok';
// The largest program: the most source text among the programs' files.
const sizes = h.catalogue().map(({ name }) => {
    const program = JSON.parse(
        fs.readFileSync(path.join(h.SITE, 'assets', 'programs', `${name}.json`), 'utf8'),
    );
    return [name, program.files.reduce((sum, f) => sum + f.text.length, 0), program.files.length];
});
const [LARGE, largeBytes, largeFiles] = sizes.sort((a, b) => b[1] - a[1])[0];

const compilerList = JSON.parse(
    fs.readFileSync(path.join(h.SITE, 'assets', 'compiler', 'clang', 'files.json'), 'utf8'),
);
const compilerFiles = new Map(compilerList.files.map((f) => [f.name, f.bytes]));

const server = await h.serve();
const browser = await h.launch();
const context = await browser.newContext({ viewport: { width: 1600, height: 1000 } });

// The compiler's files that the server has sent since the page opened: the compiler runs in a
// worker that the site's pages share, whose requests no page sees. Counted by each file's
// compressed size in the compiler's list.
function compilerFetches(page) {
    const files = server.requests
        .slice(page.served)
        .filter((p) => /\/compiler\/clang\/.*\.gz$/.test(p))
        .map((p) => decodeURIComponent(p.split('/').pop()).replace(/\.gz$/, ''));
    return {
        count: files.length,
        bytes: files.reduce((sum, name) => sum + (compilerFiles.get(name) ?? NaN), 0),
    };
}

async function open(program) {
    const page = await context.newPage();
    page.served = server.requests.length;
    await page.goto(`${server.url}/${program}.html`);
    await h.settle(page, 1);
    await edit(page);
    return page;
}

// A small change to the program's first file (unless told not to: then the page runs its last
// build again), then Build, then the time to the first output of the program it built.
async function buildToOutput(page, { change = true } = {}) {
    if (change) {
        await changeSlightly(page);
    }
    await page.evaluate(() => (window.demoEdit.last = null));
    const started = await page.evaluate(() => performance.now());
    await page.keyboard.press('Control+Enter');
    await page.waitForFunction(() => window.demoEdit.last !== null, null, { timeout: 900000 });
    await page.waitForFunction((t) => window.demoConsole.record.firstOutputAt > t, started, {
        timeout: 60000,
    });
    return page.evaluate((t) => window.demoConsole.record.firstOutputAt - t, started);
}

// Chromium's renderer processes, in which the page and its workers run (the compiler's worker
// included), each with its peak resident memory (VmHWM) and its resident memory now that is its
// own (anonymous and shared memory: RssAnon + RssShmem, without the pages of Chromium's own
// files, which every process of the browser shares); Linux only.
function rendererMemory() {
    const processes = [];
    for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
        try {
            const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            if (!cmdline.includes('--type=renderer')) continue;
            const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
            const kB = (name) => Number(new RegExp(`${name}:\\s+(\\d+) kB`).exec(status)?.[1] ?? 0) * 1024;
            processes.push({ hwm: kB('VmHWM'), own: kB('RssAnon') + kB('RssShmem') });
        } catch {
            // a process that ended meanwhile
        }
    }
    return processes;
}

const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
// A learner's time between Edit and the first Build in a page of a browser that keeps the
// compiler: the page readies it meanwhile.
const EDITING = 15000;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The same files compiled and linked natively, clang++ -O2, the median of three.
function nativeBuild(name) {
    const program = JSON.parse(
        fs.readFileSync(path.join(h.SITE, 'assets', 'programs', `${name}.json`), 'utf8'),
    );
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'native-'));
    for (const f of program.files) fs.writeFileSync(path.join(dir, f.name), f.text);
    const times = [];
    for (let i = 0; i < 3; i++) {
        const started = performance.now();
        const r = spawnSync(
            'clang++',
            ['-O2', `-std=c++${program.standard}`, ...program.sources, '-o', 'program'],
            {
                cwd: dir,
            },
        );
        if (r.status !== 0) throw new Error(`native build of ${name}: ${r.stderr}`);
        times.push(performance.now() - started);
    }
    fs.rmSync(dir, { recursive: true });
    return median(times);
}

// Read every 100 ms while the benchmark runs, so that a page closed before the end counts too:
// the highest peak of any renderer, and the most memory of its own that one held at a reading.
let peak = 0;
let ownPeak = 0;
const watchMemory = setInterval(() => {
    for (const { hwm, own } of rendererMemory()) {
        peak = Math.max(peak, hwm);
        ownPeak = Math.max(ownPeak, own);
    }
}, 100);

const first = await open(SMALL);
const load = await buildToOutput(first);
const firstLoad = compilerFetches(first);
const afterFirst = await buildToOutput(first); // waits for the library's headers, made meanwhile
const small = [];
const large = [];
for (let i = 0; i < 3; i++) small.push(await buildToOutput(first));
const unchanged = await buildToOutput(first, { change: false });
const big = await open(LARGE);
await buildToOutput(big); // loads the compiler in this page's worker, from the cache
await buildToOutput(big); // waits for the headers of this program's lines, made meanwhile
const secondProgramRequests = compilerFetches(big).count;
for (let i = 0; i < 3; i++) large.push(await buildToOutput(big));
await big.click('#reset'); // the changes are kept by the browser otherwise, and open by themselves
await big.close();
await first.click('#reset');
await first.close();
// A second page of the same program (as a reload, or a second visit): its first build, made after
// the learner's editing time.
const second = [];
let againFetched = 0;
for (let i = 0; i < 3; i++) {
    const again = await open(SMALL);
    await pause(EDITING);
    second.push(await buildToOutput(again));
    againFetched += compilerFetches(again).count;
    await again.click('#reset');
    await again.close();
}
clearInterval(watchMemory);
const nativeSmall = nativeBuild(SMALL);
const nativeLarge = nativeBuild(LARGE);
const ratio = (a, b) => `${(a / b).toFixed(1)}x`;

console.log(`| What | Measured |
| --- | --- |
| The compiler's first load: compressed bytes fetched | ${(firstLoad.bytes / 1e6).toFixed(1)} MB in ${firstLoad.count} files |
| First build in a fresh browser, Build to first output (download, compile of the compiler, build) | ${seconds(load)} |
| The build right after it, which waits for the library's headers that the page makes meanwhile (once per set of #include lines, kept by the browser) | ${seconds(afterFirst)} |
| Build to first output after a small change, compiler loaded: ${SMALL} (one file) | median ${seconds(median(small))} of 3 (${small.map(seconds).join(', ')}); natively, clang++ -O2 compile and link: ${seconds(nativeSmall)}, ${ratio(median(small), nativeSmall)} |
| The same, ${LARGE} (largest, ${largeBytes} characters in ${largeFiles} file${largeFiles === 1 ? '' : 's'}; only the changed file compiled) | median ${seconds(median(large))} of 3 (${large.map(seconds).join(', ')}); natively, all its files: ${seconds(nativeLarge)}, ${ratio(median(large), nativeLarge)} |
| Build with nothing changed: the last build run again | ${Math.round(unchanged)} ms |
| A second page of ${SMALL}, its first build ${EDITING / 1000} s after Edit | median ${seconds(median(second))} of 3 (${second.map(seconds).join(', ')}), ${ratio(median(second), median(small))} of a page that has the compiler |
| Peak resident memory of a renderer process (a page and its workers), during all of the above | ${(peak / 2 ** 20).toFixed(0)} MiB |
| The same, of its own: without the pages of Chromium's files that all its processes share | ${(ownPeak / 2 ** 20).toFixed(0)} MiB |
| A second program: compiler files fetched | ${secondProgramRequests} |
| A second visit: compiler files fetched | ${againFetched} |`);
await browser.close();
server.close();
