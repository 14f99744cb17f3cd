// The library's own throws in a program built by the in-page toolchain: each snippet is built and
// run natively (Clang with LLVM's libc++) and by the page's toolchain under Node.js, and the two
// runs must agree: the same standard output, the same exit code or signal, and for an exception
// that nothing catches, the same line from libc++abi.
//
// DEMO_NODE_MODULES: the compiler's packages; DEMO_RUNTIME: the exception and step runtime;
// DEMO_NATIVE_CXX: a native clang++ that can use libc++; DEMO_SCRATCH: a folder.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, test } from 'node:test';
import { buildSnippet, loadToolchain } from './toolchain.mjs';

const RUN = fileURLToPath(new URL('../../tools/run-wasi.mjs', import.meta.url));
const scratch = path.join(process.env.DEMO_SCRATCH, 'library-throws');

// Each snippet prints what it caught, so that a throw that aborts, or a wrong type or message,
// shows in its output.
const CATCH = `#include <iostream>
#include <stdexcept>
#include <string>
#define TRY(expr)                                                              \\
    try {                                                                      \\
        expr;                                                                  \\
        std::cout << #expr << ": no exception\\n";                              \\
    } catch (const std::out_of_range& e) {                                     \\
        std::cout << #expr << ": out_of_range: " << e.what() << '\\n';          \\
    } catch (const std::invalid_argument& e) {                                 \\
        std::cout << #expr << ": invalid_argument: " << e.what() << '\\n';      \\
    } catch (const std::length_error& e) {                                     \\
        std::cout << #expr << ": length_error: " << e.what() << '\\n';          \\
    } catch (const std::ios_base::failure& e) {                                \\
        std::cout << #expr << ": ios_base::failure: " << e.what() << '\\n';     \\
    }
`;

const cases = [
    {
        name: "std::string's members out of range or past max_size",
        source: `${CATCH}
int main() {
    std::string s = "abc";
    const std::string& c = s;
    char buffer[4];
    TRY(s.at(3))
    TRY(c.at(10))
    TRY((void)s.substr(4))
    TRY(s.insert(4, "x"))
    TRY(s.insert(4, 2, 'x'))
    TRY(s.replace(4, 1, "x"))
    TRY(s.erase(4))
    TRY(s.append(c, 4, 1))
    TRY(s.assign(c, 4, 1))
    TRY(s.copy(buffer, 1, 4))
    TRY((void)s.compare(4, 1, "x"))
    TRY(std::string(c, 4))
    TRY(s.reserve(s.max_size() + 1))
    TRY(s.resize(s.max_size() + 1))
    TRY(s.append(s.max_size(), 'x'))
    std::cout << s << ' ' << s.at(2) << '\\n';
}
`,
    },
    {
        name: 'std::stoi and its kin: no number, out of range, and what they read',
        source: `${CATCH}
#include <cerrno>
int main() {
    TRY(std::stoi("x"))
    TRY(std::stoi(""))
    TRY(std::stoi("3000000000"))
    TRY(std::stol("-99999999999999999999"))
    TRY(std::stoul("99999999999999999999"))
    TRY(std::stoll("99999999999999999999"))
    TRY(std::stoull("99999999999999999999"))
    TRY(std::stof("1e40"))
    TRY(std::stof("kg"))
    TRY(std::stod("1e999"))
    TRY(std::stold("1e99999"))
    TRY(std::stoi(L"x"))
    TRY(std::stod(L"1e999"))
    std::size_t read = 0;
    errno = 7;
    std::cout << std::stoi("  -42 apples", &read) << ' ' << read << ' ' << errno << '\\n';
    std::cout << std::stoi("ff", nullptr, 16) << ' ' << std::stoll("-0x10", &read, 0) << ' ' << read << '\\n';
    std::cout << std::stod(" 2.5kg", &read) << ' ' << read << ' ' << std::stof("0.25") << '\\n';
    std::cout << std::stold("1e300") * 1e300L << ' ' << std::stoul("12") << '\\n';
}
`,
    },
    {
        name: 'a stream whose exceptions() name a state throws ios_base::failure',
        source: `${CATCH}
#include <sstream>
int main() {
    int n = 0;
    std::cin.exceptions(std::ios::failbit);
    TRY(std::cin >> n)
    std::cout << std::cin.rdstate() << '\\n';
    std::cin.clear();
    std::string word;
    TRY(std::cin >> word >> n >> word >> n)
    std::cout << word << ' ' << n << ' ' << std::cin.rdstate() << '\\n';
    std::istringstream done("");
    TRY(done.exceptions(std::ios::eofbit); done >> n)
    std::istringstream failed("x");
    failed >> n;
    TRY(failed.exceptions(std::ios::failbit))
    std::ostream nowhere(nullptr);
    TRY(nowhere.exceptions(std::ios::badbit))
}
`,
        stdin: 'many 12 words',
    },
    {
        name: "a library throw that nothing catches ends the program with libc++abi's line",
        source: `#include <iostream>
#include <string>
int main() {
    std::cout << "before" << std::endl;
    return std::stoi("x");
}
`,
    },
];

const nativeCxx = process.env.DEMO_NATIVE_CXX;
let toolchain;
before(async () => {
    toolchain = await loadToolchain();
    fs.mkdirSync(scratch, { recursive: true });
});

// What a run gives that must match: standard output, how it ended, and libc++abi's line.
function outcome(r) {
    const abi = r.stderr.split('\n').find((line) => line.startsWith('libc++abi: ')) ?? null;
    return { stdout: r.stdout, status: r.status, signal: r.signal, abi };
}

function runNative(source, stdin) {
    const exe = path.join(scratch, 'native');
    const compiled = spawnSync(
        nativeCxx,
        ['-stdlib=libc++', '-std=c++17', '-O2', '-x', 'c++', '-', '-o', exe],
        { input: source, encoding: 'utf8' },
    );
    assert.equal(compiled.status, 0, compiled.stderr);
    return outcome(spawnSync(exe, [], { input: stdin, encoding: 'utf8', timeout: 60000 }));
}

async function runInPage(source, stdin) {
    const result = await buildSnippet(toolchain, source);
    assert.ok(result.ok, result.log);
    const program = path.join(scratch, 'snippet.wasm');
    fs.writeFileSync(program, result.wasm);
    return outcome(
        spawnSync(process.execPath, [RUN, program], { input: stdin, encoding: 'utf8', timeout: 60000 }),
    );
}

for (const c of cases) {
    test(c.name, async () => {
        const native = runNative(c.source, c.stdin ?? '');
        // The native run is the reference; it must itself show what the snippet is about.
        assert.doesNotMatch(native.stdout, /no exception/);
        assert.deepEqual(await runInPage(c.source, c.stdin ?? ''), native);
    });
}
