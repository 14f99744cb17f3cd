// The console's line editor, without a browser: keys to the echo and to the lines the program
// reads.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LineEditor } from '../../site/core/line.js';

// Feeds key strings to an editor; returns the echo, and the program's input as text
// ('<end>' for an end of input, '<C>' for Ctrl+C).
function keys(...data) {
    const editor = new LineEditor();
    let echo = '';
    const handed = [];
    for (const d of data) {
        const result = editor.keys(d);
        echo += result.echo;
        for (const a of result.actions) {
            handed.push(a.end ? '<end>' : a.interrupt ? '<C>' : Buffer.from(a.bytes).toString());
        }
    }
    return { echo, handed, line: editor.line.join('') };
}

// [name, key strings, echo, what the program is handed]
const cases = [
    ['a line', ['ab', '\r'], 'ab\r\n', ['ab\n']],
    ['Backspace edits', ['abc\x7f', 'd\r'], 'abc\b \bd\r\n', ['abd\n']],
    ['Backspace over a two-byte character erases it whole', ['é\x7f\r'], 'é\b \b\r\n', ['\n']],
    ['Backspace over a wide character erases two cells', ['中\x7f\r'], '中\b\b  \b\b\r\n', ['\n']],
    ['Backspace on an empty line does nothing', ['\x7f\x7fa\r'], 'a\r\n', ['a\n']],
    ['Backspace over Esc erases its ^[', ['\x1b', '\x7f\r'], '^[\b\b  \b\b\r\n', ['\n']],
    ['Ctrl+U erases the typed line', ['ab\x15c\r'], 'ab\b \b\b \bc\r\n', ['c\n']],
    ['Ctrl+U on an empty line does nothing', ['\x15\r'], '\r\n', ['\n']],
    ['Ctrl+D on an empty line ends the input', ['\x04'], '', ['<end>']],
    ['Ctrl+D on a typed line hands it over without a line end', ['ab\x04'], 'ab', ['ab']],
    ['Ctrl+D then again: the text, then the end', ['ab\x04', '\x04'], 'ab', ['ab', '<end>']],
    [
        'typed-ahead lines stay apart and in order',
        ['1\r2\r', '3\r'],
        '1\r\n2\r\n3\r\n',
        ['1\n', '2\n', '3\n'],
    ],
    ['an arrow key is dropped', ['a', '\x1b[D', '\r'], 'a\r\n', ['a\n']],
    ['Esc alone is a character', ['\x1b', '\r'], '^[\r\n', ['\x1b\n']],
    ['other control keys are dropped', ['a\x01\x02b\r'], 'ab\r\n', ['ab\n']],
    ['Ctrl+C interrupts, and what follows is left', ['ab\x03cd\r'], 'ab^C', ['<C>']],
    ['a pasted line end ends the line', ['x\ny'], 'x\r\ny', ['x\n']],
];

for (const [name, data, echo, handed] of cases) {
    test(`keys to echo and lines: ${name}`, () => {
        const result = keys(...data);
        assert.equal(result.echo, echo);
        assert.deepEqual(result.handed, handed);
    });
}

test('Backspace over a tab erases the cells it took', () => {
    const editor = new LineEditor();
    editor.startAt(5); // after a prompt of five characters
    editor.keys('ab\t');
    assert.equal(editor.keys('\x7f').echo, '\b'.repeat(1) + ' ' + '\b');
    editor.keys('\t');
    assert.equal(editor.keys('\x7f').echo, '\b' + ' ' + '\b');
    const fresh = new LineEditor();
    fresh.startAt(3);
    fresh.keys('\t');
    assert.equal(fresh.keys('\x7f').echo, '\b'.repeat(5) + ' '.repeat(5) + '\b'.repeat(5));
});
