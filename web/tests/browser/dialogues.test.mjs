// Every program in the browser: its view opens, its main dialogue is typed into the console a
// line at a time whenever the program waits for input, and the console must have received
// exactly the bytes and the exit code that the same program gives under Node.js for the same
// input (the dialogue suite checks those against the native programs), and show them on
// screen, with the typed lines echoed where they were typed.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as h from './harness.mjs';

const session = h.useBrowser();

// One run in the page: types each line of `input` when the program waits for one.
async function runInPage(page, program, input) {
    const lines = input.split('\n').slice(0, -1);
    const typed = []; // [bytes of output before the line, the line]
    await page.goto(`${session.server.url}/${program}.html`);
    let reads = 1;
    while ((await h.settle(page, reads)) === 'waiting') {
        assert.ok(typed.length < lines.length, `${program} waits for more than its dialogue types`);
        const { out } = await h.record(page);
        typed.push([out.length, lines[typed.length]]);
        await h.typeLine(page, lines[typed.length - 1]);
        reads += 1;
    }
    return { typed, record: await h.record(page), screen: await h.screen(page), state: await h.state(page) };
}

// The screen the console must show: the output, each typed line echoed where it was typed,
// and the console's note of the exit code.
function expectedScreen(out, typed, exitCode) {
    let text = '';
    let at = 0;
    for (const [before, line] of typed) {
        text += h.consoleText(out.subarray(at, before)) + line + '\n';
        at = before;
    }
    text += h.consoleText(out.subarray(at));
    if (text.length > 0 && !text.endsWith('\n')) text += '\n';
    return h.screenOf(text + `[Ended with exit code ${exitCode}]`);
}

const dialogues = h.mainDialogues();
const programs = h.catalogue().map((p) => p.name);

test('every program of the catalogue has a main dialogue', () => {
    assert.deepEqual([...dialogues.keys()].sort(), [...programs].sort());
});

for (const program of programs) {
    test(program, async () => {
        const input = dialogues.get(program);
        const page = await h.newPage(session.browser);
        const { oracle, run } = await h.runBesideOracle(
            program,
            input,
            () => runInPage(page, program, input),
            (run, oracle) => Buffer.from(run.record.out).equals(oracle.out),
        );
        assert.equal(run.state, 'ended', `${program} did not end by itself`);
        assert.equal(
            Buffer.from(run.record.out).toString('latin1'),
            oracle.out.toString('latin1'),
            'standard output',
        );
        assert.equal(
            Buffer.from(run.record.err).toString('latin1'),
            oracle.err.toString('latin1'),
            'standard error',
        );
        assert.equal(run.record.exitCode & 0xff, oracle.code, 'exit code');
        assert.deepEqual(run.screen, await expectedScreen(oracle.out, run.typed, run.record.exitCode));
        assert.deepEqual(page.problems, []);
        await page.close();
    });
}
