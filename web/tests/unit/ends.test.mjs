// The names the console gives the ends of a run, and the view's state for each.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { describeEnd } from '../../site/core/ends.js';
import { exitCodeText } from '../../site/core/exit-code.js';
import { speak } from './languages.mjs';

// [language, end, its note, the view's state]
const cases = [
    ['en', { how: 'exit', code: 0 }, 'Ended with exit code 0', 'ended'],
    ['en', { how: 'exit', code: 1 }, 'Ended with exit code 1', 'ended'],
    ['en', { how: 'exit', code: -1 }, 'Ended with exit code -1 (255)', 'ended'],
    ['en', { how: 'exit', code: 256 }, 'Ended with exit code 256 (0)', 'ended'],
    [
        'en',
        { how: 'abort', reason: 'native code called abort()' },
        'Aborted: native code called abort()',
        'crashed',
    ],
    ['en', { how: 'abort', reason: '' }, 'Aborted', 'crashed'],
    ['en', { how: 'trap', reason: 'unreachable' }, 'Stopped by a fault: unreachable', 'crashed'],
    ['en', { how: 'trap' }, 'Stopped by a fault', 'crashed'],
    ['en', { how: 'exception' }, 'Ended by an exception that no handler caught', 'crashed'],
    ['en', { how: 'stopped' }, 'Stopped with Ctrl+C', 'stopped'],
    ['en', { how: 'stopped', forBuild: true }, 'Stopped, since the build after it failed', 'stopped'],
    [
        'hu',
        { how: 'stopped', forBuild: true },
        'Leállítva, mert az utána kért fordítás nem sikerült',
        'stopped',
    ],
    [
        'en',
        { how: 'failed', reason: 'x.wasm: 404 Not Found' },
        'The program could not run: x.wasm: 404 Not Found',
        'failed',
    ],
    [
        'en',
        { how: 'failed', lacks: 'WebAssembly.Suspending' },
        'The program could not run: this browser has no WebAssembly.Suspending',
        'failed',
    ],
    ['en', { how: 'failed' }, 'The program could not run', 'failed'],
    // A code is no quantity: a hyphen-minus and no digit grouping in every language.
    ['hu', { how: 'exit', code: -1 }, 'Véget ért, kilépési kód: -1 (255)', 'ended'],
    ['hu', { how: 'exit', code: 70000 }, 'Véget ért, kilépési kód: 70000 (112)', 'ended'],
    ['hu', { how: 'trap', reason: 'unreachable' }, 'Hiba miatt leállt: unreachable', 'crashed'],
    [
        'hu',
        { how: 'failed', lacks: 'WebAssembly.Suspending' },
        'A programot nem sikerült futtatni: ebben a böngészőben nincs WebAssembly.Suspending',
        'failed',
    ],
];

for (const [lang, end, text, state] of cases) {
    test(`the name of the end ${JSON.stringify(end)} in ${lang}`, () => {
        speak(lang);
        assert.deepEqual(describeEnd(end), { note: text, state });
    });
}

test('an exit code that a shell shows alike stands alone', () => {
    assert.equal(exitCodeText(255), '255');
});
