// Compare: the original and the edited program, both built by the in-page compiler, run on the
// same input with the same clock and the same random numbers, and their outputs shown side by
// side, the lines that differ marked.
import { alignLines } from '../core/compare-lines.js';
import { endReason } from '../core/ends.js';
import { RUN } from '../channels/run-channel.js';
import { builtRun } from '../clients/run-sources.js';
import { seconds, t } from '../texts/texts.js';

const RUN_LIMIT_MS = 10000; // a run that has not ended by then is stopped

// Runs a built program to its end on `input` (then end of input): its output, standard error
// in order with standard output, and how it ended.
export function runToEnd(wasm, { name, input, clock, seed }) {
    return new Promise((resolve) => {
        const { worker } = builtRun({ name, wasm, clock, seed }).start();
        const chunks = []; // [fd, bytes] in order
        const bytes = (fds) =>
            new Uint8Array(chunks.filter(([fd]) => fds.includes(fd)).flatMap(([, c]) => [...c]));
        const done = (end) => {
            clearTimeout(timer);
            worker.terminate();
            const text = new TextDecoder().decode(bytes([1, 2]));
            resolve({ text, out: bytes([1]), err: bytes([2]), end });
        };
        const timer = setTimeout(
            () =>
                done({
                    how: 'stopped',
                    reason: t('compare.stillRunning', { time: seconds(RUN_LIMIT_MS, 0) }),
                }),
            RUN_LIMIT_MS,
        );
        worker.onmessage = ({ data }) => {
            if (data.type === RUN.output) {
                chunks.push([data.fd, data.bytes]);
                worker.postMessage({ type: RUN.ack, count: data.bytes.length });
            } else if (data.type === RUN.ended) {
                done(data);
            }
        };
        worker.onerror = (event) => {
            event.preventDefault();
            done({ how: 'failed', reason: event.message });
        };
        for (const line of input.match(/[^\n]*\n|[^\n]+$/g) ?? []) {
            worker.postMessage({ type: RUN.input, bytes: new TextEncoder().encode(line) });
        }
        worker.postMessage({ type: RUN.endOfInput });
    });
}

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

// A build's result; { ok: false, reason } where the compiler failed or the build was cancelled.
async function tryBuild(build, files, settings) {
    try {
        return await build(files, settings);
    } catch (error) {
        return { ok: false, reason: error?.message ?? String(error) };
    }
}

// out: the element the comparison goes in; build(files, settings) builds with the page's
// compiler, resolving to { ok, wasm, diagnostics, log, ms } (ok false where the code has errors)
// and rejecting where the compiler failed or the build was cancelled.
export async function compareRuns({ program, settings, original, edited, build, out, input }) {
    const say = (text) => (out.textContent = text);
    say(t('compare.building.original'));
    const first = await tryBuild(build, original, settings);
    if (!first.ok) {
        return say(
            first.reason
                ? t('compare.building.originalFailedBecause', { reason: first.reason })
                : t('compare.building.originalFailed'),
        );
    }
    say(t('compare.building.edit'));
    const second = await tryBuild(build, edited, settings);
    if (!second.ok) {
        return say(
            second.reason
                ? t('compare.building.editNotBuilt', { reason: second.reason })
                : t('compare.building.editFailed'),
        );
    }
    say(t('compare.running'));
    // The same clock start and the same random seed for both.
    const same = {
        name: program,
        input: input ?? settings.dialogue ?? '',
        clock: Date.now(),
        seed: (Math.random() * 2 ** 32) >>> 0,
    };
    const [left, right] = await Promise.all([runToEnd(first.wasm, same), runToEnd(second.wasm, same)]);
    const { element, differences } = table(left, right);
    out.textContent = '';
    const summary = document.createElement('p');
    summary.className = 'summary';
    summary.textContent = summaryText(differences);
    out.dataset.differences = String(differences);
    out.append(summary, element);
}
