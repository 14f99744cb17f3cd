// Each row of the table that explains the compiler's messages against a real message: a small
// program that makes the message, built by the page's compiler with the collection's warning
// flags, whose first message of its own file the row explains, in both languages.
//
// DEMO_NODE_MODULES and DEMO_RUNTIME: the in-page toolchain.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { explain } from '../../site/core/explain.js';
import { buildSnippet, loadToolchain } from './toolchain.mjs';

const table = (lang) =>
    JSON.parse(fs.readFileSync(new URL(`../../site/texts/explain.${lang}.json`, import.meta.url)));
const WARNINGS = ['-Wall', '-Wextra', '-Wpedantic', '-Wshadow'];

// A program for each row, by the row's id, that makes its message.
const MAKES = {
    'missing-semicolon': 'int main() {\n    int x = 1\n    return x;\n}\n',
    'undeclared-std': '#include <iostream>\nint main() {\n    cout << 1;\n}\n',
    undeclared: 'int main() {\n    return count;\n}\n',
    'unknown-type': 'int main() {\n    strng s;\n}\n',
    'no-template-std': '#include <vector>\nint main() {\n    std::vectr<int> v;\n}\n',
    'no-member': '#include <string>\nint main() {\n    std::string s;\n    return s.lenght();\n}\n',
    'pointer-arrow': 'struct P { int x; };\nint main() {\n    P p{1};\n    P* q = &p;\n    return q.x;\n}\n',
    'not-a-struct': 'int main() {\n    int n = 3;\n    return n.size();\n}\n',
    'cannot-initialize': 'int main() {\n    int x = "five";\n    return x;\n}\n',
    'incompatible-assign':
        '#include <string>\nint main() {\n    int x = 0;\n    std::string s = "a";\n    x = s;\n    return x;\n}\n',
    'wrong-argument-count': 'int twice(int x) { return 2 * x; }\nint main() {\n    return twice(1, 2);\n}\n',
    'needs-lvalue': 'void grow(int& x) { x++; }\nint main() {\n    grow(5);\n}\n',
    'no-matching-function':
        '#include <string>\nint twice(int x) { return 2 * x; }\nint main() {\n    std::string s;\n    return twice(s);\n}\n',
    'no-return': 'int sign(int x) {\n    if (x > 0) return 1;\n}\nint main() {\n    return sign(2);\n}\n',
    'expected-closing': 'int main() {\n    if (1 > 0 {\n        return 0;\n    }\n}\n',
    'extraneous-brace': 'int main() {\n    int x = 1;\n    return x;\n}\n}\n',
    'file-not-found': '#include <iostrem>\nint main() {}\n',
    'const-assign': 'int main() {\n    const int x = 1;\n    x = 2;\n    return x;\n}\n',
    uninitialized: 'int main() {\n    int x;\n    return x;\n}\n',
    redefinition: 'int main() {\n    int x = 1;\n    int x = 2;\n    return x;\n}\n',
    'invalid-operands':
        '#include <iostream>\n#include <vector>\nint main() {\n    std::vector<int> v;\n    std::cout << v;\n}\n',
    'expected-expression': 'int main() {\n    int x = ;\n    return x;\n}\n',
    indirection: 'int main() {\n    int n = 3;\n    return *n;\n}\n',
    'not-subscriptable': 'int main() {\n    int n = 3;\n    return n[0];\n}\n',
    'main-returns-int': 'void main() {\n}\n',
    'sign-compare':
        '#include <vector>\nint main() {\n    std::vector<int> v{1, 2};\n    int total = 0;\n    for (int i = 0; i < v.size(); i++) total += v[i];\n    return total;\n}\n',
    'unused-variable': 'int main() {\n    int unused = 3;\n    return 0;\n}\n',
    'switch-integer':
        '#include <string>\nint main() {\n    std::string s = "a";\n    switch (s) {\n    case "a":\n        return 1;\n    }\n    return 0;\n}\n',
    'break-outside': 'int main() {\n    break;\n}\n',
    'read-only': 'void set(const int* p) {\n    *p = 2;\n}\nint main() {\n    int x = 1;\n    set(&x);\n}\n',
    'expected-unqualified-id': 'int main() {\n    return 0;\n}\nreturn 1;\n',
};

test('every row of the table is tried against a message of the compiler', () => {
    assert.deepEqual(
        Object.keys(MAKES).sort(),
        table('en')
            .map((row) => row.id)
            .sort(),
    );
});

test("each row explains the compiler's own message, in English and in Hungarian", async () => {
    const toolchain = await loadToolchain();
    const [en, hu] = [table('en'), table('hu')];
    for (const [id, source] of Object.entries(MAKES)) {
        const built = await buildSnippet(toolchain, source, WARNINGS);
        const first = built.diagnostics.find((d) => d.file === 'main.cpp');
        assert.ok(first, `${id}: no message\n${built.log}`);
        assert.equal(explain(first, en)?.id, id, `${id}: ${first.message}`);
        const inHungarian = explain(first, hu);
        assert.equal(inHungarian?.id, id);
        // The names that the message gives are in the explanation, none of its marks left.
        assert.doesNotMatch(inHungarian.text, /\{\d\}/);
    }
});
