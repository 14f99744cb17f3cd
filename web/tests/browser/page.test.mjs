// The page around the console: its Content-Security-Policy, what its status line says when the
// program cannot run at all (the browser lacks what it needs, the page's module cannot be
// loaded), and a walk through it with the Tab key alone.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';

const session = h.useBrowser();

const POLICY = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/;

const hashOf = (text) => `'sha256-${crypto.createHash('sha256').update(text).digest('base64')}'`;

test('every page has one policy, before anything it loads', () => {
    const pages = h.filesUnder(h.SITE).filter((f) => f.endsWith('.html'));
    // The index and every program's view, in English and in Hungarian (hu/).
    assert.equal(pages.length, 2 * (h.catalogue().length + 1));
    const policies = new Set();
    const inPages = new Set(); // the hashes of the scripts that stand in the pages
    for (const page of pages) {
        const html = fs.readFileSync(path.join(h.SITE, page), 'utf8');
        const head = html.slice(0, html.indexOf('</head>'));
        assert.equal(head.match(new RegExp(POLICY, 'g'))?.length, 1, page);
        const loads = head.search(/<(link|script)\b/);
        assert.ok(head.search(POLICY) < loads, `${page}: a policy after the first load misses it`);
        policies.add(head.match(POLICY)[1]);
        for (const [, text] of html.matchAll(/<script\b(?![^>]*\bsrc=)[^>]*>([^]*?)<\/script>/g))
            inPages.add(hashOf(text));
    }
    assert.equal(policies.size, 1);
    const [policy] = policies;
    // Nothing may run that is not a file of the site or a script of its pages, named by its
    // hash, and nothing reaches another host.
    const scripts = /(?:^|; )script-src ([^;]*)/.exec(policy)[1].split(' ');
    assert.equal(scripts[0], "'self'");
    assert.deepEqual(new Set(scripts.slice(1)), inPages);
    assert.equal(inPages.size, 2); // language.js on every page, start.js on the views
    assert.match(policy, /(^|; )default-src 'self'(;|$)/);
    assert.doesNotMatch(policy, /unsafe-eval|\*|https?:/);
});

test("the console's own styles pass the policy: its screen, standard error in red, a selection", async () => {
    const page = await h.newPage(session.browser);
    await page.goto(`${session.server.url}/Gyok.html`);
    assert.equal(await h.settle(page, 1), 'waiting');
    await page.locator('.xterm-helper-textarea').focus();
    await page.keyboard.press('Control+D'); // bad input: a line on standard error
    assert.equal(await h.settle(page, 2), 'ended');
    await page.evaluate(() => window.demoConsole.terminal.selectAll());
    await page.locator('.xterm-selection div').first().waitFor();
    assert.deepEqual(page.problems, []);
    await page.close();
});

// Status lines when the program cannot run: the page's module answers 404, or the browser
// lacks something (taken away before any script of the page runs).
const failures = [
    {
        name: "the page's module is missing",
        route: 'assets/pages/view.js',
        state: 'failed',
        status: (url) =>
            `The page's script could not be loaded from ${url}/assets/pages/view.js, so the program ` +
            'cannot run. Reload the page to try again.',
    },
    {
        name: 'no Web Workers',
        lack: ['Worker'],
        state: 'unsupported',
        status: () => 'This browser cannot run the program: it has no Web Workers.',
    },
    {
        name: 'no WebAssembly',
        lack: ['WebAssembly'],
        state: 'unsupported',
        status: () => 'This browser cannot run the program: it has no WebAssembly.',
    },
    {
        name: 'neither',
        lack: ['Worker', 'WebAssembly'],
        state: 'unsupported',
        status: () => 'This browser cannot run the program: it has no Web Workers and no WebAssembly.',
    },
];

for (const failure of failures) {
    test(`the status says so plainly: ${failure.name}`, async () => {
        const page = await h.newPage(session.browser);
        if (failure.route) {
            await page.route(`**/${failure.route}`, (route) =>
                route.fulfill({ status: 404, body: 'not found' }),
            );
        }
        if (failure.lack)
            await page.addInitScript((names) => names.forEach((n) => delete window[n]), failure.lack);
        await page.goto(`${session.server.url}/Gyok.html`);
        assert.equal(await h.settle(page, 1, 5000), failure.state);
        assert.equal(await page.locator('p.status').textContent(), failure.status(session.server.url));
        assert.ok(await page.getByRole('status').isVisible());
        // What the missing module leaves logged is expected; a breach of the policy is not.
        assert.deepEqual(
            page.problems.filter((p) => p.startsWith('policy')),
            [],
        );
        await page.close();
    });
}

