// Stepping's costs, measured once in headless Chromium (a script, not a test), with the compiler
// loaded: the time from Step to the program's first output against Build and run's, on the same
// program in the same page, alternating; and how much longer a run takes while every step is
// recorded, for a long loop (count_up_sum) and a recursion (cofactor_demo), from the start of
// main to the program's wait for its last Enter.
//
//   DEMO_SITE=... DEMO_SOURCE=... DEMO_NODE_MODULES=... node web/benchmarks/step-benchmark.mjs
import * as h from '../tests/browser/harness.mjs';
import { changeSlightly, edit } from '../tests/browser/editing.mjs';

const server = await h.serve();
const browser = await h.launch();
const context = await browser.newContext({ viewport: { width: 1600, height: 1000 } });

async function open(program) {
    const page = await context.newPage();
    await page.goto(`${server.url}/${program}.html`);
    await h.settle(page, 1);
    await edit(page);
    return page;
}

// A small change, then Build (or Step); the time from the click to the program's first output,
// and the time its main ran until it first waited for input.
async function run(page, button) {
    await changeSlightly(page);
    const started = await page.evaluate(() => performance.now());
    await page.click(button);
    await page.waitForFunction(
        (t) => window.demoConsole.record.firstOutputAt > t && window.demoConsole.record.firstWaitAt > t,
        started,
        { timeout: 900000 },
    );
    return page.evaluate((t) => {
        const r = window.demoConsole.record;
        return { toOutput: r.firstOutputAt - t, running: r.firstWaitAt - r.startedAt };
    }, started);
}

const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

// Each program: one of each first (the compiler loaded, the headers made), then three of each.
const results = {};
for (const program of ['Gyok', 'count_up_sum', 'cofactor_demo']) {
    const page = await open(program);
    await run(page, '#build');
    await run(page, '#build');
    await run(page, '#step');
    await run(page, '#step');
    const plain = [];
    const stepped = [];
    for (let i = 0; i < 3; i++) {
        plain.push(await run(page, '#build'));
        stepped.push(await run(page, '#step'));
    }
    const steps = await page.evaluate(() => window.demoStepper.count);
    results[program] = { plain, stepped, steps };
    await page.click('#reset');
    await page.close();
}

const row = (program) => {
    const { plain, stepped, steps } = results[program];
    const build = median(plain.map((r) => r.toOutput));
    const step = median(stepped.map((r) => r.toOutput));
    const ran = median(plain.map((r) => r.running));
    const recorded = median(stepped.map((r) => r.running));
    return `| ${program} | ${steps} | ${seconds(build)} | ${seconds(step)} (${(step / build).toFixed(1)}x) | ${seconds(ran)} | ${seconds(recorded)} (+${seconds(recorded - ran)}) |`;
};
console.log(`| Program | Steps recorded | Build and run to first output | Step to first output | Run until it waits (built) | The same, every step recorded |
| --- | --- | --- | --- | --- | --- |
${Object.keys(results).map(row).join('\n')}

Medians of 3, alternating, after one of each in the same page; a small change before each.`);
await browser.close();
server.close();
