// The memory picture's model of a recorded step: each pointer's arrow from the cell that holds
// it to the cell it points at (a block's cell found by address, a block's end, a local, nothing,
// a freed block), the blocks that are drawn and those folded, and the same in words.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { BLOCKS_DRAWN, memoryPicture, pictureWords } from '../../site/core/memory-picture.js';
import { useTexts } from '../../site/texts/texts.js';

const texts = (lang) =>
    JSON.parse(fs.readFileSync(new URL(`../../site/texts/${lang}.json`, import.meta.url)));

const cells = (address, size, texts, labels = texts.map((_, i) => String(i))) => ({
    cells: texts.map((text, i) => ({ label: labels[i], text, address: address + i * size, size })),
    columns: 0,
    more: 0,
});
const pointer = (at, to, target, type = 'int') => ({
    at,
    to,
    type,
    count: null,
    reference: false,
    since: 1,
    target,
});

// main with a pointer into a heap array, one just past its end, a null one, a dangling one, an
// array of two pointers (to a node and to a local), and a node that points at another.
function state() {
    const block = {
        madeBy: 'new[]',
        file: 'main.cpp',
        library: false,
        reached: true,
        spare: 0,
        pointers: [],
    };
    return {
        frames: [
            {
                name: 'main',
                line: 20,
                variables: [
                    {
                        name: 'p',
                        type: 'int *',
                        value: '0x1008 → 3',
                        address: 100,
                        size: 4,
                        pointers: [pointer(100, 0x1008, { kind: 'block', block: 0 })],
                    },
                    {
                        name: 'end',
                        type: 'int *',
                        value: '0x1010',
                        address: 104,
                        size: 4,
                        pointers: [pointer(104, 0x1010, { kind: 'past', block: 0 })],
                    },
                    {
                        name: 'none',
                        type: 'int *',
                        value: 'nullptr',
                        address: 108,
                        size: 4,
                        pointers: [pointer(108, 0, { kind: 'null' })],
                    },
                    {
                        name: 'old',
                        type: 'int *',
                        value: '0x3000',
                        address: 112,
                        size: 4,
                        pointers: [
                            pointer(112, 0x3000, { kind: 'freed', block: 4, file: 'main.cpp', line: 9 }),
                        ],
                    },
                    {
                        name: 'both',
                        type: 'Node *[2]',
                        value: '[…]',
                        address: 116,
                        size: 8,
                        cells: cells(116, 4, ['0x2000', '0x7c']),
                        pointers: [
                            pointer(116, 0x2000, { kind: 'block', block: 1 }, 'Node'),
                            pointer(120, 124, { kind: 'memory' }),
                        ],
                    },
                    { name: 'n', type: 'int', value: '7', address: 124, size: 4 },
                ],
            },
        ],
        globals: [],
        heap: {
            blocks: [
                {
                    ...block,
                    id: 0,
                    address: 0x1000,
                    size: 16,
                    line: 5,
                    type: 'int',
                    count: 4,
                    cells: cells(0x1000, 4, ['1', '2', '3', '4']),
                },
                {
                    ...block,
                    id: 1,
                    madeBy: 'new',
                    address: 0x2000,
                    size: 8,
                    line: 6,
                    type: 'Node',
                    count: 1,
                    cells: cells(0x2000, 4, ['5', '0x2010'], ['value', 'next']),
                    pointers: [pointer(0x2004, 0x2010, { kind: 'block', block: 2 }, 'Node')],
                },
                {
                    ...block,
                    id: 2,
                    madeBy: 'new',
                    address: 0x2010,
                    size: 8,
                    line: 7,
                    type: 'Node',
                    count: 1,
                    cells: cells(0x2010, 4, ['6', 'nullptr'], ['value', 'next']),
                },
                {
                    ...block,
                    id: 3,
                    madeBy: 'malloc',
                    address: 0x4000,
                    size: 64,
                    file: null,
                    line: 0,
                    library: true,
                    reached: false,
                },
            ],
            problems: [],
        },
        leaks: null,
    };
}

test('each pointer is an arrow from its cell to the cell it points at, or says where it leads', () => {
    const picture = memoryPicture(state());
    const arrows = Object.fromEntries(picture.arrows.map((a) => [a.from, a.to]));
    assert.deepEqual(arrows, {
        'v0-0-0': 'b0-2', // p: the third int of block 0
        'v0-1-0': 'b0-end', // end: just past it
        'v0-2-0': null, // none
        'v0-3-0': null, // old: a freed block, no arrow
        'v0-4-0': 'b1-0', // both[0]: the node's first member
        'v0-4-1': 'v0-5-0', // both[1]: the local n
        'b1-1': 'b2-0', // the node's next: the next node
    });
    // The library's block that no pointer reaches is not drawn.
    assert.deepEqual(
        picture.blocks.map((b) => b.id),
        [0, 1, 2],
    );
    assert.deepEqual(
        picture.folded.map((b) => b.id),
        [3],
    );
    // A block of one value has no index on its cells; a block of many has.
    assert.equal(picture.blocks[1].cellList[0].label, 'value');
    assert.equal(picture.blocks[0].cellList[2].label, '2');
});

test('the picture in words, in English and in Hungarian', () => {
    useTexts(texts('en'), 'en');
    const s = state();
    s.heap.problems = [
        {
            what: 'twice',
            by: 'delete',
            address: 0x3000,
            block: 4,
            madeBy: 'new',
            made: { file: 'main.cpp', line: 8 },
            freed: { file: 'main.cpp', line: 9 },
        },
    ];
    s.leaks = [{ id: 2, size: 8, madeBy: 'new', file: 'main.cpp', line: 7 }];
    assert.deepEqual(pictureWords(memoryPicture(s)), [
        'p → block 1 (main.cpp:5, 4 × int), cell 2',
        'end → one past the end of block 1 (main.cpp:5, 4 × int)',
        'none → nullptr',
        'old → freed block 5 (freed at main.cpp:9)',
        'both[0] → block 2 (main.cpp:6, Node), value',
        'both[1] → n in main',
        'block 2.next → block 3 (main.cpp:7, Node), value',
        'delete of block 5 again: made by new at main.cpp:8, freed already at main.cpp:9',
        'Never freed, and no pointer left to it: block 3 (main.cpp:7, 8 bytes)',
    ]);
    useTexts(texts('hu'), 'hu');
    const words = pictureWords(memoryPicture(s));
    assert.equal(words[0], 'p → 1. blokk (main.cpp:5, 4 × int), 2. cella');
    assert.equal(words[5], 'both[1] → n (main hívásában)');
});

test('past the blocks drawn, those that no pointer reaches fold into a count', () => {
    const s = state();
    const many = Array.from({ length: BLOCKS_DRAWN + 50 }, (_, i) => ({
        id: 10 + i,
        address: 0x10000 + i * 16,
        size: 8,
        madeBy: 'new',
        file: 'main.cpp',
        line: 3,
        library: false,
        reached: false,
    }));
    s.heap.blocks.push(...many);
    const picture = memoryPicture(s);
    assert.equal(picture.blocks.length, BLOCKS_DRAWN);
    // The reached ones are drawn first, whatever their place in the heap.
    assert.deepEqual(
        picture.blocks.slice(0, 3).map((b) => b.id),
        [0, 1, 2],
    );
    assert.equal(picture.folded.length, s.heap.blocks.length - BLOCKS_DRAWN);
    assert.equal(picture.full, 0);
    // A heap past the recording's limit says the limit.
    Object.assign(s.heap, { full: true, limit: 100000 });
    assert.equal(memoryPicture(s).full, 100000);
});
