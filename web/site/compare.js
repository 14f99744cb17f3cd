// Compare: the original and the edited program, both built by the in-page compiler, run on the
// same input with the same clock and the same random numbers, and their outputs shown side by
// side, the lines that differ marked.
const RUN_LIMIT_MS = 10000; // a run that has not ended by then is stopped

// Runs a built program to its end on `input` (then end of input): its output, standard error
// in order with standard output, and how it ended.
export function runToEnd(wasm, { name, input, clock, seed }) {
    return new Promise((resolve) => {
        const worker = new Worker(new URL('wasi-worker.js', import.meta.url), { type: 'module' });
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
            () => done({ how: 'stopped', reason: `still running after ${RUN_LIMIT_MS / 1000} s` }),
            RUN_LIMIT_MS,
        );
        worker.onmessage = ({ data }) => {
            if (data.type === 'output') {
                chunks.push([data.fd, data.bytes]);
                worker.postMessage({ type: 'ack', count: data.bytes.length });
            } else if (data.type === 'end') {
                done(data);
            }
        };
        worker.onerror = (event) => {
            event.preventDefault();
            done({ how: 'failed', reason: event.message });
        };
        worker.postMessage({ type: 'start', name, wasm, clock, seed });
        for (const line of input.match(/[^\n]*\n|[^\n]+$/g) ?? []) {
            worker.postMessage({ type: 'input', bytes: new TextEncoder().encode(line) });
        }
        worker.postMessage({ type: 'end' });
    });
}

// The lines of two texts aligned by their longest common subsequence: [left, right] pairs,
// either side null where a line has no partner.
export function alignLines(a, b) {
    const n = a.length;
    const m = b.length;
    const common = Array.from({ length: n + 1 }, () => new Uint32Array(m + 1));
    for (let i = n - 1; i >= 0; i--) {
        for (let j = m - 1; j >= 0; j--) {
            common[i][j] =
                a[i] === b[j] ? common[i + 1][j + 1] + 1 : Math.max(common[i + 1][j], common[i][j + 1]);
        }
    }
    const rows = [];
    let i = 0;
    let j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] === b[j]) rows.push([a[i++], b[j++]]);
        else if (j < m && (i === n || common[i][j + 1] >= common[i + 1][j])) rows.push([null, b[j++]]);
        else rows.push([a[i++], null]);
    }
    // A run of lines only on the left next to a run only on the right: changed lines, paired.
    const paired = [];
    for (let k = 0; k < rows.length;) {
        const left = [];
        const right = [];
        while (k < rows.length && (rows[k][0] === null || rows[k][1] === null)) {
            if (rows[k][1] === null) left.push(rows[k][0]);
            else right.push(rows[k][1]);
            k += 1;
        }
        for (let p = 0; p < Math.max(left.length, right.length); p++)
            paired.push([left[p] ?? null, right[p] ?? null]);
        if (k < rows.length && left.length + right.length === 0) paired.push(rows[k++]);
    }
    return paired;
}

const endNote = (end) =>
    end.how === 'exit' ? `exit code ${end.code}` : `${end.how}${end.reason ? `: ${end.reason}` : ''}`;

function table(left, right) {
    const rows = alignLines(left.text.split('\n'), right.text.split('\n'));
    rows.push([`[${endNote(left.end)}]`, `[${endNote(right.end)}]`]);
    const element = document.createElement('table');
    element.className = 'comparison';
    const head = element.createTHead().insertRow();
    for (const title of ['Original', 'Edited']) {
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

// out: the element the comparison goes in; buildWith(files) builds with the page's compiler.
export async function compareRuns({ program, spec, original, edited, buildWith, out, input }) {
    const say = (text) => (out.textContent = text);
    say('Building the original...');
    const first = await buildWith(original);
    if (!first.ok) return say(`The original did not build${first.reason ? `: ${first.reason}` : '.'}`);
    say('Building the edit...');
    const second = await buildWith(edited);
    if (!second.ok) {
        return say(
            second.reason
                ? `The edit was not built: ${second.reason}`
                : 'The edit does not build: Build shows why.',
        );
    }
    say('Running both...');
    // The same clock start and the same random seed for both.
    const same = {
        name: program,
        input: input ?? spec.dialogue ?? '',
        clock: Date.now(),
        seed: (Math.random() * 2 ** 32) >>> 0,
    };
    const [left, right] = await Promise.all([runToEnd(first.wasm, same), runToEnd(second.wasm, same)]);
    const { element, differences } = table(left, right);
    out.textContent = '';
    const summary = document.createElement('p');
    summary.className = 'summary';
    summary.textContent =
        differences === 0
            ? 'No difference: both wrote the same and ended alike.'
            : `${differences} line${differences > 1 ? 's' : ''} differ.`;
    out.dataset.differences = String(differences);
    out.append(summary, element);
}
