// How the console names the end of a run: the note on the screen and the view's state.
import { exitCodeText } from './exit-code.js';
import { t } from '../texts/texts.js';

// Why a run ended, worded, or '' where nothing says why. A worker names what the browser lacks
// (`lacks`) rather than wording it, since it has no texts; any other reason is technical (a
// runtime's message, an HTTP status) and stays as it came.
export function endReason(end) {
    if (end.lacks) return t('end.browserLacks', { feature: end.lacks });
    return end.reason ?? '';
}

// The note for an end that the worker reported (or the page itself, for Ctrl+C), and the
// state the view takes.
export function endText(end) {
    const reason = endReason(end);
    switch (end.how) {
        case 'exit':
            return [t('end.exit', { code: exitCodeText(end.code) }), 'ended'];
        case 'abort':
            return [reason ? t('end.abortedBecause', { reason }) : t('end.aborted'), 'crashed'];
        case 'trap':
            return [reason ? t('end.faultBecause', { reason }) : t('end.fault'), 'crashed'];
        case 'exception':
            return [t('end.exception'), 'crashed'];
        case 'stopped':
            return [t('end.stopped'), 'stopped'];
        default:
            return [reason ? t('end.failedBecause', { reason }) : t('end.failed'), 'failed'];
    }
}
