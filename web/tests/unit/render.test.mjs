// The console's rendering of a program's bytes as terminal text, without a browser.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Renderer, RED, SPECIAL, PLAIN } from '../../site/core/render.js';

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
    test(`bytes to terminal text: ${name}`, () => {
        const r = new Renderer();
        const text = writes.map((w) => r.write(w)).join('') + r.end();
        assert.equal(visible(text), expected);
    });
}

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
