// Tasks in the page, as a learner and a teacher meet them: a task's starting files fail its
// checks with the first difference shown, its model solution passes and the index counts it, a
// failed check steps through with its input typed, a run that never ends, floods the console or
// crashes is said as such, and a teacher's task travels in a link that is checked before use.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { BUILD_TIMEOUT, editing, replace, view as openView } from './editing.mjs';
import { packTask } from '../../site/core/task-link.js';

const session = h.useBrowser({ context: { viewport: { width: 1600, height: 1000 } } });

const TASK = 'top-band';
const taskDir = path.join(h.SOURCE, 'exercises/grade_demo', TASK);
const solution = fs.readFileSync(path.join(taskDir, 'solution/grade_demo.cpp'), 'utf8');
const checks = JSON.parse(fs.readFileSync(path.join(taskDir, 'task.json'), 'utf8')).checks;

async function openTask(hash, program = 'grade_demo') {
    const page = await openView(session, program, { hash });
    await editing(page);
    return page;
}

// Checks what the editors hold; resolves to { passed, total, ms } and the checks' list.
async function check(page) {
    await page.evaluate(() => (window.demoEdit.checked = null));
    await page.click('#check');
    await page.waitForFunction(() => window.demoEdit.checked, null, { timeout: BUILD_TIMEOUT });
    const items = await page.$$eval('#check-results > li', (list) =>
        list.map((li) => ({
            passed: li.dataset.passed === 'true',
            name: li.querySelector('strong').textContent,
            problems: [...li.querySelectorAll('.problem')].map((p) => p.textContent),
            marks: [...li.querySelectorAll('mark')].map((m) => m.textContent),
        })),
    );
    return { ...(await page.evaluate(() => window.demoEdit.checked)), items };
}

test('a task fails on its starting files with the difference marked, and passes once solved', async () => {
    const page = await openTask(`#task=${TASK}`);
    assert.equal(await page.textContent('#task-title'), 'A new band: excellent');
    assert.equal(await page.isVisible('#show-solution'), false, 'no model solution before a Check');
    const first = await check(page);
    const failing = checks.filter((c) => c.stdout.endsWith('kituno')).length;
    assert.equal(first.passed, checks.length - failing);
    const failed = first.items.find((item) => !item.passed);
    assert.match(failed.problems[0], /the output differs from line 2, column 49/);
    assert.deepEqual(failed.marks, ['k', 'j'], 'kituno expected where jeles came');
    await h.shot(page, 'task-failed');

    page.once('dialog', (dialog) => dialog.accept());
    await page.click('#show-solution');
    assert.match(await page.textContent('#solution-files'), /kituno/);

    await replace(page, 'grade_demo.cpp', solution);
    const second = await check(page);
    assert.equal(second.passed, checks.length);
    assert.ok(second.items.every((item) => item.passed));
    assert.ok(second.ms < 20000);
    await h.shot(page, 'task-passed');

    // Kept: the task's files on reload (and the program's own edit left alone), the pass in the
    // view's list and on the index.
    await page.reload();
    await editing(page);
    assert.equal(await page.isVisible(`#tasks [data-task="${TASK}"] .passed`), false, 'the list is closed');
    await page.click('#tasks > summary');
    assert.equal(await page.isVisible(`#tasks [data-task="${TASK}"] .passed`), true);
    assert.equal(await page.evaluate(() => window.demoEdit.editors['grade_demo.cpp'].text()), solution);
    assert.equal(await page.evaluate(() => localStorage.getItem('demo-edit:grade_demo')), null);
    await page.goto(`${session.server.url}/index.html`);
    const count = page.locator('.task-count[data-program="grade_demo"]');
    assert.equal(await count.getAttribute('data-passed'), '1');
    await page.evaluate(() => localStorage.clear());
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a failed check steps through with its input typed into the console', async () => {
    const page = await openTask(`#task=${TASK}`);
    await page.evaluate(() => localStorage.clear());
    await check(page);
    await page.click('#check-results .step-check');
    await page.waitForFunction(() => window.demoStepper?.state, null, { timeout: BUILD_TIMEOUT });
    await page.waitForFunction(() => document.querySelector('main.program').dataset.state === 'ended', null, {
        timeout: 60000,
    });
    const screen = (await h.screen(page)).join('\n');
    assert.match(screen, /Az elert pontszam {5}: 97/, "the check's input, as typed");
    assert.match(screen, /osztalyzata: jeles/);
    assert.deepEqual(page.problems, []);
    await page.close();
});

// A teacher's task for grade_demo with this main and these checks (limit 0.5 s).
const linkTask = (main, more = {}) =>
    packTask({
        program: 'grade_demo',
        kind: 'mend',
        title: { hu: 'Próba', en: 'A trial' },
        text: 'A trial task.',
        files: { 'grade_demo.cpp': main },
        limit: 0.5,
        checks: [{ name: 'ends', input: '1\n', stdout: 'ok\n' }],
        ...more,
    });

