// The driver's commands, kept: clang++ with arguments it has seen runs its commands without the
// driver, with the same files, output and failures as runClang; anything but a plain list of
// commands from the driver goes to runClang as it stands. The compiler here is a stand-in that
// records its runs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { keepingDriverCommands } from '../../site/toolchain/toolchain.mjs';

const bytes = (text) => new TextEncoder().encode(text);

const HEADER = 'clang version 22.1.0\nTarget: wasm32-unknown-wasip1\nThread model: posix\nInstalledDir: \n';
const COMPILE = ' (in-process)\n "" "clang++" "-cc1" "-o" "a.o" "a b.cpp" "say \\"hi\\""\n\n';

// A stand-in compiler: the driver (-###) prints `driverOutput` (or fails with `driverFails`),
// and a command writes a file named after its second word and a tmp/ folder; "fail" in a command
// makes it fail, as the package's Exit does.
function fakeCompiler({ driverOutput = HEADER + COMPILE, driverFails = false } = {}) {
    const runs = [];
    const runLLVM = async (args, files, options) => {
        runs.push(args.join(' '));
        if (args[1] === '-###') {
            options.stderr(bytes(driverOutput));
            if (driverFails) throw Object.assign(new Error('exit'), { code: 1, files });
            return files;
        }
        const out = { ...files, [args[1]]: args.join(' '), tmp: {} };
        if (args.includes('fail')) {
            options.stderr(bytes('error: broken\n'));
            throw Object.assign(new Error('exit'), { code: 1, files: out });
        }
        return out;
    };
    const runClang = async (args, files) => {
        runs.push(`runClang ${args.join(' ')}`);
        return files;
    };
    return { runs, compiler: { runClang, runLLVM } };
}

const quiet = { stdout: () => {}, stderr: () => {} };

test('the driver runs once for the same arguments, and its commands every time, over the files', async () => {
    const { runs, compiler } = fakeCompiler();
    const clang = keepingDriverCommands(compiler);
    const args = ['clang++', '-c', 'a b.cpp', '-o', 'a.o'];
    const first = await clang(args, { 'a b.cpp': 'x' }, quiet);
    const second = await clang(args, { 'a b.cpp': 'y' }, quiet);
    const command = 'clang++ -cc1 -o a.o a b.cpp say "hi"';
    assert.deepEqual(runs, ['clang++ -### -c a b.cpp -o a.o', command, command]);
    assert.deepEqual(second, { 'a b.cpp': 'y', '-cc1': command }); // no tmp/ left
    assert.deepEqual(first, { 'a b.cpp': 'x', '-cc1': command });
    // Other arguments are other commands.
    await clang(['clang++', '-c', 'b.cpp', '-o', 'b.o'], {}, quiet);
    assert.equal(runs.at(-2), 'clang++ -### -c b.cpp -o b.o');
});

test('a command that fails fails as in runClang: its code, its messages, and no tmp/', async () => {
    const { compiler } = fakeCompiler({ driverOutput: HEADER + ' "" "clang++" "-cc1" "fail"\n\n' });
    const clang = keepingDriverCommands(compiler);
    const messages = [];
    const error = await clang(['clang++', '-c', 'a.cpp'], {}, { stderr: (b) => messages.push(b) }).catch(
        (e) => e,
    );
    assert.equal(error.code, 1);
    assert.equal(error.files.tmp, undefined);
    assert.equal(new TextDecoder().decode(messages.at(-1)), 'error: broken\n');
});

test('what is not a plain list of commands goes to runClang, every time', async () => {
    const cases = [
        ['a driver that fails', { driverFails: true }],
        ['a line that is no command', { driverOutput: HEADER + ' "" "clang++" "-cc1"\nsomething else\n\n' }],
        ['no end to the list', { driverOutput: HEADER + ' "" "clang++" "-cc1"' }],
        ['no command at all', { driverOutput: HEADER + '\n' }],
    ];
    for (const [what, options] of cases) {
        const { runs, compiler } = fakeCompiler(options);
        const clang = keepingDriverCommands(compiler);
        for (let i = 0; i < 2; i++) await clang(['clang++', '-c', 'a.cpp'], { 'a.cpp': 'x' }, quiet);
        assert.deepEqual(
            runs.filter((r) => r.startsWith('runClang')),
            Array(2).fill('runClang clang++ -c a.cpp'),
            what,
        );
        assert.equal(runs.filter((r) => r.includes('-###')).length, 2, what);
    }
});
