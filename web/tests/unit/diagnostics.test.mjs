// The compiler's and the linker's messages, as Clang 22 and wasm-ld print them (shortened where
// long), and the diagnostics that the editor marks for them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { parseDiagnostics } from '../../site/toolchain/diagnostics.mjs';

const cases = [
    {
        name: 'a syntax error in the source, with its source line and fix-it',
        files: ['main.cpp'],
        log: `main.cpp:3:35: error: expected ';' after expression
    3 |     std::cout << "hi" << std::endl
      |                                   ^
      |                                   ;
1 error generated.
`,
        expect: [
            {
                file: 'main.cpp',
                line: 3,
                column: 35,
                severity: 'error',
                message: "expected ';' after expression",
            },
        ],
        text: [
            `main.cpp:3:35: error: expected ';' after expression
    3 |     std::cout << "hi" << std::endl
      |                                   ^
      |                                   ;`,
        ],
    },
    {
        name: "an error in the learner's own header stays there",
        files: ['main.cpp', 'lib.h'],
        log: `In file included from main.cpp:1:
./lib.h:3:17: error: expected ';' after return statement
    3 |     return x * 2
      |                 ^
      |                 ;
1 error generated.
`,
        expect: [
            {
                file: 'lib.h',
                line: 3,
                column: 17,
                severity: 'error',
                message: "expected ';' after return statement",
            },
        ],
        text: [
            `In file included from main.cpp:1:
./lib.h:3:17: error: expected ';' after return statement
    3 |     return x * 2
      |                 ^
      |                 ;`,
        ],
    },
    {
        name: "an error in a library template lands on the learner's instantiation",
        files: ['main.cpp'],
        log: `In file included from main.cpp:1:
In file included from /usr/include/c++/v1/vector:352:
In file included from /usr/include/c++/v1/algorithm:1875:
/usr/include/c++/v1/__algorithm/make_heap.h:37:31: error: invalid operands to binary expression ('std::__list_iterator<int, void *>' and 'std::__list_iterator<int, void *>')
   37 |   const __diff_t __n = __last - __first;
      |                        ~~~~~~ ^ ~~~~~~~
/usr/include/c++/v1/__algorithm/sort.h:951:8: note: in instantiation of function template specialization 'std::sort<std::__list_iterator<int, void *>, std::__less<void, void>>' requested here
  951 |   std::sort(__first, __last, __less<>());
      |        ^
main.cpp:7:10: note: in instantiation of function template specialization 'std::sort<std::__list_iterator<int, void *>>' requested here
    7 |     std::sort(l.begin(), l.end());
      |          ^
/usr/include/c++/v1/__iterator/move_iterator.h:303:1: note: candidate template ignored: could not match 'move_iterator' against 'std::__list_iterator'
  303 | operator-(const move_iterator<_Iter1>& __x, const move_iterator<_Iter2>& __y) -> decltype(__x.base() - __y.base()) {
      | ^
In file included from main.cpp:1:
In file included from /usr/include/c++/v1/vector:352:
/usr/include/c++/v1/__algorithm/sort.h:867:86: error: invalid operands to binary expression ('std::__list_iterator<int, void *>' and 'std::__list_iterator<int, void *>')
  867 |   difference_type __depth_limit = 2 * std::__bit_log2(std::__to_unsigned_like(__last - __first));
      |                                                                               ~~~~~~ ^ ~~~~~~~
main.cpp:7:10: note: in instantiation of function template specialization 'std::sort<std::__list_iterator<int, void *>>' requested here
    7 |     std::sort(l.begin(), l.end());
      |          ^
2 errors generated.
`,
        expect: [
            {
                file: 'main.cpp',
                line: 7,
                column: 10,
                severity: 'error',
                message:
                    "invalid operands to binary expression ('std::__list_iterator<int, void *>' and 'std::__list_iterator<int, void *>')",
                system: { file: '/usr/include/c++/v1/__algorithm/make_heap.h', line: 37, column: 31 },
            },
            {
                file: 'main.cpp',
                line: 7,
                column: 10,
                severity: 'error',
                message:
                    "invalid operands to binary expression ('std::__list_iterator<int, void *>' and 'std::__list_iterator<int, void *>')",
                system: { file: '/usr/include/c++/v1/__algorithm/sort.h', line: 867, column: 86 },
            },
        ],
    },
    {
        name: "the innermost of the learner's own instantiations is the one marked",
        files: ['main.cpp', 'lib.h'],
        log: `In file included from main.cpp:2:
/usr/include/c++/v1/__memory/allocator.h:68:17: error: static assertion failed due to requirement '!std::is_const<const int>::value': std::allocator does not support const types
   68 |   static_assert(!is_const<_Tp>::value, "std::allocator does not support const types");
      |                 ^~~~~~~~~~~~~~~~~~~~~
./lib.h:4:28: note: in instantiation of template class 'std::vector<const int>' requested here
    4 |     std::vector<const T> v;
      |                            ^
main.cpp:6:5: note: in instantiation of function template specialization 'keep<int>' requested here
    6 |     keep<int>();
      |     ^
1 error generated.
`,
        expect: [
            {
                file: 'lib.h',
                line: 4,
                column: 28,
                severity: 'error',
                message:
                    "static assertion failed due to requirement '!std::is_const<const int>::value': std::allocator does not support const types",
                system: { file: '/usr/include/c++/v1/__memory/allocator.h', line: 68, column: 17 },
            },
        ],
    },
    {
        name: 'an error in a library header without an instantiation lands on the #include',
        files: ['main.cpp'],
        log: `In file included from main.cpp:3:
In file included from /usr/include/c++/v1/iostream:43:
/usr/include/c++/v1/ios:120:1: error: unknown type name 'oops'
  120 | oops
      | ^
1 error generated.
`,
        expect: [
            {
                file: 'main.cpp',
                line: 3,
                column: 1,
                severity: 'error',
                message: "unknown type name 'oops'",
                system: { file: '/usr/include/c++/v1/ios', line: 120, column: 1 },
            },
        ],
    },
    {
        name: 'warnings, each with its own notes, and a fatal error counted as an error',
        files: ['main.cpp'],
        log: `main.cpp:5:11: warning: declaration shadows a local variable [-Wshadow]
    5 |     { int shadow = 2; (void)shadow; }
      |           ^
main.cpp:4:9: note: previous declaration is here
    4 |     int shadow = 1;
      |         ^
main.cpp:3:9: warning: unused variable 'unused' [-Wunused-variable]
    3 |     int unused = 3;
      |         ^~~~~~
main.cpp:1:10: fatal error: 'nothere.h' file not found
    1 | #include "nothere.h"
      |          ^~~~~~~~~~~
2 warnings and 1 error generated.
`,
        expect: [
            {
                file: 'main.cpp',
                line: 5,
                column: 11,
                severity: 'warning',
                message: 'declaration shadows a local variable [-Wshadow]',
            },
            {
                file: 'main.cpp',
                line: 3,
                column: 9,
                severity: 'warning',
                message: "unused variable 'unused' [-Wunused-variable]",
            },
            {
                file: 'main.cpp',
                line: 1,
                column: 10,
                severity: 'error',
                message: "'nothere.h' file not found",
            },
        ],
        text: [
            `main.cpp:5:11: warning: declaration shadows a local variable [-Wshadow]
    5 |     { int shadow = 2; (void)shadow; }
      |           ^
main.cpp:4:9: note: previous declaration is here
    4 |     int shadow = 1;
      |         ^`,
            `main.cpp:3:9: warning: unused variable 'unused' [-Wunused-variable]
    3 |     int unused = 3;
      |         ^~~~~~`,
            `main.cpp:1:10: fatal error: 'nothere.h' file not found
    1 | #include "nothere.h"
      |          ^~~~~~~~~~~`,
        ],
    },
    {
        name: "the linker's undefined symbol names the source of its object",
        files: ['main.cpp', 'lib.cpp', 'lib.h'],
        objects: { 'main.o': 'main.cpp', 'lib.o': 'lib.cpp' },
        log: `wasm-ld: error: main.o: undefined symbol: lib::rendez(int*, int)
`,
        expect: [
            {
                file: 'main.cpp',
                line: null,
                column: null,
                severity: 'error',
                message: 'undefined symbol: lib::rendez(int*, int)',
            },
        ],
    },
    {
        name: "the linker's duplicate symbol names the first source that defines it",
        files: ['main.cpp', 'lib.cpp'],
        objects: { 'main.o': 'main.cpp', 'lib.o': 'lib.cpp' },
        log: `wasm-ld: error: duplicate symbol: g()
>>> defined in lib.o
>>> defined in main.o
`,
        expect: [
            {
                file: 'lib.cpp',
                line: null,
                column: null,
                severity: 'error',
                message: 'duplicate symbol: g()',
            },
        ],
        text: [
            `wasm-ld: error: duplicate symbol: g()
>>> defined in lib.o
>>> defined in main.o`,
        ],
    },
    {
        name: "a driver error belongs to no file, and the compiler's description after it is left out",
        files: ['main.cpp'],
        log: `clang++: error: unknown argument: '-foo'
clang version 22.1.0 (https://codeberg.org/YoWASP/llvm-project 9560ae0f2cc440e4fc891fddbc119da6f56daa59)
Target: wasm32-unknown-wasip1
Thread model: posix
`,
        expect: [
            { file: null, line: null, column: null, severity: 'error', message: "unknown argument: '-foo'" },
        ],
        text: ["clang++: error: unknown argument: '-foo'"],
    },
    {
        name: 'nothing to report',
        files: ['main.cpp'],
        log: '',
        expect: [],
    },
];

for (const c of cases) {
    test(c.name, () => {
        const got = parseDiagnostics(c.log, { files: c.files, objects: c.objects });
        assert.deepEqual(
            got.map(({ text, ...entry }) => entry),
            c.expect,
        );
        if (c.text)
            assert.deepEqual(
                got.map((entry) => entry.text),
                c.text,
            );
    });
}
