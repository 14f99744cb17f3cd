// What the preview of a program's first output (views/preview.js) can show without a terminal:
// the console's renderer's text (render.js) as lines of coloured runs, as far as they look the
// same as they will in the terminal.
import { COLUMNS, ROWS } from './console-size.js';
import { RED, SPECIAL, PLAIN } from './render.js';

const TAB = 8;

const COLOURS = { [RED]: 'red', [SPECIAL]: 'special', [PLAIN]: '' };

// The lines that the renderer's text makes, each a list of runs { text, colour }, as far as
// they can be shown without a terminal of `columns` columns; `full` once the rest cannot.
export class PreviewText {
    constructor(columns = COLUMNS) {
        this.lines = [[]];
        this.colour = '';
        this.column = 0;
        this.columns = columns;
        this.widest = 0; // the most columns that a line has taken
        this.full = false;
    }

    // Takes the terminal's columns once they are known: false where a line already needs more,
    // which the preview then cannot show as the terminal will (wrapped).
    fit(columns) {
        this.columns = columns;
        if (this.widest > columns) this.full = true;
        return !this.full;
    }

    // Adds the text of one write; false once the preview can show no more.
    add(text) {
        for (let at = 0; at < text.length && !this.full;) {
            const escape = /^\x1b\[[0-9;]*m/.exec(text.slice(at, at + 8));
            if (escape) {
                if (!(escape[0] in COLOURS)) this.full = true;
                else this.colour = COLOURS[escape[0]];
                at += escape[0].length;
            } else if (text.startsWith('\r\n', at)) {
                this.newLine();
                at += 2;
            } else {
                const char = String.fromCodePoint(text.codePointAt(at));
                this.char(char);
                at += char.length;
            }
        }
        return !this.full;
    }

    // Whether nothing has been added that shows.
    get empty() {
        return this.lines.every((line) => line.length === 0);
    }

    newLine() {
        if (this.lines.length === ROWS) {
            this.full = true;
            return;
        }
        this.lines.push([]);
        this.column = 0;
    }

    char(char) {
        if (char < ' ' && char !== '\t') {
            this.full = true; // a carriage return or backspace moves the cursor back
            return;
        }
        const next =
            char === '\t'
                ? Math.min(this.columns - 1, (Math.floor(this.column / TAB) + 1) * TAB)
                : this.column + 1;
        // The terminal wraps a line that goes past its last column; this does not.
        if (next > this.columns) {
            this.full = true;
            return;
        }
        const line = this.lines.at(-1);
        const run = line.at(-1);
        if (run && run.colour === this.colour) run.text += char;
        else line.push({ text: char, colour: this.colour });
        this.column = next;
        this.widest = Math.max(this.widest, next);
    }
}
