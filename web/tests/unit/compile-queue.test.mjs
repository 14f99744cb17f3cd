// The order of the compiler worker's work: one thing at a time, whatever the one before did, and
// readying builds that give way to a build that the page asks for.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createWork } from '../../site/workers/compile-queue.js';

// A task that logs its start and its end, and ends when told: tasks.end(name).
function tasks(log) {
    const ends = new Map();
    return {
        task: (name) => () =>
            new Promise((resolve) => {
                log.push(`start ${name}`);
                ends.set(name, () => {
                    log.push(`end ${name}`);
                    resolve(name);
                });
            }),
        end: async (name) => {
            while (!ends.has(name)) await new Promise((resolve) => setTimeout(resolve, 1));
            ends.get(name)();
        },
    };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 5));

test('queued tasks run one at a time, in order, even after one that failed', async () => {
    const { queued } = createWork();
    const log = [];
    const first = queued(async () => {
        log.push('first');
        throw new Error('broken');
    });
    const second = queued(async () => log.push('second'));
    await assert.rejects(first, /broken/);
    await second;
    assert.deepEqual(log, ['first', 'second']);
});

test('the readying builds run in turn, as many as told, when the page asks for nothing', async () => {
    const work = createWork();
    let builds = 0;
    await work.again(4, async () => {
        builds += 1;
    });
    assert.equal(builds, 4);
});

test('a build that the page asks for waits for the readying build under way only, and no more start after it', async () => {
    const work = createWork();
    const log = [];
    const t = tasks(log);
    let n = 0;
    const readying = work.again(4, () => t.task(`ready ${++n}`)());
    await settle();
    const asked = work.asked(() => work.queued(t.task('asked')));
    await settle();
    assert.deepEqual(log, ['start ready 1'], 'the build under way is not cut short');
    await t.end('ready 1');
    await t.end('asked');
    assert.equal(await asked, 'asked');
    await settle();
    assert.deepEqual(log, ['start ready 1', 'end ready 1', 'start asked', 'end asked']);
    await readying;
});

test('no readying build starts while a build that the page asked for waits for the compiler', async () => {
    const work = createWork();
    let loaded;
    const loading = new Promise((resolve) => (loaded = resolve));
    const log = [];
    // The page's build waits for the compiler's load before it queues its own work.
    const asked = work.asked(async () => {
        await loading;
        return work.queued(async () => log.push('asked'));
    });
    await work.again(4, async () => log.push('ready'));
    loaded();
    await asked;
    assert.deepEqual(log, ['asked']);
});

test("background work queued before a page's build starts after it, and the one under way is not cut short", async () => {
    const work = createWork();
    const log = [];
    const t = tasks(log);
    const first = work.inBackground(t.task('header 1'));
    const second = work.inBackground(t.task('header 2'));
    await settle();
    const asked = work.asked(() => work.queued(t.task('asked')));
    await t.end('header 1');
    await t.end('asked');
    await t.end('header 2');
    assert.deepEqual(await Promise.all([first, asked, second]), ['header 1', 'asked', 'header 2']);
    assert.deepEqual(log, [
        'start header 1',
        'end header 1',
        'start asked',
        'end asked',
        'start header 2',
        'end header 2',
    ]);
});