test('runs that never end, flood their output, read on past the input or crash are each said', async () => {
    // [the program's main, what the verdict says]
    const cases = [
        [
            'int main() {\n    int n = 0;\n    for (;;) ++n;\n}',
            /did not end within 0\.5 s: an endless loop\?/,
        ],
        [
            '#include <iostream>\nint main() { for (;;) std::cout << "tele"; }',
            /printed without end: stopped after 1024 KB of output/,
        ],
        [
            '#include <cstdio>\nint main() { for (;;) { std::clearerr(stdin); std::getchar(); } }',
            /kept reading after its input ran out/,
        ],
        [
            '#include <cstdlib>\nvoid deep(int n) { if (n == 0) std::exit(3); deep(n - 1); }\nint main() { deep(50); }',
            /the exit code is 3, the check expects 0/,
        ],
        ['int main() { int* p = nullptr; __builtin_trap(); return *p; }', /ended by a fault/],
    ];
    for (const [main, said] of cases) {
        const page = await openTask(`#task-link=${await linkTask(main)}`);
        const result = await check(page);
        assert.equal(result.passed, 0, main);
        assert.match(result.items[0].problems.join(' '), said, main);
        assert.deepEqual(page.problems, [], main);
        await page.close();
    }
});

test('a build that fails runs no check and shows its messages; Stop ends a Check at once', async () => {
    const broken = await openTask(`#task-link=${await linkTask('int main() { return x; }')}`);
    await broken.click('#check');
    await broken.waitForFunction(() => document.querySelector('#check-status').textContent !== '', null, {
        timeout: BUILD_TIMEOUT,
    });
    assert.equal(await broken.textContent('#check-status'), 'The build failed: no check was run.');
    assert.match(await broken.textContent('#messages'), /use of undeclared identifier 'x'/);
    assert.equal(await broken.locator('#check-results li[data-passed]').count(), 0);
    assert.equal(await broken.isEnabled('#check'), true);
    await broken.close();

    const endless = '#include <iostream>\nint main() {\n    for (long i = 0;; ++i) std::cout << "";\n}';
    const page = await openTask(`#task-link=${await linkTask(endless, { limit: 10 })}`);
    await page.click('#check');
    await page.waitForSelector('#check-stop:not([hidden])', { timeout: BUILD_TIMEOUT });
    const asked = Date.now();
    await page.click('#check-stop');
    await page.waitForFunction(() => window.demoEdit.checked, null, { timeout: 5000 });
    assert.ok(Date.now() - asked < 2000, `stopped after ${Date.now() - asked} ms`);
    assert.match(await page.textContent('#check-results'), /stopped/);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a teacher makes a task link, a student opens it unbuilt and checks it, a damaged one is refused', async () => {
    const teacher = await openView(session, 'grade_demo');
    await teacher.click('#tasks > summary');
    await teacher.click('#task-author > summary');
    const note = () => teacher.textContent('#task-author-note');
    const make = async (json) => {
        await teacher.evaluate(() => (document.querySelector('#task-author-note').textContent = ''));
        await teacher.fill('#task-json', json);
        await teacher.click('#make-task-link');
        await teacher.waitForFunction(() => document.querySelector('#task-author-note').textContent !== '');
        return note();
    };
    assert.match(await make('{ "program": '), /This is not JSON/);
    const task = { program: 'grade_demo', kind: 'extend', title: 'Saját', text: 'Egy saját feladat.' };
    const bad = { ...task, checks: [{ name: 'x', stdout: '', exit: 300 }] };
    assert.match(await make(JSON.stringify(bad)), /checks\[0\]\.exit: must be a number from 0 to 255/);
    const good = {
        ...task,
        checks: [
            {
                name: 'nulla',
                input: '0\n',
                stdout: 'Osztalyozas\nAz elert pontszam     : A dolgozat osztalyzata: Sikertelen',
            },
        ],
    };
    assert.match(await make(JSON.stringify(good)), /The link is made/);
    const link = (await teacher.inputValue('#task-link')).replace(/^https?:\/\/[^/]+/, '');
    await h.shot(teacher, 'task-author');

    const student = await h.newPage(session.context);
    await student.goto(`${session.server.url}${link}`);
    await editing(student);
    assert.match(await student.textContent('#task .from-link'), /comes from a link/);
    assert.equal(await student.evaluate(() => window.demoEdit.builds), 0, 'nothing built before Check');
    assert.equal((await check(student)).passed, 1);

    const damaged = await h.newPage(session.context);
    await damaged.goto(`${session.server.url}${link.slice(0, -12)}`);
    await damaged.waitForFunction(() => document.querySelector('#edit-note').textContent !== '');
    assert.match(await damaged.textContent('#edit-note'), /This link's task cannot be opened: it is damaged/);
    assert.equal(
        await damaged.evaluate(() => document.querySelector('main.program').dataset.editing),
        undefined,
    );
    for (const page of [teacher, student, damaged]) {
        assert.deepEqual(page.problems, []);
        await page.close();
    }
});
