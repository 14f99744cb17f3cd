// A task's checks as the panel lists them: before a Check their names (and the inputs of those
// not hidden); after it each verdict, and for a failed check its input, what went wrong, the
// expected and the actual output side by side with the first difference marked and the invisible
// characters shown, and a button that steps through that check.
import { excerpt, visible, visibleChars } from '../core/checks.js';
import { problemWords } from '../core/check-words.js';
import { currentLanguage, t } from '../texts/texts.js';
import { el } from './dom.js';

const AROUND = 12; // lines shown before and after a difference in a long output
const GAVE_CHARACTERS = 4000; // of the end of the output of a run that did not end as it should

// A text with its invisible characters shown; from `mark` on (an index into the text itself),
// marked as where it differs.
function shownText(text, mark = null) {
    const pre = el('pre', { className: 'check-text' });
    if (text === '' && mark === null) {
        pre.textContent = t('check.nothing');
        return pre;
    }
    const chars = visibleChars(text);
    if (mark === null) {
        pre.textContent = visible(text);
        return pre;
    }
    const at = chars[mark] ?? t('check.endMark');
    const rest = chars
        .slice(mark + 1)
        .join('')
        .replace(/\n$/, '');
    pre.append(chars.slice(0, mark).join(''), el('mark', { textContent: at }), rest);
    return pre;
}

// A box of output whose end shows first.
function endShown(box) {
    box.classList.add('from-end');
    return box;
}

// The end of a long output, from the start of a line.
function lastLines(output) {
    if (output.length <= GAVE_CHARACTERS) return output;
    const end = output.slice(-GAVE_CHARACTERS);
    return '…\n' + end.slice(end.indexOf('\n') + 1);
}

function labelled(label, node) {
    return el('div', { className: 'check-part' }, el('h5', { textContent: label }), node);
}

// Expected and actual side by side, each marked where they first differ.
function sideBySide(expected, actual, difference, actualAt) {
    return el(
        'div',
        { className: 'check-diff' },
        labelled(t('check.expected'), shownAround(expected, difference.at)),
        labelled(t('check.actual'), shownAround(actual, actualAt)),
    );
}

// A text marked at `mark`, or, where it is long, the lines around the mark with the count of
// those left out: an output of a million lines shows as a few.
function shownAround(text, mark) {
    const line = text.slice(0, mark).split('\n').length;
    const part = excerpt(text, line, AROUND);
    if (part.before === 0 && part.after === 0) return shownText(text, mark);
    const start = text.split('\n').slice(0, part.before).join('\n').length + (part.before > 0 ? 1 : 0);
    const skipped = (count) =>
        count > 0
            ? [el('p', { className: 'skipped', textContent: `… ${t('check.linesLeftOut', { count })}` })]
            : [];
    return el('div', {}, ...skipped(part.before), shownText(part.text, mark - start), ...skipped(part.after));
}

// Where in `actual` the difference found in `expected` at `at` stands: the same index, unless a
// tolerance let numbers of other lengths agree before it; then the start of the same line.
function actualIndex(expected, actual, difference) {
    if (expected.slice(0, difference.at) === actual.slice(0, difference.at))
        return Math.min(difference.at, actual.length);
    const lines = actual.split('\n').slice(0, difference.line - 1);
    return Math.min(
        lines.reduce((n, line) => n + line.length + 1, 0),
        actual.length,
    );
}

function problemNode(problem, check, run) {
    const words = el('p', {
        className: 'problem',
        textContent: problemWords(problem, check, run, run.readsAtEnd),
    });
    if (problem.what !== 'stdout' && problem.what !== 'stderr') {
        const output = run.stdout + run.stderr;
        return el(
            'div',
            {},
            words,
            ...(problem.what === 'end' && output !== ''
                ? [labelled(t('check.gave'), endShown(shownText(lastLines(output))))]
                : []),
        );
    }
    const expected = check[problem.what];
    const actual = run[problem.what];
    return el(
        'div',
        {},
        words,
        sideBySide(expected, actual, problem.difference, actualIndex(expected, actual, problem.difference)),
    );
}

// The list before any verdict (results null), or with the verdicts; stepThrough(index) where a
// failed check offers to be stepped through.
export function showChecks(list, task, results, stepThrough = null) {
    // The first failed check shows open, the others closed, so that a phone's page stays short.
    const firstFailed = results?.findIndex((r) => r && !r.verdict.passed) ?? -1;
    list.replaceChildren(
        ...task.checks.map((check, index) =>
            checkItem(check, results?.[index] ?? null, index === firstFailed, () => stepThrough?.(index)),
        ),
    );
    // Each marked difference scrolled into its box's view (the box, not the page).
    requestAnimationFrame(() => {
        for (const mark of list.querySelectorAll('pre.check-text mark')) {
            const box = mark.closest('pre');
            box.scrollTop = Math.max(0, mark.offsetTop - box.clientHeight / 2);
        }
        for (const box of list.querySelectorAll('pre.from-end')) box.scrollTop = box.scrollHeight;
    });
}

function checkItem(check, result, open, stepThrough) {
    const item = el('li', { className: 'check' });
    if (result) item.dataset.passed = String(result.verdict.passed);
    const mark = result ? (result.verdict.passed ? '✓ ' : '✗ ') : '';
    const hidden = check.hidden ? ` (${t('check.hidden')})` : '';
    item.append(el('strong', { textContent: mark + check.name[currentLanguage()] + hidden }));
    if (result && !result.verdict.passed) {
        const { problems } = result.verdict;
        const summary = problemWords(problems[0], check, result.run, result.run.readsAtEnd);
        item.append(
            el(
                'details',
                { open, className: 'failure' },
                el('summary', { textContent: summary }),
                ...failure(check, result, stepThrough),
            ),
        );
    } else if (!check.hidden || result) {
        item.append(
            el('details', {}, el('summary', { textContent: t('check.input') }), shownText(check.input)),
        );
    }
    return item;
}

function failure(check, { run, verdict }, stepThrough) {
    const step = el('button', {
        type: 'button',
        className: 'step-check',
        textContent: t('check.stepThrough'),
    });
    step.addEventListener('click', stepThrough);
    return [
        labelled(t('check.input'), shownText(check.input)),
        ...verdict.problems.map((problem) => problemNode(problem, check, run)),
        step,
    ];
}
