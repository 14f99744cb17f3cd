// LEB128 numbers as the stepper's instrumenter writes them and its readers read them, and the
// loops found in a function body by walking its instructions.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loopStarts, readSigned, readUnsigned, signed, unsigned } from '../../site/step/wasm.js';

test('LEB128 numbers read back as written', () => {
    for (const n of [0, 1, 63, 64, 127, 128, 624485, 2 ** 31 - 1, 2 ** 32 - 1]) {
        assert.equal(readUnsigned(Uint8Array.from(unsigned(n)), 0).value, n);
    }
    for (const n of [0, 1, -1, 63, -64, 64, -65, 2 ** 31 - 1, -(2 ** 31)]) {
        assert.equal(readSigned(Uint8Array.from(signed(n)), 0).value, n);
    }
});

test('the loops of a body are found past every kind of immediate, and an unknown instruction gives up', () => {
    // The loops' starts of `code` (a body with no locals), or null.
    const starts = (code) => loopStarts(Uint8Array.from(code), { start: 0 }, { code: 0, end: code.length });
    const cases = [
        ['a loop', [0x03, 0x40, 0x0c, 0x00, 0x0b, 0x0b], [2]],
        [
            'a loop after a load, a 64-bit constant, a call_indirect, a br_table and a memory.copy',
            [
                ...[0x28, 0x02, 0x80, 0x01], // i32.load align=2 offset=128
                ...[0x42, ...signed(-1234567)], // i64.const
                ...[0x11, 0x05, 0x00], // call_indirect type 5 table 0
                ...[0x0e, 0x02, 0x00, 0x01, 0x00], // br_table 0 1, default 0
                ...[0xfc, 0x0a, 0x00, 0x00], // memory.copy
                ...[0x44, 0x03, 0, 0, 0, 0, 0, 0xf0, 0x3f], // f64.const, a 0x03 (loop) among its bytes
                ...[0x03, 0x7f, 0x41, 0x03, 0x0b], // loop (result i32) i32.const 3 end
                0x0b,
            ],
            [32],
        ],
        ['a loop of a type index, in a try', [0x06, 0x40, 0x03, 0x01, 0x0b, 0x0b, 0x0b], [4]],
        ['a SIMD instruction, which no build here has', [0xfd, 0x0c, 0x0b], null],
    ];
    for (const [what, code, expected] of cases) assert.deepEqual(starts(code), expected, what);
});
