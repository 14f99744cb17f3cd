// What the optimised build buys for code that computes, measured once (a script, not a test):
// three programs of the kind learners write, each built by the in-page compiler under Node.js at
// -O0 (the page's quick build) and -O2 (its optimised one) and run by the page's WASI runner
// (tools/run-wasi.mjs, the same engine as Chromium's), against a native clang++ -O2 build; the
// median of three runs each, wall clock, start-up included.
//
//   DEMO_NODE_MODULES=build/inpage/compiler-npm/node_modules DEMO_RUNTIME=build/inpage/runtime \
//       node web/benchmarks/optimize-benchmark.mjs
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildSnippet, loadToolchain } from '../tests/inpage/toolchain.mjs';

const PROGRAMS = {
    'a 600 x 600 matrix product': `#include <iostream>
#include <vector>
int main() {
    const int n = 600;
    std::vector<double> a(n * n, 1.5), b(n * n, 2.0), c(n * n, 0.0);
    for (int i = 0; i < n; i++)
        for (int k = 0; k < n; k++)
            for (int j = 0; j < n; j++) c[i * n + j] += a[i * n + k] * b[k * n + j];
    std::cout << c[n * n - 1] << '\\n';
}
`,
    'the primes below 100 million (a sieve)': `#include <iostream>
#include <vector>
int main() {
    const int n = 100000000;
    std::vector<bool> composite(n);
    int count = 0;
    for (int i = 2; i < n; i++) {
        if (composite[i]) continue;
        count++;
        for (long long j = (long long)i * i; j < n; j += i) composite[j] = true;
    }
    std::cout << count << '\\n';
}
`,
    'a recursion: fib(38)': `#include <iostream>
int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
int main() { std::cout << fib(38) << '\\n'; }
`,
};

const RUN = fileURLToPath(new URL('../tools/run-wasi.mjs', import.meta.url));
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'optimize-'));
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];

function timed(command, args) {
    const times = [];
    let output = '';
    for (let i = 0; i < 3; i++) {
        const started = performance.now();
        const run = spawnSync(command, args, { encoding: 'utf8', input: '' });
        times.push(performance.now() - started);
        if (run.status !== 0) throw new Error(`${command} ${args.join(' ')}: ${run.stderr}`);
        output = run.stdout;
    }
    return { time: median(times), output };
}

const toolchain = await loadToolchain();
const rows = [];
for (const [what, source] of Object.entries(PROGRAMS)) {
    const times = {};
    const outputs = new Set();
    for (const optimize of [false, true]) {
        const result = await buildSnippet(toolchain, source, [], { optimize });
        if (!result.ok) throw new Error(result.log);
        const wasm = path.join(dir, 'program.wasm');
        fs.writeFileSync(wasm, result.wasm);
        const { time, output } = timed(process.execPath, [RUN, wasm]);
        times[optimize ? 'O2' : 'O0'] = time;
        outputs.add(output);
    }
    fs.writeFileSync(path.join(dir, 'main.cpp'), source);
    const native = spawnSync('clang++', [
        '-O2',
        '-std=c++17',
        path.join(dir, 'main.cpp'),
        '-o',
        path.join(dir, 'native'),
    ]);
    if (native.status !== 0) throw new Error(String(native.stderr));
    const { time, output } = timed(path.join(dir, 'native'), []);
    outputs.add(output);
    if (outputs.size !== 1) throw new Error(`${what}: the builds disagree: ${[...outputs].join(' / ')}`);
    const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
    rows.push(
        `| ${what} | ${s(times.O0)} (${(times.O0 / time).toFixed(1)}x) | ${s(times.O2)} (${(times.O2 / time).toFixed(1)}x) | ${s(time)} |`,
    );
}
fs.rmSync(dir, { recursive: true });
console.log(`| Program | In the page's build, -O0 | -O2 | Natively, clang++ -O2 |
| --- | --- | --- | --- |
${rows.join('\n')}`);
