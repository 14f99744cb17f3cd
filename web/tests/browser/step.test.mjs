// Stepping through a run in the page, through the interface: Step builds the program to be
// stepped through and runs it in the console with the stepper's panel open; the keys go forwards
// and backwards over the recorded steps, the input is typed live, the line is lit in its file's
// tab across files, and the limits (a million steps, an endless recursion) are said plainly.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as h from './harness.mjs';
import { BUILD_TIMEOUT, edit, replace, view as openView } from './editing.mjs';

const session = h.useBrowser({ context: { viewport: { width: 1600, height: 1000 } } });
const view = (program, options) => openView(session, program, options);

// Clicks Step and waits for the panel to show the first step.
async function step(page) {
    await page.evaluate(() => window.demoStepper && (window.demoStepper.state = null));
    await page.click('#step');
    await page.waitForFunction(
        () => window.demoStepper?.state !== null && window.demoStepper?.state !== undefined,
        null,
        {
            timeout: BUILD_TIMEOUT,
        },
    );
    return shown(page);
}

// What the panel shows: the step's state, the lit line and the chosen file tab.
const shown = (page) =>
    page.evaluate(() => ({
        ...window.demoStepper.state,
        lit: Number(document.querySelector('.step-code li.current .line-number')?.textContent),
        tab: document.querySelector('.step-files [aria-selected="true"]')?.textContent,
        status: document.querySelector('.step-status').textContent,
        note: document.querySelector('.step-note').textContent,
    }));

// Presses a key in the panel and waits for the step it shows to change (or a note to say why not).
async function press(page, key) {
    const before = await page.evaluate(() => window.demoStepper.state.step);
    await page.evaluate(() => (document.querySelector('.step-note').textContent = ''));
    await page.focus('#stepper [data-go="into"]');
    await page.keyboard.press(key);
    await page.waitForFunction(
        (b) => window.demoStepper.state.step !== b || document.querySelector('.step-note').textContent !== '',
        before,
    );
    return shown(page);
}

const variable = (frame, name) => frame.variables.find((v) => v.name === name);
const ended = (page) => page.waitForFunction(() => window.demoStepper.ended, null, { timeout: 120000 });

test('Gyok stepped with 16 typed at its prompt: the line and the root that converges, forward and back', async () => {
    const page = await view('Gyok');
    const first = await step(page);
    assert.equal(first.step, 0);
    assert.equal(first.tab, 'Gyok.cpp');
    assert.equal(first.lit, first.line);
    assert.equal(first.frames[0].name, 'main');
    // The keys are listed where there is a keyboard (see the phone's test).
    assert.equal(await page.isVisible('.step-keys'), true);
    // The file as shipped is shown with the view's highlighting, line for line.
    assert.ok((await page.locator('.step-code .hljs-keyword').count()) > 0);
    assert.match(await page.textContent('.step-code li.current code'), /std::cout << "Gyokvonas"/);
    assert.match(await page.textContent('.frame.current th .type'), /^double$/);
    // The program runs ahead to its read, and waits there for the line.
    await page.waitForFunction(() =>
        /waits for input/.test(document.querySelector('.step-status').textContent),
    );
    const atRead = await press(page, 'End');
    assert.ok(atRead.step > 0);
    // The output up to the step shows with it: the title written at an earlier step.
    assert.match(await page.textContent('.step-output'), /^Gyokvonas\n/);
    const further = await press(page, 'ArrowRight');
    assert.equal(further.step, atRead.step);
    assert.match(further.note, /waits for input/);

    await h.typeLine(page, '16');
    await h.typeLine(page, ''); // the Enter that it waits for at its end
    await ended(page);
    const roots = [];
    let now = await press(page, 'ArrowRight');
    while (now.note === '') {
        assert.equal(now.lit, now.line);
        roots.push({
            step: now.step,
            line: now.line,
            gyok: variable(now.frames[0], 'gyok')?.value,
            changed: variable(now.frames[0], 'gyok')?.changed,
        });
        now = await press(page, 'ArrowRight');
    }
    assert.match(now.note, /no further step/);
    assert.equal(roots.at(-1).gyok, '4');
    const changes = roots.filter((r) => r.changed).map((r) => Number(r.gyok));
    assert.ok(changes.length >= 3, JSON.stringify(roots));
    for (let i = 1; i < changes.length; i++)
        assert.ok(Math.abs(changes[i] - 4) <= Math.abs(changes[i - 1] - 4));
    assert.equal(variable(now.frames[0], 'szam').value, '16');

    // Back, one step at a time: the same states again, from the recording.
    const runsBefore = await page.evaluate(() => window.demoConsole.record.endedAt);
    for (const earlier of roots.slice(-4, -1).reverse()) {
        const back = await press(page, 'ArrowLeft');
        assert.deepEqual(
            [back.step, back.line, variable(back.frames[0], 'gyok')?.value],
            [earlier.step, earlier.line, earlier.gyok],
        );
    }
    assert.equal(
        await page.evaluate(() => window.demoConsole.record.endedAt),
        runsBefore,
        'nothing ran again',
    );
    await h.shot(page, 'step-gyok');

    // Esc closes the panel, and the source's tabs are back; Run again steps through a new run.
    await page.keyboard.press('Escape');
    assert.equal(await page.isHidden('#stepper'), true);
    assert.equal(await page.isVisible('.source > [role="tablist"]'), true);
    await page.click('#again');
    await page.waitForFunction(
        () => !document.querySelector('#stepper').hidden && window.demoStepper.state?.step === 0,
    );
    assert.deepEqual(page.problems, []);
});

