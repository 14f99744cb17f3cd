// Stepping through programs built to be stepped through: at chosen lines, the frames of the call
// stack and the variables that must be seen there, with their values; a caught exception, an
// exit and the limits of the recording.
//
// DEMO_STEP_BIN: the folder of the programs built with build-programs.mjs --debug;
// DEMO_NODE_MODULES and DEMO_RUNTIME: the in-page toolchain, for code of a learner's own.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { buildToStep, states, stepRun } from './stepping.mjs';

const variable = (frame, name) => frame.variables.find((v) => v.name === name)?.value;

test('Gyok: the root converges over the turns of its loop, forward and back alike', async () => {
    const { recorder, output } = await stepRun('Gyok', '16\n');
    assert.match(output, /A gyoke : 4/);
    const all = states(recorder);
    const roots = all
        .filter((s) => s.frames[0].name === 'main')
        .map((s) => Number(variable(s.frames[0], 'gyok')));
    const last = roots.at(-1);
    assert.equal(last, 4);
    // Each change of the root brings it nearer to 4.
    const changes = roots.filter((r, i) => i > 0 && r !== roots[i - 1] && Number.isFinite(r) && r > 0.001);
    assert.ok(changes.length >= 3, `changes: ${changes}`);
    for (let i = 1; i < changes.length; i++) {
        assert.ok(Math.abs(changes[i] - 4) <= Math.abs(changes[i - 1] - 4), `${changes}`);
    }
    // Reading a step again, after others, gives the same state: the recording, not a new run.
    assert.deepEqual(recorder.state(5), all[5]);
    // The step that read the number: the next one sees it.
    const read = all.findIndex((s) => variable(s.frames[0], 'szam') === '16');
    assert.ok(read > 0);
    assert.equal(all[read].frames[0].variables.find((v) => v.name === 'szam').changed, true);
    assert.equal(all[read - 1].output.includes('A szam'), true);
});

test('cofactor_demo: the recursion of Det, each frame with its own n, innermost first', async () => {
    const { recorder } = await stepRun('cofactor_demo', '\n');
    const all = states(recorder);
    const deepest = all.reduce((a, s) => (s.frames.length > a.frames.length ? s : a));
    const names = deepest.frames.map((f) => f.name);
    assert.equal(names.at(-1), 'main');
    const dets = deepest.frames.filter((f) => f.name === 'Det');
    assert.ok(dets.length >= 3, names.join(' '));
    // The outermost Det of the 4x4 matrix has n = 4; each call in it has one less.
    const ns = dets.map((f) => Number(variable(f, 'n'))).reverse();
    assert.deepEqual(
        ns,
        ns.map((_, i) => 4 - i),
    );
    // Each caller is at the line of its call.
    for (const frame of deepest.frames.slice(1, -1))
        assert.ok(frame.line > 20 && frame.line < 40, `${frame.line}`);
});

test('bisect: the bounds at each turn of the loop, and the frames of its recursive form', async () => {
    const { recorder } = await stepRun('bisect', '\n');
    const all = states(recorder);
    // The first search, for 5 in {1, 4, 7, 8, 9, 12, 17, 23, 25, 27, 31, 35}.
    const firstCall = all.findIndex((s) => s.frames[0].name === 'bisecti');
    const turns = [];
    for (let i = firstCall; all[i].frames[0].name === 'bisecti'; i++) {
        const frame = all[i].frames[0];
        if (frame.line === 11) turns.push([variable(frame, 'also'), variable(frame, 'felso')].join(','));
    }
    assert.deepEqual(turns, ['0,12', '0,6', '0,3', '2,3']);
    // The recursive form of the same search, at its deepest.
    const recursive = all.filter((s) => s.frames[0].name === 'bk');
    const deepest = recursive.reduce((a, s) => (s.frames.length > a.frames.length ? s : a));
    const bounds = deepest.frames
        .filter((f) => f.name === 'bk')
        .map((f) => [variable(f, 'also'), variable(f, 'felso')].join(','))
        .reverse();
    assert.deepEqual(bounds, ['0,12', '0,6', '0,3', '2,3', '2,2']);
    assert.deepEqual(
        deepest.frames.slice(-2).map((f) => f.name),
        ['bisectr', 'main'],
    );
    assert.match(variable(deepest.frames[0], 't'), /^0x[0-9a-f]+ → 1$/);
});

