// The memory picture of stepped runs, in words, as the Steps panel draws it: the collection's
// programs that allocate, step by step (every arrow to a block finds its cell, the blocks are
// made where the code says, none is left at the end), and a learner's mistakes with the heap.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { memoryPicture, pictureWords } from '../../site/core/memory-picture.js';
import { useTexts } from '../../site/texts/texts.js';
import { buildToStep, stepRun } from './stepping.mjs';

useTexts(JSON.parse(fs.readFileSync(new URL('../../site/texts/en.json', import.meta.url))), 'en');

// Every step's picture and words: [{ state, picture, words }].
function pictures(recorder) {
    return Array.from({ length: recorder.count }, (_, step) => {
        const state = recorder.state(step);
        const picture = memoryPicture(state);
        return { state, picture, words: pictureWords(picture) };
    });
}

// What holds at every step of any run: an arrow to a live block or to a variable finds its cell,
// and every block drawn was made at a line of the program's own files.
function checkEveryStep(all, files) {
    for (const { state, picture } of all) {
        for (const arrow of picture.arrows) {
            if (['block', 'past'].includes(arrow.target.kind))
                assert.ok(arrow.to, `step ${state.step}: ${arrow.from}`);
        }
        for (const block of picture.blocks) {
            if (!block.library) assert.ok(files.includes(block.file), `step ${state.step}: ${block.file}`);
        }
    }
}

const COLLECTION = [
    {
        name: 'owning_array_demo',
        files: ['owning_array_demo.cpp', 'DinPtrTomb.h'],
        // The array of slots, and a string of the program's in one of them.
        seen: [
            /^tomb\.slots → block \d+ \(DinPtrTomb\.h:\d+, 10 × std::string \*\), cell 0$/,
            /^block \d+\[0\] → block \d+ \(owning_array_demo\.cpp:\d+, std::string\)$/,
        ],
    },
    {
        name: 'string_cursor_demo',
        files: ['string_cursor_demo.cpp'],
        seen: [/^s1\.str → block \d+ \(string_cursor_demo\.cpp:\d+, 7 × char\), cell 0$/],
    },
    {
        name: 'checked_array_demo',
        files: ['checked_array_demo.cpp'],
        seen: [
            /^tomb\.elemek → block 1 \(checked_array_demo\.cpp:12, 12 × int\), cell 0$/,
            /^this → tomb in main$/,
        ],
    },
    {
        name: 'int_stack_demo',
        files: ['int_stack_demo.cpp'],
        // The stack's vector grows into new blocks as it is pushed to.
        seen: [
            /^verem → block 1 \(int_stack_demo\.cpp:14, 1 × int\), cell 0$/,
            /^verem → block \d+ \(int_stack_demo\.cpp:14, 3 × int\), cell 0$/,
        ],
    },
    {
        name: 'jatekt',
        input: '\n\n\n',
        files: ['jatekt.cpp'],
        seen: [/^tabla → block 1 \(jatekt\.cpp:\d+, 64 × int\), cell 0$/],
    },
    {
        name: 'string_at_demo',
        files: ['string_at_demo.cpp'],
        seen: [
            /^blokk → block 1 \(string_at_demo\.cpp:7, 12 × char\), cell 0$/,
            /^blokk → freed block 1 \(freed at string_at_demo\.cpp:18\)$/,
        ],
    },
    {
        name: 'alloc_failure_demo',
        input: '5\n\n\n',
        files: ['alloc_failure_demo.cpp'],
        seen: [/^tomb → block 1 \(alloc_failure_demo\.cpp:26, 5 × int\), cell 0$/],
    },
    {
        name: 'cofactor_demo',
        input: '\n',
        files: ['cofactor_demo.cpp'],
        // Rows passed by pointer, from main's matrix and then from each call's minor.
        seen: [/^a → m4\[0\]\[0\] in main$/, /^a → minor\[0\]\[0\] in Det$/],
    },
];

