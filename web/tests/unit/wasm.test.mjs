// LEB128 numbers as the stepper's instrumenter writes them and its readers read them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readSigned, readUnsigned, signed, unsigned } from '../../site/step/wasm.js';

test('LEB128 numbers read back as written', () => {
    for (const n of [0, 1, 63, 64, 127, 128, 624485, 2 ** 31 - 1, 2 ** 32 - 1]) {
        assert.equal(readUnsigned(Uint8Array.from(unsigned(n)), 0).value, n);
    }
    for (const n of [0, 1, -1, 63, -64, 64, -65, 2 ** 31 - 1, -(2 ** 31)]) {
        assert.equal(readSigned(Uint8Array.from(signed(n)), 0).value, n);
    }
});