test('word_guess: the secret word and its dotted copy, as text with their bytes', async () => {
    const { recorder } = await stepRun('word_guess', '');
    const all = states(recorder);
    const played = all.find((s) => s.line >= 46 && s.frames[0].name === 'main');
    const word = played.globals.find((g) => g.name === 'szo').value;
    const shown = played.globals.find((g) => g.name === 'outstr').value;
    const [, text, bytes] = /^"([a-z]+)" \{([0-9 ]+)\}$/.exec(word);
    assert.equal(
        bytes
            .split(' ')
            .slice(0, text.length)
            .map(Number)
            .map((c) => String.fromCharCode(c))
            .join(''),
        text,
    );
    assert.match(shown, new RegExp(`^"\\.{${text.length}}" \\{(46 ){${text.length}}0`));
});

test('owning_array_demo: pointers, and the strings they point at, through its header template', async () => {
    const { recorder, program } = await stepRun('owning_array_demo', '\n');
    assert.deepEqual(program.files.sort(), ['DinPtrTomb.h', 'owning_array_demo.cpp']);
    const all = states(recorder);
    const add = all.find((s) => s.file === 'DinPtrTomb.h' && s.frames[0].name.endsWith('::add'));
    assert.ok(add, 'a step in the header');
    assert.match(add.frames[0].name, /^DinPtrTomb<std::string, 10>::add$/);
    assert.equal(add.frames[1].file, 'owning_array_demo.cpp');
    assert.match(variable(add.frames[0], 'p'), /^0x[0-9a-f]+ → "\\nMa "$/);
    assert.match(
        variable(add.frames[0], 'this'),
        /^0x[0-9a-f]+ → \{slots = 0x[0-9a-f]+, size = 10, cursor = 0\}$/,
    );
});

test('int_stack_demo: the stack with its elements', async () => {
    const { recorder } = await stepRun('int_stack_demo', '\n');
    const stacks = states(recorder).map((s) => variable(s.frames[0], 'verem'));
    assert.ok(stacks.includes('[5, 13, 7]'), stacks.join(' '));
    assert.equal(stacks.at(-1), '[]');
});

test('string_cursor_demo: an object and the members of its iterator', async () => {
    const { recorder } = await stepRun('string_cursor_demo', '\n');
    const mains = states(recorder).filter((s) => s.frames[0].name === 'main');
    const last = mains.at(-1).frames[0];
    assert.match(variable(last, 's1'), /^\{len = 3, str = 0x[0-9a-f]+ "C\+\+"\}$/);
    assert.match(variable(last, 's3'), /^\{len = 0, str = nullptr\}$/);
    // The iterator refers to s2 and moves through it: its reference member shows the string.
    const positions = [];
    for (const state of mains) {
        const kov = variable(state.frames[0], 'kov');
        const match = kov && /^\{target = \{len = 5, str = 0x[0-9a-f]+ "Hello"\}, pos = (\d)\}$/.exec(kov);
        if (match && positions.at(-1) !== match[1]) positions.push(match[1]);
    }
    // From its first position to past the end, where it starts again.
    assert.deepEqual(positions, ['0', '1', '2', '3', '4', '5', '0']);
});

