// The page's compiler client against a worker played by the test: answers matched to their
// builds by id, whatever their order; Cancel and a worker that cannot start reject every build
// not yet answered, and the next build starts a fresh worker; a build the compiler failed on
// rejects alone; the download's progress reaches the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createCompilerClient } from '../../site/clients/compiler-client.js';
import { BUILD, BUILT, FAILED, LOADED, PROGRESS, PREPARE } from '../../site/channels/compiler-messages.js';
import { speak } from './languages.mjs';

speak('en'); // the reasons the client gives of itself

class FakeWorker extends EventTarget {
    posted = [];
    terminated = false;
    postMessage(message) {
        this.posted.push(message);
    }
    terminate() {
        this.terminated = true;
    }
    say(data) {
        this.dispatchEvent(new MessageEvent('message', { data }));
    }
    // What a worker whose script cannot load fires; `prevented` tells whether the page took it.
    fail(message) {
        const event = new Event('error', { cancelable: true });
        event.message = message;
        this.dispatchEvent(event);
        return event.defaultPrevented;
    }
    // `how`: what the worker says of the build besides ({ headersRefused, outOfMemory, notKept }).
    answer(id, ok = true, how = {}) {
        const wasm = ok ? new Uint8Array([0, 0x61, 0x73, 0x6d, id]) : null;
        this.answered = (this.answered ?? -1) + 1;
        const answered = this.answered;
        this.say({
            type: BUILT,
            id,
            ok,
            wasm,
            diagnostics: [],
            log: `build ${id}`,
            ms: id,
            answered,
            ...how,
        });
    }
}

function setUp(shared = null) {
    const workers = [];
    const told = [];
    const client = createCompilerClient({
        makeWorker: () => workers[workers.push(new FakeWorker()) - 1],
        makeShared: () => shared,
        onProgress: (progress) => told.push(['progress', progress]),
        onLoaded: () => told.push(['loaded']),
    });
    return { client, workers, told };
}

const SETTINGS = { sources: ['a.cpp'], standard: 'c++17', warnings: ['-Wall'], dialogue: 'x\n' };
const idOf = (worker, index) => worker.posted[index].id;
// 'pending', or how the promise settled.
const state = (promise) =>
    Promise.race([
        promise.then(
            (value) => ({ resolved: value }),
            (error) => ({ rejected: error.message }),
        ),
        new Promise((resolve) => setTimeout(() => resolve('pending'), 0)),
    ]);

test('builds go to one worker, each answered with its own result whatever the order', async () => {
    const { client, workers } = setUp();
    const first = client.build({ 'a.cpp': 'int main() {}' }, SETTINGS);
    const second = client.build({ 'a.cpp': 'int main() { return 1; }', 'b.h': '' }, SETTINGS);
    assert.equal(workers.length, 1);
    const [worker] = workers;
    assert.deepEqual(worker.posted[1], {
        type: BUILD,
        id: idOf(worker, 1),
        files: [
            { name: 'a.cpp', text: 'int main() { return 1; }' },
            { name: 'b.h', text: '' },
        ],
        sources: ['a.cpp'],
        standard: 'c++17',
        warnings: ['-Wall'],
        makeHeaders: true,
        debug: false,
        optimize: false,
    });
    assert.notEqual(idOf(worker, 0), idOf(worker, 1));
    worker.answer(idOf(worker, 1), false, { headersRefused: true, outOfMemory: true, notKept: 'full' });
    assert.equal(await state(first), 'pending');
    worker.answer(idOf(worker, 0));
    const id = idOf(worker, 0);
    assert.deepEqual(await first, {
        ok: true,
        wasm: new Uint8Array([0, 0x61, 0x73, 0x6d, id]),
        diagnostics: [],
        log: `build ${id}`,
        ms: id,
        answered: 1,
        headersRefused: false,
        outOfMemory: false,
        notKept: null,
    });
    assert.deepEqual(await second, {
        ok: false,
        wasm: null,
        diagnostics: [],
        log: `build ${idOf(worker, 1)}`,
        ms: idOf(worker, 1),
        answered: 0,
        headersRefused: true,
        outOfMemory: true,
        notKept: 'full',
    });
    client.build({}, SETTINGS);
    assert.equal(workers.length, 1, 'the worker serves the next build too');
    assert.equal(worker.terminated, false);
});

// [case, how the worker is stopped, the reason every pending build is rejected with]
const stops = [
    ['cancel', ({ client }) => client.cancel('the build was cancelled'), 'the build was cancelled'],
    ['cancel with no reason given', ({ client }) => client.cancel(), 'the build was cancelled'],
    [
        'the worker fails with a message',
        ({ workers }) => assert.ok(workers[0].fail('bad module')),
        'bad module',
    ],
    ['the worker fails saying nothing', ({ workers }) => workers[0].fail(''), 'the compiler could not start'],
];
for (const [what, stop, reason] of stops) {
    test(`${what}: every pending build is rejected, and the next one starts a new worker`, async () => {
        const h = setUp();
        const builds = [h.client.build({}, SETTINGS), h.client.build({}, SETTINGS)];
        stop(h);
        for (const build of builds) assert.deepEqual(await state(build), { rejected: reason });
        assert.equal(h.workers[0].terminated, true);
        const next = h.client.build({}, SETTINGS);
        assert.equal(h.workers.length, 2);
        // Ids run on across workers, so that no answer of the old one can be taken for the new.
        assert.ok(h.workers[0].posted.every((m) => m.id !== idOf(h.workers[1], 0)));
        h.workers[1].answer(idOf(h.workers[1], 0));
        assert.equal((await next).ok, true);
    });
}

