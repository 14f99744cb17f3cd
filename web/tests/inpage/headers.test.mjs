// Precompiled headers in the in-page toolchain: a source built with the header of its leading
// #include lines (or of <iostream> alone, among more of them) gives the same object, the same
// messages and the same refusals as without it, a forgotten #include included; a damaged header
// is refused and the source built without it.
//
// DEMO_NODE_MODULES: the compiler's packages; DEMO_RUNTIME: the exception and step runtime.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import {
    build,
    headerIncludes,
    headerKey,
    leadingIncludes,
    precompile,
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

// The headers given to a build, which count the ones it asked for.
function headersOf(entries) {
    const map = new Map(entries);
    const asked = [];
    return { get: (key) => (asked.push(key), map.get(key)), asked };
}

for (const { name, standard, source } of cases) {
    test(name, async () => {
        const plain = await buildOf(source, standard, null);
        assert.equal(plain.includes['main.cpp'], leadingIncludes(source));
        const includes = headerIncludes(leadingIncludes(source));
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

test('a damaged header is refused, and the source is built without it', async () => {
    const { source, standard } = cases[0];
    const includes = headerIncludes(leadingIncludes(source));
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
