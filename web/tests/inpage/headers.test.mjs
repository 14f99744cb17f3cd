// Precompiled headers in the in-page toolchain: a source built with the header of its leading
// #include lines gives the same object, the same messages and the same refusals as without it,
// a forgotten #include included; a damaged header is refused and the source built without it.
//
// DEMO_NODE_MODULES: the compiler's packages; DEMO_RUNTIME: the exception and step runtime.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
    build,
    headerKey,
    leadingIncludes,
    precompile,
    sharedIncludes,
} from '../../site/toolchain/toolchain.mjs';
import { loadToolchain } from './toolchain.mjs';

const WARNINGS = ['-Wall', '-Wextra', '-Wpedantic', '-Wshadow'];

const cases = [
    {
        name: 'a program that builds',
        standard: 17,
        source: `// Heron's square root
#include <cmath>
#include <iostream>

int main() {
    double x = 2, y = 1;
    while (std::fabs(y * y - x) > 1e-9) y = (y + x / y) / 2;
    std::cout << y << '\\n';
}
`,
    },
    {
        name: 'a program that forgets #include <string> is refused as without the header',
        standard: 17,
        source: `#include <cstdio>

int main() {
    std::string name = "x";
    std::printf("%s\\n", name.c_str());
}
`,
    },
    {
        name: 'a forgotten <vector> and a call that fits no overload, with notes in the library',
        standard: 14,
        source: `#include <cmath>
#include <iostream>
int main() {
    std::vector<int> v;
    std::cout << std::sqrt("x") << '\\n';
}
`,
    },
    {
        name: 'a warning in the program',
        standard: 17,
        source: `#include <iostream>
int main() {
    int unused;
    std::cout << 1 << '\\n';
}
`,
    },
];

let clang;
let runtime;
before(async () => {
    ({ clang, runtime } = await loadToolchain());
});

const buildOf = (source, standard, headers) =>
    build({
        clang,
        runtime,
        files: { 'main.cpp': source },
        sources: ['main.cpp'],
        standard,
        warnings: WARNINGS,
        headers,
    });

// What a built program writes, run by its Node.js launcher.
const RUN = fileURLToPath(new URL('../../tools/run-wasi.mjs', import.meta.url));
function runWasm(wasm) {
    const program = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'headers-')), 'program.wasm');
    fs.writeFileSync(program, wasm);
    const run = spawnSync(process.execPath, [RUN, program], { input: '', encoding: 'utf8', timeout: 60000 });
    fs.rmSync(path.dirname(program), { recursive: true });
    return JSON.stringify([run.status, run.stdout, run.stderr]);
}

// The headers given to a build, which count the ones it asked for.
function headersOf(entries) {
    const map = new Map(entries);
    const asked = [];
    return { get: (key) => (asked.push(key), map.get(key)), asked };
}

for (const { name, standard, source } of cases) {
    test(name, async () => {
        const plain = await buildOf(source, standard, null);
        const includes = leadingIncludes(source);
        assert.equal(plain.includes['main.cpp'], includes);
        const key = headerKey(includes, { standard, warnings: WARNINGS });
        const header = await precompile({ clang, includes, standard, warnings: WARNINGS });
        assert.ok(header?.length > 0);
        const headers = headersOf([[key, header]]);
        const cached = await buildOf(source, standard, headers);
        assert.deepEqual(headers.asked, [key]);
        assert.deepEqual(cached.refused, []);
        assert.equal(cached.log, plain.log);
        assert.deepEqual(cached.diagnostics, plain.diagnostics);
        assert.equal(cached.ok, plain.ok);
        if (plain.ok) assert.deepEqual(cached.wasm, plain.wasm);
    });
}

// A program opened for the first time is compiled with <iostream>'s header until its own is made.
for (const { name, standard, source } of cases.filter((c) => sharedIncludes(leadingIncludes(c.source)))) {
    test(`${name}, with the header of <iostream> alone`, async () => {
        const plain = await buildOf(source, standard, null);
        const includes = leadingIncludes(source);
        const shared = sharedIncludes(includes);
        assert.equal(shared, '#include <iostream>\n');
        const key = headerKey(shared, { standard, warnings: WARNINGS });
        const header = await precompile({ clang, includes: shared, standard, warnings: WARNINGS });
        const headers = headersOf([[key, header]]);
        const cached = await buildOf(source, standard, headers);
        assert.deepEqual(headers.asked, [headerKey(includes, { standard, warnings: WARNINGS }), key]);
        assert.deepEqual(cached.refused, []);
        assert.equal(cached.log, plain.log);
        assert.deepEqual(cached.diagnostics, plain.diagnostics);
        assert.equal(cached.ok, plain.ok);
        if (plain.ok) assert.equal(runWasm(cached.wasm), runWasm(plain.wasm));
    });
}

test('a damaged header is refused, and the source is built without it', async () => {
    const { source, standard } = cases[0];
    const includes = leadingIncludes(source);
    const key = headerKey(includes, { standard, warnings: WARNINGS });
    const header = await precompile({ clang, includes, standard, warnings: WARNINGS });
    const plain = await buildOf(source, standard, null);
    for (const damaged of [header.slice(0, header.length / 2), new Uint8Array(1000).fill(7)]) {
        const result = await buildOf(source, standard, headersOf([[key, damaged]]));
        assert.deepEqual(result.refused, [key]);
        assert.equal(result.log, plain.log);
        assert.deepEqual(result.wasm, plain.wasm);
    }
});

test('a header of an include that does not exist is not made', async () => {
    assert.equal(
        await precompile({ clang, includes: '#include <no_such_header>\n', standard: 17, warnings: [] }),
        null,
    );
});
