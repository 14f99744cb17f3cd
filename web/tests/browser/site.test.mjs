// The site as a person uses it: the index and every program's view with its sources, and the
// console's keys (echo, Backspace, Ctrl+D, Ctrl+C, Esc), its colours and its run-again button.
// Screenshots of what was checked land in DEMO_SCREENSHOTS.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { test } from 'node:test';
import * as h from './harness.mjs';

const session = h.useBrowser();

async function open(program) {
    const page = await h.newPage(session.browser);
    await page.goto(`${session.server.url}/${program}.html`);
    return page;
}

const bytes = (array) => Buffer.from(array).toString('latin1');

test('the index lists every program of the catalogue, and each link opens its view with its sources', async () => {
    const page = await h.newPage(session.browser);
    await page.goto(session.server.url + '/');
    const listed = await page.locator('ul.programs a').evaluateAll((links) =>
        links.map((a) => ({
            name: a.textContent,
            href: a.getAttribute('href'),
            line: a.parentElement.textContent.replace(
                a.parentElement.querySelector('.task-count')?.textContent ?? '',
                '',
            ),
            tasks: a.parentElement.querySelector('.task-count')?.textContent,
        })),
    );
    const programs = h.catalogue();
    assert.equal(programs.length, 46);
    assert.deepEqual(
        listed.map((l) => l.name),
        programs.map((p) => p.name),
    );
    await h.shot(page, 'index');
    for (const [i, program] of programs.entries()) {
        await page.goto(new URL(listed[i].href, session.server.url + '/').href);
        const summary = program.summary.replace(/`/g, '');
        assert.equal(listed[i].line, `${program.name} \u2013 ${summary} `);
        assert.match(
            listed[i].tasks,
            /^Tasks passed: 0\/[1-9]\d*$/,
            'every program has a task, none passed yet',
        );
        assert.equal(await page.locator('h1').textContent(), program.name);
        assert.equal(await page.locator('p.summary').textContent(), summary);
        // Its program has loaded and runs: it waits for input, or has ended by itself.
        assert.match(await h.settle(page, 1), /^(waiting|ended)$/);
        assert.equal(await page.locator('p.folder code').textContent(), program.folder);
        const files = fs.readdirSync(path.join(h.SOURCE, program.folder)).filter((f) => /\.(cpp|h)$/.test(f));
        const tabs = page.locator('section.source > [role="tablist"] [role="tab"]');
        assert.deepEqual((await tabs.allTextContents()).sort(), files.sort());
        for (const tab of await tabs.all()) {
            await tab.click();
            const panel = page.locator('[role="tabpanel"]:visible');
            assert.equal(await panel.count(), 1);
            const file = await panel.getAttribute('data-file');
            assert.equal(await tab.textContent(), file);
            const shown = await panel.locator('code').textContent();
            assert.equal(shown, fs.readFileSync(path.join(h.SOURCE, program.folder, file), 'utf8'), file);
        }
    }
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('every program downloads in less than 1 MB, compressed as a server sends it', () => {
    for (const { name } of h.catalogue()) {
        const size = ['.worker.js', '.wasm']
            .map((ext) => zlib.gzipSync(fs.readFileSync(path.join(h.SITE, 'bin', name + ext))).length)
            .reduce((a, b) => a + b);
        assert.ok(size < 1024 * 1024, `${name}: ${size} bytes`);
    }
});

test('typed characters echo, Backspace edits the line, Enter sends it', async () => {
    const page = await open('Gyok');
    await h.settle(page, 1);
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.type('23');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('5');
    const prompt = bytes((await h.record(page)).out);
    // Tab leaves the console for the buttons beside it, and Shift+Tab comes back.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'eof');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    assert.equal((await h.screen(page)).at(-1), prompt.split('\n').at(-1) + '25');
    await page.keyboard.press('Enter');
    assert.equal(await h.settle(page, 2), 'waiting');
    const oracle = await h.runNode('Gyok', '25\n');
    assert.ok(oracle.out.toString('latin1').startsWith(bytes((await h.record(page)).out)));
    await page.keyboard.press('Enter');
    assert.equal(await h.settle(page, 3), 'ended');
    const run = await h.record(page);
    assert.equal(bytes(run.out), oracle.out.toString('latin1'));
    assert.equal(run.exitCode, 0);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('Ctrl+D at a prompt ends the input: the bad-input line shows in red, with its exit code', async () => {
    const page = await open('Gyok');
    await h.settle(page, 1);
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.press('Control+D');
    assert.equal(await h.settle(page, 2), 'ended');
    const oracle = await h.runNode('Gyok', '');
    const run = await h.record(page);
    assert.match(oracle.err.toString(), /^Hibas bemenet/);
    assert.equal(bytes(run.err), oracle.err.toString('latin1'));
    assert.equal(bytes(run.out), oracle.out.toString('latin1'));
    assert.equal(run.exitCode, 1);
    assert.match(await page.locator('.status').textContent(), /exit code 1/);
    // The line of standard error is drawn in the terminal's red.
    const colours = await page.evaluate((text) => {
        const buffer = window.demoConsole.terminal.buffer.active;
        for (let y = 0; y < buffer.length; y++) {
            const line = buffer.getLine(y);
            const at = line.translateToString(true).indexOf(text);
            if (at >= 0) {
                const cell = line.getCell(at);
                return { palette: cell.isFgPalette(), colour: cell.getFgColor() };
            }
        }
        return null;
    }, 'Hibas bemenet');
    assert.deepEqual(colours, { palette: true, colour: 1 });
    await h.shot(page, 'Gyok-end-of-input');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('Ctrl+C stops a waiting program, and Run again starts it anew', async () => {
    const page = await open('owning_array_demo');
    assert.equal(await h.settle(page, 1), 'waiting');
    const first = await h.record(page);
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.press('Control+C');
    assert.equal(await h.state(page), 'stopped');
    const partial = bytes(first.out).split('\n').at(-1); // what stands on the waiting line
    assert.deepEqual((await h.screen(page)).slice(-2), [partial + '^C', '[Stopped with Ctrl+C]']);
    const again = page.getByRole('button', { name: 'Run again' });
    assert.ok(await again.isVisible());
    await again.click();
    assert.equal(await h.settle(page, 1), 'waiting');
    assert.equal(bytes((await h.record(page)).out), bytes(first.out));
    assert.ok(!(await again.isVisible()));
    await h.typeLine(page, '');
    assert.equal(await h.settle(page, 2), 'ended');
    await h.shot(page, 'owning_array_demo');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the Esc key is typed as a character, and the bell it makes the program ring flashes', async () => {
    const page = await open('key_demo');
    await h.settle(page, 1);
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.press('Escape');
    assert.match((await h.screen(page)).at(-1), /\^\[$/);
    await page.keyboard.press('Enter');
    await h.settle(page, 2);
    const oracle = await h.runNode('key_demo', '\x1b\n');
    const run = await h.record(page);
    assert.equal(bytes(run.out), oracle.out.toString('latin1'));
    const rings = [...oracle.out].filter((b) => b === 7).length;
    assert.ok(rings > 0, 'the program rings the bell for Esc');
    assert.equal(run.bells, rings);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('bytes that are no text show as \\x escapes, and UTF-8 shows as text', async () => {
    const page = await open('cipher_demo');
    await h.settle(page, 1);
    await h.typeLine(page, 'árvíztűrő');
    assert.equal(await h.settle(page, 2), 'waiting');
    const oracle = await h.runNode('cipher_demo', 'árvíztűrő\n');
    const run = await h.record(page);
    assert.equal(bytes(run.out), oracle.out.toString('latin1'));
    // The encrypted line is bytes, the restored one UTF-8 text again.
    const screen = await h.screen(page);
    const encrypted = screen.find((line) => line.startsWith('A titkositott szoveg'));
    assert.match(encrypted, /^A titkositott szoveg : (\\x[0-9A-F]{2}|[\x20-\x7e]|\^.)+$/);
    assert.ok(screen.includes('Az eredeti szoveg : árvíztűrő'));
    await h.shot(page, 'cipher_demo');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('on a narrow screen the console stands below the source', async () => {
    const page = await h.newPage(session.browser);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.goto(`${session.server.url}/calc_if_demo.html`);
    await h.settle(page, 1);
    const source = await page.locator('section.source').boundingBox();
    const console_ = await page.locator('section.console').boundingBox();
    assert.ok(console_.y >= source.y + source.height);
    assert.ok(source.width <= 390);
    await h.shot(page, 'calc_if_demo-phone');
    assert.deepEqual(page.problems, []);
    await page.close();
});
