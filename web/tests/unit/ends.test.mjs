// The names the console gives the ends of a run, and the view's state for each.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { endText, exitCodeText } from '../../site/ends.js';

// [end, its text, the view's state]
const cases = [
    [{ how: 'exit', code: 0 }, 'Ended with exit code 0', 'ended'],
    [{ how: 'exit', code: 1 }, 'Ended with exit code 1', 'ended'],
    [{ how: 'exit', code: -1 }, 'Ended with exit code -1 (255)', 'ended'],
    [{ how: 'exit', code: 256 }, 'Ended with exit code 256 (0)', 'ended'],
    [
        { how: 'abort', reason: 'native code called abort()' },
        'Aborted: native code called abort()',
        'crashed',
    ],
    [{ how: 'trap', reason: 'unreachable' }, 'Stopped by a fault: unreachable', 'crashed'],
    [{ how: 'exception' }, 'Ended by an exception that no handler caught', 'crashed'],
    [{ how: 'stopped' }, 'Stopped with Ctrl+C', 'stopped'],
    [
        { how: 'failed', reason: 'x.wasm: 404 Not Found' },
        'The program could not run: x.wasm: 404 Not Found',
        'failed',
    ],
];

for (const [end, text, state] of cases) {
    test(`the name of the end ${JSON.stringify(end)}`, () => {
        assert.deepEqual(endText(end), [text, state]);
    });
}

test('an exit code that a shell shows alike stands alone', () => {
    assert.equal(exitCodeText(255), '255');
});
