// The keys of a terminal in canonical (line) mode: typed characters echo and wait in the line
// being edited; Enter hands the line to the program, Backspace erases the last character and
// Ctrl+U the whole line; Ctrl+D hands over what is typed, or on an empty line ends the input;
// Ctrl+C interrupts. An escape sequence (an arrow key, say) is dropped; the Esc key alone is a
// character the program may read, echoed as ^[.

// Cells a character takes on the screen: two for the wide characters of East Asian scripts
// and for emoji, none for a combining mark, one for the rest.
function cells(char) {
    if (char === '\x1b') return 2; // echoed as ^[
    const c = char.codePointAt(0);
    if (/\p{Mn}|\p{Me}|\u200b/u.test(char)) return 0;
    const wide =
        (c >= 0x1100 && c <= 0x115f) ||
        (c >= 0x2e80 && c <= 0xa4cf && c !== 0x303f) ||
        (c >= 0xac00 && c <= 0xd7a3) ||
        (c >= 0xf900 && c <= 0xfaff) ||
        (c >= 0xfe30 && c <= 0xfe4f) ||
        (c >= 0xff00 && c <= 0xff60) ||
        (c >= 0xffe0 && c <= 0xffe6) ||
        (c >= 0x1f300 && c <= 0x1f64f) ||
        (c >= 0x1f900 && c <= 0x1f9ff) ||
        (c >= 0x20000 && c <= 0x3fffd);
    return wide ? 2 : 1;
}

const encoder = new TextEncoder();

export class LineEditor {
    constructor() {
        this.line = []; // the characters typed on the current line, not yet handed over
        this.column = 0; // the screen column where the line's echo began
    }

    // Where the echo of the next line begins (the terminal's cursor column), so that a tab
    // can be erased by the cells it took.
    startAt(column) {
        if (this.line.length === 0) this.column = column;
    }

    // The screen columns each typed character took, in order.
    widths() {
        let x = this.column;
        return this.line.map((char) => {
            const w = char === '\t' ? 8 - (x % 8) : cells(char);
            x += w;
            return w;
        });
    }

    erase(count) {
        const widths = this.widths();
        this.line.splice(this.line.length - count);
        return widths
            .slice(widths.length - count)
            .reverse()
            .map((w) => '\b'.repeat(w) + ' '.repeat(w) + '\b'.repeat(w))
            .join('');
    }

    // Keys as the terminal delivers them. Returns the echo to write and, in order, what the
    // program is handed: {bytes} for a line or the text before a Ctrl+D, {end: true} for the
    // end of input, {interrupt: true} for Ctrl+C (the keys after it are left unread).
    keys(data) {
        let echo = '';
        const actions = [];
        if (data.length > 1 && data[0] === '\x1b') return { echo, actions };
        for (const char of data) {
            if (char === '\r' || char === '\n') {
                echo += '\r\n';
                actions.push({ bytes: encoder.encode(this.line.join('') + '\n') });
                this.line = [];
            } else if (char === '\x7f' || char === '\b') {
                if (this.line.length > 0) echo += this.erase(1);
            } else if (char === '\x15') {
                echo += this.erase(this.line.length);
            } else if (char === '\x04') {
                if (this.line.length > 0) {
                    actions.push({ bytes: encoder.encode(this.line.join('')) });
                    this.column += this.widths().reduce((a, b) => a + b, 0);
                    this.line = [];
                } else {
                    actions.push({ end: true });
                }
            } else if (char === '\x03') {
                echo += '^C';
                actions.push({ interrupt: true });
                break;
            } else if (char === '\x1b') {
                this.line.push(char);
                echo += '^[';
            } else if (char >= ' ' || char === '\t') {
                this.line.push(char);
                echo += char;
            }
        }
        return { echo, actions };
    }
}
