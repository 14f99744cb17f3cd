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

test('phone-sized: the panel fits the screen, and a touch screen is not told of keys', async () => {
    const context = await session.browser.newContext({
        viewport: { width: 390, height: 844 },
        isMobile: true,
        hasTouch: true,
    });
    const page = await view('cofactor_demo', { owner: context });
    await step(page);
    assert.equal(await page.isVisible('.step-keys'), false);
    await h.typeLine(page, '');
    await ended(page);
    const deep = await press(page, 'End');
    assert.ok(deep.step > 0);
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 390, `the page is ${width} px wide`);
    await h.shot(page, 'step-phone');
    await context.close();
});