test('a build the compiler failed on rejects alone; the others are still answered', async () => {
    const { client, workers } = setUp();
    const [failing, other] = [client.build({}, SETTINGS), client.build({}, SETTINGS)];
    const [worker] = workers;
    worker.say({ type: FAILED, id: idOf(worker, 0), reason: 'clang crashed' });
    assert.deepEqual(await state(failing), { rejected: 'clang crashed' });
    assert.equal(await state(other), 'pending');
    // The next build gets a fresh compiler; the old one ends once it has answered the rest.
    const next = client.build({}, SETTINGS);
    assert.equal(workers.length, 2);
    assert.equal(worker.terminated, false);
    worker.answer(idOf(worker, 1));
    assert.equal((await other).ok, true);
    assert.equal(worker.terminated, true);
    assert.equal(await state(next), 'pending');
});

test('a failure with no other build pending ends the worker at once', async () => {
    const { client, workers } = setUp();
    const build = client.build({}, SETTINGS);
    workers[0].say({ type: FAILED, id: idOf(workers[0], 0), reason: 'out of memory' });
    assert.deepEqual(await state(build), { rejected: 'out of memory' });
    assert.equal(workers[0].terminated, true);
});

test('the download’s progress and its end are passed on, from the current worker only', async () => {
    const { client, workers, told } = setUp();
    const build = client.build({}, SETTINGS);
    workers[0].say({ type: PROGRESS, loaded: 10, total: 100, fromCache: 0 });
    workers[0].say({ type: PROGRESS, loaded: 100, total: 100, fromCache: 40 });
    workers[0].say({ type: LOADED });
    assert.deepEqual(told, [
        ['progress', { loaded: 10, total: 100, fromCache: 0 }],
        ['progress', { loaded: 100, total: 100, fromCache: 40 }],
        ['loaded'],
    ]);
    client.cancel('stopped');
    await assert.rejects(build, { message: 'stopped' });
    workers[0].say({ type: PROGRESS, loaded: 1, total: 100, fromCache: 0 });
    workers[0].say({ type: LOADED });
    assert.equal(told.length, 3);
});

test('a worker that cannot be made rejects the build', async () => {
    const client = createCompilerClient({
        makeWorker: () => {
            throw new Error('no workers here');
        },
    });
    await assert.rejects(client.build({}, SETTINGS), { message: 'no workers here' });
});

test('prepare starts the worker with the files, unanswered, and the next builds go to it, with or without headers made after, or to be stepped through', async () => {
    const { client, workers } = setUp();
    client.prepare({ 'a.cpp': 'int main() {}' }, SETTINGS);
    assert.equal(workers.length, 1);
    const [worker] = workers;
    assert.deepEqual(worker.posted[0], {
        type: PREPARE,
        files: [{ name: 'a.cpp', text: 'int main() {}' }],
        sources: ['a.cpp'],
        standard: 'c++17',
        warnings: ['-Wall'],
        makeHeaders: true,
        debug: false,
        optimize: false,
    });
    const built = client.build({ 'a.cpp': 'int main() {}' }, SETTINGS);
    assert.equal(workers.length, 1);
    worker.answer(idOf(worker, 1));
    assert.equal((await built).ok, true);
    client.build({ 'a.cpp': 'int main() {}' }, SETTINGS, { makeHeaders: false });
    assert.equal(worker.posted[2].makeHeaders, false);
    client.build({ 'a.cpp': 'int main() {}' }, SETTINGS, { debug: true });
    assert.deepEqual([worker.posted[3].debug, worker.posted[2].debug], [true, false]);
});

test("builds go to the site's shared compiler until Cancel or a failure, then to workers of the page's own", async () => {
    for (const end of ['cancel', 'failure']) {
        const shared = new FakeWorker();
        const { client, workers } = setUp(shared);
        assert.equal(client.kind, null);
        const first = client.build({ 'a.cpp': '' }, SETTINGS);
        assert.equal(client.kind, 'shared');
        assert.equal(shared.posted.length, 1);
        assert.equal(workers.length, 0);
        if (end === 'cancel') client.cancel('cancelled');
        else shared.say({ type: FAILED, id: idOf(shared, 0), reason: 'broken' });
        assert.deepEqual(await state(first), { rejected: end === 'cancel' ? 'cancelled' : 'broken' });
        // This page leaves the shared compiler (closes its port), which other pages may still use.
        assert.equal(shared.terminated, true);
        const second = client.build({ 'a.cpp': '' }, SETTINGS);
        assert.equal(client.kind, 'own', end);
        assert.equal(workers.length, 1);
        assert.equal(shared.posted.length, 1, 'nothing more to the shared compiler');
        workers[0].answer(idOf(workers[0], 0));
        assert.equal((await second).ok, true);
    }
});