test('a program of two files: the steps cross into the header and out again, each lit in its tab', async () => {
    const page = await view('owning_array_demo');
    const first = await step(page);
    assert.equal(first.tab, 'owning_array_demo.cpp');
    let now = first;
    while (now.file !== 'DinPtrTomb.h') now = await press(page, 'ArrowRight');
    assert.equal(now.tab, 'DinPtrTomb.h');
    assert.equal(now.lit, now.line);
    assert.equal(now.frames.at(-1).name, 'main');
    assert.match(now.frames[0].name, /^DinPtrTomb<std::string, 10>::/);
    const out = await press(page, 'Shift+ArrowDown');
    assert.equal(out.file, 'owning_array_demo.cpp');
    assert.equal(out.tab, 'owning_array_demo.cpp');
    assert.equal(out.frames.length, 1);
    const lastInCall = await press(page, 'ArrowLeft');
    assert.equal(lastInCall.file, 'DinPtrTomb.h');
    const caller = await press(page, 'Shift+ArrowUp');
    assert.equal(caller.frames.length, 1, 'back out goes to the line that made the call');
    assert.ok(caller.step < now.step);
    assert.equal(caller.line, now.frames[1].line);
    // Closed while the program waits for its final Enter: the program stops, and says so.
    assert.equal(await h.settle(page, 1), 'waiting');
    await page.focus('#stepper button[data-go="into"]');
    await page.keyboard.press('Escape');
    assert.equal(await page.isHidden('#stepper'), true);
    assert.equal(await h.settle(page, 1), 'stopped');
    assert.deepEqual(page.problems, []);
});

const LONG_LOOP = `#include <iostream>

int main() {
    long long sum = 0;
    for (int i = 0; i < 600000; i++)
        sum += i;
    std::cout << sum << std::endl;
    return 0;
}
`;

const ENDLESS = `#include <iostream>

int depth(int n) {
    return depth(n + 1) + 1;
}

int main() {
    std::cout << "deeper" << std::endl;
    return depth(0);
}
`;

test('an edit that does not build gets the messages, as Build does; past a million steps the page says so and the program runs on; an endless recursion ends at its step', async () => {
    const page = await view('Gyok');
    await edit(page);
    await replace(page, 'Gyok.cpp', 'int main() { return missing; }\n');
    await page.evaluate(() => (window.demoEdit.last = null));
    await page.click('#step');
    await page.waitForFunction(() => window.demoEdit.last !== null, null, { timeout: BUILD_TIMEOUT });
    assert.equal(await page.evaluate(() => window.demoEdit.last.ok), false);
    assert.match(
        await page.textContent('#messages'),
        /Gyok\.cpp:1:\d+: error: use of undeclared identifier 'missing'/,
    );
    assert.match(await page.textContent('#edit-status'), /The build failed with 1 error/);
    assert.equal(await page.isHidden('#stepper'), true);

    await replace(page, 'Gyok.cpp', LONG_LOOP);
    await step(page);
    await ended(page);
    const last = await press(page, 'End');
    assert.equal(last.count, 1000000);
    assert.match(last.status, /Recording stopped at 1000000 steps/);
    const { how, code } = (await h.record(page)).end;
    assert.deepEqual({ how, code }, { how: 'exit', code: 0 });
    assert.match((await h.screen(page)).join('\n'), /179999700000/);

    await replace(page, 'Gyok.cpp', ENDLESS);
    await step(page);
    await ended(page);
    const deepest = await press(page, 'End');
    assert.equal(deepest.line, 4);
    assert.ok(deepest.depth > 1000, `${deepest.depth} frames`);
    assert.equal(deepest.frames.length, 100, 'the innermost and the outermost frames');
    assert.equal(deepest.frames.at(-1).name, 'main');
    assert.equal(await h.state(page), 'crashed');
    // The steps before the fault stay navigable.
    const before = await press(page, 'ArrowUp');
    assert.ok(before.step < deepest.step);
    assert.equal(variable(deepest.frames[0], 'n').value, String(deepest.depth - 2));
    assert.deepEqual(page.problems, []);
});

