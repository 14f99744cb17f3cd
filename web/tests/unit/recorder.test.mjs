// The stepper's recording without a program: steps given as the instrumented calls would give
// them, and the call stack told from the frame bases alone.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { EARLIER_OUTPUT, LOG, createRecorder } from '../../site/step/recorder.js';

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

// A recorder fed by hand as the program's log feeds it (see step_log.c): calls, and steps each in
// a call; its replays read the memory as it was when each step was given.
function recorderWithMemory(limits, type) {
    const memory = { buffer: new ArrayBuffer(4 * 65536) };
    const recorder = createRecorder(fakeProgram(type), limits);
    const log = 0x10000;
    recorder.attach(memory, { log });
    const words = new Uint32Array(memory.buffer);
    const at = log / 4;
    const snapshots = []; // by entry of the log: the memory, and the place and frame base
    const bases = []; // by call
    let calls = 0;
    // A call: { func, base, parent, depth, callerStep }; gives its number.
    const call = ({ func, base, parent = -1, depth = 0, callerStep = -1 }) => {
        const n = words[at + LOG.callsUsed]++;
        const columns = at + LOG.header + 3 * LOG.steps;
        const fields = [func, base, parent, depth, callerStep, recorder.count];
        fields.forEach((value, i) => (words[columns + i * LOG.calls + n] = value));
        bases.push(base);
        return calls++;
    };
    // A step at `place` in call `c`.
    const step = (place, c) => {
        const n = words[at + LOG.stepsUsed]++;
        const entry = snapshots.length;
        snapshots.push({ buffer: memory.buffer.slice(0), place, base: bases[c] });
        [place, c, entry].forEach((value, i) => (words[at + LOG.header + i * LOG.steps + n] = value));
        recorder.drain();
    };
    recorder.replayWith((targets, visit) =>
        targets.forEach((target, i) => {
            const { buffer, place, base } = snapshots[target.entry];
            visit(i, { buffer: buffer.slice(0) }, { place, base });
        }),
    );
    const set = (address, value) => new DataView(memory.buffer).setInt32(address, value, true);
    return { recorder, set, call, step, words, at };
}

test('each call shows its own variables, and its callers at the lines they called from', () => {
    const { recorder, set, call, step } = recorderWithMemory();
    set(1000, 1);
    const main = call({ func: 0, base: 1000 });
    step(0, main); // 0: main, line 2
    const f = call({ func: 1, base: 900, parent: main, depth: 1, callerStep: 0 });
    step(2, f); // 1: f, line 7
    set(800, 2);
    const inner = call({ func: 1, base: 800, parent: f, depth: 2, callerStep: 1 });
    step(2, inner); // 2: f again, recursively
    step(3, inner); // 3
    const g = call({ func: 2, base: 800, parent: inner, depth: 3, callerStep: 3 });
    step(4, g); // 4: g, which keeps no frame
    step(3, f); // 5: back in the outer f
    step(1, main); // 6: main again, as after an exception that left every f
    const names = (at) => recorder.state(at).frames.map((frame) => frame.name);
    assert.deepEqual(names(4), ['g', 'f', 'f', 'main']);
    assert.deepEqual(names(5), ['f', 'main']);
    assert.deepEqual(names(6), ['main']);
    assert.deepEqual([0, 1, 2, 3, 4, 5, 6].map(recorder.depth), [0, 1, 2, 2, 3, 1, 0]);
    const deep = recorder.state(3);
    assert.deepEqual(
        deep.frames.map((frame) => [frame.name, frame.line, frame.variables[0]?.value]),
        [
            ['f', 8, '2'],
            ['f', 7, '0'],
            ['main', 2, '1'],
        ],
    );
});

test('a recording stopped by the program says why', () => {
    const { recorder, call, step, words, at } = recorderWithMemory();
    step(0, call({ func: 0, base: 1000 }));
    assert.equal(recorder.stopped, null);
    for (const [code, why] of [
        [1, 'steps'],
        [2, 'depth'],
    ]) {
        words[at + LOG.stopped] = code;
        recorder.drain();
        assert.equal(recorder.stopped, why);
    }
});

test('a value is kept where it changed, and marked changed at that step only', () => {
    const { recorder, set, call, step } = recorderWithMemory();
    const main = call({ func: 0, base: 1000 });
    set(1000, 5);
    step(0, main);
    step(1, main);
    set(1000, 6);
    step(0, main);
    const x = (step) => recorder.state(step).frames[0].variables[0];
    assert.deepEqual([x(0).value, x(1).value, x(2).value], ['5', '5', '6']);
    assert.deepEqual([x(1).changed, x(2).changed], [false, true]);
});

test('the output each step wrote, and the output before it', () => {
    const { recorder, call, step } = recorderWithMemory();
    const main = call({ func: 0, base: 1000 });
    const text = (s) => new TextEncoder().encode(s);
    step(0, main);
    recorder.wrote(text('a'));
    recorder.wrote(text('b'));
    step(1, main);
    step(0, main);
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
    const { recorder, call, step } = recorderWithMemory({ steps: 100, outputBytes: 4 });
    const main = call({ func: 0, base: 1000 });
    const text = (s) => new TextEncoder().encode(s);
    step(0, main);
    recorder.wrote(text('abc'));
    step(1, main);
    recorder.wrote(text('long line')); // past the limit
    step(0, main);
    recorder.wrote(text('x')); // would fit, but is after what was not kept
    assert.deepEqual(
        [0, 1, 2].map((s) => recorder.state(s).output),
        ['abc', '', ''],
    );
});

test('the output before a long run of steps: its last lines, from a line start', () => {
    const { recorder, call, step } = recorderWithMemory();
    const main = call({ func: 0, base: 1000 });
    step(0, main);
    recorder.wrote(new TextEncoder().encode('line of output\n'.repeat(1000)));
    step(1, main);
    const earlier = recorder.state(1).earlierOutput;
    assert.ok(earlier.length <= EARLIER_OUTPUT && earlier.length > EARLIER_OUTPUT / 2, `${earlier.length}`);
    assert.ok(earlier.startsWith('line of output\n') && earlier.endsWith('line of output\n'));
});

test('finding the step to go to: into, over and out of calls, both ways, and to a line', () => {
    const { recorder, call, step } = recorderWithMemory();
    const main = call({ func: 0, base: 1000 });
    step(0, main); // 0 main line 2
    const f = call({ func: 1, base: 900, parent: main, depth: 1, callerStep: 0 });
    step(2, f); // 1 f line 7
    step(3, f); // 2 f line 8
    step(1, main); // 3 main line 3
    step(0, main); // 4 main line 2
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
        const { recorder, set, call, step } = recorderWithMemory(undefined, type);
        const main = call({ func: 0, base: 1000 });
        words.forEach((word, i) => set(1000 + 4 * i, word | 0));
        step(0, main);
        step(1, main);
        assert.equal(recorder.count, 2, what);
        assert.equal(recorder.state(1).frames[0].variables[0].value, shown, what);
    }
});
