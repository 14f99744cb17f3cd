// For every program: the bytes a browser downloads to open its view (each file compressed
// with gzip, as a static server would send it) and the time from opening the view to the
// program's first output (or, for the one that writes nothing, to its wait for Enter), in
// headless Chromium with an empty cache; beside it, alternating with it, the floor: a bare page
// whose worker fetches and compiles the same program's .wasm and posts one message. Prints a
// Markdown table. The paths may be relative.
//
//   DEMO_SITE=... DEMO_SOURCE=... DEMO_NODE_MODULES=... node web/benchmarks/page-benchmark.mjs [runs] [program...]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as h from '../tests/browser/harness.mjs';

const runs = Number(process.argv[2] || 3);
const LIMIT = 1024 * 1024; // the largest program must stay below this, compressed

const gzipped = new Map();
function compressedSize(url) {
    const file = path.join(h.SITE, decodeURIComponent(new URL(url).pathname));
    if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 6 }).length);
    return gzipped.get(file);
}

const kb = (n) => (n / 1024).toFixed(0);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The floor's page and worker, at paths the site does not use.
const FLOOR_PAGE = `<!doctype html><script>
const worker = new Worker('__floor-worker.js?' + location.hash.slice(1));
worker.onmessage = () => (window.floorAt = performance.now());
</script>`;
const FLOOR_WORKER = `WebAssembly.compileStreaming(fetch('bin/' + location.search.slice(1) + '.wasm'))
    .then(() => postMessage('compiled'));`;

async function floor(name) {
    const context = await browser.newContext({ serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(`${server.url}/__floor.html#${name}`);
    await page.waitForFunction(() => window.floorAt, null, { timeout: 30000 });
    const at = await page.evaluate(() => window.floorAt);
    await context.close();
    return at;
}

// Both served by one static server, in a process of its own.
const server = await h.serveApart(h.SITE, {
    '/__floor.html': { body: FLOOR_PAGE, type: 'text/html' },
    '/__floor-worker.js': { body: FLOOR_WORKER, type: 'text/javascript' },
});
const browser = await h.launch();
const rows = [];
const only = process.argv.slice(3);
for (const { name } of h.catalogue().filter((p) => only.length === 0 || only.includes(p.name))) {
    const times = [];
    const floors = [];
    let total = 0;
    let program = 0;
    for (let i = 0; i < runs; i++) {
        // An empty cache every time, and no service worker fetching the rest of the site.
        const context = await browser.newContext({ serviceWorkers: 'block' });
        const page = await context.newPage();
        const urls = new Set();
        page.on('requestfinished', (r) => urls.add(r.url()));
        const started = Date.now();
        await page.goto(`${server.url}/${name}.html`);
        const shown = () => {
            const r = window.demoConsole?.record;
            return r && (r.firstOutputAt ?? r.firstWaitAt ?? r.endedAt);
        };
        await page.waitForFunction(shown, null, { timeout: 30000 }).catch((error) => {
            throw new Error(`${name}: no sign of life within 30 s (${error.message})`);
        });
        // From the start of the navigation, in the page's own clock.
        times.push(await page.evaluate(shown));
        await page.waitForLoadState('networkidle');
        total = [...urls].reduce((sum, url) => sum + compressedSize(url), 0);
        program = [...urls]
            .filter((u) => u.includes('/bin/'))
            .reduce((sum, url) => sum + compressedSize(url), 0);
        await context.close();
        floors.push(await floor(name));
        if (Date.now() - started > 60000) break;
    }
    rows.push({ name, total, program, time: median(times), floor: median(floors) });
}
await browser.close();
server.close();

console.log(
    `| Program | Download (KiB, gzip) | of it the program (its worker script + .wasm) | First output (ms, median of ${runs}) | Floor (ms) | Ratio |`,
);
console.log('|---|---:|---:|---:|---:|---:|');
for (const r of rows) {
    const ratio = (r.time / r.floor).toFixed(2);
    console.log(
        `| ${r.name} | ${kb(r.total)} | ${kb(r.program)} | ${r.time.toFixed(0)} | ${r.floor.toFixed(0)} | ${ratio} |`,
    );
}
const ratios = rows.map((r) => r.time / r.floor);
console.log(
    `\nFirst output against the floor: median ${median(ratios).toFixed(2)}, at most ${Math.max(...ratios).toFixed(2)}.`,
);
const largest = rows.reduce((a, b) => (b.program > a.program ? b : a));
console.log(
    `\nLargest program: ${largest.name}, ${kb(largest.program)} KiB compressed (limit ${kb(LIMIT)} KiB).`,
);
if (largest.program >= LIMIT) process.exit(1);
