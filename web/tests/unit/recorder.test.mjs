// The stepper's recording without a program: steps given as the instrumented calls would give
// them, and the call stack told from the frame bases alone.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { EARLIER_OUTPUT, createRecorder } from '../../site/step/recorder.js';

const INT = { kind: 'base', name: 'int', size: 4, encoding: 0x05 };

// main (framed), f (framed, recursive) and g (keeps no frame of its own), one line each apart;
// their variable x is of `type`.
function fakeProgram(type = INT) {
    const variables = [
        {
            name: 'x',
            type,
            location: { frame: 0 },
            line: 1,
            scope: null,
            parameter: true,
            file: 'a.cpp',
        },
    ];
    const functions = [
        { name: 'main', frameBase: { local: 0 }, variables, ranges: [[0, 100]] },
        { name: 'f', frameBase: { local: 1 }, variables, ranges: [[100, 200]] },
        { name: 'g', frameBase: { global: 0 }, variables: [], ranges: [[200, 300]] },
    ];
    const steps = [
        { address: 10, file: 'a.cpp', line: 2, func: 0 },
        { address: 20, file: 'a.cpp', line: 3, func: 0 },
        { address: 110, file: 'a.cpp', line: 7, func: 1 },
        { address: 120, file: 'a.cpp', line: 8, func: 1 },
        { address: 210, file: 'a.cpp', line: 12, func: 2 },
        { address: 25, file: 'a.cpp', line: 3, func: 0 },
    ];
    return { functions, steps, globals: [] };
}

function recorderWithMemory(limits, type) {
    const memory = { buffer: new ArrayBuffer(65536) };
    const recorder = createRecorder(fakeProgram(type), limits);
    recorder.attach(memory);
    const set = (address, value) => new DataView(memory.buffer).setInt32(address, value, true);
    return { recorder, set };
}

test('calls, recursion, a frameless call, returns and an unwinding are told from frame bases', () => {
    const { recorder, set } = recorderWithMemory();
    set(1000, 1);
    recorder.step(0, 1000); // main
    recorder.step(2, 900); // f
    set(800, 2);
    recorder.step(2, 800); // f again, recursively
    recorder.step(3, 800);
    recorder.step(4, 800); // g, which keeps no frame, called from the inner f
    recorder.step(3, 900); // back in the outer f: the inner f and g are gone
    recorder.step(2, 700); // a new call of f
    recorder.step(1, 1000); // main again, as after an exception that left every f
    const names = (step) => recorder.state(step).frames.map((f) => f.name);
    assert.deepEqual(names(0), ['main']);
    assert.deepEqual(names(2), ['f', 'f', 'main']);
    assert.deepEqual(names(4), ['g', 'f', 'f', 'main']);
    assert.deepEqual(names(5), ['f', 'main']);
    assert.deepEqual(names(6), ['f', 'f', 'main']);
    assert.deepEqual(names(7), ['main']);
    assert.deepEqual([0, 1, 2, 3, 4, 5, 6, 7].map(recorder.depth), [0, 1, 2, 2, 3, 1, 2, 0]);
    // Each frame's own variables, and the caller at the line it called from.
    const deep = recorder.state(3);
    assert.deepEqual(
        deep.frames.map((f) => [f.name, f.line, f.variables[0]?.value]),
        [
            ['f', 8, '2'],
            ['f', 7, '0'],
            ['main', 2, '1'],
        ],
    );
});

test('a further row of the same line is the same step; a jump back to it is a new one', () => {
    const { recorder } = recorderWithMemory();
    recorder.step(0, 1000);
    recorder.step(1, 1000); // line 3
    recorder.step(5, 1000); // line 3, further on: the same step
    assert.equal(recorder.count, 2);
    recorder.step(1, 1000); // line 3 from its start again: a loop's next turn
    assert.equal(recorder.count, 3);
});

test('a value is kept where it changed, and marked changed at that step only', () => {
    const { recorder, set } = recorderWithMemory();
    set(1000, 5);
    recorder.step(0, 1000);
    recorder.step(1, 1000);
    set(1000, 6);
    recorder.step(0, 1000);
    const x = (step) => recorder.state(step).frames[0].variables[0];
    assert.deepEqual([x(0).value, x(1).value, x(2).value], ['5', '5', '6']);
    assert.deepEqual([x(1).changed, x(2).changed], [false, true]);
});

test('the step limit stops the recording, not the program', () => {
    const { recorder } = recorderWithMemory({ steps: 3, valueBytes: 1 << 20, outputBytes: 1 << 20 });
    for (let i = 0; i < 10; i++) recorder.step(i % 2, 1000);
    assert.equal(recorder.count, 3);
    assert.equal(recorder.stopped, 'steps');
});

