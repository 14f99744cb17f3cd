// Compare: the outputs of the original and the edited program, run on the same input with the
// same clock and the same random numbers (compare-runs.js), shown side by side, the lines that
// differ marked.
import { buildAndRunBoth } from '../clients/compare-runs.js';
import { alignLines } from '../core/compare-lines.js';
import { endReason } from '../core/ends.js';
import { t } from '../texts/texts.js';

// How a run ended, in a word or two.
function endWord(end) {
    switch (end.how) {
        case 'exit':
            return t('compare.end.exit', { code: end.code });
        case 'abort':
            return t('compare.end.abort');
        case 'trap':
            return t('compare.end.trap');
        case 'exception':
            return t('compare.end.exception');
        case 'stopped':
            return t('compare.end.stopped');
        default:
            return t('compare.end.failed');
    }
}

// The last row of a run's column: how it ended, and why where anything says why.
function endNote(end) {
    const reason = endReason(end);
    const how = endWord(end);
    return reason && end.how !== 'exit' ? t('compare.end.because', { how, reason }) : how;
}

function table(left, right) {
    const rows = alignLines(left.text.split('\n'), right.text.split('\n'));
    rows.push([`[${endNote(left.end)}]`, `[${endNote(right.end)}]`]);
    const element = document.createElement('table');
    element.className = 'comparison';
    const head = element.createTHead().insertRow();
    for (const title of [t('compare.column.original'), t('compare.column.edited')]) {
        const th = document.createElement('th');
        th.textContent = title;
        head.append(th);
    }
    const body = element.createTBody();
    let differences = 0;
    for (const [a, b] of rows) {
        const row = body.insertRow();
        if (a !== b) {
            row.className = 'differs';
            differences += 1;
        }
        for (const text of [a, b]) {
            const cell = row.insertCell();
            cell.textContent = text ?? '';
            if (text === null) cell.className = 'missing';
        }
    }
    return { element, differences };
}

// The line above the table: how many of its rows differ.
function summaryText(differences) {
    if (differences === 0) return t('compare.summary.same');
    if (differences === 1) return t('compare.summary.oneDiffers');
    return t('compare.summary.manyDiffer', { count: differences });
}

// Builds and runs both (see buildAndRunBoth, which takes the same { program, settings, files:
// { original, edited }, build, input }) and shows their outputs side by side in `out`, which
// says meanwhile how far it has come, or why a build failed.
export async function compareRuns({ out, ...both }) {
    const runs = await buildAndRunBoth({ ...both, say: (text) => (out.textContent = text) });
    if (!runs) return;
    const { element, differences } = table(...runs);
    out.textContent = '';
    const summary = document.createElement('p');
    summary.className = 'summary';
    summary.textContent = summaryText(differences);
    out.dataset.differences = String(differences);
    out.append(summary, element);
}
