// The site in Hungarian and in English: the browser's preferred language picks one, the switch
// on every page changes it for good, a page in the other language gives way to its twin (a
// shared edit's link too), and the programs run and print exactly as they do in English.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';

const session = h.useBrowser();

const texts = (lang) =>
    JSON.parse(fs.readFileSync(path.join(h.SOURCE, `web/site/texts/${lang}.json`), 'utf8'));
const en = texts('en');
const hu = texts('hu');

// The English texts' own words: each text's runs between its placeholders, long enough to be no
// accident and not the same in Hungarian (a keyboard's key names, say).
const englishRuns = Object.entries(en).flatMap(([key, text]) =>
    text
        .split(/\{\w+\}/)
        .map((run) => run.trim())
        .filter((run) => run.length >= 12 && !hu[key].includes(run))
        .map((run) => ({ key, run })),
);

// A browser whose preferred language is `locale`, with nothing stored yet.
const browserIn = (locale, options = {}) =>
    session.browser.newContext({ locale, viewport: { width: 1600, height: 1000 }, ...options });

async function open(context, file) {
    const page = await h.newPage(context);
    await page.goto(`${session.server.url}/${file}`);
    await page.waitForLoadState();
    return page;
}

const pathOf = (page) => new URL(page.url()).pathname;

// What the page shows that is English, from the English file: none of it may be there.
async function assertNoEnglish(page) {
    const shown = await page.evaluate(() => {
        const attributes = [...document.querySelectorAll('[aria-label], [title], [placeholder]')].flatMap(
            (e) => ['aria-label', 'title', 'placeholder'].map((name) => e.getAttribute(name) ?? ''),
        );
        return [document.body.innerText, document.title, ...attributes].join('\n');
    });
    const found = englishRuns.filter(({ run }) => shown.includes(run));
    assert.deepEqual(found, [], 'English texts on a Hungarian page');
}

test('a Hungarian browser gets the index in Hungarian', async () => {
    const context = await browserIn('hu-HU');
    const page = await open(context, '');
    assert.equal(pathOf(page), '/hu/index.html');
    assert.equal(await page.locator('html').getAttribute('lang'), 'hu');
    assert.equal(await page.locator('h1').textContent(), hu['page.siteTitle']);
    assert.equal(await page.title(), hu['page.siteTitle']);
    const lines = await page.locator('ul.programs li').allTextContents();
    const programs = h.catalogue();
    // Each program's line, its count of tasks passed in Hungarian too.
    assert.deepEqual(
        lines.map((line) => line.replace(/ Megoldott feladatok: 0\/\d+$/, '')),
        programs.map((p) => `${p.name} \u2013 ${hu[`catalogue.program.${p.name}`]}`),
    );
    await assertNoEnglish(page);
    await h.shot(page, 'hu-index');
    assert.deepEqual(page.problems, []);
    await context.close();
});

test('a Hungarian browser gets a view in Hungarian, whose program runs as in English', async () => {
    const context = await browserIn('hu-HU');
    const page = await open(context, 'Gyok.html');
    assert.equal(pathOf(page), '/hu/Gyok.html');
    assert.equal(await page.locator('html').getAttribute('lang'), 'hu');
    assert.equal(await h.settle(page, 1), 'waiting');
    assert.equal(await page.locator('p.status').textContent(), hu['console.status.waiting']);
    await h.typeLine(page, '16');
    assert.equal(await h.settle(page, 2), 'waiting');
    assert.deepEqual((await h.screen(page)).slice(0, 3), ['Gyokvonas', ' A szam  : 16', ' A gyoke : 4']);
    await h.typeLine(page, '');
    assert.equal(await h.settle(page, 3), 'ended');
    assert.equal(await page.locator('p.status').textContent(), hu['end.exit'].replace('{code}', '0'));
    await assertNoEnglish(page);
    await h.shot(page, 'hu-view');
    assert.deepEqual(page.problems, []);
    await context.close();
});

