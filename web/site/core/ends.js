// How the end of a run is worded: why it ended (the console and Compare both say it), and the
// console's note on the screen with the view's state.
import { exitCodeText } from './exit-code.js';
import { t } from '../texts/texts.js';

// Why a run ended, worded, or '' where nothing says why. A worker names what the browser lacks
// (`lacks`) rather than wording it, since it has no texts; any other reason is technical (a
// runtime's message, an HTTP status) and stays as it came.
export function endReason(end) {
    if (end.lacks) return t('end.browserLacks', { feature: end.lacks });
    return end.reason ?? '';
}

// How the console describes an end that the worker reported (or the page itself, for Ctrl+C):
// { note, state }, the note on the screen and the state that the view takes.
export function describeEnd(end) {
    const reason = endReason(end);
    switch (end.how) {
        case 'exit':
            return { note: t('end.exit', { code: exitCodeText(end.code) }), state: 'ended' };
        case 'abort':
            return {
                note: reason ? t('end.abortedBecause', { reason }) : t('end.aborted'),
                state: 'crashed',
            };
        case 'trap':
            return { note: reason ? t('end.faultBecause', { reason }) : t('end.fault'), state: 'crashed' };
        case 'exception':
            return { note: t('end.exception'), state: 'crashed' };
        case 'stopped':
            // By Ctrl+C, or by the page for a build that failed after the run (`forBuild`).
            return { note: end.forBuild ? t('end.stoppedForBuild') : t('end.stopped'), state: 'stopped' };
        default:
            return { note: reason ? t('end.failedBecause', { reason }) : t('end.failed'), state: 'failed' };
    }
}
