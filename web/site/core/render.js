// Turns a program's bytes into terminal text, one stream at a time, so that no byte can drive
// the terminal. UTF-8 shows as text; line ends, tabs, carriage returns and backspaces act as in
// a terminal; the bell flashes; other control bytes show in caret notation (^[) and bytes that
// are no UTF-8 text as \xF7, dim yellow.

export const RED = '\x1b[31m';
export const SPECIAL = '\x1b[2;33m';
export const PLAIN = '\x1b[0m';

const hex = (b) => '\\x' + b.toString(16).toUpperCase().padStart(2, '0');

// How many bytes follow a lead byte, and the range of the first of them (so that overlong
// forms, surrogates and code points above U+10FFFF are no text).
function sequence(b) {
    if (b >= 0xc2 && b <= 0xdf) return [1, 0x80, 0xbf];
    if (b === 0xe0) return [2, 0xa0, 0xbf];
    if (b === 0xed) return [2, 0x80, 0x9f];
    if (b >= 0xe1 && b <= 0xef) return [2, 0x80, 0xbf];
    if (b === 0xf0) return [3, 0x90, 0xbf];
    if (b >= 0xf1 && b <= 0xf3) return [3, 0x80, 0xbf];
    if (b === 0xf4) return [3, 0x80, 0x8f];
    return null;
}

// The text of a whole stream's bytes as a check compares it: UTF-8 as text, and every byte that is
// no UTF-8 text as \xF7, as the console shows it, so that two outputs agree only where their
// bytes do (and a JSON text can say what is expected of bytes that are no text).
export function textOfBytes(bytes) {
    let out = '';
    for (let i = 0; i < bytes.length;) {
        const b = bytes[i];
        const form = b < 0x80 ? [0] : sequence(b);
        const [count, low, high] = form ?? [-1];
        if (count === 0) {
            out += String.fromCharCode(b);
            i += 1;
            continue;
        }
        const whole =
            count > 0 &&
            i + count < bytes.length &&
            bytes[i + 1] >= low &&
            bytes[i + 1] <= high &&
            bytes.subarray(i + 2, i + 1 + count).every((c) => c >= 0x80 && c <= 0xbf);
        if (whole) {
            out += new TextDecoder().decode(bytes.subarray(i, i + 1 + count));
            i += 1 + count;
        } else {
            out += hex(b);
            i += 1;
        }
    }
    return out;
}

export class Renderer {
    // `colour` starts every piece of this stream's text; `bell` is called for each bell.
    constructor(colour = '', bell = () => {}) {
        this.colour = colour;
        this.bell = bell;
        this.pending = []; // the bytes of an unfinished UTF-8 sequence, kept for the next write
    }

    // The text for the next bytes of the stream, in the stream's colour and ending plain.
    write(bytes) {
        let out = '';
        for (const b of bytes) out += this.byte(b);
        return out === '' ? '' : this.colour + out + PLAIN;
    }

    // The stream has ended: an unfinished sequence is bytes, not text.
    end() {
        const out = this.pending.map((b) => this.special(hex(b))).join('');
        this.pending = [];
        return out === '' ? '' : this.colour + out + PLAIN;
    }

    special(text) {
        return SPECIAL + text + PLAIN + this.colour;
    }

    control(b) {
        if (b === 0x0a) return '\r\n';
        if (b === 0x09 || b === 0x0d || b === 0x08) return String.fromCharCode(b);
        if (b === 0x07) {
            this.bell();
            return '';
        }
        return this.special(b === 0x7f ? '^?' : '^' + String.fromCharCode(b + 0x40));
    }

    byte(b) {
        let out = '';
        if (this.pending.length > 0) {
            const [length, low, high] = sequence(this.pending[0]);
            const fits = this.pending.length === 1 ? b >= low && b <= high : b >= 0x80 && b <= 0xbf;
            if (fits) {
                this.pending.push(b);
                if (this.pending.length <= length) return '';
                const bytes = this.pending;
                this.pending = [];
                const char = new TextDecoder().decode(new Uint8Array(bytes));
                // The C1 control codes are no text either.
                return char.codePointAt(0) <= 0x9f ? this.special(bytes.map(hex).join('')) : char;
            }
            out = this.pending.map((p) => this.special(hex(p))).join('');
            this.pending = [];
        }
        if (b < 0x20 || b === 0x7f) return out + this.control(b);
        if (b < 0x80) return out + String.fromCharCode(b);
        if (sequence(b)) {
            this.pending = [b];
            return out;
        }
        return out + this.special(hex(b));
    }
}
