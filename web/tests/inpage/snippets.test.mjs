// Small programs built by the in-page toolchain (toolchain.mjs, the runtime, the page's flags) and
// run by its Node.js launcher (tools/run-wasi.mjs): exceptions that the runtime throws, one that nothing
// catches, and the ends that the memory limits give (the library's own throws have a test of their
// own, library-throws.test.mjs). Each case asserts what happens, also where
// that is not what a native build does (the README lists those).
//
// DEMO_NODE_MODULES: the compiler's packages; DEMO_RUNTIME: the exception and step runtime;
// DEMO_PROGRAMS: the build's list of programs (for the warning flags); DEMO_SCRATCH: a folder.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, test } from 'node:test';
import { buildSnippet, loadToolchain } from './toolchain.mjs';
import { createWasi } from '../../site/runtime/wasi.mjs';

const RUN = fileURLToPath(new URL('../../tools/run-wasi.mjs', import.meta.url));
const scratch = process.env.DEMO_SCRATCH;

const cases = [
    {
        // So that the C library buffers output by lines, as at a terminal.
        name: "the standard streams are terminals, and the first argument is the program's name",
        source: `#include <cstdio>
#include <unistd.h>
int main(int, char** argv) {
    std::printf("%s %d %d %d\\n", argv[0], isatty(0), isatty(1), isatty(2));
}
`,
        stdout: 'snippet 1 1 1\n',
        exit: 0,
    },
    {
        // The locals of the functions still running are not destroyed by exit, nor is a caught
        // exception's handler left: only the static objects end (the standard streams flushed).
        name: 'exit ends the program where it is, destroying no local',
        source: `#include <cstdlib>
#include <iostream>
struct Noisy {
    ~Noisy() { std::cout << "destroyed\\n"; }
};
void inner() {
    Noisy local;
    try {
        throw 1;
    } catch (int) {
        std::cout << "exiting" << std::endl;
        std::exit(3);
    }
}
int main() {
    Noisy outer;
    inner();
}
`,
        stdout: 'exiting\n',
        exit: 3,
    },
    {
        name: 'a 1 GiB new throws bad_alloc, beyond the memory limit',
        // The pointer is kept where the optimiser cannot see, or it might leave out the allocation.
        source: `#include <iostream>
#include <new>
char* volatile kept;
int main() {
    try {
        kept = new char[1u << 30];
        std::cout << "allocated\\n";
        delete[] kept;
    } catch (const std::bad_alloc& e) {
        std::cout << "caught " << e.what() << '\\n';
    }
}
`,
        stdout: 'caught std::bad_alloc\n',
        exit: 0,
    },
    {
        name: 'allocations that grow until none fits end in bad_alloc below the limit',
        source: `#include <iostream>
#include <new>
#include <vector>
int main() {
    std::vector<char*> blocks;
    try {
        for (;;) blocks.push_back(new char[16 << 20]);
    } catch (const std::bad_alloc&) {
        std::cout << blocks.size() * 16 << " MiB\\n";
    }
    for (char* block : blocks) delete[] block;
}
`,
        check: (r) => {
            const mib = Number(/^(\d+) MiB\n$/.exec(r.stdout)?.[1]);
            assert.ok(mib >= 128 && mib < 256, r.stdout);
        },
        exit: 0,
    },
    {
        name: 'a failed dynamic_cast to a reference throws bad_cast',
        source: `#include <iostream>
#include <typeinfo>
struct Base {
    virtual ~Base() {}
};
struct Derived : Base {};
int main() {
    Base b;
    Base& r = b;
    try {
        Derived& d = dynamic_cast<Derived&>(r);
        (void)d;
        std::cout << "cast\\n";
    } catch (const std::bad_cast& e) {
        std::cout << "caught " << e.what() << '\\n';
    }
}
`,
        stdout: 'caught std::bad_cast\n',
        exit: 0,
    },
    {
        name: 'an exception that nothing catches is named, and the program aborts',
        source: `#include <iostream>
#include <stdexcept>
int main() {
    std::cout << "before" << std::endl;
    throw std::runtime_error("nobody catches this");
}
`,
        stdout: 'before\n',
        stderr:
            'libc++abi: terminating with uncaught exception of type std::runtime_error: nobody catches this\n' +
            'snippet: unreachable\n',
        signal: 'SIGABRT',
    },
    {
        name: 'an uncaught exception of a type without what() is named by its type',
        source: `int main() {
    throw 42;
}
`,
        stdout: '',
        stderr: 'libc++abi: terminating with uncaught exception of type int\nsnippet: unreachable\n',
        signal: 'SIGABRT',
    },
    {
        // Frames of 1 KiB, written whole, exhaust the program's own stack before the engine's.
        // With the stack below the data it traps at once; placed above the data, it would
        // write over the guard first (exit code 3).
        name: 'endless recursion traps before it writes over the data',
        source: `#include <cstdlib>
volatile int guard = 12345;
int down(int depth) {
    volatile char frame[1024];
    for (volatile char& c : frame) c = 1;
    if (guard != 12345) std::_Exit(3);
    return down(depth + 1) + frame[depth % sizeof frame];
}
int main() {
    return down(0);
}
`,
        warnings: ['-Wno-infinite-recursion'],
        stdout: '',
        stderr: 'snippet: memory access out of bounds\n',
        signal: 'SIGABRT',
    },
    {
        // Small frames exhaust the engine's own stack before the program's.
        name: 'endless recursion with small frames traps when the call stack is exhausted',
        source: `int down(int depth) {
    volatile int here = depth;
    return down(here + 1) + here;
}
int main() {
    return down(0);
}
`,
        warnings: ['-Wno-infinite-recursion'],
        stdout: '',
        stderr: 'snippet: call stack exhausted\n',
        signal: 'SIGABRT',
    },
    {
        // WASI has no process clock of its own: the C library's emulation counts from the start.
        name: 'clock() links and counts the time the program has run',
        source: `#include <ctime>
#include <iostream>
int main() {
    std::clock_t start = std::clock();
    volatile long sum = 0;
    for (long i = 0; i < 3000000; ++i) sum += i;
    std::clock_t end = std::clock();
    std::cout << (start >= 0 && end > start) << '\\n';
}
`,
        stdout: '1\n',
        exit: 0,
    },
    {
        // 8 MiB of stack, as Linux gives a program: a 6 MiB local array fits.
        name: 'a local array of 6 MiB fits on the stack',
        source: `#include <iostream>
int main() {
    volatile char big[6 << 20];
    big[0] = 1;
    big[sizeof big - 1] = 2;
    std::cout << big[0] + big[sizeof big - 1] << '\\n';
}
`,
        stdout: '3\n',
        exit: 0,
    },
    {
        // Stored whole in the object file, and compiled in about the time of a small program.
        name: 'a zero-filled global array of 100 MB builds and runs',
        source: `#include <iostream>
char prime[100000000];
int main() {
    prime[99999999] = 1;
    std::cout << int(prime[0]) << int(prime[99999999]) << '\\n';
}
`,
        stdout: '01\n',
        exit: 0,
    },
];