test('guarded_division: a caught exception steps from the throw into its handler', async () => {
    const { recorder } = await stepRun('guarded_division', '-6 3\n0 1\n');
    const all = states(recorder);
    const handler = all.findIndex((s) => s.line === 31);
    assert.ok(handler > 0);
    const lastInOsztas = all.slice(0, handler).findLast((s) => s.frames[0].name === 'Osztas');
    assert.equal(lastInOsztas.line, 19);
    assert.deepEqual(
        all[handler].frames.map((f) => f.name),
        ['EllenorzottOsztas', 'main'],
    );
    assert.equal(variable(all[handler].frames[0], 'osztando'), '-6');
    // The handler changes the caller's variable through a reference: the caller sees it.
    const changed = all.findIndex((s, i) => i > handler && variable(s.frames[0], 'osztando') === '6');
    assert.equal(variable(all[changed].frames.at(-1), 'osztando'), '6');
    assert.equal(all[changed].frames.at(-1).variables.find((v) => v.name === 'osztando').changed, true);
});

test('alloc_failure_demo with -1: the handler, then exit ends the recording there', async () => {
    const { recorder, end } = await stepRun('alloc_failure_demo', '-1\n\n');
    assert.deepEqual(end, { exit: -1 });
    const all = states(recorder);
    const allocation = all.findIndex((s) => s.line === 26);
    assert.equal(variable(all[allocation].frames[0], 'meret'), '-1');
    // The throw lands on the catch clause that takes it, then its first line.
    assert.equal(all[allocation + 1].line, 27);
    assert.equal(all[allocation + 2].line, 28);
    assert.equal(all.at(-1).line, 30);
});

test('a limit on steps: the recording stops there and the program runs on', async () => {
    const unlimited = await stepRun('count_up_sum', '1\n2003\n');
    const limited = await stepRun('count_up_sum', '1\n2003\n', {
        steps: 100,
        outputBytes: 1 << 20,
    });
    assert.equal(limited.recorder.count, 100);
    assert.equal(limited.recorder.stopped, 'steps');
    assert.equal(limited.output, unlimited.output);
    assert.ok(unlimited.recorder.count > 4000);
    assert.equal(unlimited.recorder.stopped, null);
});

// A value too long for the panel is cut, and opened in full by a replay to its step: a string,
// a vector, an array of arrays, a global; each read as it was at that step.
test('a long value opens in full, as it was at its step', async () => {
    const source = `#include <string>
#include <vector>
int grid[40][40];
int main() {
    std::string text(1000, 'a');
    std::vector<int> numbers(5000, 7);
    text += "end";
    numbers.push_back(8);
    grid[39][39] = 5;
    return 0;
}
`;
    const { recorder } = await stepRun(await buildToStep(source), '');
    const last = recorder.count - 1;
    const at = recorder.state(last);
    const shown = at.frames[0].variables.map((v) => v.name);
    const full = (name) => recorder.fullText(last, 0, shown.indexOf(name));
    assert.match(variable(at.frames[0], 'text'), /…/);
    assert.ok(full('text') === `"${'a'.repeat(1000)}end"`, full('text').slice(-40));
    assert.ok(full('numbers') === `[${[...Array(5000).fill(7), 8].join(', ')}]`, full('numbers').slice(-40));
    assert.match(at.globals[0].value, /…/);
    const grid = recorder.fullText(last, -1, 0);
    assert.ok(!grid.includes('…') && grid.endsWith('0, 5]]'), grid.slice(-40));
    // Earlier, as it was then: before the push_back.
    const before = states(recorder).findIndex((s) => s.line === 8);
    const then = recorder.fullText(before, 0, shown.indexOf('numbers'));
    assert.ok(then === `[${Array(5000).fill(7).join(', ')}]`, then.slice(-40));
    assert.equal(recorder.fullText(last + 1, 0, 0), null);
});

