// A check's verdict in words, the same in the page and at the terminal: how a run ended, and
// what of it differs from what the check expects.
import { t } from '../texts/texts.js';

// How the run ended, where that is not a plain exit: why it was stopped, or what ended it.
export function endWords(end, readsAtEnd = 0) {
    if (end.how === 'timeout')
        return readsAtEnd > 1
            ? t('check.end.timeoutReading', { seconds: end.seconds, count: readsAtEnd })
            : t('check.end.timeout', { seconds: end.seconds });
    if (end.how === 'flood') return t('check.end.flood', { size: Math.round(end.bytes / 1024) });
    if (end.how === 'stopped') return t('check.end.stopped');
    if (end.how === 'crash') return t('check.end.crash', { reason: end.reason });
    return t('check.end.exit', { code: end.code });
}

// One problem of a failed check (see verdict in checks.js) in words.
export function problemWords(problem, check, run, readsAtEnd = 0) {
    if (problem.what === 'end') return endWords(run.end, readsAtEnd);
    if (problem.what === 'exit')
        return t('check.exitDiffers', { expected: check.exit, actual: run.end.code });
    const { line, column } = problem.difference;
    if (problem.what === 'stdout') return t('check.stdoutDiffers', { line, column });
    return t('check.stderrDiffers', { line, column });
}

// A kind of task in words.
export const KIND_WORDS = {
    extend: () => t('task.kind.extend'),
    mend: () => t('task.kind.mend'),
    write: () => t('task.kind.write'),
};