// The forgotten ++i on one line: the loop never ends, and the panel answers all along.
const ONE_LINE_LOOP = `int main() {
    int i = 0, sum = 0;
    while (i < 10) sum += i;
    return sum;
}
`;

test('a one-line endless loop: its turns are steps, the panel answers while it runs, past the limit it runs on', async () => {
    const page = await view('Gyok');
    await edit(page);
    await replace(page, 'Gyok.cpp', ONE_LINE_LOOP);
    const first = await step(page);
    assert.equal(first.frames[0].name, 'main');
    // Each answer of the panel, while the program runs, within a moment.
    const times = [];
    let state = first;
    for (let i = 0; i < 6; i++) {
        const started = Date.now();
        state = await press(page, 'ArrowRight');
        times.push(Date.now() - started);
    }
    assert.equal(state.line, 3);
    assert.ok(Math.max(...times) < 1000, `answers in ${times.join(', ')} ms`);
    await page.waitForFunction(
        () =>
            /Recording stopped at 1,?000,?000 steps/.test(document.querySelector('.step-status').textContent),
        null,
        { timeout: 120000 },
    );
    const last = await press(page, 'End');
    assert.equal(last.count, 1000000);
    assert.equal(last.line, 3);
    assert.equal(await h.state(page), 'running');
    await page.click('#stop');
    assert.equal(await h.settle(page, 1), 'stopped');
    assert.deepEqual(page.problems, []);
});

// A value too long for the panel: cut, with a button that opens it in full, its length said.
const LONG_TEXT = `#include <string>

int main() {
    std::string text(500, 'x');
    text += "end";
    return 0;
}
`;

test('a long value is cut, and Show all opens it in full with its length', async () => {
    const page = await view('Gyok');
    await edit(page);
    await replace(page, 'Gyok.cpp', LONG_TEXT);
    await step(page);
    await ended(page);
    let state = await shown(page);
    while (state.line !== 6) state = await press(page, 'ArrowRight');
    const row = page.locator('#stepper table.variables tr', { hasText: 'text' }).first();
    assert.match(await row.locator('td code').textContent(), /…$/);
    await row.locator('button.full-value').click();
    await row.locator('code.full').waitFor();
    assert.equal(await row.locator('code.full').textContent(), `"${'x'.repeat(500)}end"`);
    assert.match(await row.locator('.full-length').textContent(), /\(505 characters\)/);
    await h.shot(page, 'step-full-value');
    assert.deepEqual(page.problems, []);
});

test('phone-sized: the panel fits the screen, and a touch screen is not told of keys', async () => {
    const context = await session.browser.newContext({
        viewport: { width: 390, height: 844 },
        isMobile: true,
        hasTouch: true,
    });
    const page = await view('cofactor_demo', { owner: context });
    await step(page);
    assert.equal(await page.isVisible('.step-keys'), false);
    // The program waits for its Enter in the console, which is a pane of its own here: going on
    // past the steps recorded so far takes the learner there.
    assert.equal(await page.isVisible('#screen'), false);
    await page.waitForFunction(() => /waits/.test(document.querySelector('.step-status').textContent));
    await press(page, 'End'); // to the last step recorded
    const waiting = await press(page, 'ArrowRight');
    assert.match(waiting.note, /waits for input/);
    assert.equal(await page.isVisible('#screen'), true);
    assert.equal(await page.isVisible('.step-code-box'), false);
    await h.typeLine(page, '');
    await ended(page);
    const deep = await press(page, 'End');
    assert.ok(deep.step > 0);
    await page.click('.step-panes [data-pane="code"]');
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 390, `the page is ${width} px wide`);
    // One pane at a time: the code with the controls first, then the variables, the memory and
    // the console, each by its tab, and the page no longer than a few screens for any of them.
    const visible = () =>
        page.evaluate(() =>
            ['.step-code-box', '.step-stack', '.step-memory', 'section.console'].filter(
                (s) => document.querySelector(s).getBoundingClientRect().height > 0,
            ),
        );
    const height = () => page.evaluate(() => document.documentElement.scrollHeight);
    assert.deepEqual(await visible(), ['.step-code-box']);
    assert.ok((await height()) < 844 * 2.2, `${await height()} px`);
    await h.shot(page, 'step-phone');
    for (const [pane, shown] of [
        ['stack', '.step-stack'],
        ['memory', '.step-memory'],
        ['console', 'section.console'],
    ]) {
        await page.click(`.step-panes [data-pane="${pane}"]`);
        assert.deepEqual(await visible(), [shown], pane);
        assert.ok((await height()) < 844 * 3, `${pane}: ${await height()} px`);
        await h.shot(page, `step-phone-${pane}`);
    }
    // The console, shown again, has drawn what the program wrote while it was hidden.
    assert.match(await page.textContent('#screen .xterm-rows'), /Det\(m4\)/);
    await page.click('.step-panes [data-pane="code"]');
    assert.equal(await page.isVisible('.step-stack'), false);
    assert.deepEqual(page.problems, []);
    await context.close();
});