// Presses Tab until the focus comes back to where it was first, and returns for each stop what
// stands there and whether the focus shows: its own outline, or the frame of the console.
async function tabWalk(page) {
    await page.evaluate(() => {
        document.activeElement?.blur();
        window.getSelection().removeAllRanges();
    });
    const stops = [];
    for (let i = 0; i < 200; i++) {
        await page.keyboard.press('Tab');
        const stop = await page.evaluate(() => {
            const e = document.activeElement;
            if (e === document.body) return null;
            const style = getComputedStyle(e);
            const frame = e.closest('.screen');
            return {
                name:
                    e.getAttribute('aria-label') || e.id || e.textContent.trim().slice(0, 40) || e.className,
                index: [...document.querySelectorAll('*')].indexOf(e),
                outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
                frame: frame && getComputedStyle(frame).borderTopColor,
            };
        });
        if (stop === null) continue; // the browser's own stop between the last and the first
        if (stops.length > 0 && stop.index === stops[0].index) return stops;
        stops.push(stop);
    }
    throw new Error('the focus never came back');
}

// The controls the Tab key must reach, in the order of the page: every visible link, enabled
// button, field, details' summary and element that asks for the focus.
const focusable = (page) =>
    page.evaluate(() =>
        [...document.querySelectorAll('a[href], button, textarea, input, select, summary, [tabindex]')]
            .filter((e) => e.tabIndex >= 0 && !e.disabled && !e.closest('[hidden]'))
            .filter((e) => e.getClientRects().length > 0)
            // what a closed details holds, but for its summary, is laid out, but out of reach
            .filter((e) => !e.closest('details:not([open]) > :not(summary)'))
            .map((e) => [...document.querySelectorAll('*')].indexOf(e)),
    );

test('the Tab key alone reaches every control of a view, and the focus always shows', async () => {
    const page = await h.newPage(session.browser);
    await page.goto(`${session.server.url}/sort_namespace_demo.html`);
    assert.equal(await h.settle(page, 1), 'waiting');
    // The console's frame with the focus elsewhere.
    await page.locator('header a[href="index.html"]').focus();
    const idle = await page.evaluate(
        () => getComputedStyle(document.querySelector('.screen')).borderTopColor,
    );
    const stops = await tabWalk(page);
    for (const stop of stops) assert.ok(stop.outline || (stop.frame && stop.frame !== idle), stop.name);
    // Each control once, in the order of the page, from the top.
    const indexes = stops.map((s) => s.index);
    const top = indexes.indexOf(Math.min(...indexes));
    assert.deepEqual([...indexes.slice(top), ...indexes.slice(0, top)], await focusable(page));
    const names = stops.map((s) => s.name);
    for (const control of [
        'C++ console demos',
        'language',
        'tab-0',
        'file-0',
        'Terminal input',
        'eof',
        'stop',
    ]) {
        assert.ok(names.includes(control), `${control} is not among ${names.join(', ')}`);
    }
    // The other source files: the arrow keys move along the tabs.
    await page.locator('#tab-0').focus();
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowLeft']) await page.keyboard.press(key);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'tab-1');
    assert.ok(await page.locator('#file-1').isVisible());
    // Stop, then Run again, by the keyboard too.
    await page.locator('#stop').focus();
    await page.keyboard.press('Enter');
    assert.equal(await h.state(page), 'stopped');
    // The walk knows each control by its place among the page's elements: the end's note must
    // be on the screen first, since its lines come before the buttons.
    await page.waitForFunction(() => document.querySelector('.xterm-rows').textContent.includes('[Stopped'));
    const ended = (await tabWalk(page)).map((s) => s.name);
    assert.ok(ended.includes('again'), ended.join(', '));
    assert.ok(!ended.includes('eof') && !ended.includes('stop'), ended.join(', '));
    await page.locator('#again').focus();
    await page.keyboard.press('Enter');
    assert.equal(await h.settle(page, 1), 'waiting');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the Tab key alone reaches every program on the index, and the focus always shows', async () => {
    const page = await h.newPage(session.browser);
    await page.goto(`${session.server.url}/`);
    const stops = await tabWalk(page);
    // The text size's and the colour scheme's selects, the switch to the other language, then
    // every program.
    assert.deepEqual(
        stops.map((s) => s.name),
        ['text-size', 'theme', 'language', ...h.catalogue().map((p) => p.name)],
    );
    for (const stop of stops) assert.ok(stop.outline, stop.name);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test("the keys' help: from its button or the ? key, not from a ? typed in the console; in both languages", async () => {
    for (const [lang, title] of [
        ['en', 'Keys'],
        ['hu', 'Billentyűk'],
    ]) {
        const context = await session.browser.newContext({
            viewport: { width: 1600, height: 1000 },
            locale: lang === 'hu' ? 'hu-HU' : 'en-US',
        });
        const page = await h.newPage(context);
        await page.goto(`${session.server.url}/Gyok.html`);
        assert.equal(await h.settle(page, 1), 'waiting');
        // A ? typed into the program is the program's.
        await page.locator('.xterm-helper-textarea').focus();
        await page.keyboard.type('?');
        assert.equal(await page.isVisible('#help-dialog'), false);
        await page.keyboard.press('Backspace');
        await page.click('#help');
        assert.equal(await page.textContent('#help-dialog h2'), title);
        assert.equal(await page.locator('#help-dialog section').count(), 3);
        const keys = await page.$$eval('#help-dialog kbd', (nodes) => nodes.map((n) => n.textContent));
        for (const key of ['Ctrl+Enter', 'Ctrl+/', 'Ctrl+F', 'Ctrl+D', 'Ctrl+C', 'Shift+↓, Shift+↑'])
            assert.ok(keys.includes(key), key);
        await h.shot(page, `help-${lang}`, { fullPage: false });
        await page.keyboard.press('Escape');
        assert.equal(await page.isVisible('#help-dialog'), false);
        // The ? key, with the focus on the page.
        await page.locator('h1').click();
        await page.keyboard.press('?');
        assert.equal(await page.isVisible('#help-dialog'), true);
        await page.keyboard.press('Escape');
        assert.deepEqual(page.problems, []);
        await context.close();
    }
});

// The contrast of each element's text with what is behind it, as WCAG reckons it.
const contrasts = (page, selectors) =>
    page.evaluate((list) => {
        const rgb = (text) => text.match(/[\d.]+/g).map(Number);
        const luminance = ([r, g, b]) => {
            const [R, G, B] = [r, g, b].map((c) => {
                const v = c / 255;
                return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
            });
            return 0.2126 * R + 0.7152 * G + 0.0722 * B;
        };
        const behind = (node) => {
            for (let n = node; n; n = n.parentElement) {
                const c = rgb(getComputedStyle(n).backgroundColor);
                if (c.length < 4 || c[3] > 0) return c.slice(0, 3);
            }
            return [255, 255, 255];
        };
        return Object.fromEntries(
            list.map((s) => {
                const node = document.querySelector(s);
                if (!node) return [s, null];
                const [a, b] = [luminance(rgb(getComputedStyle(node).color)), luminance(behind(node))];
                return [s, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)];
            }),
        );
    }, selectors);

test('light and dark: the system chooses, the switch overrides and is kept, and every kind of text is readable', async () => {
    const selectors = [
        'header.site a',
        'p.summary',
        'p.folder',
        '#step',
        '.hljs-keyword',
        '.hljs-comment',
        '.hljs-string',
        '.hljs-meta',
        '.console .hint',
    ];
    for (const colorScheme of ['light', 'dark']) {
        const context = await session.browser.newContext({
            viewport: { width: 1600, height: 1000 },
            colorScheme,
        });
        const page = await h.newPage(context);
        await page.goto(`${session.server.url}/owning_array_demo.html`);
        await h.settle(page, 1);
        const background = () =>
            page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
        const scheme = await background();
        for (const [selector, ratio] of Object.entries(await contrasts(page, selectors))) {
            assert.ok(ratio >= 4.5, `${colorScheme}: ${selector} ${ratio?.toFixed(2)}`);
        }
        // The other scheme by the switch, kept for the next page.
        const other = colorScheme === 'light' ? 'dark' : 'light';
        await page.selectOption('#theme', other);
        assert.notEqual(await background(), scheme);
        await page.goto(`${session.server.url}/index.html`);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), other);
        assert.equal(await page.inputValue('#theme'), other);
        await h.shot(page, `index-${other}-chosen`, { fullPage: false });
        await page.selectOption('#theme', '');
        assert.equal(await page.evaluate(() => document.documentElement.dataset.theme ?? null), null);
        assert.deepEqual(page.problems, []);
        await context.close();
    }
});

