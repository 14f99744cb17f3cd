// A task in a program's view (#task=<slug>, or a teacher's task from a link, task-link.js): its
// text and hint above the editors, which hold the task's files (kept per task, apart from the
// learner's edit of the program), and Check, which builds them as Build does and runs every check
// in a fresh run of its own (clients/check-client.js), showing each verdict (check-results.js).
// A failing check can be stepped through with its input fed; the model solution shows only when
// asked for after a first Check.
import { runChecks, startCheckWorkers } from '../clients/check-client.js';
import { buildFor, step } from './edit-build.js';
import { say } from './edit-page.js';
import { buildSettings, compilerSettings } from './edit-settings.js';
import { browserStorage } from './edit-drafts.js';
import { showChecks } from './check-results.js';
import { KIND_WORDS } from '../core/check-words.js';
import { editStore } from '../core/edit-store.js';
import { isPassed, markPassed, TASK_EDIT_PREFIX, taskKey } from '../core/task-progress.js';
import { currentLanguage, seconds, t } from '../texts/texts.js';
import { el } from './dom.js';

// The task that the view's address asks for: its slug, or null.
export const askedTask = () => /^#task=([\w-]+)$/.exec(location.hash)?.[1] ?? null;

// The task `slug` of the view's program, from the site's list: null where there is none.
export async function fetchTask(program, slug) {
    const response = await fetch(new URL(`../tasks/${program}.json`, import.meta.url));
    if (!response.ok) return null;
    return (await response.json()).tasks.find((task) => task.slug === slug) ?? null;
}

// Makes `task` the view's work: its files the editors' start (the program's own for the rest),
// kept under the task's own name, and its panel shown. `open(start)` opens the editors.
export async function openTask(ed, task, open, { fromLink = false } = {}) {
    const program = ed.program;
    await program.load();
    const shipped = program.original;
    const start = { ...shipped, ...task.files };
    // The view's highlighting stands only for the files that the task leaves as shipped.
    program.highlighted = Object.fromEntries(
        Object.entries(program.highlighted).filter(([name]) => start[name] === shipped[name]),
    );
    program.shipped = shipped;
    program.original = start; // what Reset brings back and an edit is kept against
    const key = taskKey(program.name, task.slug);
    ed.drafts.store = editStore(browserStorage(), TASK_EDIT_PREFIX + key);
    ed.task = { task, key, fromLink, checked: false, run: null, ui: panel(ed, task, fromLink) };
    await open({ ...start, ...(ed.drafts.store.read() ?? {}) }, ed.drafts.store.settings());
}

// ---- The panel -----------------------------------------------------------------------------

// Paragraphs of a task's text: a blank line between them.
const paragraphs = (text) => text.split(/\n\s*\n/).map((part) => el('p', { textContent: part.trim() }));

function panel(ed, task, fromLink) {
    const lang = currentLanguage();
    const section = document.getElementById('task');
    const check = el('button', { type: 'button', id: 'check', textContent: t('task.check') });
    const stop = el('button', {
        type: 'button',
        id: 'check-stop',
        textContent: t('task.stop'),
        hidden: true,
    });
    const solution = el('button', {
        type: 'button',
        id: 'show-solution',
        textContent: t('task.solution.show'),
        hidden: true,
    });
    const ui = {
        section,
        check,
        stop,
        solution,
        status: el('p', { id: 'check-status', role: 'status' }),
        results: el('ol', { id: 'check-results', className: 'checks' }),
        solutionFiles: el('div', { id: 'solution-files', hidden: true }),
    };
    section.replaceChildren(
        el('h2', { id: 'task-title', textContent: task.title[lang] }),
        el('p', { className: 'kind', textContent: KIND_WORDS[task.kind]() }),
        ...(fromLink ? [el('p', { className: 'from-link', textContent: t('task.fromLink') })] : []),
        ...paragraphs(task.text[lang]),
        ...(task.hint
            ? [
                  el(
                      'details',
                      { className: 'hint' },
                      el('summary', { textContent: t('task.hint') }),
                      ...paragraphs(task.hint[lang]),
                  ),
              ]
            : []),
        el('div', { className: 'task-bar' }, check, stop, solution),
        ui.status,
        ui.results,
        ui.solutionFiles,
    );
    section.hidden = false;
    document.querySelector('main.program').dataset.task = task.slug;
    showChecks(ui.results, task, null);
    if (isPassed(browserStorage(), ed.program.name, task.slug))
        ui.status.textContent = t('task.passedBefore');
    check.addEventListener('click', () => checkTask(ed));
    stop.addEventListener('click', () => stopChecks(ed));
    solution.addEventListener('click', () => showSolution(ed));
    return ui;
}

