// The in-page build's cache: a source is compiled again only when it, a file it may include or
// the flags changed, the link only when an object changed, and what is reused brings its
// messages along. The compiler here is a stand-in that records its runs; its objects name what
// they were compiled from, so that a stale one shows in the linked program.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { build, createBuildCache } from '../../site/toolchain/toolchain.mjs';

const bytes = (text) => new TextEncoder().encode(text);
const text = (data) => new TextDecoder().decode(data);

// clang++ -c <flags> <source> -o - (the object on standard output), or clang++ <flags> <objects>
// -o - (the program). A source whose text holds "error" fails; one that holds "warn" warns.
function fakeClang() {
    const runs = [];
    const clang = async (args, tree, options) => {
        assert.equal(args.at(-1), '-');
        if (args.includes('-c')) {
            const source = args.at(-3);
            runs.push(`compile ${source}`);
            const headers = Object.keys(tree).filter((name) => name.endsWith('.h'));
            const made = `${source}:${tree[source]}|${headers.map((h) => tree[h]).join('|')}`;
            if (tree[source].includes('warn')) options.stderr(bytes(`${source}:1:1: warning: careful\n`));
            if (tree[source].includes('error')) {
                options.stderr(bytes(`${source}:1:1: error: broken\n`));
                throw Object.assign(new Error('exit'), { code: 1 });
            }
            options.stdout(bytes(made));
            options.stdout(null);
            return tree;
        }
        runs.push('link');
        const objects = args.filter((arg) => arg.endsWith('.o') && !arg.startsWith('runtime/'));
        options.stdout(bytes(objects.map((o) => text(tree[o])).join('\n')));
        options.stdout(null); // the end of the output, as the compiler's runtime says it
        return tree;
    };
    return { clang, runs };
}

const PROGRAM = { 'main.cpp': 'int main', 'lib.cpp': 'lib', 'lib.h': 'header' };

function builder() {
    const { clang, runs } = fakeClang();
    const cache = createBuildCache();
    const settings = {
        clang,
        runtime: { 'rt.o': bytes('rt') },
        sources: ['main.cpp', 'lib.cpp'],
        warnings: [],
    };
    return {
        runs,
        cache,
        async build(files, standard = 17) {
            runs.length = 0;
            return build({ ...settings, files: { ...PROGRAM, ...files }, standard, cache });
        },
    };
}

// [what changes before the second build, the runs it makes, what its program holds]
const cases = [
    ['nothing', {}, [], ['main.cpp:int main|header', 'lib.cpp:lib|header']],
    [
        'one source',
        { 'lib.cpp': 'lib 2' },
        ['compile lib.cpp', 'link'],
        ['main.cpp:int main|header', 'lib.cpp:lib 2|header'],
    ],
    [
        'a header',
        { 'lib.h': 'header 2' },
        ['compile main.cpp', 'compile lib.cpp', 'link'],
        ['main.cpp:int main|header 2', 'lib.cpp:lib|header 2'],
    ],
];
for (const [what, change, runs, program] of cases) {
    test(`a build after ${what} changed`, async () => {
        const b = builder();
        await b.build({});
        const result = await b.build(change);
        assert.deepEqual(b.runs, runs);
        assert.equal(result.ok, true);
        assert.deepEqual(text(result.wasm).split('\n'), program);
    });
}

test('another standard compiles every source again', async () => {
    const b = builder();
    await b.build({});
    await b.build({}, 14);
    assert.deepEqual(b.runs, ['compile main.cpp', 'compile lib.cpp', 'link']);
});

test("a source reused brings its warning back, and the build's messages are the same", async () => {
    const b = builder();
    const first = await b.build({ 'lib.cpp': 'warn' });
    const again = await b.build({ 'lib.cpp': 'warn' });
    assert.deepEqual(b.runs, []);
    assert.equal(again.log, first.log);
    assert.deepEqual(again.diagnostics, first.diagnostics);
    assert.equal(again.diagnostics[0].severity, 'warning');
});

test('a source that failed is compiled again, its error shown again, and nothing is linked', async () => {
    const b = builder();
    await b.build({ 'lib.cpp': 'error' });
    const again = await b.build({ 'lib.cpp': 'error' });
    assert.deepEqual(b.runs, ['compile lib.cpp']);
    assert.equal(again.ok, false);
    assert.equal(again.wasm, null);
    assert.match(again.log, /error: broken/);
});

test('going back to an earlier text reuses its object, and the cache keeps the last used', async () => {
    const b = builder();
    b.cache.limit = 3;
    await b.build({ 'lib.cpp': 'one' });
    await b.build({ 'lib.cpp': 'two' }); // main.cpp, lib one and lib two kept
    await b.build({ 'lib.cpp': 'one' });
    assert.deepEqual(b.runs, ['link']);
    await b.build({ 'lib.cpp': 'three' }); // lib two, the least used, goes
    await b.build({ 'lib.cpp': 'two' });
    assert.deepEqual(b.runs, ['compile lib.cpp', 'link']);
    assert.equal(b.cache.objects.size, 3);
});

test('without a cache every build compiles everything', async () => {
    const { clang, runs } = fakeClang();
    const settings = { clang, runtime: {}, files: PROGRAM, sources: ['main.cpp', 'lib.cpp'], standard: 17 };
    await build({ ...settings, warnings: [] });
    await build({ ...settings, warnings: [] });
    assert.equal(runs.length, 6);
});
