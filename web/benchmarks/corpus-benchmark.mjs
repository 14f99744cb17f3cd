// How much longer a run takes stepped than unstepped, under Node.js, over the corpus of
// learner-style programs (web/benchmarks/corpus/): each built as Build makes it (run unstepped)
// and as Step does (run with every step recorded, its setup included), the best of three runs of
// each, alternating, each from a module not compiled before. A script, not a test; its table is
// the README's.
//
//   DEMO_NODE_MODULES=build/inpage/compiler-npm/node_modules DEMO_RUNTIME=build/inpage/runtime \
//   node --expose-gc web/benchmarks/corpus-benchmark.mjs
import { buildProgram, corpusPrograms, runPlain, runStepped } from '../tests/inpage/corpus.mjs';
import { loadToolchain } from '../tests/inpage/toolchain.mjs';

// Every program built first, then the compiler let go: its memory, hundreds of MiB, would
// otherwise make every collection of garbage in the runs slow (the page's run worker has no
// compiler in it).
let toolchain = await loadToolchain();
const built = [];
for (const { name, source, input } of corpusPrograms()) {
    const plainWasm = await buildProgram(toolchain, source, false);
    const debugWasm = await buildProgram(toolchain, source, true);
    built.push({ name, input, plainWasm, debugWasm });
}
toolchain = null;
globalThis.gc?.();

// A copy of a module that the engine has not compiled yet (a custom section of its own at the
// end), as each Build and Step of the page gives: no run finds its code compiled by the one before.
let copies = 0;
function fresh(wasm) {
    const name = new TextEncoder().encode(`run ${copies++}`);
    const section = [0, name.length + 1, name.length, ...name];
    const out = new Uint8Array(wasm.length + section.length);
    out.set(wasm);
    out.set(section, wasm.length);
    return out;
}

// One run of each way first, unmeasured, so that the first program's runs are not the ones that
// warm the engine's compiler up for the page's own code.
await runPlain(fresh(built[0].plainWasm), built[0].input);
await runStepped(fresh(built[0].debugWasm), built[0].input);

const rows = [];
for (const { name, input, plainWasm, debugWasm } of built) {
    const plain = [];
    const stepped = [];
    for (let i = 0; i < 3; i++) {
        plain.push((await runPlain(fresh(plainWasm), input)).ms);
        const run = await runStepped(fresh(debugWasm), input);
        stepped.push({ ms: run.ms, steps: run.recorder.count, stopped: run.recorder.stopped });
    }
    const best = stepped.reduce((a, b) => (b.ms < a.ms ? b : a));
    rows.push({
        name,
        plain: Math.min(...plain),
        stepped: best.ms,
        steps: best.steps,
        stopped: best.stopped,
    });
}

const ms = (x) => `${x < 10 ? x.toFixed(1) : Math.round(x)} ms`;
const ratio = (r) => r.stepped / r.plain;
const sorted = rows.map(ratio).sort((a, b) => a - b);
const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const limit = { steps: ' (the limit)', memory: ' (values full)' };
console.log(`| Program | Steps recorded | Unstepped | Stepped | Ratio |
| --- | --- | --- | --- | --- |
${rows.map((r) => `| ${r.name} | ${r.steps}${limit[r.stopped] ?? ''} | ${ms(r.plain)} | ${ms(r.stepped)} | ${ratio(r).toFixed(1)}x |`).join('\n')}

Over ${rows.length} programs: the median ${at(0.5).toFixed(1)}x, the 90th percentile ${at(0.9).toFixed(1)}x, the worst ${sorted.at(-1).toFixed(1)}x.`);