// ---- Check ---------------------------------------------------------------------------------

// Builds the editors' files with the settings chosen, as Build does, and runs every check.
export function checkTask(ed) {
    const { task, ui } = ed.task;
    if (!ed.editors.open || ed.task.run) return;
    const asked = performance.now();
    ui.results.replaceChildren();
    ui.check.disabled = true;
    const workers = startCheckWorkers(task.checks.length);
    buildFor(ed, {
        files: ed.editors.editedFiles(),
        ...compilerSettings(ed, buildSettings(ed)),
        building: t('task.building'),
        built: (result) => runAll(ed, result, workers, asked),
        failed: () => noVerdict(t('check.buildFailed')),
        dropped: () => noVerdict(''), // another build, or Cancel, took its place
    });
    // Check given back, the checks listed as before, and the workers ended.
    function noVerdict(status) {
        for (const worker of workers) worker.terminate();
        ui.check.disabled = false;
        ui.status.textContent = status;
        showChecks(ui.results, task, null);
    }
}

async function runAll(ed, { wasm, waited }, workers, asked) {
    const { task, ui } = ed.task;
    ui.stop.hidden = false;
    ui.status.textContent = t('task.running', { count: task.checks.length });
    say(ed, t('task.running', { count: task.checks.length }));
    const run = runChecks({ wasm, name: ed.program.name, task, workers });
    ed.task.run = run;
    const results = await run.results;
    ed.task.run = null;
    ed.task.checked = true;
    ui.stop.hidden = true;
    ui.check.disabled = false;
    ui.solution.hidden = !task.solution;
    const passed = results.filter((r) => r?.verdict.passed).length;
    const all = passed === task.checks.length;
    const time = seconds(performance.now() - asked);
    const counts = { passed, total: task.checks.length, time };
    ui.status.textContent = all ? t('task.allPassed', counts) : t('task.somePassed', counts);
    say(ed, ui.status.textContent);
    showChecks(ui.results, task, results, (index) => stepThrough(ed, task.checks[index]));
    window.demoEdit.checked = {
        passed,
        total: task.checks.length,
        ms: performance.now() - asked,
        built: waited,
    };
    if (all) keepPassed(ed);
}

function keepPassed(ed) {
    const { ui } = ed.task;
    if (ed.task.fromLink) return; // a link's task is not one of the collection's
    try {
        markPassed(browserStorage(), ed.program.name, ed.task.task.slug);
        document
            .querySelector(`#tasks [data-task="${ed.task.task.slug}"] .passed`)
            ?.removeAttribute('hidden');
    } catch (error) {
        ui.status.textContent += ' ' + t('task.notKept', { error: error.name });
    }
}

function stopChecks(ed) {
    ed.task.run?.stop();
}

// Steps through the program with the check's input fed, in the Steps panel.
function stepThrough(ed, check) {
    step(ed, { input: check.input }).catch((error) => say(ed, error.message));
}

// The model solution's files, after one confirmation; the learner's files stay as they are.
function showSolution(ed) {
    const { task, ui } = ed.task;
    if (!ed.task.checked || !task.solution || !window.confirm(t('task.solution.confirm'))) return;
    ui.solutionFiles.replaceChildren(
        el('h3', { textContent: t('task.solution.title') }),
        ...Object.entries(task.solution).flatMap(([name, text]) => [
            el('h4', {}, el('code', { textContent: name })),
            el('pre', { className: 'solution' }, el('code', { textContent: text })),
        ]),
    );
    ui.solutionFiles.hidden = false;
    ui.solution.hidden = true;
}

// Marks the view's list of tasks with those that this browser has seen passed.
export function markPassedTasks(program) {
    const storage = browserStorage();
    for (const item of document.querySelectorAll('#tasks li[data-task]')) {
        if (isPassed(storage, program, item.dataset.task))
            item.querySelector('.passed')?.removeAttribute('hidden');
    }
}