test('the switch changes the language for good, and a run goes on unaffected', async () => {
    const context = await browserIn('en-US');
    const page = await open(context, 'Gyok.html');
    assert.equal(pathOf(page), '/Gyok.html');
    assert.equal(await page.locator('html').getAttribute('lang'), 'en');
    await h.settle(page, 1);
    await page.click('#language');
    await page.waitForURL('**/hu/Gyok.html');
    assert.equal(await h.settle(page, 1), 'waiting');
    // Kept: a reload, the index and another program open in Hungarian.
    await page.reload();
    assert.equal(pathOf(page), '/hu/Gyok.html');
    for (const file of ['index.html', 'Romai.html']) {
        const other = await open(context, file);
        assert.equal(pathOf(other), `/hu/${file}`);
        await other.close();
    }
    await h.typeLine(page, '2.25');
    assert.equal(await h.settle(page, 2), 'waiting');
    assert.equal((await h.screen(page))[2], ' A gyoke : 1.5');
    // And back.
    await page.click('#language');
    await page.waitForURL(/\/Gyok\.html$/);
    assert.equal(pathOf(page), '/Gyok.html');
    const index = await open(context, 'hu/index.html');
    assert.equal(pathOf(index), '/index.html');
    assert.deepEqual([...page.problems, ...index.problems], []);
    await context.close();
});

test("a shared edit's link opens in either language, its edit kept", async () => {
    const helper = await open(await browserIn('en-US'), 'Gyok.html');
    const source = fs.readFileSync(path.join(h.SOURCE, 'numeric/Gyok/Gyok.cpp'), 'utf8');
    const payload = await helper.evaluate(
        ([text]) =>
            import('./assets/core/share-link.js').then((m) => m.packEdit('Gyok', { 'Gyok.cpp': text })),
        [source.replace('"Gyokvonas"', '"Gyokvonas, megosztva"')],
    );
    await helper.context().close();
    for (const [locale, from, to] of [
        ['en-US', 'hu/Gyok.html', '/Gyok.html'],
        ['hu-HU', 'Gyok.html', '/hu/Gyok.html'],
    ]) {
        const context = await browserIn(locale);
        const page = await open(context, `${from}#edit=${payload}`);
        assert.equal(pathOf(page), to);
        assert.equal(new URL(page.url()).hash, `#edit=${payload}`);
        await page.waitForFunction(() => document.querySelector('main.program').dataset.editing === 'true');
        assert.equal(await page.locator('#draft').isVisible(), true);
        const text = await page.evaluate(() => window.demoEdit.editors['Gyok.cpp'].text());
        assert.match(text, /Gyokvonas, megosztva/);
        // The language switch keeps the draft: its fragment, its bar and its text.
        await page.click('#language');
        await page.waitForURL((url) => url.pathname !== to);
        assert.equal(new URL(page.url()).hash, `#edit=${payload}`);
        await page.waitForFunction(() => document.querySelector('main.program').dataset.editing === 'true');
        assert.equal(await page.locator('#draft').isVisible(), true);
        const switched = await page.evaluate(() => window.demoEdit.editors['Gyok.cpp'].text());
        assert.match(switched, /Gyokvonas, megosztva/);
        assert.deepEqual(page.problems, []);
        await context.close();
    }
});

test('sizes in the language’s own form, and the Hungarian view at phone size', async () => {
    const context = await browserIn('hu-HU', { viewport: { width: 390, height: 844 }, isMobile: true });
    const page = await open(context, 'owning_array_demo.html');
    await h.settle(page, 1);
    await page.click('#edit');
    await page.waitForFunction(() => document.querySelector('main.program').dataset.editing === 'true');
    const { total } = await page.evaluate(() =>
        fetch('../assets/compiler/clang/files.json').then((r) => r.json()),
    );
    const size = `${(total / 1e6).toFixed(1).replace('.', ',')} MB`;
    assert.ok((await page.textContent('#edit-note')).includes(size), size);
    await assertNoEnglish(page);
    // Nothing wider than the screen, the console included; the editor scrolls its own lines.
    const wide = await page.evaluate(() =>
        [...document.querySelectorAll('body *')]
            .filter(
                (e) =>
                    !e.closest('.cm-editor, .xterm-helpers, .xterm-accessibility') &&
                    e.getBoundingClientRect().right > innerWidth + 1,
            )
            .map((e) => e.tagName + (e.id ? `#${e.id}` : '')),
    );
    assert.deepEqual(wide, []);
    await h.shot(page, 'hu-edit-phone');
    const index = await open(context, 'index.html');
    await h.shot(index, 'hu-index-phone', { fullPage: false });
    assert.deepEqual([...page.problems, ...index.problems], []);
    await context.close();
});
