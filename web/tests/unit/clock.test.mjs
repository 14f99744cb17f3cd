// The clock and the random source of a program built in the page: fixed and seeded for Compare,
// so that two runs see the same times and numbers; the page's own otherwise.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { makeClock, makeRandom } from '../../site/runtime/clock.js';

const MS = 1000000n; // nanoseconds

// [name, moment, clock ids read in turn, the readings]
const fixedClocks = [
    ['starts at its moment, in nanoseconds', 1700000000000, [0], [1700000000000n * MS]],
    ['moves one millisecond a reading', 5, [0, 0, 0], [5n * MS, 6n * MS, 7n * MS]],
    ['is one count for every clock id', 0, [0, 1, 3, 0], [0n, 1n * MS, 2n * MS, 3n * MS]],
];

for (const [name, moment, ids, readings] of fixedClocks) {
    test(`a fixed clock ${name}`, () => {
        const clock = makeClock(moment);
        assert.deepEqual(
            ids.map((id) => clock(id)),
            readings,
        );
    });
}

test("the page's clock: the time of day for id 0, the time since the page opened for the others", () => {
    const clock = makeClock();
    const before = BigInt(Date.now()) * MS;
    const [realtime, monotonic, later] = [clock(0), clock(1), clock(1)];
    const after = BigInt(Date.now() + 1) * MS;
    assert.equal(typeof realtime, 'bigint');
    assert.ok(
        realtime >= before - 5n * MS && realtime <= after + 5n * MS,
        `${realtime} in [${before}, ${after}]`,
    );
    assert.ok(monotonic >= 0n && monotonic < before / 1000n, `${monotonic} is a time since the start`);
    assert.ok(later >= monotonic);
});

const fill = (random, size) => {
    const bytes = new Uint8Array(size);
    random(bytes);
    return bytes;
};
const twice = (random, size) => [fill(random, size), fill(random, size)];

// [name, two byte arrays, whether they are equal]
const randomCases = [
    ['one seed gives the same bytes', () => [fill(makeRandom(7), 64), fill(makeRandom(7), 64)], true],
    ['another seed gives other bytes', () => [fill(makeRandom(7), 64), fill(makeRandom(8), 64)], false],
    [
        'a seeded sequence goes on across fills as in one fill',
        () => {
            const random = makeRandom(99);
            return [fill(makeRandom(99), 32), Uint8Array.from([...fill(random, 10), ...fill(random, 22)])];
        },
        true,
    ],
    ['a seeded sequence does not repeat from one fill to the next', () => twice(makeRandom(3), 64), false],
    [
        'seed 0 still gives random bytes, not zeros',
        () => [fill(makeRandom(0), 64), new Uint8Array(64)],
        false,
    ],
    ['a seed is taken as 32 bits', () => [fill(makeRandom(2 ** 32 + 5), 64), fill(makeRandom(5), 64)], true],
    ['unseeded, two fills differ', () => twice(makeRandom(), 64), false],
    [
        'unseeded fills a buffer past 64 KiB to its end',
        () => [fill(makeRandom(), 200000).subarray(190000), new Uint8Array(10000)],
        false,
    ],
];

for (const [name, make, equal] of randomCases) {
    test(`random: ${name}`, () => {
        const [a, b] = make();
        if (equal) assert.deepEqual(a, b);
        else assert.notDeepEqual(a, b);
    });
}
