// Every task of the collection, checked as a learner's page and terminal would check it: its
// model solution passes every check and its starting files fail at least one (no task is solved
// already), built natively (CXX, else c++; warnings are errors) and by the in-page toolchain under
// Node.js (run by its WASI launcher), with the same verdicts from the same code.
//
// DEMO_NODE_MODULES: the compiler's packages; DEMO_RUNTIME: the exception and step runtime.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { readCollection } from '../../tools/collection.mjs';
import { readTasks } from '../../tools/tasks.mjs';
import { buildNatively, runChecks } from '../../tools/check-run.mjs';
import { solutionFiles } from '../../site/core/task.js';
import { loadToolchain } from '../inpage/toolchain.mjs';
import { build } from '../../site/toolchain/toolchain.mjs';

// The tree whose tasks are checked: this one, unless DEMO_SOURCE names another.
const source =
    process.env.DEMO_SOURCE ?? path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const launcher = fileURLToPath(new URL('../../tools/run-wasi.mjs', import.meta.url));
const programs = readCollection(source);
const tasks = readTasks(source, programs);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'exercises-'));
const WARNINGS = ['-Wall', '-Wextra', '-Wpedantic', '-Wshadow'];

const standardOf = (task) => programs[task.program]?.standard ?? 17;

function folderWith(files, name) {
    const dir = path.join(scratch, name);
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    for (const [file, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, file), text);
    return dir;
}

// Which checks pass, by name, with what failed where a check did not.
async function passing(task, command) {
    const results = await runChecks(task, command);
    return {
        passed: results.filter((r) => r.verdict.passed).length,
        failures: results
            .filter((r) => !r.verdict.passed)
            .map(
                (r) =>
                    `${r.check.name.en}: ${JSON.stringify(r.verdict.problems)} got ${JSON.stringify(r.run.stdout.slice(-200))} ${JSON.stringify(r.run.end)}`,
            ),
    };
}

// A busy machine (a build beside every run) may hold a program up for seconds: the tests give
// each run more time than a learner's page does, so that only a run that never ends fails so.
const TEST_LIMIT = 10;

async function expectTask(original, build) {
    const task = { ...original, limit: Math.max(original.limit, TEST_LIMIT) };
    const solved = await passing(task, await build(solutionFiles(task), 'solution'));
    assert.equal(
        solved.passed,
        task.checks.length,
        `the model solution fails:\n${solved.failures.join('\n')}`,
    );
    const started = await passing(task, await build(task.files, 'start'));
    assert.ok(started.passed < task.checks.length, 'the starting files pass every check already');
}

test('every program of the collection has a task, and every task a model solution', () => {
    const without = Object.keys(programs).filter((name) => !tasks.some((task) => task.program === name));
    assert.deepEqual(without, []);
    for (const task of tasks) assert.ok(solutionFiles(task), `${task.id} has no model solution`);
});

test("at a terminal: a task started in a folder of one's own, checked failing with its differences, then passing", () => {
    const demo = (...args) =>
        spawnSync(path.join(source, 'demo'), args, { encoding: 'utf8', env: { ...process.env, LANG: 'C' } });
    const folder = path.join(scratch, 'terminal');
    const started = demo('task', 'grade_demo/top-band', folder);
    assert.equal(started.status, 0, started.stderr);
    assert.match(started.stdout, /A new band: excellent/);
    const failing = demo('check', folder);
    assert.equal(failing.status, 1);
    assert.match(failing.stdout, /✗ 97 points is excellent\n/);
    assert.match(failing.stdout, /the output differs from line 2, column 49/);
    assert.match(failing.stdout, /osztalyzata: jeles/);
    assert.match(failing.stdout, /3 of 5 checks passed\.\n$/);
    const task = tasks.find((x) => x.id === 'grade_demo/top-band');
    fs.writeFileSync(path.join(folder, 'grade_demo.cpp'), task.solution['grade_demo.cpp']);
    const passing = demo('check', folder);
    assert.equal(passing.status, 0, passing.stdout);
    assert.match(passing.stdout, /5 of 5 checks passed\.\n$/);
    // Refused: a folder that holds files, one inside the collection's, a task that is not.
    for (const [args, refusal] of [
        [['task', 'grade_demo/top-band', folder], /already holds files/],
        [
            ['task', 'grade_demo/top-band', path.join(source, 'control_flow/grade_demo/x')],
            /inside the collection/,
        ],
        [
            ['task', 'grade_demo/nope', path.join(scratch, 'other')],
            /there is no task called 'grade_demo\/nope'/,
        ],
        [['check', path.join(scratch, 'nothing')], /holds no task/],
    ]) {
        const refused = demo(...args);
        assert.equal(refused.status, 2, args.join(' '));
        assert.match(refused.stderr, refusal);
    }
});

describe('natively', { concurrency: Math.max(1, Math.floor(os.availableParallelism() / 2)) }, () => {
    for (const task of tasks) {
        test(task.id, async () => {
            await expectTask(task, async (files, which) => {
                const dir = folderWith(files, `native/${task.id}/${which}`);
                const binary = buildNatively(dir, standardOf(task), ['-Werror'], 'pipe');
                assert.ok(binary, `the ${which} files do not build natively without a warning`);
                return [binary];
            });
        });
    }
});

describe('by the in-page toolchain', () => {
    let toolchain;
    before(async () => {
        toolchain = await loadToolchain();
    });
    for (const task of tasks) {
        test(task.id, async () => {
            await expectTask(task, async (files, which) => {
                const result = await build({
                    ...toolchain,
                    files,
                    sources: Object.keys(files).filter((name) => name.endsWith('.cpp')),
                    standard: standardOf(task),
                    warnings: WARNINGS,
                });
                assert.ok(result.ok, `the ${which} files do not build in the page:\n${result.log}`);
                const file = path.join(folderWith({}, `inpage/${task.id}/${which}`), 'program.wasm');
                fs.writeFileSync(file, result.wasm);
                return [process.execPath, launcher, file];
            });
        });
    }
});
