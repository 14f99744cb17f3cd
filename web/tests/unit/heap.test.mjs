// The heap as the allocator tells it to the recorder: blocks alive at each step, the releases
// that are wrong (twice, inside a block, never allocated, the wrong form), the freed block that a
// dangling pointer meant, and the blocks that nothing reaches at the end.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Heap } from '../../site/step/heap.js';

const [MALLOC, NEW, NEW_ARRAY, THROW] = [0, 1, 2, 3];

test('a block is alive from the step after the one that made it to the step that frees it', () => {
    const heap = new Heap();
    heap.alloc(0x1000, 16, NEW, 3); // made while step 3 runs
    heap.alloc(0x2000, 8, MALLOC, -1); // before the first step
    heap.free(0x1000, NEW, 7); // freed while step 7 runs
    const alive = (step) => heap.aliveAt(step).map((b) => b.address);
    assert.deepEqual(alive(0), [0x2000]);
    assert.deepEqual(alive(3), [0x2000]);
    assert.deepEqual(alive(4), [0x1000, 0x2000]);
    assert.deepEqual(alive(7), [0x1000, 0x2000]); // step 7's state is before its line ran
    assert.deepEqual(alive(8), [0x2000]);
    assert.deepEqual(heap.problems, []);
});

test('each wrong release is said at its step, with the block it concerns', () => {
    const cases = [
        {
            name: 'twice',
            steps: [
                ['alloc', 0x1000, 4, NEW],
                ['free', 0x1000, NEW],
                ['free', 0x1000, NEW],
            ],
            what: 'twice',
            block: 0,
        },
        {
            name: 'inside',
            steps: [
                ['alloc', 0x1000, 40, NEW_ARRAY],
                ['free', 0x1008, NEW_ARRAY],
            ],
            what: 'inside',
            block: 0,
        },
        { name: 'never allocated', steps: [['free', 0x5000, MALLOC]], what: 'unknown', block: -1 },
        {
            name: "new[]'s block by delete",
            steps: [
                ['alloc', 0x1000, 8, NEW_ARRAY],
                ['free', 0x1000, NEW],
            ],
            what: 'mismatch',
            block: 0,
        },
        {
            name: "malloc's block by delete",
            steps: [
                ['alloc', 0x1000, 8, MALLOC],
                ['free', 0x1000, NEW],
            ],
            what: 'mismatch',
            block: 0,
        },
    ];
    for (const { name, steps, what, block } of cases) {
        const heap = new Heap();
        steps.forEach(([call, address, ...rest], step) =>
            call === 'alloc'
                ? heap.alloc(address, rest[0], rest[1], step)
                : heap.free(address, rest[0], step),
        );
        assert.equal(heap.problems.length, 1, name);
        assert.deepEqual(
            { what: heap.problems[0].what, block: heap.problems[0].block, step: heap.problems[0].step },
            { what, block, step: steps.length - 1 },
            name,
        );
    }
});

test('a dangling pointer means the block that was there when it got its value, not a later one', () => {
    const heap = new Heap();
    heap.alloc(0x1000, 16, NEW_ARRAY, 1); // block 0
    heap.free(0x1000, NEW_ARRAY, 4);
    heap.alloc(0x1000, 4, NEW, 6); // block 1, at the same address
    heap.free(0x1000, NEW, 8);
    // A pointer set at step 2 into block 0, looked at from step 10.
    assert.equal(heap.freedAt(0x1008, 10, 2).id, 0);
    assert.equal(heap.freedAt(0x1000, 10, 2).id, 0);
    // One set at step 7 meant block 1.
    assert.equal(heap.freedAt(0x1000, 10, 7).id, 1);
    // Nothing freed there yet at step 3.
    assert.equal(heap.freedAt(0x1000, 3, 2), null);
    // Where block 1 never reached, only block 0 was.
    assert.equal(heap.freedAt(0x100c, 10, 7).id, 0);
});

test('blocks that no pointer reaches, from the roots and through other blocks, are the leaks', () => {
    const memory = new Uint8Array(0x3000);
    const view = new DataView(memory.buffer);
    const heap = new Heap();
    heap.alloc(0x1000, 8, NEW, 0); // reached from the roots
    heap.alloc(0x1100, 8, NEW, 0); // reached from the block above, by a pointer into its middle
    heap.alloc(0x1200, 8, NEW, 1); // a leak: nothing points at it
    heap.alloc(0x1300, 8, NEW, 1); // a leak that points at the next one
    heap.alloc(0x1400, 8, NEW, 1); // reached only from a leak: a leak too
    heap.alloc(0x1500, 8, MALLOC, -1); // the library's own, before the first step
    heap.alloc(0x1600, 96, THROW, 2); // an exception's object
    heap.alloc(0x1700, 8, NEW, 2);
    heap.free(0x1700, NEW, 3); // freed: no leak
    view.setUint32(0x2000, 0x1000, true); // a root
    view.setUint32(0x1004, 0x1104, true);
    view.setUint32(0x1300, 0x1400, true);
    view.setUint32(0x0100, 0x1200, true); // below the roots: the stack no longer in use
    const leaks = heap.unreachable(memory, [[0x2000, 0x2100]]).map((b) => b.address);
    assert.deepEqual(leaks, [0x1200, 0x1300, 0x1400]);
});

test('past its limit the heap is no longer followed, and no release is judged', () => {
    const heap = new Heap(2);
    heap.alloc(0x1000, 4, NEW, 0);
    heap.alloc(0x1100, 4, NEW, 0);
    heap.alloc(0x1200, 4, NEW, 0);
    heap.free(0x1200, NEW, 1);
    assert.equal(heap.full, true);
    assert.equal(heap.blocks.length, 2);
    assert.deepEqual(heap.problems, []);
});