// A local before its first assignment holds what its memory held (an earlier call's value, or
// nothing yet): marked as not yet set, in main and in each call, until its line runs.
test('a local is marked not yet set until it is given a value, in each call anew', async () => {
    const source = `int twice(int n) {
    int result;
    result = 2 * n;
    return result;
}
int main() {
    int sum;
    double d;
    sum = 0;
    for (int i = 0; i < 3; ++i) sum += twice(i);
    d = 1.5;
    return sum + static_cast<int>(d);
}
`;
    const { recorder } = await stepRun(await buildToStep(source), '');
    const seen = states(recorder).map((s) =>
        s.frames
            .map((f) => `${f.name}:${f.variables.map((v) => `${v.name}${v.unset ? '?' : ''}`).join(',')}`)
            .join(' '),
    );
    const lines = states(recorder).map((s) => s.line);
    assert.equal(seen[lines.indexOf(9)], 'main:sum?,d?');
    assert.equal(seen[lines.indexOf(10)], 'main:sum,d?');
    // Each call's result, before its line and after (main's loop counter shows from its second
    // turn on, as it does at every step).
    const at = (n) => lines.flatMap((line, k) => (line === n ? [seen[k].replace(',i', '')] : []));
    assert.deepEqual(at(3), Array(3).fill('twice:n,result? main:sum,d?'));
    assert.deepEqual(at(4), Array(3).fill('twice:n,result main:sum,d?'));
    assert.equal(seen[lines.indexOf(12)], 'main:sum,d');
});

// A step's values come from the program run again: with the input it read, the times and the
// random numbers it had, it holds what it printed, and a handler that catches everything does
// not stop the replay short.
test('a replay gives the program what the run had: its input, clock and random numbers', async () => {
    const source = `#include <ctime>
#include <iostream>
#include <random>
int main() {
    std::random_device device;
    int a = static_cast<int>(device() % 1000), b = 0;
    std::cin >> b;
    long t = static_cast<long>(std::time(nullptr));
    try {
        throw b;
    } catch (...) {
        b += a;
    }
    std::cout << a << ' ' << b << ' ' << t << '\\n';
    return 0;
}
`;
    const wasm = await buildToStep(source);
    const { recorder, output } = await stepRun(wasm, '41\n', undefined, {
        clock: () => BigInt(Date.now()) * 1000000n,
        random: (bytes) => crypto.getRandomValues(bytes),
    });
    const last = recorder.state(recorder.count - 1);
    const shown = ['a', 'b', 't'].map((name) => variable(last.frames[0], name)).join(' ');
    assert.equal(`${shown}\n`, output);
});

// The classic loop on one line: every turn of it is a step of its own, with the sum so far.
test('a loop on one line: each of its turns is a step', async () => {
    const source = `#include <iostream>
int main() {
    int i = 0, sum = 0;
    while (i < 10) sum += i++;
    std::cout << sum << '\\n';
}
`;
    const { recorder, output, end } = await stepRun(await buildToStep(source), '');
    assert.deepEqual(end, { exit: 0 });
    assert.equal(output, '45\n');
    const turns = states(recorder).filter((s) => s.line === 4);
    // The loop's first step, then one a turn: ten turns and the test that ends it.
    assert.equal(turns.length, 11);
    const sums = turns.map((s) => Number(variable(s.frames[0], 'sum')));
    assert.deepEqual(sums, [0, 0, 1, 3, 6, 10, 15, 21, 28, 36, 45]);
});

// A for loop with its body on a line of its own: its line once a turn (its increment and its test
// are one step), as a debugger steps it; and with its body on the same line, a step a turn.
test('a for loop: its line once a turn, whether its body is on a line of its own or not', async () => {
    const cases = [
        ['for (int k = 0; k < 3; k++) {\n        sum += k;\n    }', [3, 4, 5, 4, 5, 4, 5, 4, 7, 8]],
        ['for (int k = 0; k < 3; k++) sum += k;', [3, 4, 4, 4, 4, 5, 6]],
    ];
    for (const [loop, lines] of cases) {
        const source = `#include <iostream>
int main() {
    int sum = 0;
    ${loop}
    std::cout << sum << '\\n';
}
`;
        const { recorder, output } = await stepRun(await buildToStep(source), '');
        assert.equal(output, '3\n');
        assert.deepEqual(
            states(recorder).map((s) => s.line),
            lines,
            loop,
        );
    }
});

