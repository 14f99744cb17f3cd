// The console as a learner meets it: every way a program ends is reported with its cause and a
// way to run it again, the status is always the true one, input typed ahead keeps its order,
// a program that writes without end leaves the page responsive and its memory bounded, a
// program that cannot load says why, and a phone's screen and keyboard work.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { spawn } from 'node:child_process';
import { test } from 'node:test';
import { programWorker, programWorkerCode } from '../../tools/build-site.mjs';
import * as h from './harness.mjs';

const FIXTURES = process.env.DEMO_FIXTURES;

const session = h.useBrowser();

const bytes = (array) => Buffer.from(array).toString('latin1');
// The console's last note, "[...]", joined again where it wrapped.
async function note(page) {
    const screen = await h.screen(page);
    const start = screen.findLastIndex((l) => l.startsWith('['));
    return start < 0 ? undefined : screen.slice(start).join('');
}

async function open(program, options = {}) {
    const page = await h.newPage(session.browser, options);
    await page.goto(`${session.server.url}/${program}.html`);
    return page;
}

// Opens a program's view whose program is a test fixture, in a worker script made as the site
// makes a program's.
let workerCode;
async function openFixture(fixture, options = {}) {
    workerCode ??= await programWorkerCode(h.MODULES);
    const page = await h.newPage(session.browser, options);
    const loader = fs.readFileSync(path.join(FIXTURES, `${fixture}.js`), 'utf8');
    await page.route('**/bin/Gyok.worker.js', (route) =>
        route.fulfill({ body: programWorker(workerCode, loader), contentType: 'text/javascript' }),
    );
    await page.route('**/bin/Gyok.wasm', (route) =>
        route.fulfill({
            body: fs.readFileSync(path.join(FIXTURES, `${fixture}.wasm`)),
            contentType: 'application/wasm',
        }),
    );
    await page.goto(`${session.server.url}/Gyok.html`);
    return page;
}

// A fixture under Node.js, as the oracle of its exit code.
function runFixture(fixture, input) {
    return new Promise((resolve, reject) => {
        const child = spawn(process.execPath, [path.join(FIXTURES, `${fixture}.js`)]);
        child.on('error', reject);
        child.on('close', (code) => resolve(code));
        child.stdout.resume();
        child.stderr.resume();
        child.stdin.end(input);
    });
}

test('every way a program ends is reported, after any number of reads, with Run again', async () => {
    // [typed word, the note, the view's state, the exit code under Node.js if it exits]
    const ends = [
        ['return', 'Ended with exit code 5', 'ended', 5],
        ['exit', 'Ended with exit code 7', 'ended', 7],
        ['abort', /^Aborted/, 'crashed'],
        ['trap', /^Stopped by a fault: unreachable/, 'crashed'],
        ['throw', 'Ended by an exception that no handler caught', 'crashed'],
    ];
    for (const [word, text, state, code] of ends) {
        const page = await openFixture('ends');
        assert.equal(await h.settle(page, 1), 'waiting');
        await h.typeLine(page, 'egy');
        assert.equal(await h.settle(page, 2), 'waiting', word);
        await h.typeLine(page, word);
        assert.equal(await h.settle(page, 3), state, word);
        const shown = await note(page);
        const status = await page.locator('.status').textContent();
        if (text instanceof RegExp) {
            assert.match(shown, new RegExp('^\\[' + text.source.slice(1)), word);
            assert.match(status, text, word);
        } else {
            assert.equal(shown, `[${text}]`, word);
            assert.equal(status, text, word);
        }
        if (code !== undefined) {
            assert.equal((await h.record(page)).exitCode, code);
            assert.equal(await runFixture('ends', `egy\n${word}\n`), code, word);
        }
        // What the program wrote before its end is all there, standard error in its place.
        const screen = await h.screen(page);
        assert.ok(screen.includes('Ismeretlen: egy'), word);
        assert.ok(await page.getByRole('button', { name: 'Run again' }).isVisible(), word);
        if (word === 'trap') await h.shot(page, 'console-trap');
        assert.deepEqual(page.problems, [], word);
        await page.close();
    }
});

