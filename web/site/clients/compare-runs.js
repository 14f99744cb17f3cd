// Compare's runs: the original and the edited program, both built by the page's compiler, run
// to their ends on the same input with the same clock and the same random numbers.
import { RUN } from '../channels/run-channel.js';
import { builtRun } from './run-sources.js';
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

// A build's result; { ok: false, reason } where the compiler failed or the build was cancelled.
async function tryBuild(build, files, settings) {
    try {
        return await build(files, settings);
    } catch (error) {
        return { ok: false, reason: error?.message ?? String(error) };
    }
}

// The two builds, in turn: which files each builds, what is said while it does, and when it
// fails, why (where the compiler gave a reason: it failed, or the build was cancelled).
const BUILDS = [
    {
        which: 'original',
        building: () => t('compare.building.original'),
        failed: (reason) =>
            reason
                ? t('compare.building.originalFailedBecause', { reason })
                : t('compare.building.originalFailed'),
    },
    {
        which: 'edited',
        building: () => t('compare.building.edit'),
        failed: (reason) =>
            reason ? t('compare.building.editNotBuilt', { reason }) : t('compare.building.editFailed'),
    },
];

// Builds `files.original`, then `files.edited`, and runs both on `input` (the program's main
// dialogue unless given); say(text) tells how far it has come. build(files, settings) builds
// with the page's compiler, resolving to { ok, wasm, diagnostics, log, ms } (ok false where the
// code has errors) and rejecting where the compiler failed or the build was cancelled. Resolves
// to the two runs [original, edited] (see runToEnd), or null where a build failed, once say()
// has said why.
export async function buildAndRunBoth({ program, settings, files, build, input, say }) {
    const built = [];
    for (const { which, building, failed } of BUILDS) {
        say(building());
        const result = await tryBuild(build, files[which], settings);
        if (!result.ok) {
            say(failed(result.reason));
            return null;
        }
        built.push(result.wasm);
    }
    say(t('compare.running'));
    // The same clock start and the same random seed for both.
    const same = {
        name: program,
        input: input ?? settings.dialogue ?? '',
        clock: Date.now(),
        seed: (Math.random() * 2 ** 32) >>> 0,
    };
    return Promise.all(built.map((wasm) => runToEnd(wasm, same)));
}