// The standard library's containers by what they hold, in order, a map's elements as key: value,
// a long one cut; a tuple, an optional, a string_view and the smart pointers by their values;
// and, with the stack scribbled over first, no state unreadable while they are made.
test('the standard containers, optional, string_view and smart pointers by what they hold', async () => {
    const source = `#include <array>
#include <deque>
#include <forward_list>
#include <iostream>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <stack>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

void scribble() {
    volatile unsigned junk[256];
    for (int i = 0; i < 256; i++) junk[i] = 0x00001000u + 4 * i;
}

int count() {
    std::map<std::string, int> m{{"korte", 2}, {"alma", 1}, {"szilva", 3}};
    std::multimap<int, char> mm{{2, 'b'}, {1, 'a'}, {2, 'c'}};
    std::set<int> s{3, 1, 2, 9, 5};
    std::list<int> l{7, 8, 9};
    std::map<int, std::list<int>> nested{{1, {4, 5}}};
    std::set<int> empty, big;
    for (int i = 0; i < 100; i++) big.insert(i);
    std::unordered_map<int, int> um{{1, 2}};
    std::array<int, 3> a{1, 2, 3};
    std::optional<int> some = 4, none;
    std::string_view view = "hello";
    std::unique_ptr<int> owner = std::make_unique<int>(5);
    std::deque<int> d{1, 2};
    d.push_front(0);
    std::stack<int> st;
    st.push(3);
    std::forward_list<int> f{4, 5};
    std::tuple<int, std::string, double> t{1, "x", 2.5};
    std::vector<std::vector<int>> table(20, std::vector<int>(20, 7));
    return m.size() + mm.size() + s.size() + l.size() + nested.size() + big.size() + um.size() +
           a.size() + *some + view.size() + *owner - 15;
}

int main() {
    scribble();
    std::cout << count() << '\\n';
}
`;
    const { recorder, output, end } = await stepRun(await buildToStep(source), '');
    assert.deepEqual(end, { exit: 0 });
    assert.equal(output, '118\n');
    const all = states(recorder);
    const atReturn = all.findLast((s) => s.frames[0].name === 'count' && s.line === 44);
    const shown = Object.fromEntries(atReturn.frames[0].variables.map((v) => [v.name, v.value]));
    assert.equal(shown.m, '{"alma": 1, "korte": 2, "szilva": 3}');
    assert.equal(shown.mm, "{1: 97 'a', 2: 98 'b', 2: 99 'c'}");
    assert.equal(shown.s, '{1, 2, 3, 5, 9}');
    assert.equal(shown.l, '[7, 8, 9]');
    assert.equal(shown.nested, '{1: [4, 5]}');
    assert.equal(shown.empty, '{}');
    assert.match(shown.big, /^\{0, 1, 2, .*, 63, … 36 more\}$/);
    assert.equal(shown.um, '{1: 2}');
    assert.equal(shown.a, '[1, 2, 3]');
    assert.deepEqual([shown.some, shown.none, shown.view], ['4', 'std::nullopt', '"hello"']);
    assert.match(shown.owner, /^0x[0-9a-f]+ → 5$/);
    assert.deepEqual([shown.d, shown.st, shown.f, shown.t], ['[0, 1, 2]', '[3]', '[4, 5]', '{1, "x", 2.5}']);
    // A long value is cut between its elements, the rest said as a count.
    assert.match(shown.table, /^\[(\[7(, 7){19}\], ){5,}… \d+ more\]$/);
});

// A learner's range-for over a string: at the loop's first step its hidden end iterator is not set
// yet, and holds whatever the stack held; reading it must neither end the run nor the recording.
test("a learner's range-for over a string steps to its end, its unset iterator read as it is", async () => {
    const source = `#include <iostream>
#include <string>

// Leaves its bytes on the stack, where the next call's frame comes.
void scribble() {
    volatile unsigned junk[64];
    for (int i = 0; i < 64; i++) junk[i] = 0xfffff000u;
}

int vowels(const std::string& word) {
    int n = 0;
    for (char c : word) {
        if (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u') n++;
    }
    return n;
}

int main() {
    scribble();
    std::cout << vowels("sablonkonyvtar") << '\\n';
}
`;
    const { recorder, output, end } = await stepRun(await buildToStep(source), '');
    assert.deepEqual(end, { exit: 0 });
    assert.equal(output, '4\n');
    assert.equal(recorder.stopped, null);
    const lines = new Set(states(recorder).map((s) => s.line));
    for (const line of [7, 11, 12, 13, 15, 19, 20])
        assert.ok(lines.has(line), `line ${line} stepped: ${[...lines]}`);
});