test("the collection's programs that allocate: their blocks and pointers at every step, none left at the end", async () => {
    for (const { name, input = '\n', files, seen } of COLLECTION) {
        const { recorder, end } = await stepRun(name, input);
        assert.equal(end.exit, 0, name);
        const all = pictures(recorder);
        checkEveryStep(all, files);
        const words = new Set(all.flatMap((p) => p.words));
        for (const pattern of seen)
            assert.ok(
                [...words].some((w) => pattern.test(w)),
                `${name}: ${pattern}`,
            );
        assert.deepEqual(all.at(-1).state.leaks, [], name);
        assert.ok(
            all.every((p) => p.picture.problems.length === 0),
            name,
        );
    }
});

test('alloc_failure_demo with -1: no block after the failure, and the exception object is not a leak', async () => {
    const { recorder, end } = await stepRun('alloc_failure_demo', '-1\n\n');
    assert.deepEqual(end, { exit: -1 });
    const all = pictures(recorder);
    assert.ok(all.every((p) => p.picture.blocks.length === 0));
    assert.ok(all.at(-1).words.includes('tomb → nullptr'));
    assert.deepEqual(all.at(-1).state.leaks, []);
});

test("word_guess's arrays: the words as a grid of characters, the secret word and its dots as cells", async () => {
    const { recorder } = await stepRun('word_guess', '');
    const played = pictures(recorder).find((p) => p.state.line >= 46 && p.state.frames[0].name === 'main');
    const globals = Object.fromEntries(played.picture.globals.map((g) => [g.name, g]));
    assert.ok(globals.szavak.columns > 0);
    assert.equal(globals.szavak.cellList[0].label, '0,0');
    const word = globals.szo.cellList.map((c) => /'(.*)'$/.exec(c.text)[1]);
    const dots = globals.outstr.cellList.map((c) => /'(.*)'$/.exec(c.text)[1]);
    const length = word.indexOf('\\0');
    assert.ok(length > 0);
    assert.deepEqual(dots.slice(0, length + 1), [...'.'.repeat(length), '\\0']);
});

// A learner's linked list, a block with pointers into it and past its end, a reference to a
// local, and the heap's usual mistakes.
const MISTAKES = `#include <cstdlib>
#include <iostream>

struct Node {
    int value;
    Node* next;
};

int main() {
    Node* head = nullptr;
    for (int v : {1, 3}) head = new Node{v, head};
    int* a = new int[4]{1, 2, 3, 4};
    int* end = a + 4;
    int* p = a + 2;
    int local = 5;
    int& r = local;
    int* b = new int(7);
    delete b;
    delete b;
    int* c = new int[2];
    delete c;
    delete[] a;
    std::cout << *p + r << '\\n';
    delete head;
    return 0;
}
`;

test("a learner's list, pointers into a block and past it, and the heap's mistakes said at their steps", async () => {
    const { recorder, output, end } = await stepRun(await buildToStep(MISTAKES), '');
    assert.deepEqual(end, { exit: 0 });
    assert.match(output, /^8\n$/); // reading a freed block: what was there
    const all = pictures(recorder);
    checkEveryStep(all, ['main.cpp']);
    const at = (line) => all.find((p) => p.state.line === line);
    assert.deepEqual(at(17).words, [
        'head → block 2 (main.cpp:11, Node), value',
        'a → block 3 (main.cpp:12, 4 × int), cell 0',
        'end → one past the end of block 3 (main.cpp:12, 4 × int)',
        'p → block 3 (main.cpp:12, 4 × int), cell 2',
        'r → local in main',
        'block 1.next → nullptr',
        'block 2.next → block 1 (main.cpp:11, Node), value',
    ]);
    const said = (line) => at(line).words.filter((w) => !w.includes('→'));
    assert.deepEqual(said(19), [
        'delete of block 4 again: made by new at main.cpp:17, freed already at main.cpp:18',
    ]);
    assert.deepEqual(said(21), [
        'delete of block 5, made by new[] at main.cpp:20: the two forms do not match',
    ]);
    // Freed and given again, the memory of a freed block is still the freed block to p.
    assert.ok(at(23).words.includes('p → freed block 3 (freed at main.cpp:22)'));
    // At the end: the first node, which only the second one pointed at, is lost.
    assert.deepEqual(all.at(-1).words.slice(-1), [
        'Never freed, and no pointer left to it: block 1 (main.cpp:11, 8 bytes)',
    ]);
});
