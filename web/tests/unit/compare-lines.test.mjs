// How Compare lines up two outputs: equal lines side by side, changed lines paired.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { alignLines } from '../../site/core/compare-lines.js';

const cases = [
    {
        name: 'equal outputs, line by line',
        a: ['x', 'y'],
        b: ['x', 'y'],
        rows: [
            ['x', 'x'],
            ['y', 'y'],
        ],
    },
    {
        name: 'a changed line beside its partner',
        a: ['x', 'y', 'z'],
        b: ['x', 'Y', 'z'],
        rows: [
            ['x', 'x'],
            ['y', 'Y'],
            ['z', 'z'],
        ],
    },
    {
        name: 'a line only in the second has no partner',
        a: ['x', 'z'],
        b: ['x', 'y', 'z'],
        rows: [
            ['x', 'x'],
            [null, 'y'],
            ['z', 'z'],
        ],
    },
    {
        name: 'a line only in the first has no partner',
        a: ['x', 'y', 'z'],
        b: ['x', 'z'],
        rows: [
            ['x', 'x'],
            ['y', null],
            ['z', 'z'],
        ],
    },
    {
        name: 'two changed lines against one: paired in order, the rest alone',
        a: ['x', 'p', 'q', 'z'],
        b: ['x', 'r', 'z'],
        rows: [
            ['x', 'x'],
            ['p', 'r'],
            ['q', null],
            ['z', 'z'],
        ],
    },
    { name: 'an empty first output', a: [], b: ['x'], rows: [[null, 'x']] },
    { name: 'two empty outputs', a: [], b: [], rows: [] },
];

for (const { name, a, b, rows } of cases) {
    test(`Compare lines up: ${name}`, () => {
        assert.deepEqual(alignLines(a, b), rows);
    });
}