// A callee that changes its callers' variables through a reference and a pointer: the callers
// show the change at the callee's next step, as a debugger shows a caller's frame.
const THROUGH_CALLS = `#include <iostream>

void deepest(int* q) {
    *q = 7;
    std::cout << *q << '\\n';
}

void middle(int& r) {
    int own = 5;
    r = 3;
    deepest(&own);
    std::cout << own << '\\n';
}

int main() {
    int kept = 1;
    int changed = 0;
    middle(changed);
    std::cout << kept << changed << '\\n';
    return 0;
}
`;

test("a callee's changes to its callers' variables show in the callers' frames at its next step", async () => {
    const { recorder, output } = await stepRun(await buildToStep(THROUGH_CALLS), '');
    assert.equal(output, '7\n7\n13\n');
    const all = states(recorder);
    const printing = all.find((s) => s.line === 5); // in deepest, after *q = 7
    const [inner, mid, outer] = printing.frames;
    assert.deepEqual([inner.name, mid.name, outer.name], ['deepest', 'middle', 'main']);
    assert.equal(variable(mid, 'own'), '7');
    assert.equal(variable(mid, 'r'), '3');
    assert.equal(variable(outer, 'changed'), '3');
    assert.equal(variable(outer, 'kept'), '1');
});

test('a variant by its alternative, a span by its elements, a shared_ptr with its count of owners', async () => {
    const source = `#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <variant>

int main() {
    std::variant<int, std::string, double> text = std::string("hello");
    std::variant<int, std::string, double> number = 2.5;
    int data[4] = {1, 2, 3, 4};
    std::span<int> some(data, 3);
    std::span<int, 4> all(data);
    auto owner = std::make_shared<int>(42);
    auto other = owner;
    std::cout << text.index() << number.index() << some.size() << all.size() << owner.use_count() << '\\n';
    return 0;
}
`;
    const { recorder, output } = await stepRun(await buildToStep(source, 20), '');
    assert.equal(output, '12342\n');
    const last = recorder.state(recorder.count - 1);
    const shown = Object.fromEntries(last.frames[0].variables.map((v) => [v.name, v.value]));
    assert.deepEqual([shown.text, shown.number], ['"hello"', '2.5']);
    assert.deepEqual([shown.some, shown.all], ['[1, 2, 3]', '[1, 2, 3, 4]']);
    assert.match(shown.owner, /^0x[0-9a-f]+ → 42 \(use_count 2\)$/);
    assert.equal(shown.other, shown.owner);
});

// Locals with destructors in a loop's body and in main: their cleanup, should a line throw,
// starts at the closing brace, and is no step unless it runs.
const CLEANUPS = `#include <iostream>
#include <string>

int main() {
    std::string total;
    for (int i = 0; i < 3; i++) {
        std::string piece(20, char('a' + i));
        total += piece;
    }
    std::cout << total.size() << '\\n';
    return 0;
}
`;

test('no step on a closing brace but where something runs there: the loop turns, then main ends', async () => {
    const { recorder, output } = await stepRun(await buildToStep(CLEANUPS), '');
    assert.equal(output, '60\n');
    const lines = states(recorder).map((s) => s.line);
    // The closing brace of main once, at the end, where total is destroyed.
    assert.deepEqual(lines.slice(-3), [10, 11, 12]);
    assert.equal(lines.filter((l) => l === 12).length, 1);
    // Each turn: the for, the piece made, added to the total, and the loop's brace, where the
    // piece is destroyed.
    assert.deepEqual(lines.slice(0, 6), [5, 6, 7, 8, 9, 6]);
});
