// A check's verdict: a run's output, error output and exit code against what the check expects,
// byte for byte, or, where the task names a tolerance, with numbers allowed that far apart; the
// first difference found, and the texts with their invisible characters shown. The page and the
// terminal's check give the same verdicts from the same code.

// How a run ended, as both runners say it: { how: 'exit', code } (0 to 255), { how: 'crash',
// reason }, { how: 'timeout', seconds } or { how: 'flood', bytes } (output without end, stopped).
export const ENDS = ['exit', 'crash', 'timeout', 'flood'];

const NUMBER = /[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/y;

// Where `actual` first differs from `expected`: null where they agree; else { at (index into
// both), line, column (from 1, of `expected`) }. With a tolerance, a number in both at the same
// place may differ by at most that much (absolutely, or relatively for large numbers).
export function firstDifference(expected, actual, tolerance = 0) {
    let i = 0;
    let j = 0;
    while (i < expected.length || j < actual.length) {
        if (tolerance > 0) {
            const a = numberAt(expected, i);
            const b = numberAt(actual, j);
            if (a && b) {
                const scale = Math.max(1, Math.abs(a.value), Math.abs(b.value));
                if (Math.abs(a.value - b.value) > tolerance * scale) return where(expected, i);
                i += a.length;
                j += b.length;
                continue;
            }
        }
        if (expected[i] !== actual[j]) return where(expected, i);
        i += 1;
        j += 1;
    }
    return null;
}

// A number that starts at `at` (and not in the middle of a word or another number).
function numberAt(text, at) {
    if (at > 0 && /[\w.]/.test(text[at - 1])) return null;
    NUMBER.lastIndex = at;
    const match = NUMBER.exec(text);
    return match ? { value: Number(match[0]), length: match[0].length } : null;
}

function where(text, at) {
    const before = text.slice(0, at);
    const line = before.split('\n').length;
    return { at, line, column: at - (before.lastIndexOf('\n') + 1) + 1 };
}

// The verdict of one check on one run ({ stdout, stderr, end }, see ENDS): { passed, problems },
// each problem { what: 'stdout' | 'stderr' | 'exit' | 'end', difference? }.
export function verdict(check, run, tolerance = 0) {
    const problems = [];
    if (run.end.how !== 'exit') problems.push({ what: 'end' });
    else if (run.end.code !== check.exit) problems.push({ what: 'exit' });
    for (const what of ['stdout', 'stderr']) {
        const difference = firstDifference(check[what], run[what], tolerance);
        if (difference) problems.push({ what, difference });
    }
    return { passed: problems.length === 0, problems };
}

// `text` with what cannot be seen made visible, a character at a time: a tab as ⇥, a carriage
// return as ␍, any other control character as its picture (␇ for a bell), a blank at the end of
// a line as ·, each line end as ↵ (so that a missing last one shows). Index i of the result is
// how character i of the text is shown.
export function visibleChars(text) {
    const shown = [];
    let blanksFrom = text.length; // where the blanks at the end of the current line begin
    for (let i = text.length - 1; i >= 0; i--) {
        const c = text[i];
        if (c === '\n') blanksFrom = i;
        else if (c === ' ' && blanksFrom === i + 1) blanksFrom = i;
        else if (c !== ' ') blanksFrom = -1;
        shown[i] = c === ' ' ? (blanksFrom === i ? '·' : ' ') : showChar(c);
    }
    return shown;
}

function showChar(c) {
    if (c === '\n') return '↵\n';
    if (c === '\t') return '⇥';
    if (c === '\x7f') return '␡';
    const code = c.charCodeAt(0);
    return code < 0x20 ? String.fromCharCode(0x2400 + code) : c;
}

// The whole text made visible (see visibleChars); its last line end shown but not ended.
export const visible = (text) => visibleChars(text).join('').replace(/\n$/, '');

// Of `text`, the line that holds index `at` (by line number from 1), for showing a difference.
export const lineOf = (text, line) => text.split('\n')[line - 1] ?? '';

// Of a long text, the lines around line `line` (from 1): `around` before and after it, with the
// count of those left out; a short text whole. For showing a difference in a text of any length.
export function excerpt(text, line, around = 6) {
    const ended = text.endsWith('\n');
    const lines = (ended ? text.slice(0, -1) : text).split('\n');
    if (lines.length <= 2 * around + 1) return { text, before: 0, after: 0 };
    const from = Math.max(0, line - 1 - around);
    const to = Math.min(lines.length, line + around);
    const part = lines.slice(from, to).join('\n') + (to < lines.length || ended ? '\n' : '');
    return { text: part, before: from, after: lines.length - to };
}
