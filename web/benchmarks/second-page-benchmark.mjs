// A learner going from program to program, measured once in headless Chromium with a profile on
// disk, as a browser keeps it (a script, not a test): in a page that has built for a while, the
// time from Build (after a small change) and from Step to the program's first output, and from
// Compare to the comparison; then on the next programs' pages, Step right after the page shows,
// and Edit and Build or Compare right after it, each on a program not opened before; and the
// first Build after a reload.
//
//   DEMO_SITE=... DEMO_SOURCE=... DEMO_NODE_MODULES=... node web/benchmarks/second-page-benchmark.mjs
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import * as h from '../tests/browser/harness.mjs';
import { changeSlightly, edit, editing } from '../tests/browser/editing.mjs';

const server = await h.serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'profile-'));
const context = await h.launchWithProfile(profile, { viewport: { width: 1600, height: 1000 } });
const page = context.pages()[0] ?? (await context.newPage());
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// Clicks `button` (after a small change to the first file, where the editor is open) and
// resolves to the time from the click to the program's first output.
async function act(button) {
    if (
        await page.evaluate(() => window.demoEdit.editors && Object.keys(window.demoEdit.editors).length > 0)
    ) {
        await changeSlightly(page);
    }
    const started = await page.evaluate(() => performance.now());
    await page.click(button);
    if (button === '#compare') return compared(started);
    await page.waitForFunction((t) => window.demoConsole.record.firstOutputAt > t, started, {
        timeout: 900000,
    });
    return page.evaluate((t) => window.demoConsole.record.firstOutputAt - t, started);
}

// Compare's time: until the two outputs show side by side.
async function compared(started) {
    await page.waitForSelector('#comparison[data-differences]', { timeout: 900000 });
    const time = (await page.evaluate(() => performance.now())) - started;
    await page.evaluate(() => document.querySelector('#comparison').removeAttribute('data-differences'));
    return time;
}

async function go(program) {
    await page.goto(`${server.url}/${program}.html`);
    await h.settle(page, 1);
}

// The page that has built for a while: its compiler loaded, readied and its headers made.
await go('Gyok');
await edit(page);
await act('#build');
await act('#step');
await pause(40000);
// Each a few seconds after the one before, as a learner reads its output first.
const warmBuild = [];
const warmStep = [];
const warmCompare = [];
for (let i = 0; i < 3; i++) {
    warmBuild.push(await act('#build'));
    await pause(3000);
    warmStep.push(await act('#step'));
    await pause(3000);
    warmCompare.push(await act('#compare'));
    await pause(3000);
}
await page.click('#reset');

const stepAtOnce = [];
const buildAtOnce = [];
const compareAtOnce = [];
const programs = ['word_guess', 'cofactor_demo', 'grade_demo', 'bisect', 'owning_array_demo', 'Romai'];
for (const program of [...programs, 'qsort_demo', 'v_speech', 'jatekt']) {
    await go(program);
    const turn = (stepAtOnce.length + buildAtOnce.length + compareAtOnce.length) % 3;
    if (turn === 0) {
        stepAtOnce.push(await act('#step'));
    } else {
        await edit(page);
        if (turn === 1) buildAtOnce.push(await act('#build'));
        else compareAtOnce.push(await act('#compare'));
        await page.click('#reset');
    }
    await pause(5000);
}
await go('Gyok');
await edit(page);
await act('#build');
await page.reload();
await h.settle(page, 1);
await editing(page);
const reload = await act('#build');
await page.click('#reset');
await context.close();
server.close();
fs.rmSync(profile, { recursive: true });

const row = (what, list, base) =>
    `| ${what} | median ${seconds(median(list))} of ${list.length} (${list.map(seconds).join(', ')})${base ? `, ${(median(list) / median(base)).toFixed(1)}x` : ''} |`;
console.log(`| What | Measured |
| --- | --- |
${row('Build after a small change, in a page that has built for a while', warmBuild)}
${row('Step through, the same page', warmStep)}
${row('Compare with the original, the same page (both built and run, shown side by side)', warmCompare)}
${row("Step through right after a new program's page shows", stepAtOnce, warmStep)}
${row("Edit and Build right after a new program's page shows", buildAtOnce, warmBuild)}
${row("Edit and Compare right after a new program's page shows", compareAtOnce, warmCompare)}
${row("Build right after a reload of an edited program's page", [reload], warmBuild)}`);