test('the memory limit of the values stops the recording too', () => {
    const { recorder, set } = recorderWithMemory({ steps: 100, valueBytes: 40, outputBytes: 1 << 20 });
    for (let i = 0; i < 10; i++) {
        set(1000, i);
        recorder.step(i % 2, 1000);
    }
    assert.equal(recorder.stopped, 'memory');
    assert.ok(recorder.count < 10);
});

test('the output each step wrote, and the output before it', () => {
    const { recorder } = recorderWithMemory();
    const text = (s) => new TextEncoder().encode(s);
    recorder.step(0, 1000);
    recorder.wrote(text('a'));
    recorder.wrote(text('b'));
    recorder.step(1, 1000);
    recorder.step(0, 1000);
    recorder.wrote(text('c'));
    assert.deepEqual(
        [0, 1, 2].map((s) => [recorder.state(s).earlierOutput, recorder.state(s).output]),
        [
            ['', 'ab'],
            ['ab', ''],
            ['ab', 'c'],
        ],
    );
});

test('past its limit the output is kept no further: what each step shows is its own', () => {
    const { recorder } = recorderWithMemory({ steps: 100, valueBytes: 1 << 20, outputBytes: 4 });
    const text = (s) => new TextEncoder().encode(s);
    recorder.step(0, 1000);
    recorder.wrote(text('abc'));
    recorder.step(1, 1000);
    recorder.wrote(text('long line')); // past the limit
    recorder.step(0, 1000);
    recorder.wrote(text('x')); // would fit, but is after what was not kept
    assert.deepEqual(
        [0, 1, 2].map((s) => recorder.state(s).output),
        ['abc', '', ''],
    );
});

test('the output before a long run of steps: its last lines, from a line start', () => {
    const { recorder } = recorderWithMemory();
    recorder.step(0, 1000);
    recorder.wrote(new TextEncoder().encode('line of output\n'.repeat(1000)));
    recorder.step(1, 1000);
    const earlier = recorder.state(1).earlierOutput;
    assert.ok(earlier.length <= EARLIER_OUTPUT && earlier.length > EARLIER_OUTPUT / 2, `${earlier.length}`);
    assert.ok(earlier.startsWith('line of output\n') && earlier.endsWith('line of output\n'));
});

test('finding the step to go to: into, over and out of calls, both ways, and to a line', () => {
    const { recorder } = recorderWithMemory();
    recorder.step(0, 1000); // 0 main line 2
    recorder.step(2, 900); // 1 f line 7
    recorder.step(3, 900); // 2 f line 8
    recorder.step(1, 1000); // 3 main line 3
    recorder.step(0, 1000); // 4 main line 2
    const find = (from, how, direction, target) => recorder.find(from, how, direction, target);
    assert.deepEqual(
        [find(0, 'into', 1), find(0, 'over', 1), find(1, 'out', 1), find(2, 'over', 1)],
        [1, 3, 3, 3],
    );
    assert.deepEqual([find(3, 'over', -1), find(2, 'out', -1), find(3, 'into', -1)], [0, 0, 2]);
    assert.equal(find(0, 'line', 1, { file: 'a.cpp', line: 8 }), 2);
    assert.equal(find(4, 'into', 1), null);
    assert.equal(find(0, 'line', -1, { file: 'a.cpp', line: 8 }), null);
});

test('a value whose bytes hold garbage is shown as such, and the recording goes on', () => {
    const CHAR = { kind: 'base', name: 'char', size: 1, encoding: 0x06 };
    const pointerTo = (target) => ({ kind: 'pointer', target, size: 4 });
    const vector = {
        kind: 'struct',
        name: 'std::vector<int>',
        size: 12,
        bases: [],
        members: [
            { name: '__begin_', offset: 0, type: pointerTo(INT) },
            { name: '__end_', offset: 4, type: pointerTo(INT) },
        ],
    };
    const string = { kind: 'struct', name: 'std::string', size: 12, bases: [], members: [] };
    const cases = [
        // A range-for's end iterator before it is set: a char pointer far past the memory.
        ['a char pointer past the memory', pointerTo(CHAR), [0xfffff000, 0, 0], '0xfffff000'],
        ['a vector whose end is before its start', vector, [0x2000, 0x1000, 0], '?'],
        ['a vector past the memory', vector, [0xfff00000, 0xfff00400, 0], '?'],
        ['a long string whose text is past the memory', string, [0xfffff000, 0x7fffffff, 0x80000000], '?'],
    ];
    for (const [what, type, words, shown] of cases) {
        const { recorder, set } = recorderWithMemory(undefined, type);
        words.forEach((word, i) => set(1000 + 4 * i, word | 0));
        recorder.step(0, 1000);
        recorder.step(1, 1000);
        assert.equal(recorder.count, 2, what);
        assert.equal(recorder.state(1).frames[0].variables[0].value, shown, what);
    }
});
