// The tasks at a terminal (./demo tasks, ./demo task, ./demo check):
//   node exercise.mjs list [PROGRAM]        the tasks, with their ids
//   node exercise.mjs start ID FOLDER       the task's starting files in a new folder of one's own
//   node exercise.mjs check FOLDER          builds the folder natively and runs the task's checks
// The check's verdicts and differences are those of the page (site/core/checks.js). Words in
// Hungarian where the terminal's LANG says so, else in English.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readCollection } from './collection.mjs';
import { readTaskFolder, readTasks } from './tasks.mjs';
import { solutionFiles } from '../site/core/task.js';
import { buildNatively, runChecks } from './check-run.mjs';
import { excerpt, visible } from '../site/core/checks.js';
import { problemWords } from '../site/core/check-words.js';
import { t, useTexts } from '../site/texts/texts.js';

const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const MARK = '.task.json'; // in a learner's folder: which task it is
const GAVE_LINES = 8; // of the output of a run that did not end as it should

const lang = /^hu/i.test(process.env.LANG ?? '') ? 'hu' : 'en';
useTexts(JSON.parse(fs.readFileSync(path.join(sourceDir, 'web/site/texts', `${lang}.json`), 'utf8')), lang);

function fail(text) {
    console.error(`demo: ${text}`);
    process.exit(2);
}

// The collection, and its tasks: those of `ids` only where given.
function load(ids = []) {
    const programs = readCollection(sourceDir);
    const tasks =
        ids.length === 0
            ? readTasks(sourceDir, programs)
            : ids.map((id) => readTaskFolder(path.join(sourceDir, 'exercises', id), programs, id));
    return { programs, tasks };
}

// The collection and the task `id`, which must be one of its tasks.
function loadTask(id) {
    if (!/^[\w-]+\/[\w-]+$/.test(id) || !fs.existsSync(path.join(sourceDir, 'exercises', id, 'task.json')))
        fail(t('cli.task.none', { id }));
    const { programs, tasks } = load([id]);
    return { programs, task: tasks[0] };
}

function list(program) {
    const { tasks } = load();
    for (const task of tasks.filter((x) => !program || x.program === program))
        console.log(`  ${task.id.padEnd(36)} ${task.title[lang]}`);
}

// A folder for the learner: new (or empty), and outside the collection's own folders.
function newFolder(folder, programs) {
    const dir = path.resolve(folder);
    const inside = Object.values(programs).some((p) => {
        const own = path.join(sourceDir, p.folder);
        return dir === own || dir.startsWith(own + path.sep) || own.startsWith(dir + path.sep);
    });
    if (inside || dir === sourceDir || dir.startsWith(path.join(sourceDir, 'exercises')))
        fail(t('cli.task.insideCollection', { folder: dir }));
    if (fs.existsSync(dir) && fs.readdirSync(dir).length > 0) fail(t('cli.task.notEmpty', { folder: dir }));
    return dir;
}

function start(id, folder) {
    const { programs, task } = loadTask(id);
    const dir = newFolder(folder, programs);
    fs.mkdirSync(dir, { recursive: true });
    for (const [name, text] of Object.entries(task.files)) fs.writeFileSync(path.join(dir, name), text);
    fs.writeFileSync(path.join(dir, MARK), JSON.stringify({ id }) + '\n');
    console.log(`${task.title[lang]}\n\n${task.text[lang]}\n`);
    console.log(t('cli.task.started', { folder: dir, check: `./demo check ${folder}` }));
}

function indent(text) {
    return visible(text)
        .split('\n')
        .map((line) => `      ${line}`)
        .join('\n');
}

// The lines of `text` around line `line`, made visible, with the count of those left out.
function shownAround(text, line) {
    const part = excerpt(text, line);
    const skipped = (count) => (count > 0 ? [`      … ${t('check.linesLeftOut', { count })}`] : []);
    return [...skipped(part.before), indent(part.text), ...skipped(part.after)].join('\n');
}

function report(results) {
    for (const { check, run, verdict } of results) {
        console.log(`${verdict.passed ? '  ✓' : '  ✗'} ${check.name[lang]}`);
        if (verdict.passed) continue;
        console.log(`    ${t('check.input')}:\n${indent(check.input)}`);
        for (const problem of verdict.problems) {
            console.log(`    ${problemWords(problem, check, run)}`);
            if (problem.what === 'stdout' || problem.what === 'stderr') {
                const { line } = problem.difference;
                console.log(`    ${t('check.expected')}:\n${shownAround(check[problem.what], line)}`);
                console.log(`    ${t('check.actual')}:\n${shownAround(run[problem.what], line)}`);
            } else if (run.stdout + run.stderr !== '') {
                // A run that did not end as it should: the last lines of what it wrote.
                const lines = (run.stdout + run.stderr).slice(-4000).split('\n');
                const last = lines.slice(-GAVE_LINES).join('\n');
                console.log(
                    `    ${t('check.gave')}:\n${lines.length > GAVE_LINES ? '      …\n' : ''}${indent(last)}`,
                );
            }
        }
    }
    const passed = results.filter((r) => r.verdict.passed).length;
    console.log(t('cli.check.summary', { passed, total: results.length }));
    return passed === results.length;
}

async function check(folder) {
    const dir = path.resolve(folder);
    let mark;
    try {
        mark = JSON.parse(fs.readFileSync(path.join(dir, MARK), 'utf8'));
    } catch {
        fail(t('cli.check.noTask', { folder: dir }));
    }
    const { programs, task } = loadTask(String(mark?.id));
    const binary = buildNatively(dir, programs[task.program]?.standard ?? 17);
    if (!binary) {
        console.log(t('check.buildFailed'));
        process.exit(1);
    }
    process.exit(report(await runChecks(task, [binary])) ? 0 : 1);
}

// For whoever writes a task: its model solution must pass every check and its starting files
// fail at least one, built natively without a warning.
async function verify(ids) {
    const { programs, tasks } = load(ids);
    let good = true;
    for (const task of tasks) {
        const standard = programs[task.program]?.standard ?? 17;
        const outcome = {};
        for (const [which, files] of [
            ['start', task.files],
            ['solution', solutionFiles(task)],
        ]) {
            if (!files) {
                outcome[which] = 'none';
                continue;
            }
            const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'task-'));
            for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
            const binary = buildNatively(dir, standard, ['-Werror']);
            const results = binary ? await runChecks(task, [binary]) : [];
            outcome[which] = binary ? results.filter((r) => r.verdict.passed).length : 'build failed';
            if (binary && which === 'solution' && outcome[which] !== task.checks.length) report(results);
            fs.rmSync(dir, { recursive: true, force: true });
        }
        const ok =
            outcome.solution === task.checks.length &&
            typeof outcome.start === 'number' &&
            outcome.start < task.checks.length;
        good &&= ok;
        console.log(
            `${ok ? 'ok  ' : 'BAD '} ${task.id}: start passes ${outcome.start}, solution ${outcome.solution}, of ${task.checks.length}`,
        );
    }
    process.exit(good ? 0 : 1);
}

const [command, ...args] = process.argv.slice(2);
if (command === 'list') list(args[0]);
else if (command === 'start' && args.length === 2) start(args[0], args[1]);
else if (command === 'check' && args.length === 1) await check(args[0]);
else if (command === 'verify') await verify(args);
else fail('usage: exercise.mjs list [PROGRAM] | start ID FOLDER | check FOLDER');
