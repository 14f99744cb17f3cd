// The console's pure parts, without a browser: bytes to terminal text, keys to echo and lines,
// the names of a run's ends, and how Compare lines up two outputs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Renderer, RED, SPECIAL, PLAIN } from '../site/render.js';
import { LineEditor } from '../site/line.js';
import { endText, exitCodeText } from '../site/ends.js';
import { alignLines } from '../site/compare.js';

// The text as seen: what shows as no text in angle brackets, and no colour codes otherwise.
function visible(text) {
    let out = '';
    let inSpecial = false;
    for (const part of text.split(/(\x1b\[[0-9;]*m)/)) {
        if (part === SPECIAL) {
            out += '<';
            inSpecial = true;
        } else if (part === PLAIN && inSpecial) {
            out += '>';
            inSpecial = false;
        } else if (!part.startsWith('\x1b[')) {
            out += part;
        }
    }
    return out;
}
const sp = (text) => `<${text}>`;
const bytes = (...parts) =>
    new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...Buffer.from(p)] : p)));

test('bytes to terminal text', () => {
    // [writes of one stream, then its end] -> text
    const cases = [
        ['plain text and a line end', [bytes('ab\n')], 'ab\r\n'],
        ['tab, carriage return and backspace act', [bytes('a\tb\rc\bd')], 'a\tb\rc\bd'],
        ['UTF-8 is text', [bytes('árvíz')], 'árvíz'],
        ['a character split across two writes', [bytes([0xc3]), bytes([0xa1, 0x21])], 'á!'],
        ['a four-byte character in three writes', [bytes([0xf0, 0x9f]), bytes([0x98]), bytes([0x80])], '😀'],
        ['a lone continuation byte', [bytes([0x80])], sp('\\x80')],
        ['an overlong slash (C0 AF)', [bytes([0xc0, 0xaf])], sp('\\xC0') + sp('\\xAF')],
        [
            'an overlong three-byte form (E0 80 AF)',
            [bytes([0xe0, 0x80, 0xaf])],
            sp('\\xE0') + sp('\\x80') + sp('\\xAF'),
        ],
        ['a surrogate (ED A0 80)', [bytes([0xed, 0xa0, 0x80])], sp('\\xED') + sp('\\xA0') + sp('\\x80')],
        [
            'beyond U+10FFFF (F4 90 80 80)',
            [bytes([0xf4, 0x90, 0x80, 0x80])],
            [0xf4, 0x90, 0x80, 0x80].map((b) => sp('\\x' + b.toString(16).toUpperCase())).join(''),
        ],
        ['a C1 control code (U+0085)', [bytes([0xc2, 0x85])], sp('\\xC2\\x85')],
        ['a sequence broken by ASCII', [bytes([0xe2, 0x82, 0x41])], sp('\\xE2') + sp('\\x82') + 'A'],
        [
            'control bytes in caret notation',
            [bytes([0x1b, 0x5b, 0x32, 0x4a, 0x00, 0x7f])],
            sp('^[') + '[2J' + sp('^@') + sp('^?'),
        ],
        [
            'an unfinished sequence at the end is bytes',
            [bytes('x', [0xe2, 0x82])],
            'x' + sp('\\xE2') + sp('\\x82'),
        ],
    ];
    for (const [name, writes, expected] of cases) {
        const r = new Renderer();
        const text = writes.map((w) => r.write(w)).join('') + r.end();
        assert.equal(visible(text), expected, name);
    }
});

test('standard error keeps its colour, also when it ends in the middle of a character', () => {
    const r = new Renderer(RED);
    assert.equal(r.write(bytes('Hiba ')), RED + 'Hiba ' + PLAIN);
    assert.equal(r.write(bytes([0xc3])), '');
    // At the end the lone lead byte shows as bytes, and the colour is plain again after it.
    const end = r.end();
    assert.equal(end, RED + SPECIAL + '\\xC3' + PLAIN + RED + PLAIN);
    assert.ok(end.endsWith(PLAIN));
    assert.equal(r.end(), '');
});

test('the bell flashes and leaves no text', () => {
    let bells = 0;
    const r = new Renderer('', () => bells++);
    assert.equal(r.write(bytes('a\x07\x07b')), 'ab' + PLAIN);
    assert.equal(bells, 2);
});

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

test('keys to echo and lines', () => {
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
        const result = keys(...data);
        assert.equal(result.echo, echo, name);
        assert.deepEqual(result.handed, handed, name);
    }
});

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

test('the names of the ends', () => {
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
    for (const [end, text, state] of cases) assert.deepEqual(endText(end), [text, state]);
    assert.equal(exitCodeText(255), '255');
});

test('Compare lines up two outputs: equal lines side by side, changed lines paired', () => {
    const cases = [
        {
            a: ['x', 'y'],
            b: ['x', 'y'],
            rows: [
                ['x', 'x'],
                ['y', 'y'],
            ],
        },
        {
            a: ['x', 'y', 'z'],
            b: ['x', 'Y', 'z'],
            rows: [
                ['x', 'x'],
                ['y', 'Y'],
                ['z', 'z'],
            ],
        },
        // A line only on one side has no partner.
        {
            a: ['x', 'z'],
            b: ['x', 'y', 'z'],
            rows: [
                ['x', 'x'],
                [null, 'y'],
                ['z', 'z'],
            ],
        },
        {
            a: ['x', 'y', 'z'],
            b: ['x', 'z'],
            rows: [
                ['x', 'x'],
                ['y', null],
                ['z', 'z'],
            ],
        },
        // Two changed lines against one: paired in order, the rest alone.
        {
            a: ['x', 'p', 'q', 'z'],
            b: ['x', 'r', 'z'],
            rows: [
                ['x', 'x'],
                ['p', 'r'],
                ['q', null],
                ['z', 'z'],
            ],
        },
        { a: [], b: ['x'], rows: [[null, 'x']] },
        { a: [], b: [], rows: [] },
    ];
    for (const { a, b, rows } of cases) {
        assert.deepEqual(alignLines(a, b), rows, JSON.stringify({ a, b }));
    }
});