// A learner's list on the heap, an array and a string on it, as the memory picture draws them.
const LIST = `#include <iostream>
#include <string>

struct Node {
    int value;
    Node* next;
};

int main() {
    Node* head = nullptr;
    for (int v : {1, 3, 4}) head = new Node{v, head};
    int* block = new int[5]{10, 20, 30, 40, 50};
    int* p = block + 2;
    std::string s = "a string too long to fit";
    int grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
    std::cout << head->value << *p << s << grid[1][1] << '\\n';
    delete[] block;
    return 0;
}
`;

// Each arrow of the picture, drawn: where its path ends and the box of the cell it points at.
const drawnArrows = (page) =>
    page.evaluate(() =>
        [...document.querySelectorAll('.memory-arrows path.arrow')].map((path) => {
            const box = document.querySelector('.memory-picture').getBoundingClientRect();
            const length = path.getTotalLength();
            const end = path.getPointAtLength(length);
            return { x: end.x + box.left, y: end.y + box.top };
        }),
    );

for (const lang of ['en', 'hu']) {
    test(`the memory picture (${lang}): the stack and the heap, every pointer an arrow to its cell, and in words`, async () => {
        const context = await session.browser.newContext({
            viewport: { width: 1600, height: 1000 },
            locale: lang === 'hu' ? 'hu-HU' : 'en-US',
        });
        const page = await view('Gyok', { owner: context });
        await edit(page);
        await replace(page, 'Gyok.cpp', LIST);
        await step(page);
        await ended(page);
        // To the output line: every block made, none freed yet.
        let state = await shown(page);
        while (state.line !== 16) state = await press(page, 'ArrowRight');
        const words = await page.$$eval('.memory-words li', (items) => items.map((li) => li.textContent));
        const block = lang === 'en' ? 'block' : 'blokk';
        assert.ok(
            words.some((w) => w.startsWith('head → ') && w.includes('Gyok.cpp:11')),
            words.join('\n'),
        );
        assert.ok(
            words.some((w) => w.startsWith('p → ') && w.includes('5 × int')),
            words.join('\n'),
        );
        assert.ok(
            words.some((w) => w.startsWith('s → ') && w.includes('25 × char')),
            words.join('\n'),
        );
        assert.ok(
            words.some((w) => new RegExp(`^(block|\\d+\\. blokk).*next → .*${block}`).test(w)),
            words.join('\n'),
        );
        // Every arrow drawn ends at the left edge of a cell of the picture.
        const ends = await drawnArrows(page);
        assert.equal(ends.length, words.filter((w) => !w.endsWith('nullptr')).length);
        const cells = await page.$$eval('.memory-picture [data-cell]', (nodes) =>
            nodes.map((n) => n.getBoundingClientRect().toJSON()),
        );
        for (const end of ends) {
            assert.ok(
                cells.some(
                    (c) => Math.abs(c.left - end.x) < 4 && end.y >= c.top - 2 && end.y <= c.bottom + 2,
                ),
                JSON.stringify(end),
            );
        }
        // The grid by rows and columns, the string's characters one a cell.
        const grid = await page.$$eval('.memory-cells.grid .memory-cell', (nodes) =>
            nodes.map((n) => n.textContent),
        );
        assert.deepEqual(grid, ['0,01', '0,12', '0,23', '1,04', '1,15', '1,26']);
        await h.shot(page, `step-memory-${lang}`);
        // At the end, the list that was never deleted is said, block by block.
        await press(page, 'End');
        const leaks = await page.$$eval('.memory-leak', (items) => items.map((li) => li.textContent));
        assert.equal(leaks.length, 3, leaks.join('\n'));
        // Phone-sized, the memory's pane alone.
        await page.setViewportSize({ width: 390, height: 844 });
        await page.click('.step-panes [data-pane="memory"]');
        const width = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(width <= 390, `the page is ${width} px wide`);
        await h.shot(page, `step-memory-phone-${lang}`);
        assert.deepEqual(page.problems, []);
        await context.close();
    });
}