let toolchain;
let warnings;
before(async () => {
    toolchain = await loadToolchain();
    ({ warnings } = JSON.parse(fs.readFileSync(process.env.DEMO_PROGRAMS, 'utf8')).programs[0]);
    fs.mkdirSync(scratch, { recursive: true });
});

// Builds a snippet, which must give no diagnostic under the native warnings.
async function built(source, extraWarnings = []) {
    const result = await buildSnippet(toolchain, source, [...warnings, ...extraWarnings]);
    assert.deepEqual(result.diagnostics, [], result.log);
    assert.ok(result.ok, result.log);
    return result.wasm;
}

for (const c of cases) {
    test(c.name, async () => {
        const program = path.join(scratch, 'snippet.wasm');
        fs.writeFileSync(program, await built(c.source, c.warnings));
        const r = spawnSync(process.execPath, [RUN, program], {
            encoding: 'utf8',
            input: '',
            timeout: 60000,
        });
        if (c.stdout !== undefined) assert.equal(r.stdout, c.stdout);
        if (c.stderr !== undefined) assert.equal(r.stderr, c.stderr);
        c.check?.(r);
        if (c.signal) assert.equal(r.signal, c.signal, r.stderr);
        else assert.equal(r.status, c.exit, r.stderr);
    });
}

// More than the memory a program may have is the linker's error, not a build that fails later.
test('a global array past the memory limit is a link error that says so', async () => {
    const result = await buildSnippet(toolchain, 'char big[300000000];\nint main() { return big[7]; }\n');
    assert.equal(result.ok, false);
    assert.match(result.log, /wasm-ld: error: maximum memory too small, \d+ bytes needed/);
});

// What the page does to compare two builds: the same clock and the same random source give the
// same run.
test('the clock and the random source are the ones given', async () => {
    const module = await WebAssembly.compile(
        await built(`#include <ctime>
#include <iostream>
#include <random>
int main() {
    std::random_device device;
    std::cout << std::time(nullptr) << ' ' << device() << ' ' << device() << '\\n';
}
`),
    );
    const run = async (seconds, byte) => {
        let out = '';
        const wasi = createWasi({
            args: ['snippet'],
            read: () => new Uint8Array(0),
            write: (fd, bytes) => (out += new TextDecoder().decode(bytes)),
            clock: () => BigInt(seconds) * 1000000000n,
            random: (bytes) => bytes.fill(byte),
        });
        const end = await wasi.run(await WebAssembly.instantiate(module, wasi.imports));
        assert.deepEqual(end, { exit: 0 });
        return out;
    };
    const first = await run(1100000000, 1);
    assert.equal(first, '1100000000 16843009 16843009\n');
    assert.equal(await run(1100000000, 1), first);
    assert.equal(await run(1200000000, 2), '1200000000 33686018 33686018\n');
});
