// Editing in the page, through the whole interface: the editor and the compiler load only when
// Edit is used, and the compiler once; an edit builds and runs in the same console; the build's
// messages are marked where they belong and a failed build runs nothing; every way an edited
// program can end is reported; edits are kept, reset, shared and compared.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import * as h from './harness.mjs';
import {
    BUILD_TIMEOUT,
    build,
    dialogue,
    edit,
    editing,
    replace,
    text,
    view as openView,
} from './editing.mjs';

// One browser profile for most tests, so that its cache keeps the compiler.
const session = h.useBrowser({ context: { viewport: { width: 1600, height: 1000 } } });
const view = (program, options) => openView(session, program, options);

const compilerFiles = (requests) =>
    requests.filter((p) => p.includes('/compiler/clang/') && p.endsWith('.gz'));
// The compiler's files that the site's server has sent since `from` (a count of its requests):
// the compiler runs in a worker that the site's pages share, whose requests no page sees.
const compilerFilesSince = (from) => compilerFiles(session.server.requests.slice(from));

test('the editor and the compiler load only on Edit; the compiler once, for every program', async () => {
    const page = await view('Gyok');
    assert.deepEqual(
        page.requests.filter((p) => /editor\.js|\/compiler\//.test(p)),
        [],
        'nothing for editing before Edit',
    );
    await edit(page);
    assert.ok(page.requests.some((p) => p.endsWith('/editor.js')));
    const { total } = await page.evaluate(() =>
        fetch('assets/compiler/clang/files.json').then((r) => r.json()),
    );
    assert.match(await page.textContent('#edit-note'), new RegExp(`${(total / 1e6).toFixed(1)} MB`));
    assert.ok(total <= 30e6, `the compiler is ${total} bytes compressed`);
    const serviceWorker = await page.evaluate(() => fetch('sw.js').then((r) => r.text()));
    assert.doesNotMatch(
        serviceWorker,
        /assets\/compiler\/clang\/[^"]*\.gz/,
        'the offline copy never holds the compiler',
    );
    assert.deepEqual(compilerFiles(page.requests), [], 'the compiler loads on the first build, not on Edit');

    // An edit of a string literal shows in the console.
    const source = await text(page, 'Gyok.cpp');
    await replace(page, 'Gyok.cpp', source.replace('"Gyokvonas"', '"Gyokvonas, atirva"'));
    const served = session.server.requests.length;
    const clicked = Date.now();
    const built = await build(page);
    const wait = Date.now() - clicked;
    assert.equal(built.ok, true);
    assert.deepEqual(built.diagnostics, []);
    assert.ok(compilerFilesSince(served).length > 0, 'the first build fetched the compiler');
    // The time said is the wait from the click, the compiler's download and start included.
    assert.ok(built.ms < built.waited && built.waited <= wait, JSON.stringify({ ...built, wait }));
    const said = /Built in ([\d.]+) s/.exec(await page.textContent('#edit-status'));
    assert.equal(said?.[1], (built.waited / 1000).toFixed(1));
    assert.equal(await dialogue(page, ''), 'waiting');
    assert.deepEqual((await h.screen(page)).slice(0, 2), ['Gyokvonas, atirva', ' A szam  : ']);
    // Run again says when the source has changed since.
    await replace(page, 'Gyok.cpp', source);
    assert.match(await page.textContent('#edit-status'), /changed since the last build/);
    assert.deepEqual(page.problems, []);
    await page.close();

    // A second program, and a second visit, fetch none of the compiler's files again.
    const servedBefore = session.server.requests.length;
    const second = await view('Romai');
    await edit(second);
    assert.match(await second.textContent('#edit-note'), /needs no download/);
    assert.equal((await build(second)).ok, true);
    assert.deepEqual(compilerFilesSince(servedBefore), []);
    assert.deepEqual(second.problems, []);
    await second.close();
});

test('where the browser keeps the compiler, a view readies it for Step at once, and the next page finds it', async () => {
    const served = session.server.requests.length;
    const page = await view('cofactor_demo');
    // The compiler that the site's pages share starts by itself, before anything is clicked.
    await page.waitForFunction(() => window.demoEdit.compiler() === 'shared');
    assert.equal(
        await page.evaluate(() => document.querySelector('main.program').dataset.editing),
        undefined,
    );
    await page.click('#step');
    await page.waitForFunction(() => window.demoStepper?.state?.step === 0, null, { timeout: BUILD_TIMEOUT });
    assert.match(
        await page.textContent('#edit-status'),
        /Built in [\d.]+ s: the program runs in the console/,
    );
    // The next program's page, and a reload of it: the same compiler, which has built before.
    for (const next of [() => page.goto(`${session.server.url}/Romai.html`), () => page.reload()]) {
        await next();
        await h.settle(page, 1);
        if (!(await page.evaluate(() => document.querySelector('main.program').dataset.editing)))
            await edit(page);
        const built = await build(page);
        assert.equal(built.ok, true);
        assert.ok(built.answered > 0, JSON.stringify(built));
    }
    assert.deepEqual(compilerFilesSince(served), [], 'nothing of the compiler downloaded again');
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('once the compiler loads, the browser keeps no other version of it and no header made with other flags', async () => {
    // A browser of its own, whose compiler is not loaded yet.
    const page = await view('Romai', { owner: session.browser });
    const { version } = await page.evaluate(() =>
        fetch('assets/compiler/clang/files.json').then((r) => r.json()),
    );
    const headers = new URL('assets/compiler/clang/precompiled/', page.url()).href;
    // A header of other flags, and one kept the way that the headers were before they had any.
    const stale = [`${headers}0123456789abcdef/00`, `${headers}00`];
    await page.evaluate(
        async ({ version, stale }) => {
            await (await caches.open('clang-0.0.0')).put('kept', new Response('an older compiler'));
            const cache = await caches.open(`clang-${version}`);
            for (const url of stale) await cache.put(url, new Response('a header'));
        },
        { version, stale },
    );
    await edit(page);
    assert.equal((await build(page)).ok, true);
    // Until the stale entries are gone and the header of this program's lines is kept (it is made
    // after the build): the cache names, and the addresses that the compiler's cache holds.
    const kept = await page.evaluate(
        async ({ version, stale, headers }) => {
            for (let waited = 0; waited < 60000; waited += 100) {
                const names = await caches.keys();
                const urls = (await (await caches.open(`clang-${version}`)).keys()).map((r) => r.url);
                const made = urls.some((u) => u.startsWith(headers) && !stale.includes(u));
                if (made && !names.includes('clang-0.0.0') && !stale.some((u) => urls.includes(u)))
                    return { names, urls };
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
            return null;
        },
        { version, stale, headers },
    );
    assert.ok(kept, 'the other compiler or the stale headers are still kept, or no header was made');
    assert.ok(kept.names.includes(`clang-${version}`));
    assert.ok(
        kept.urls.some((u) => u.endsWith('.wasm.gz')),
        "the compiler's own files are kept",
    );
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('compiler messages are marked at their line, a header included, and a failed build runs nothing but stops the run before it', async () => {
    const page = await view('owning_array_demo');
    await edit(page);
    const cpp = await text(page, 'owning_array_demo.cpp');
    const header = await text(page, 'DinPtrTomb.h');
    assert.equal(await h.settle(page, 1), 'waiting');
    const before = await h.record(page);
    const lineOf = (source, pattern) => source.split('\n').findIndex((l) => pattern.test(l)) + 1;
    // One broken line in each file in turn; the error is marked where it is.
    const cases = [
        { file: 'owning_array_demo.cpp', source: cpp, at: lineOf(cpp, /^\s*return 0;/) },
        { file: 'DinPtrTomb.h', source: header, at: lineOf(header, /^template/) },
    ];
    for (const { file, source, at } of cases) {
        const lines = source.split('\n');
        lines[at - 1] = 'int broken = ;' + lines[at - 1];
        await replace(page, file, lines.join('\n'));
        const result = await build(page);
        assert.equal(result.ok, false, file);
        const error = result.diagnostics.find((d) => d.severity === 'error');
        assert.deepEqual([error.file, error.line], [file, at], JSON.stringify(error));
        const panel = page.locator(`[role="tab"]`, { hasText: file });
        await panel.click();
        assert.ok((await page.locator('.cm-lintRange-error').count()) > 0, `${file}: the error is marked`);
        assert.match(await page.textContent('#edit-status'), /failed.*nothing was run/);
        assert.match(await page.textContent('#messages'), /expected expression/);
        // Under the log, the message explained.
        await page.waitForSelector('#explanations li[data-explains="expected-expression"]');
        assert.match(
            await page.textContent('#explanations'),
            new RegExp(`${file}:${at}: expected expression`),
        );
        await replace(page, file, source);
    }
    // A link error: a function declared and called, never defined.
    await replace(
        page,
        'owning_array_demo.cpp',
        'void nincs_ilyen();\n' + cpp.replace(/(int main\(\)\s*\{)/, '$1 nincs_ilyen();'),
    );
    const linked = await build(page);
    assert.equal(linked.ok, false);
    assert.match(await page.textContent('#messages'), /undefined symbol: nincs_ilyen/);
    // The prebuilt run, which waited for input, was stopped by the first failed build, so that
    // nothing is typed into it as if it were the edit; no other run started.
    assert.deepEqual(await h.record(page), { ...before, end: { how: 'stopped', forBuild: true } });
    assert.equal(await h.state(page), 'stopped');
    assert.equal((await h.screen(page)).at(-1), '[Stopped, since the build after it failed]');
    assert.deepEqual(page.problems, []);
    await page.close();
});

// The programs that throw and catch, built in the page, show what the prebuilt ones show.
const THROWING = [
    { program: 'guarded_division', input: '7\n2\n0\n5\n' },
    { program: 'quadratic_demo', input: '1\n0\n1\n\n' },
    { program: 'checked_array_demo', input: '\n' },
    { program: 'alloc_failure_demo', input: '-1\n\n', note: '[Ended with exit code -1 (255)]' },
];
for (const { program, input, note } of THROWING) {
    test(`${program} built in the page ends as the prebuilt one`, async () => {
        const page = await view(program);
        await dialogue(page, input);
        const prebuilt = await h.screen(page);
        await edit(page);
        assert.equal((await build(page)).ok, true);
        await h.settle(page, 1);
        assert.notEqual(await dialogue(page, input), 'waiting');
        const screen = await h.screen(page);
        assert.deepEqual(screen, prebuilt);
        if (note) assert.equal(screen.at(-1), note);
        assert.deepEqual(page.problems, []);
        await page.close();
    });
}

test("the library's own throws are caught, and one that nothing catches ends the run", async () => {
    const page = await view('Gyok');
    await edit(page);
    const source = await text(page, 'Gyok.cpp');
    const throwing =
        'try { std::string s = "abc"; std::cout << s.at(10); } catch (const std::out_of_range& e) ' +
        '{ std::cout << "elkapva: " << e.what() << std::endl; } ' +
        'std::cout << std::stoi(" 12x") << std::endl; return std::stoi("x");';
    await replace(
        page,
        'Gyok.cpp',
        '#include <stdexcept>\n#include <string>\n' + source.replace(/(int main\(\)\s*\{)/, `$1 ${throwing}`),
    );
    assert.equal((await build(page)).ok, true);
    await page.waitForFunction(() => window.demoConsole.record.end !== null, null, { timeout: 60000 });
    const screen = await h.screen(page);
    assert.deepEqual(screen.slice(0, 2), ['elkapva: basic_string', '12']);
    // The terminal wraps libc++abi's long line.
    assert.match(
        screen.slice(2).join(''),
        /uncaught exception of type std::invalid_argument: stoi: no conversion/,
    );
    assert.equal((await h.record(page)).end.how, 'exception');
    assert.deepEqual(page.problems, []);
    await page.close();
});

// Edits that never end by themselves: each ends with a report in the page.
const ENDLESS = [
    {
        name: 'endless recursion',
        code: 'int melyebbre(int n) { volatile char sor[256]; sor[0] = char(n); return melyebbre(n + 1) + sor[0]; }\n',
        call: 'return melyebbre(0);',
        expect: (record, screen) => record.end.how === 'trap' && /fault/.test(screen.at(-1)),
    },
    {
        name: 'a 1 GiB new',
        code: '',
        // The pointer is printed, so that the compiler cannot leave the allocation out.
        call: 'char* sok = new char[1u << 30]; std::cout << static_cast<void*>(sok); delete[] sok;',
        expect: (record, screen) => record.end.how === 'exception' && /bad_alloc/.test(screen.join('\n')),
    },
];
test('endless recursion and a huge new end with a report; an endless loop stops with Ctrl+C', async () => {
    const page = await view('Gyok');
    await edit(page);
    const source = await text(page, 'Gyok.cpp');
    for (const { name, code, call, expect } of ENDLESS) {
        await replace(page, 'Gyok.cpp', code + source.replace(/(int main\(\)\s*\{)/, `$1 ${call}`));
        assert.equal((await build(page)).ok, true, name);
        await page.waitForFunction(() => window.demoConsole.record.end !== null, null, { timeout: 60000 });
        const record = await h.record(page);
        assert.ok(expect(record, await h.screen(page)), `${name}: ${JSON.stringify(record.end)}`);
    }
    await replace(
        page,
        'Gyok.cpp',
        source.replace(/(int main\(\)\s*\{)/, '$1 for (volatile int i = 0;; i = i + 1) {}'),
    );
    assert.equal((await build(page)).ok, true);
    await page.waitForFunction(() => document.querySelector('main.program').dataset.state === 'running');
    await page.locator('.xterm-helper-textarea').focus();
    const pressed = Date.now();
    await page.keyboard.press('Control+C');
    await page.waitForFunction(() => document.querySelector('main.program').dataset.state === 'stopped');
    assert.ok(Date.now() - pressed < 2000);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a build that runs out of memory is made again with nothing kept, and says so in one sentence', async () => {
    // A browser without shared workers, whose page has a compiler of its own that the test reaches.
    const context = await session.browser.newContext();
    await context.addInitScript(() => delete window.SharedWorker);
    const page = await view('Gyok', { owner: context });
    await edit(page);
    const source = await text(page, 'Gyok.cpp');
    // Two builds first: the compiler loaded, and the header of the program's lines made.
    for (const mark of ['!', '!!']) {
        await replace(page, 'Gyok.cpp', source.replace('"Gyokvonas"', `"Gyokvonas${mark}"`));
        assert.equal((await build(page)).ok, true);
    }
    // The next run of a tool cannot have its memory, as where the browser has none left.
    const compiler = page.workers().find((w) => w.url().includes('compile-worker'));
    await compiler.evaluate(() => {
        const instantiate = WebAssembly.instantiate;
        let failing = 1;
        WebAssembly.instantiate = (...args) =>
            failing-- > 0
                ? Promise.reject(new RangeError('WebAssembly.instantiate(): Out of memory'))
                : instantiate(...args);
    });
    await replace(page, 'Gyok.cpp', source.replace('"Gyokvonas"', '"Gyokvonas, ujra"'));
    const built = await build(page);
    assert.equal(built.ok, true);
    assert.equal(
        await page.textContent('#edit-note'),
        'The compiler ran out of memory: this build was made again without the kept headers and the objects of earlier builds.',
    );
    assert.equal(await dialogue(page, ''), 'waiting');
    assert.equal((await h.screen(page))[0], 'Gyokvonas, ujra');
    await page.click('#reset');
    assert.deepEqual(page.problems, []);
    await context.close();
});

test('an edit survives a reload; Reset restores the original and can be undone', async () => {
    const page = await view('Romai');
    await edit(page);
    const original = await text(page, 'Romai.cpp');
    const edited = '// atirva\n' + original;
    await replace(page, 'Romai.cpp', edited);
    await page.reload();
    await editing(page);
    assert.equal(await text(page, 'Romai.cpp'), edited);
    await page.click('#reset');
    assert.equal(await text(page, 'Romai.cpp'), original);
    assert.equal(await page.evaluate(() => localStorage.getItem('demo-edit:Romai')), null);
    await page.click('#undo-reset');
    assert.equal(await text(page, 'Romai.cpp'), edited);
    await page.reload();
    await editing(page);
    assert.equal(await text(page, 'Romai.cpp'), edited);
    await page.click('#reset'); // leaves the profile as it was for the tests after
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('the editor indents by 4 columns, as the sources do, on Enter and on Tab', async () => {
    const page = await view('Romai');
    await edit(page);
    const original = await text(page, 'Romai.cpp');
    await replace(page, 'Romai.cpp', 'int main() {\n}\n');
    await page.evaluate(() => {
        const { view } = window.demoEdit.editors['Romai.cpp'];
        view.dispatch({ selection: { anchor: 'int main() {'.length } });
        view.focus();
    });
    await page.keyboard.press('Enter');
    await page.keyboard.type('return 0;');
    assert.equal(await text(page, 'Romai.cpp'), 'int main() {\n    return 0;\n}\n');
    await page.keyboard.press('Home');
    await page.keyboard.press('Tab');
    assert.equal(await text(page, 'Romai.cpp'), 'int main() {\n        return 0;\n}\n');
    await replace(page, 'Romai.cpp', original);
    assert.deepEqual(page.problems, []);
    await page.close();
});

const CPP20 = `#include <compare>
#include <concepts>
#include <format>
#include <iostream>
#include <ranges>
#include <vector>
template <std::integral T> T twice(T x) { return 2 * x; }
struct Point {
    int x, y;
    auto operator<=>(const Point&) const = default;
};
int main() {
    std::vector<int> v{5, 3, 8, 1};
    for (int n : v | std::views::filter([](int n) { return n % 2 == 0; })) std::cout << n << ' ';
    std::cout << std::format("{:>4}|{}", twice(21), Point{1, 2} < Point{1, 3}) << std::endl;
}
`;

test('the build settings: C++20 builds what C++17 refuses, the console names them, and a reload and a link keep them', async () => {
    const page = await view('Romai');
    await edit(page);
    const original = await text(page, 'Romai.cpp');
    assert.deepEqual(
        [await page.inputValue('#standard'), await page.inputValue('#optimize')],
        ['17', 'quick'],
        "the program's own",
    );
    await replace(page, 'Romai.cpp', CPP20);
    const refused = await build(page);
    assert.equal(refused.ok, false);
    assert.match(
        await page.textContent('#messages'),
        /no (type|member) named 'integral'|'format' file not found|no member named/,
    );
    await page.selectOption('#standard', '20');
    await page.selectOption('#optimize', 'optimized');
    assert.equal((await build(page)).ok, true);
    assert.equal(await h.settle(page, 1), 'ended');
    assert.equal((await h.screen(page))[0], '8   42|true');
    assert.equal(await page.textContent('.status'), 'Ended with exit code 0 (C++20, -O2)');
    // Kept with the edit over a reload, and carried by a shared link.
    await page.reload();
    await editing(page);
    assert.deepEqual(
        [await page.inputValue('#standard'), await page.inputValue('#optimize')],
        ['20', 'optimized'],
    );
    await page.click('#share');
    await page.waitForFunction(() => document.querySelector('#share-link').value !== '');
    const link = await page.inputValue('#share-link');
    const other = await session.browser.newContext();
    const shared = await h.newPage(other);
    await shared.goto(link);
    await editing(shared);
    assert.deepEqual(
        [await shared.inputValue('#standard'), await shared.inputValue('#optimize')],
        ['20', 'optimized'],
    );
    await other.close();
    // Reset brings the program's own settings back, with its text.
    await page.click('#reset');
    assert.deepEqual(
        [await page.inputValue('#standard'), await page.inputValue('#optimize')],
        ['17', 'quick'],
    );
    assert.equal(await text(page, 'Romai.cpp'), original);
    assert.equal(await page.evaluate(() => localStorage.getItem('demo-edit:Romai')), null);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('a shared link opens as an unsaved draft, not built until asked; a damaged one changes nothing', async () => {
    const page = await view('Romai');
    await edit(page);
    const original = await text(page, 'Romai.cpp');
    await replace(page, 'Romai.cpp', '// a megosztott\n' + original);
    await page.click('#share');
    // The link is packed (compressed) after the click.
    await page.waitForFunction(() => document.querySelector('#share-link').value !== '');
    const link = await page.inputValue('#share-link');
    assert.match(link, /#edit=[A-Za-z0-9_-]+$/);
    await replace(page, 'Romai.cpp', '// a sajat\n' + original); // the learner's own saved edit
    await page.close();

    const shared = await view('Romai', { hash: new URL(link).hash, keep: true });
    await editing(shared);
    assert.equal(await shared.isVisible('#draft'), true);
    assert.ok((await text(shared, 'Romai.cpp')).startsWith('// a megosztott\n'));
    await shared.waitForTimeout(1000);
    assert.equal(await shared.evaluate(() => window.demoEdit.builds), 0, 'not built');
    assert.equal(await shared.evaluate(() => window.demoEdit.compiler()), null, 'no compiler started');
    const own = JSON.parse(await shared.evaluate(() => localStorage.getItem('demo-edit:Romai')));
    assert.ok(own.files['Romai.cpp'].startsWith('// a sajat\n'), 'the saved edit is kept apart');
    await shared.click('#discard-draft');
    assert.ok((await text(shared, 'Romai.cpp')).startsWith('// a sajat\n'));
    await shared.click('#reset');
    await shared.close();

    for (const [hash, why] of [
        ['#edit=AAAA', /damaged/],
        ['#edit=' + 'A'.repeat(40000), /longer than/],
    ]) {
        const damaged = await view('Romai', { hash });
        await damaged.waitForFunction(() => document.querySelector('#edit-note').textContent !== '');
        assert.match(await damaged.textContent('#edit-note'), why);
        assert.match(await damaged.textContent('#edit-note'), /Nothing was changed/);
        assert.equal(await damaged.evaluate(() => localStorage.getItem('demo-edit:Romai')), null);
        await damaged.close();
    }
});

test('a link naming a file that no edit may have is refused', async () => {
    const page = await view('Romai');
    const payload = await page.evaluate(async () => {
        const { packEdit } = await import('./assets/core/share-link.js');
        return packEdit('Romai', { 'masik.h': 'int x;', '../etc/x.h': 'int y;' });
    });
    await page.close();
    const foreign = await view('Romai', { hash: `#edit=${payload}` });
    await foreign.waitForFunction(() => document.querySelector('#edit-note').textContent !== '');
    assert.match(
        await foreign.textContent('#edit-note'),
        /it names files that no edit may have: \.\.\/etc\/x\.h\. Nothing was changed/,
    );
    await foreign.close();
});

test('storage that refuses says that edits will not be kept', async () => {
    const page = await h.newPage(session.context);
    await page.addInitScript(() => {
        Storage.prototype.setItem = () => {
            throw new DOMException('full', 'QuotaExceededError');
        };
    });
    await page.goto(`${session.server.url}/Romai.html`);
    await h.settle(page, 1);
    await edit(page);
    await replace(page, 'Romai.cpp', '// atirva\n' + (await text(page, 'Romai.cpp')));
    assert.match(await page.textContent('#edit-note'), /will not be kept.*QuotaExceededError/);
    await page.close();
});

test('a page whose browser keeps no files builds all the same, and says that the compiler is not kept', async () => {
    // The same server by a name that is neither localhost nor https: no Cache Storage there.
    const url = new URL(session.server.url);
    url.hostname = h.INSECURE_HOST;
    const page = await h.newPage(session.browser);
    await page.goto(`${url.origin}/Gyok.html`);
    await h.settle(page, 1);
    await edit(page);
    assert.equal(await page.evaluate(() => self.caches), undefined);
    assert.equal((await build(page)).ok, true);
    assert.equal(
        await page.textContent('#edit-note'),
        'This browser keeps no files for a page at this address, which is neither https nor localhost: another page or visit downloads the compiler again.',
    );
    assert.equal(await dialogue(page, ''), 'waiting');
    assert.deepEqual((await h.screen(page)).slice(0, 2), ['Gyokvonas', ' A szam  : ']);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('Compare shows the changed line, and no difference for an unchanged program', async () => {
    for (const program of ['clock_demo', 'word_guess', 'sort_namespace_demo']) {
        const page = await view(program);
        await edit(page);
        await page.click('#compare');
        await page.waitForSelector('#comparison[data-differences]', { timeout: BUILD_TIMEOUT });
        assert.equal(await page.getAttribute('#comparison', 'data-differences'), '0', program);
        await page.close();
    }
    const page = await view('Gyok');
    await edit(page);
    await replace(page, 'Gyok.cpp', (await text(page, 'Gyok.cpp')).replace('"Gyokvonas"', '"Gyokvonal"'));
    await page.click('#compare');
    await page.waitForSelector('#comparison[data-differences]', { timeout: BUILD_TIMEOUT });
    assert.equal(await page.getAttribute('#comparison', 'data-differences'), '1');
    assert.deepEqual(await page.locator('#comparison tr.differs td').allTextContents(), [
        'Gyokvonas',
        'Gyokvonal',
    ]);
    await page.click('#reset');
    await h.shot(page, 'edit-compare-wide', { fullPage: false });
    await page.close();
});

test('the edit view at phone size', async () => {
    const phone = await session.browser.newContext({
        viewport: { width: 390, height: 844 },
        isMobile: true,
        hasTouch: true,
    });
    const page = await view('Gyok', { owner: phone });
    await edit(page);
    await h.shot(page, 'edit-phone', { fullPage: false });
    // The compiler's messages wrap within the screen, however long their lines.
    const source = await text(page, 'Gyok.cpp');
    await replace(
        page,
        'Gyok.cpp',
        source.replace(/return 0;/, 'int nagyon_hosszu_nevu_valtozo = 1 return 0;'),
    );
    assert.equal((await build(page)).ok, false);
    const box = await page.evaluate(() => {
        const messages = document.querySelector('#messages');
        const { right } = messages.getBoundingClientRect();
        return { right, width: innerWidth, scroll: messages.scrollWidth, client: messages.clientWidth };
    });
    assert.ok(box.right <= box.width && box.scroll <= box.client, JSON.stringify(box));
    assert.match(await page.textContent('#messages'), /error: expected ';'/);
    await page.waitForSelector('#explanations li[data-explains="missing-semicolon"]');
    await h.shot(page, 'edit-phone-messages', { fullPage: true });
    await replace(page, 'Gyok.cpp', source);
    await phone.close();
});

test('without JSPI, Edit says in one sentence what the browser lacks', async () => {
    const page = await h.newPage(session.context);
    await page.addInitScript(() => delete WebAssembly.Suspending);
    await page.goto(`${session.server.url}/Gyok.html`);
    await h.settle(page, 1);
    await page.click('#edit');
    await page.waitForFunction(() => document.querySelector('#edit-note').textContent !== '');
    const note = await page.textContent('#edit-note');
    assert.match(note, /WebAssembly\.Suspending/);
    assert.equal(note.split(/\.\s/).length, 1, 'one sentence');
    assert.equal(
        await page.evaluate(() => document.querySelector('main.program').dataset.editing),
        undefined,
    );
    await page.close();
});

test("the compiler's messages explained in Hungarian, under Clang's own, and in the editor's mark", async () => {
    const context = await session.browser.newContext({
        viewport: { width: 1600, height: 1000 },
        locale: 'hu-HU',
    });
    const page = await view('Gyok', { owner: context });
    await edit(page);
    const source = await text(page, 'Gyok.cpp');
    await replace(page, 'Gyok.cpp', source.replace(/std::cout/, 'cout'));
    assert.equal((await build(page)).ok, false);
    await page.waitForSelector('#explanations li');
    const item = await page.textContent('#explanations li');
    assert.match(item, /use of undeclared identifier 'cout'/); // Clang's text as it is
    assert.match(item, /A\(z\) 'cout' a standard könyvtár része.*std::cout/);
    // The mark's message in the editor carries the explanation too.
    await page.hover('.cm-lintRange-error');
    await page.waitForSelector('.cm-tooltip-lint');
    assert.match(await page.textContent('.cm-tooltip-lint'), /standard könyvtár/);
    await h.shot(page, 'hu-edit-explained');
    assert.deepEqual(page.problems, []);
    await context.close();
});

test('Download: the edit as its folder in a zip, built natively by its CMakeLists.txt; the open file alone', async () => {
    const page = await view('Gyok');
    await edit(page);
    const source = await text(page, 'Gyok.cpp');
    const edited = source.replace('"Gyokvonas"', '"Gyokvonas (letoltve)"');
    await replace(page, 'Gyok.cpp', edited);
    await page.selectOption('#standard', '20');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'download-'));
    const [archive] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.equal(archive.suggestedFilename(), 'Gyok.zip');
    const zip = path.join(dir, 'Gyok.zip');
    await archive.saveAs(zip);
    const run = (command, args, options = {}) => {
        const r = spawnSync(command, args, { cwd: dir, encoding: 'utf8', ...options });
        assert.equal(r.status, 0, `${command} ${args.join(' ')}\n${r.stdout}\n${r.stderr}`);
        return r;
    };
    run('cmake', ['-E', 'tar', 'xf', zip]);
    assert.equal(fs.readFileSync(path.join(dir, 'Gyok', 'Gyok.cpp'), 'utf8'), edited);
    assert.match(
        fs.readFileSync(path.join(dir, 'Gyok', 'CMakeLists.txt'), 'utf8'),
        /CMAKE_CXX_STANDARD 20\b/,
    );
    run('cmake', ['-S', 'Gyok', '-B', 'build', '-G', 'Ninja']);
    run('cmake', ['--build', 'build']);
    const ran = run(path.join(dir, 'build', 'Gyok'), [], { input: '16\n\n' });
    assert.match(ran.stdout, /Gyokvonas \(letoltve\)[^]*A gyoke : 4/);
    // The open file on its own.
    const [file] = await Promise.all([page.waitForEvent('download'), page.click('#download-file')]);
    assert.equal(file.suggestedFilename(), 'Gyok.cpp');
    await file.saveAs(path.join(dir, 'alone.cpp'));
    assert.equal(fs.readFileSync(path.join(dir, 'alone.cpp'), 'utf8'), edited);
    assert.match(await page.textContent('#edit-status'), /Gyok\.cpp/);
    await replace(page, 'Gyok.cpp', source);
    await page.selectOption('#standard', '17');
    fs.rmSync(dir, { recursive: true, force: true });
    assert.deepEqual(page.problems, []);
});

test('Format formats the open file as clang-format does natively, Ctrl+Z undoes it, and a formatter that cannot load changes nothing', async () => {
    const page = await view('Gyok');
    await edit(page);
    const status = () => page.textContent('#edit-status');
    const formatted = async (how) => {
        await page.evaluate(() => (document.querySelector('#edit-status').textContent = ''));
        if (how === 'key') await page.keyboard.press('Shift+Alt+F');
        else await page.click('#format');
        await page.waitForFunction(
            () =>
                document.querySelector('#edit-status').textContent !== '' &&
                !/Loading/.test(document.querySelector('#edit-status').textContent),
            null,
            { timeout: 60000 },
        );
        return status();
    };
    const original = await text(page, 'Gyok.cpp');
    // A learner's text: no indentation, operators run together, a long line.
    const messy = original
        .split('\n')
        .map((line) => line.trimStart())
        .join('\n')
        .replace(/ = /g, '=')
        .replace(
            'int main() {',
            'int main()\n{ int unused=1 ; (void)unused; if(unused){unused=2;} else {unused=3;}',
        );
    await replace(page, 'Gyok.cpp', messy);
    assert.match(await formatted('button'), /Gyok\.cpp is formatted by the project's rules/);
    const native = spawnSync(
        'clang-format',
        ['--assume-filename=Gyok.cpp', `--style=file:${path.join(h.SOURCE, '.clang-format')}`],
        { input: messy, encoding: 'utf8' },
    );
    assert.equal(native.status, 0, native.stderr);
    assert.equal(await text(page, 'Gyok.cpp'), native.stdout);
    assert.match(await formatted('key'), /is formatted already/);
    await page.click('[role="tabpanel"][data-file="Gyok.cpp"] .cm-content');
    await page.keyboard.press('Control+z');
    assert.equal(await text(page, 'Gyok.cpp'), messy, 'one undo brings the text back');

    // Another page, whose formatter's code cannot be fetched.
    const blocked = await view('Gyok');
    await blocked.route('**/formatter/clang-format.wasm', (route) => route.abort());
    await edit(blocked);
    await replace(blocked, 'Gyok.cpp', messy);
    await blocked.click('#format');
    await blocked.waitForFunction(
        () => /could not/.test(document.querySelector('#edit-status').textContent),
        null,
        {
            timeout: 60000,
        },
    );
    assert.match(
        await blocked.textContent('#edit-status'),
        /The formatter could not format the file \(.+\): the text is unchanged\./,
    );
    assert.equal(await text(blocked, 'Gyok.cpp'), messy);
    assert.deepEqual(page.problems, []);
    await page.close();
    await blocked.close();
});

test("files of one's own: added, included and built, kept on reload and in a link, renamed, removed, refused with why, gone at Reset", async () => {
    const page = await view('Gyok');
    await edit(page);
    const note = () => page.textContent('#file-note');
    const name = async (value) => {
        await page.fill('#file-name', value);
        await page.click('#file-ok');
    };
    await page.click('#add-file');
    // [a name, why it is refused]
    for (const [bad, why] of [
        ['', /a name is needed/],
        ['../extra.h', /in no folder/],
        ['extra.txt', /a source ends in \.cpp/],
        ['GYOK.cpp', /another file has that name/],
        ['.hidden.h', /letters without accents/],
        [`${'x'.repeat(41)}.h`, /longer than 40/],
    ]) {
        await name(bad);
        assert.match(await note(), why, bad);
    }
    await name('extra.h');
    assert.match(await note(), /extra\.h is added/);
    await page.evaluate(() =>
        window.demoEdit.editors['extra.h'].replace(
            '#pragma once\ninline const char* hello() { return "Szia!"; }\n',
        ),
    );
    await page.click('#add-file');
    await name('more.cpp');
    await page.evaluate(() =>
        window.demoEdit.editors['more.cpp'].replace('int twice(int n) { return 2 * n; }\n'),
    );
    const main = (await text(page, 'Gyok.cpp')).replace(
        'int main() {',
        '#include "extra.h"\nint twice(int n);\nint main() {\n    std::cout << hello() << twice(21) << std::endl;',
    );
    await replace(page, 'Gyok.cpp', main);
    assert.equal((await build(page)).ok, true);
    await h.settle(page, 1);
    assert.match((await h.screen(page)).join('\n'), /Szia!42/);

    // Kept on reload, with their tabs; in a shared link.
    await page.reload();
    await editing(page);
    assert.deepEqual(await page.locator('.source > [role="tablist"] [role="tab"]').allTextContents(), [
        'Gyok.cpp',
        'extra.h',
        'more.cpp',
    ]);
    await page.click('#share');
    await page.waitForFunction(() => document.querySelector('#share-link').value !== '');
    const link = await page.inputValue('#share-link');
    const shared = await h.newPage(session.context);
    await shared.goto(link);
    await editing(shared);
    assert.equal(await text(shared, 'extra.h'), await text(page, 'extra.h'));
    await shared.close();

    // Renamed (the program's own files cannot be, nor removed), then removed.
    await page.click('.source > [role="tablist"] >> text=Gyok.cpp');
    assert.equal(await page.isDisabled('#rename-file'), true);
    assert.equal(await page.isDisabled('#remove-file'), true);
    await page.click('.source > [role="tablist"] >> text=more.cpp');
    await page.click('#rename-file');
    await name('twice.cpp');
    assert.match(await note(), /more\.cpp is now twice\.cpp/);
    assert.equal(await text(page, 'twice.cpp'), 'int twice(int n) { return 2 * n; }\n');
    page.once('dialog', (dialog) => dialog.accept());
    await page.click('#remove-file');
    assert.equal(await page.evaluate(() => 'twice.cpp' in window.demoEdit.editors), false);
    const failed = await build(page);
    assert.equal(failed.ok, false, 'twice is no longer defined');

    // Reset: the program as shipped, and no file of one's own.
    await page.click('#reset');
    assert.deepEqual(await page.locator('.source > [role="tablist"] [role="tab"]').allTextContents(), [
        'Gyok.cpp',
    ]);
    await page.reload();
    await h.settle(page, 1);
    assert.equal(await page.evaluate(() => localStorage.getItem('demo-edit:Gyok')), null);
    assert.deepEqual(page.problems, []);
    await page.close();
});
