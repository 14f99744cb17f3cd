// How the console names the end of a run: the note on the screen and the view's state.

// The code a program gave, and the one a shell reports where that differs: "-1 (255)".
export function exitCodeText(code) {
    const shell = code & 0xff;
    return shell === code ? String(code) : `${code} (${shell})`;
}

// The note for an end that the worker reported (or the page itself, for Ctrl+C), and the
// state the view takes.
export function endText(end) {
    const reason = end.reason ? `: ${end.reason}` : '';
    switch (end.how) {
        case 'exit':
            return [`Ended with exit code ${exitCodeText(end.code)}`, 'ended'];
        case 'abort':
            return [`Aborted${reason}`, 'crashed'];
        case 'trap':
            return [`Stopped by a fault${reason}`, 'crashed'];
        case 'exception':
            return ['Ended by an exception that no handler caught', 'crashed'];
        case 'stopped':
            return ['Stopped with Ctrl+C', 'stopped'];
        default:
            return [`The program could not run${reason}`, 'failed'];
    }
}
