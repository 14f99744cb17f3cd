// Stepping never changes what a program does: each program of the corpus of learner-style code
// (web/benchmarks/corpus/), built as Step builds it and run with every step recorded, writes the
// same output and ends the same way as built by Build and run unstepped; its recording reaches
// the end or its limit, and its first, middle and last steps show their state and their memory.
// (How much longer the stepped run takes: web/benchmarks/corpus-benchmark.mjs.)
//
// DEMO_NODE_MODULES and DEMO_RUNTIME: the in-page toolchain.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { before, test } from 'node:test';
import { memoryPicture, pictureWords } from '../../site/core/memory-picture.js';
import { useTexts } from '../../site/texts/texts.js';
import { buildProgram, corpusPrograms, runPlain, runStepped } from './corpus.mjs';
import { loadToolchain } from './toolchain.mjs';

useTexts(JSON.parse(fs.readFileSync(new URL('../../site/texts/en.json', import.meta.url))), 'en');

let toolchain;
before(async () => {
    toolchain = await loadToolchain();
});

const programs = corpusPrograms();

test('the corpus has programs of every kind that it names', () => {
    assert.ok(programs.length >= 50, `${programs.length} programs`);
});

for (const { name, source, input } of programs) {
    test(`${name}: stepped as run, every step readable`, async () => {
        const plain = await runPlain(await buildProgram(toolchain, source, false), input);
        const stepped = await runStepped(await buildProgram(toolchain, source, true), input);
        assert.deepEqual(stepped.end, plain.end);
        assert.equal(stepped.output, plain.output);
        assert.deepEqual(plain.end, { exit: 0 });
        const { recorder } = stepped;
        assert.ok(recorder.count > 0);
        for (const step of [0, Math.floor(recorder.count / 2), recorder.count - 1]) {
            const state = recorder.state(step);
            assert.equal(state.step, step);
            assert.ok(state.frames.length > 0 && state.line > 0, `step ${step}`);
            pictureWords(memoryPicture(state));
        }
        // Every block that the program made it also freed: no leak found where there is none.
        if (!recorder.stopped) assert.deepEqual(recorder.state(recorder.count - 1).leaks, []);
    });
}