test("the text size: the code and the console larger, the console's columns fewer to fit, kept", async () => {
    const context = await session.browser.newContext({ viewport: { width: 1600, height: 1000 } });
    const page = await h.newPage(context);
    await page.goto(`${session.server.url}/Gyok.html`);
    assert.equal(await h.settle(page, 1), 'waiting');
    const sizes = () =>
        page.evaluate(() => ({
            code: parseFloat(getComputedStyle(document.querySelector('pre code.hljs')).fontSize),
            console: window.demoConsole.terminal.options.fontSize,
            columns: window.demoConsole.terminal.cols,
            fits:
                document.querySelector('#screen').scrollWidth <=
                document.querySelector('#screen').clientWidth,
        }));
    const usual = await sizes();
    assert.equal(usual.console, 15);
    await page.selectOption('#text-size', 'larger');
    const larger = await sizes();
    assert.ok(larger.code > usual.code * 1.5, JSON.stringify([usual, larger]));
    assert.equal(larger.console, 24);
    // The console keeps its width, with fewer columns.
    assert.ok(larger.columns < usual.columns && larger.fits, JSON.stringify([usual, larger]));
    await h.shot(page, 'text-size-larger', { fullPage: false });
    // On a phone, as many columns as fit.
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => window.demoConsole.terminal.cols < 30);
    const phone = await sizes();
    assert.ok(phone.fits, JSON.stringify(phone));
    assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= 390);
    await h.shot(page, 'text-size-larger-phone', { fullPage: false });
    await page.setViewportSize({ width: 1600, height: 1000 });
    // Kept for the next page, and its console made at that size.
    await page.goto(`${session.server.url}/cofactor_demo.html`);
    await h.settle(page, 1);
    assert.equal(await page.inputValue('#text-size'), 'larger');
    assert.equal((await sizes()).console, 24);
    await page.selectOption('#text-size', '');
    assert.equal((await sizes()).console, 15);
    assert.deepEqual(page.problems, []);
    await context.close();
});
