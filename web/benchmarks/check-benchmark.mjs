// Check's cost, measured once in headless Chromium (a script, not a test): a task with five
// checks (grade_demo's top-band), in a page that has the compiler loaded and its headers made,
// timed from the click on Check to the whole verdict shown, after a small change each time (so
// that the program is compiled again), for the task's starting files (two checks fail) and for
// its model solution (all pass).
//
//   DEMO_SITE=... DEMO_SOURCE=... DEMO_NODE_MODULES=... node web/benchmarks/check-benchmark.mjs
import fs from 'node:fs';
import path from 'node:path';
import * as h from '../tests/browser/harness.mjs';
import { changeSlightly, editing, replace } from '../tests/browser/editing.mjs';

const RUNS = 5;
const task = path.join(h.SOURCE, 'exercises/grade_demo/top-band');
const solution = fs.readFileSync(path.join(task, 'solution/grade_demo.cpp'), 'utf8');

const server = await h.serve();
const browser = await h.launch();
const page = await h.newPage(browser);
await page.goto(`${server.url}/grade_demo.html#task=top-band`);
await editing(page);

async function check() {
    await page.evaluate(() => (window.demoEdit.checked = null));
    await page.click('#check');
    await page.waitForFunction(() => window.demoEdit.checked, null, { timeout: 600000 });
    await page.waitForTimeout(300); // the compiler's worker at rest again
    return page.evaluate(() => window.demoEdit.checked);
}

// The compiler loaded, its first build made, then the library's headers made for the next.
await check();
await changeSlightly(page);
await check();

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const rows = [];
for (const [what, files] of [
    ['the starting files (3 of 5 pass)', null],
    ['the model solution (5 of 5 pass)', solution],
]) {
    if (files) await replace(page, 'grade_demo.cpp', files);
    const times = [];
    const builds = [];
    for (let i = 0; i < RUNS; i++) {
        await changeSlightly(page);
        const { ms, built, passed } = await check();
        times.push(ms);
        builds.push(built);
        if (i === 0) console.error(`${what}: ${passed} passed`);
    }
    const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
    rows.push(
        `| ${what} | median ${s(median(times))} of ${RUNS} (${times.map(s).join(', ')}) | ${s(median(builds))} |`,
    );
}
console.log(
    '| Check, five checks, after a small change | from the click to the whole verdict | of it, the build |',
);
console.log('| --- | --- | --- |');
for (const row of rows) console.log(row);
if (page.problems.length > 0) console.error(page.problems);
await browser.close();
server.close();
