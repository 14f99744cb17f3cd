// What the preview of a program's first output shows before the terminal exists: the console's
// renderer's text as lines of coloured runs, as far as they look the same as in the terminal.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Renderer, RED } from '../../site/core/render.js';
import { COLUMNS, MIN_COLUMNS, ROWS, columnsFor } from '../../site/core/console-size.js';
import { PreviewText } from '../../site/core/preview-text.js';

const bytes = (text) => new TextEncoder().encode(text);

// Writes of [fd, text] through the console's renderers into a preview: its lines, each as its
// runs' texts with a colour marked <red:...> or <special:...>, and whether it took all of it.
function preview(writes) {
    const renderers = { 1: new Renderer(''), 2: new Renderer(RED) };
    const text = new PreviewText();
    let took = true;
    for (const [fd, written] of writes) took = text.add(renderers[fd].write(bytes(written))) && took;
    const lines = text.lines.map((line) =>
        line.map((run) => (run.colour ? `<${run.colour}:${run.text}>` : run.text)).join(''),
    );
    return { lines, took };
}

test('text, line ends and tabs show as the terminal shows them, each stream in its colour', () => {
    const cases = [
        ['a prompt', [[1, 'Gyokvonas\n A szam  : ']], ['Gyokvonas', ' A szam  : ']],
        [
            'standard error in red',
            [
                [1, 'a\n'],
                [2, 'hiba\n'],
                [1, 'b'],
            ],
            ['a', '<red:hiba>', 'b'],
        ],
        ['a tab', [[1, 'x\ty']], ['x\ty']],
        ['UTF-8 text', [[1, 'árvíztűrő\n']], ['árvíztűrő', '']],
        ['a line of exactly the screen width', [[1, 'x'.repeat(COLUMNS)]], ['x'.repeat(COLUMNS)]],
    ];
    for (const [what, writes, lines] of cases) {
        const shown = preview(writes);
        assert.equal(shown.took, true, what);
        assert.deepEqual(shown.lines, lines, what);
    }
});

test('a byte that is no UTF-8 shows as the console marks it', () => {
    const renderer = new Renderer('');
    const text = new PreviewText();
    assert.equal(text.add(renderer.write(new Uint8Array([0x61, 0xf7, 0x62]))), true);
    assert.deepEqual(
        text.lines[0].map((run) => [run.text, run.colour]),
        [
            ['a', ''],
            ['\\xF7', 'special'],
            ['b', ''],
        ],
    );
});

test('what needs a terminal ends the preview, and what came before stays', () => {
    const cases = [
        ['a carriage return', 'ab\rc', ['ab']],
        ['a backspace', 'ab\bc', ['ab']],
        ['a line past the screen width', 'y\n' + 'x'.repeat(COLUMNS + 1), ['y', 'x'.repeat(COLUMNS)]],
        ['more lines than the screen has', 'l\n'.repeat(ROWS), Array(ROWS).fill('l')],
    ];
    for (const [what, written, lines] of cases) {
        const shown = preview([[1, written]]);
        assert.equal(shown.took, false, what);
        assert.deepEqual(shown.lines, lines, what);
        assert.equal(
            preview([
                [1, written],
                [1, 'more'],
            ]).lines.join('\n'),
            lines.join('\n'),
            what,
        );
    }
});

test('on a narrow screen the preview holds the columns that the terminal will have', () => {
    // A phone's box of 342 px in a font of 9 px a character: 38 columns; a wide one, 80.
    assert.equal(columnsFor(342, 9), 38);
    assert.equal(columnsFor(1400, 9), COLUMNS);
    assert.equal(columnsFor(100, 9), MIN_COLUMNS);
    assert.equal(columnsFor(0, 9), COLUMNS); // a box not laid out yet
    const cases = [
        // What came before the columns were known, and fits them: shown.
        ['a prompt that fits', 'x'.repeat(38), 38, true],
        // A line wider than the screen, which the terminal wraps: left to it.
        ['a line that the terminal wraps', 'x'.repeat(39), 38, false],
    ];
    for (const [what, written, columns, fits] of cases) {
        const text = new PreviewText();
        text.add(written);
        assert.equal(text.fit(columns), fits, what);
        assert.equal(text.add('more'), fits && written.length + 4 <= columns, what);
    }
    const narrow = new PreviewText(38);
    assert.equal(narrow.add('x\t'.repeat(5)), true);
    assert.equal(narrow.add('y'.repeat(29)), false, 'past the 38th column');
});
