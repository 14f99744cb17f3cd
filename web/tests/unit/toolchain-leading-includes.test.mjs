// Which lines a precompiled header is made of: the source's leading #include <...> lines only,
// so that the header puts in view exactly what the source's own first lines would.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { leadingIncludes } from '../../site/toolchain/toolchain.mjs';

const cases = [
    [
        'blank lines and comments around them',
        '// A program\n\n#include <cmath>\n  #include <iostream>  // out\n\nint main() {}\n',
        '#include <cmath>\n#include <iostream>\n',
    ],
    [
        'the first line of code ends them',
        '#include <iostream>\nusing namespace std;\n#include <string>\n',
        '#include <iostream>\n',
    ],
    [
        'an own header ends them, since its text may change',
        '#include <cstdio>\n#include "lib.h"\n#include <string>\n',
        '#include <cstdio>\n',
    ],
    [
        'a macro ends them, since it may change what a header declares',
        '#define NDEBUG\n#include <cassert>\n',
        '',
    ],
    ['a block comment ends them', '/* A program */\n#include <iostream>\n', ''],
    ['a line with more after the include ends them', '#include <iostream> int x;\n', ''],
    ['no includes', 'int main() { return 0; }\n', ''],
    ['a directive as written', '# include <vector>\n', '# include <vector>\n'],
];

for (const [name, source, expected] of cases) {
    test(name, () => assert.equal(leadingIncludes(source), expected));
}
