// Every program of the catalogue, built unchanged by the page's own compiler worker (one page,
// the compiler loaded once) and run by the page's run worker with its main dialogue: no
// compiler message under the native build's warnings, and the same output, standard error and
// exit code as the prebuilt program gives (which the dialogue tests hold to the page's screen).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { view } from './editing.mjs';

let page;
h.useBrowser({
    ready: async (session) => {
        page = await view(session, 'Gyok', { owner: session.browser, keep: true });
    },
});

const dialogues = h.mainDialogues();

// wasi-libc's strftime does not know %#c and gives nothing, and then clock_demo prints an empty
// text (the format's own line end included); Emscripten's C library, the prebuilt program's,
// writes "%#c" as it stands.
const platformForm = (program, text) =>
    program === 'clock_demo' ? text.replace(/^%#c \|\| .*\n/m, '') : text;

// The program the page built last, run to its end by the page's run worker.
const runBuilt = (program, input) =>
    page.evaluate(
        async ([name, text]) => {
            const r = await window.demoEdit.runToEnd(window.builtWasm, { name, input: text });
            return { out: Array.from(r.out), err: Array.from(r.err), end: r.end };
        },
        [program, input],
    );

for (const { name: program } of h.catalogue()) {
    test(program, { timeout: 600000 }, async () => {
        const input = dialogues.get(program);
        const built = await page.evaluate(async (name) => {
            const { wasm, ...rest } = await window.demoEdit.buildProgram(name);
            window.builtWasm = wasm;
            return rest;
        }, program);
        assert.equal(built.type, 'built', built.reason);
        assert.deepEqual(built.diagnostics, [], built.log);
        assert.equal(built.ok, true);
        const { oracle, run } = await h.runBesideOracle(
            program,
            input,
            () => runBuilt(program, input),
            (run, oracle) =>
                Buffer.from(run.out).toString('latin1') ===
                platformForm(program, oracle.out.toString('latin1')),
        );
        assert.equal(
            Buffer.from(run.out).toString('latin1'),
            platformForm(program, oracle.out.toString('latin1')),
            'standard output',
        );
        assert.equal(
            Buffer.from(run.err).toString('latin1'),
            oracle.err.toString('latin1'),
            'standard error',
        );
        assert.equal(run.end.how, 'exit', JSON.stringify(run.end));
        assert.equal(run.end.code & 0xff, oracle.code, 'exit code');
    });
}

test('no problem in the page', () => {
    assert.deepEqual(page.problems, []);
});