test('a program that calls exit after a read ends with its code, -1 shown as a shell shows it too', async () => {
    const page = await open('alloc_failure_demo');
    assert.equal(await h.settle(page, 1), 'waiting');
    await h.typeLine(page, '-1');
    assert.equal(await h.settle(page, 2), 'waiting');
    await h.typeLine(page, '');
    assert.equal(await h.settle(page, 3), 'ended');
    const run = await h.record(page);
    const oracle = await h.runNode('alloc_failure_demo', '-1\n\n');
    assert.equal(run.exitCode, -1); // the program's own std::exit(-1)
    assert.equal(oracle.code, 255);
    assert.equal(await note(page), '[Ended with exit code -1 (255)]');
    assert.equal(bytes(run.err), oracle.err.toString('latin1'));
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the end of input at the first read ends every program that reads with the code it gives under Node.js', async () => {
    const dialogues = h.mainDialogues();
    const page = await h.newPage(session.browser);
    for (const { name } of h.catalogue()) {
        if (dialogues.get(name) === '') continue; // reads nothing
        await page.goto(`${session.server.url}/${name}.html`);
        if ((await h.settle(page, 1)) !== 'waiting') continue;
        await page.locator('.xterm-helper-textarea').focus();
        await page.keyboard.press('Control+D');
        let reads = 2;
        // A program that waits again after the end of input (a final wait) sees it once more.
        while ((await h.settle(page, reads)) === 'waiting') {
            await page.keyboard.press('Control+D');
            reads += 1;
            assert.ok(reads < 10, `${name} keeps waiting after the end of input`);
        }
        assert.equal(await h.state(page), 'ended', name);
        const run = await h.record(page);
        const oracle = await h.runNode(name, '');
        assert.equal(run.exitCode & 0xff, oracle.code, name);
        // Their output depends on the second they start in.
        if (!h.CLOCKED.has(name)) assert.equal(bytes(run.out), oracle.out.toString('latin1'), name);
        assert.equal(bytes(run.err), oracle.err.toString('latin1'), name);
        // Standard error shows on the screen in its place, after the output written before it.
        const text = h.consoleText(oracle.out) + h.consoleText(oracle.err);
        const expected = await h.screenOf(
            text +
                (text === '' || text.endsWith('\n') ? '' : '\n') +
                `[Ended with exit code ${run.exitCode}]`,
        );
        if (!h.CLOCKED.has(name)) assert.deepEqual(await h.screen(page), expected, name);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('lines typed ahead, during loading and while the program runs, reach it in order, one per read', async () => {
    const input = '2\n-3\n-2\n\n';
    const page = await h.newPage(session.browser);
    await page.goto(`${session.server.url}/quadratic_demo.html`);
    // As soon as the console takes keys, before the program has asked for anything.
    await page.waitForFunction(() => window.demoConsole?.terminal);
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.type('2\n-3\n'.replace(/\n/g, '\r'));
    assert.equal(await h.settle(page, 1), 'waiting');
    await page.keyboard.type('-2\r\r');
    assert.equal(await h.settle(page, 99), 'ended');
    const oracle = await h.runNode('quadratic_demo', input);
    assert.equal(bytes((await h.record(page)).out), oracle.out.toString('latin1'));
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('Ctrl+D on a typed line hands it over without a line end, and again ends the input', async () => {
    const page = await open('Gyok');
    assert.equal(await h.settle(page, 1), 'waiting');
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.type('25');
    await page.keyboard.press('Control+D');
    // The number may go on: the program reads again.
    assert.equal(await h.settle(page, 2), 'waiting');
    assert.equal(await page.locator('.status').textContent(), 'Waiting for input');
    await page.keyboard.press('Control+D');
    assert.equal(await h.settle(page, 3), 'ended');
    const oracle = await h.runNode('Gyok', '25');
    const run = await h.record(page);
    assert.equal(bytes(run.out), oracle.out.toString('latin1'));
    assert.equal(run.exitCode, oracle.code);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('Ctrl+U erases the typed line, and Ctrl+C with text selected copies it instead of stopping', async () => {
    const context = await session.browser.newContext({
        viewport: { width: 1600, height: 1000 },
        serviceWorkers: 'block',
    });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const page = await h.newPage(context);
    await page.goto(`${session.server.url}/Gyok.html`);
    assert.equal(await h.settle(page, 1), 'waiting');
    const prompt = bytes((await h.record(page)).out)
        .split('\n')
        .at(-1);
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.type('123');
    await page.keyboard.press('Control+U');
    // Erased cells are blanks, as in any terminal.
    assert.equal((await h.screen(page)).at(-1).trimEnd(), prompt.trimEnd());
    await page.keyboard.type('16');
    await page.evaluate(() => window.demoConsole.terminal.selectAll());
    await page.keyboard.press('Control+C');
    assert.equal(await h.state(page), 'waiting');
    assert.match(await page.evaluate(() => navigator.clipboard.readText()), /16/);
    await page.evaluate(() => window.demoConsole.terminal.clearSelection());
    await page.keyboard.press('Enter');
    assert.equal(await h.settle(page, 2), 'waiting');
    const oracle = await h.runNode('Gyok', '16\n');
    assert.ok(oracle.out.toString('latin1').startsWith(bytes((await h.record(page)).out)));
    assert.deepEqual(page.problems, []);
    await context.close();
});

// A page whose terminal's module is held back until release() is called: what the view shows
// before the terminal is made.
async function openWithoutTerminal() {
    const page = await h.newPage(session.browser);
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await page.route('**/vendor/xterm.mjs', async (route) => {
        await held;
        await route.continue();
    });
    return { page, release };
}

test("the first output shows before the terminal is made, in the terminal's place and size, and the terminal takes it over", async () => {
    const { page, release } = await openWithoutTerminal();
    await page.goto(`${session.server.url}/Gyok.html`);
    const preview = page.locator('#screen pre.preview');
    await page.waitForFunction(() => document.querySelector('.status').textContent === 'Waiting for input');
    assert.equal(await preview.textContent(), 'Gyokvonas\n A szam  : ');
    assert.equal(await page.evaluate(() => window.demoConsole.terminal), undefined);
    const box = await page.locator('#screen').boundingBox();
    const released = await page.evaluate(() => performance.now());
    release();
    await page.waitForFunction(() => window.demoConsole.terminal && !document.querySelector('pre.preview'));
    assert.deepEqual(await h.screen(page), ['Gyokvonas', ' A szam  : ']);
    // The same place and size, to the pixel (the terminal rounds its cells' width).
    const after = await page.locator('#screen').boundingBox();
    for (const side of ['x', 'y', 'width', 'height']) assert.ok(Math.abs(after[side] - box[side]) < 1, side);
    // The first output is when the preview showed it.
    assert.ok((await page.evaluate(() => window.demoConsole.record.firstOutputAt)) < released);
    await h.typeLine(page, '16');
    assert.equal(await h.settle(page, 2), 'waiting');
    assert.deepEqual((await h.screen(page)).slice(1), [' A szam  : 16', ' A gyoke : 4']);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a program that ends before the terminal is made, writing nothing, says so in the status line at once', async () => {
    const { page, release } = await openWithoutTerminal();
    await page.goto(`${session.server.url}/angle_units_demo.html`);
    await page.waitForFunction(
        () => document.querySelector('.status').textContent === 'Ended with exit code 0',
    );
    assert.equal(await page.evaluate(() => window.demoConsole.terminal), undefined);
    assert.equal(await page.locator('#screen pre.preview').count(), 0);
    const released = await page.evaluate(() => performance.now());
    release();
    assert.equal(await h.settle(page, 1), 'ended');
    assert.deepEqual(await h.screen(page), ['[Ended with exit code 0]']);
    assert.equal(await page.locator('.status').textContent(), 'Ended with exit code 0');
    assert.ok(await page.getByRole('button', { name: 'Run again' }).isVisible());
    // The end showed when the status line said it.
    assert.ok((await page.evaluate(() => window.demoConsole.record.endedAt)) < released);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a program that cannot be loaded says why, with Run again', async () => {
    const cases = [
        [
            'garbage bytes',
            (route) => route.fulfill({ body: 'not a program', contentType: 'application/wasm' }),
            /WebAssembly|magic/i,
        ],
        ['a 404', (route) => route.fulfill({ status: 404, body: 'not found' }), /404/],
    ];
    for (const [name, answer, reason] of cases) {
        const page = await h.newPage(session.browser);
        await page.route('**/bin/Gyok.wasm', answer);
        await page.goto(`${session.server.url}/Gyok.html`);
        assert.equal(await h.settle(page, 1), 'failed', name);
        const status = await page.locator('.status').textContent();
        assert.match(status, /^The program could not run: /, name);
        assert.match(status, reason, name);
        assert.equal(await note(page), `[${status}]`, name);
        assert.ok(await page.getByRole('button', { name: 'Run again' }).isVisible(), name);
        page.problems = page.problems.filter((p) => !p.includes('Gyok.wasm')); // the failure itself
        assert.deepEqual(page.problems, [], name);
        await page.close();
    }
});

test('a program that writes without end: the page stays responsive, its memory bounded, and Ctrl+C stops it at once', async () => {
    const page = await openFixture('endless_writer');
    await page.waitForFunction(() => window.demoConsole?.record.written > 200000, null, { timeout: 120000 });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const heap = async () => {
        await cdp.send('HeapProfiler.collectGarbage');
        const { metrics } = await cdp.send('Performance.getMetrics');
        return metrics.find((m) => m.name === 'JSHeapUsedSize').value;
    };
    const early = await heap();
    const writtenEarly = await page.evaluate(() => window.demoConsole.record.written);
    await page.waitForTimeout(4000);
    const late = await heap();
    const written = await page.evaluate(() => window.demoConsole.record.written);
    assert.ok(written > writtenEarly, `it went on writing (${writtenEarly} then ${written} bytes)`);
    assert.ok(late < early + 16 * 1024 * 1024, `the heap grew from ${early} to ${late} bytes`);
    assert.ok((await page.evaluate(() => window.demoConsole.record.out.length)) <= 1024 * 1024);
    // The page answers at once, and Ctrl+C ends the program within half a second of the key.
    await page.locator('.xterm-helper-textarea').focus();
    await page.evaluate(() =>
        document.addEventListener('keydown', (event) => (window.keyAt ??= event.timeStamp), true),
    );
    await page.keyboard.press('Control+C');
    await page.waitForFunction(() => document.querySelector('main.program').dataset.state === 'stopped');
    const delay = await page.evaluate(() => window.demoConsole.record.endedAt - window.keyAt);
    assert.ok(delay < 500, `${delay} ms`);
    await h.shot(page, 'console-endless');
    assert.deepEqual(page.problems, []);
    await page.close();
});

// The terminal's columns, whether its box scrolls sideways, and its lines that wrap.
const terminalFit = (page) =>
    page.evaluate(() => {
        const { terminal } = window.demoConsole;
        const screen = document.getElementById('screen');
        const buffer = terminal.buffer.active;
        let wrapped = 0;
        for (let y = 0; y < buffer.length; y++) if (buffer.getLine(y).isWrapped) wrapped += 1;
        return {
            cols: terminal.cols,
            scrolls: screen.scrollWidth > screen.clientWidth,
            pageWidth: document.documentElement.scrollWidth,
            wrapped,
        };
    });

test('on a phone the console has the columns that fit and wraps longer lines, and a tap then typed keys reach the program', async () => {
    const context = await session.browser.newContext({
        viewport: { width: 390, height: 844 },
        isMobile: true,
        hasTouch: true,
        deviceScaleFactor: 3,
        serviceWorkers: 'block',
    });
    const page = await h.newPage(context);
    await page.goto(`${session.server.url}/calc_if_demo.html`);
    assert.equal(await h.settle(page, 1), 'waiting');
    const screen = page.locator('#screen');
    await screen.scrollIntoViewIfNeeded();
    // About 37 columns at the terminal's 15 px, and nothing to scroll to.
    const fit = await terminalFit(page);
    assert.ok(fit.cols > 30 && fit.cols < 45, `${fit.cols} columns`);
    assert.equal(fit.scrolls, false, 'the console does not scroll sideways');
    assert.ok(fit.pageWidth <= 390, `the page is ${fit.pageWidth} px wide`);
    await screen.tap();
    await page.keyboard.type('3+4');
    await page.keyboard.press('Enter');
    assert.equal(await h.settle(page, 2), 'waiting');
    // A soft keyboard delivers text, not keys.
    await page.keyboard.insertText('y');
    await page.keyboard.press('Enter');
    assert.equal(await h.settle(page, 3), 'ended');
    const oracle = await h.runNode('calc_if_demo', '3+4\ny\n');
    assert.equal(bytes((await h.record(page)).out), oracle.out.toString('latin1'));
    await h.shot(page, 'console-phone');

    // word_guess writes lines of 38 and 44 characters: wrapped here, as a terminal wraps them,
    // and joined again (but the cursor's own) once the screen is wide.
    await page.goto(`${session.server.url}/word_guess.html`);
    assert.equal(await h.settle(page, 1), 'waiting');
    const narrow = await terminalFit(page);
    assert.ok(narrow.wrapped > 0, 'a line wraps');
    assert.equal(narrow.scrolls, false);
    await h.shot(page, 'console-phone-wrapped');
    await page.setViewportSize({ width: 1600, height: 1000 });
    await page.waitForFunction(() => window.demoConsole.terminal.cols === 80);
    const wide = await terminalFit(page);
    assert.equal(wide.scrolls, false);
    assert.ok(wide.wrapped < narrow.wrapped, JSON.stringify({ narrow, wide }));
    assert.deepEqual(page.problems, []);
    await context.close();
});

test('the console is read by screen readers, and the end is announced', async () => {
    const page = await open('Gyok');
    assert.equal(await h.settle(page, 1), 'waiting');
    // xterm's screen-reader mode, chosen by the keyboard: the rows as text, and a live region
    // for new output; the choice holds for the next view.
    assert.equal(await page.locator('.xterm-accessibility-tree').count(), 0);
    await page.getByLabel(/Screen reader mode/).focus();
    await page.keyboard.press('Space');
    assert.equal(await page.locator('.xterm-accessibility-tree').count(), 1);
    await page.reload();
    assert.equal(await h.settle(page, 1), 'waiting');
    assert.equal(await page.locator('.xterm-accessibility-tree').count(), 1);
    assert.ok(await page.getByLabel(/Screen reader mode/).isChecked());
    assert.equal(await page.locator('.status').getAttribute('role'), 'status');
    assert.equal(await page.locator('.status').textContent(), 'Waiting for input');
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.press('Control+D');
    assert.equal(await h.settle(page, 2), 'ended');
    assert.equal(await page.locator('.status').textContent(), 'Ended with exit code 1');
    assert.deepEqual(page.problems, []);
    await page.close();
});
