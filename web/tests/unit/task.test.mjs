// The tasks' reader, their checks' verdicts, and a teacher's task in a link: a task that holds
// reads with its defaults, every kind of task that does not is refused naming its field, and a
// link that is damaged, too large or asks for what the format does not allow is refused.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { readTask, TaskError, solutionFiles } from '../../site/core/task.js';
import { firstDifference, verdict, visible } from '../../site/core/checks.js';
import { linkSlug, packTask, unpackTask } from '../../site/core/task-link.js';
import { speak } from './languages.mjs';

const PROGRAMS = { grade_demo: { files: { 'grade_demo.cpp': 'int main() {}\n' } } };
const TASK = {
    program: 'grade_demo',
    kind: 'mend',
    title: { hu: 'Cím', en: 'Title' },
    text: 'Mind a két nyelven ugyanaz.',
    files: { 'grade_demo.cpp': 'int main() { return 1; }\n' },
    solution: { 'grade_demo.cpp': 'int main() {}\n' },
    checks: [{ name: 'ends well', stdout: '' }],
};
const withTask = (change) => ({ ...structuredClone(TASK), ...change });
const withCheck = (change) => withTask({ checks: [{ ...TASK.checks[0], ...change }] });

test('a task that holds reads with its defaults filled in', () => {
    const task = readTask(TASK, PROGRAMS);
    assert.deepEqual(task.text, { hu: TASK.text, en: TASK.text });
    assert.equal(task.limit, 2);
    assert.equal(task.tolerance, 0);
    assert.deepEqual(task.checks[0], {
        name: { hu: 'ends well', en: 'ends well' },
        input: '',
        stdout: '',
        stderr: '',
        exit: 0,
        hidden: false,
    });
    assert.deepEqual(solutionFiles(task), { 'grade_demo.cpp': 'int main() {}\n' });
    const fresh = readTask(
        withTask({ program: undefined, files: { 'main.cpp': 'int main() {}' } }),
        PROGRAMS,
    );
    assert.equal(fresh.program, null, 'a task may bring a program of its own');
});

// [what is wrong, the task, the field named, the reason]
const refused = [
    ['not an object', [], 'task', 'notTask'],
    ['a field the format has not', withTask({ run: 'rm -rf /' }), 'run', 'unknown'],
    ['no such program', withTask({ program: 'nope' }), 'program', 'noProgram'],
    ['no such kind', withTask({ kind: 'guess' }), 'kind', 'kind'],
    ['a title in one language only', withTask({ title: { hu: 'Cím' } }), 'title.en', 'notText'],
    ['an empty text', withTask({ text: '  ' }), 'text.hu', 'notText'],
    ['a title too long', withTask({ title: 'x'.repeat(500) }), 'title.hu', 'tooLong'],
    [
        'a file in a folder',
        withTask({ files: { '../etc/passwd.h': '' } }),
        'files.../etc/passwd.h',
        'fileName',
    ],
    ['a file of another kind', withTask({ files: { 'run.sh': '' } }), 'files.run.sh', 'fileName'],
    ['a file the program has not', withTask({ files: { 'extra.h': '' } }), 'files.extra.h', 'notProgramFile'],
    [
        'a file that is no text',
        withTask({ files: { 'grade_demo.cpp': 7 } }),
        'files.grade_demo.cpp',
        'notText',
    ],
    ['no source of its own', withTask({ program: undefined, files: { 'a.h': '' } }), 'files', 'noSource'],
    ['no checks', withTask({ checks: [] }), 'checks', 'noChecks'],
    ['too many checks', withTask({ checks: Array(41).fill(TASK.checks[0]) }), 'checks', 'tooMany'],
    ['a check with a field the format has not', withCheck({ argv: ['-x'] }), 'checks[0].argv', 'unknown'],
    ['an exit code out of range', withCheck({ exit: 256 }), 'checks[0].exit', 'outOfRange'],
    ['an exit code not whole', withCheck({ exit: 1.5 }), 'checks[0].exit', 'outOfRange'],
    ['no expected output', withCheck({ stdout: undefined }), 'checks[0].stdout', 'notText'],
    ['hidden not true or false', withCheck({ hidden: 'yes' }), 'checks[0].hidden', 'notBoolean'],
    ['a limit past 10 s', withTask({ limit: 60 }), 'limit', 'outOfRange'],
    ['a tolerance that is no number', withTask({ tolerance: '0.1' }), 'tolerance', 'outOfRange'],
];

test('a task that does not hold is refused, naming its field and why', () => {
    for (const [what, value, field, reason] of refused) {
        assert.throws(
            () => readTask(value, PROGRAMS),
            (error) => error instanceof TaskError && error.field === field && error.reason === reason,
            what,
        );
    }
});

test('a check passes on exactly its bytes, and each difference is found where it starts', () => {
    const check = { stdout: 'a\tb\n', stderr: '', exit: 0 };
    const run = (stdout, end = { how: 'exit', code: 0 }, stderr = '') => ({ stdout, stderr, end });
    assert.deepEqual(verdict(check, run('a\tb\n')), { passed: true, problems: [] });
    // [actual output, the difference]
    for (const [stdout, at] of [
        ['a b\n', { at: 1, line: 1, column: 2 }],
        ['a\tb', { at: 3, line: 1, column: 4 }],
        ['a\tb\n\n', { at: 4, line: 2, column: 1 }],
        ['a\tb \n', { at: 3, line: 1, column: 4 }],
    ])
        assert.deepEqual(verdict(check, run(stdout)).problems, [{ what: 'stdout', difference: at }], stdout);
    assert.deepEqual(verdict(check, run('a\tb\n', { how: 'exit', code: 3 })).problems, [{ what: 'exit' }]);
    assert.deepEqual(verdict(check, run('a\tb\n', { how: 'timeout', seconds: 2 })).problems, [
        { what: 'end' },
    ]);
    assert.equal(verdict(check, run('a\tb\n', undefined, 'oops')).problems[0].what, 'stderr');
});

test('with a tolerance, numbers in the same place may differ that much, and nothing else may', () => {
    assert.equal(firstDifference('x = 0.333333\n', 'x = 0.3333334\n', 1e-6), null);
    assert.equal(firstDifference('x = 1e+06\n', 'x = 1000000\n', 1e-9), null);
    assert.deepEqual(firstDifference('x = 0.33\n', 'x = 0.34\n', 1e-3), { at: 4, line: 1, column: 5 });
    assert.deepEqual(firstDifference('x = 1\n', 'y = 1\n', 0.5), { at: 0, line: 1, column: 1 });
    assert.deepEqual(firstDifference('2\n', '2', 0.5), { at: 1, line: 1, column: 2 });
    assert.deepEqual(firstDifference('0.5\n', '0.5\n', 0), null);
});

test('what cannot be seen is shown: tabs, control characters, blanks at a line end, line ends', () => {
    assert.equal(visible('a\tb  \nc'), 'a⇥b··↵\nc', 'no line end after c');
    assert.equal(visible('ding\x07\r\n'), 'ding␇␍↵');
    assert.equal(visible('a b c\n\n'), 'a b c↵\n↵');
    assert.equal(visible(''), '');
});

test('a task packed into a link reads back as the same task, under a name of its own', async () => {
    speak('en');
    const payload = await packTask(TASK);
    assert.deepEqual(await unpackTask(payload, PROGRAMS), readTask(TASK, PROGRAMS));
    assert.match(linkSlug(payload), /^link-[0-9a-f]{8}$/);
    assert.notEqual(linkSlug(payload), linkSlug(await packTask(withTask({ kind: 'write' }))));
});

test('a link whose task is damaged, too large or not allowed is refused with why', async () => {
    const link = (value) => deflateRawSync(Buffer.from(JSON.stringify(value))).toString('base64url');
    // [the link, the refusal]
    const links = [
        ['not base64 at all', /damaged/],
        [deflateRawSync(Buffer.from('{"program": ')).toString('base64url'), /damaged/],
        ['A'.repeat(40000), /longer than/],
        [
            deflateRawSync(Buffer.from(JSON.stringify({ t: 'x'.repeat(3e6) }))).toString('base64url'),
            /unpacks to more/,
        ],
        [link(withTask({ script: 'alert(1)' })), /script: the task format has no such field$/],
        [link(withCheck({ exit: -1 })), /checks\[0\]\.exit: must be a number from 0 to 255$/],
        [link(withTask({ files: { '/tmp/x.cpp': '' } })), /files\.\/tmp\/x\.cpp: is not a file name/],
    ];
    for (const [payload, refusal] of links)
        await assert.rejects(unpackTask(payload, PROGRAMS), refusal, payload.slice(0, 30));
    speak('hu');
    await assert.rejects(
        unpackTask(link(withTask({ kind: 'x' })), PROGRAMS),
        /kind: ezek egyike lehet: extend, mend, write$/,
    );
});

test("a task folder that does not hold fails the site's build with its file and field named", async () => {
    const { readTaskFolder } = await import('../../tools/tasks.mjs');
    const fs = await import('node:fs');
    const os = await import('node:os');
    const path = await import('node:path');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'task-'));
    const write = (value) => fs.writeFileSync(path.join(dir, 'task.json'), JSON.stringify(value));
    const file = path.join(dir, 'task.json');
    write({
        ...TASK,
        files: undefined,
        solution: undefined,
        checks: [{ name: 'x', stdout: '', exit: 'one' }],
    });
    assert.throws(() => readTaskFolder(dir, PROGRAMS, 'grade_demo/x'), {
        message: `${file}: checks[0].exit: outOfRange`,
    });
    write({ ...TASK });
    assert.throws(
        () => readTaskFolder(dir, PROGRAMS, 'grade_demo/x'),
        /files, solution: a task folder has them in start\/ and solution\//,
    );
    fs.writeFileSync(file, '{ "program": ');
    assert.throws(() => readTaskFolder(dir, PROGRAMS, 'grade_demo/x'), new RegExp(`^Error: ${file}: `));
    write({ ...TASK, files: undefined, solution: undefined });
    fs.mkdirSync(path.join(dir, 'start'));
    fs.writeFileSync(path.join(dir, 'start', 'grade_demo.cpp'), 'int main() { return 2; }\n');
    assert.equal(
        readTaskFolder(dir, PROGRAMS, 'grade_demo/x').files['grade_demo.cpp'],
        'int main() { return 2; }\n',
    );
    assert.throws(() => readTaskFolder(dir, PROGRAMS, 'Romai/x'), { message: `${file}: program: noProgram` });
    // A model solution that is the program as it is: its own text of each file the start changes.
    write({ ...TASK, files: undefined, solution: 'program' });
    const mended = readTaskFolder(dir, PROGRAMS, 'grade_demo/x');
    assert.deepEqual(mended.solution, PROGRAMS.grade_demo.files);
    assert.equal(mended.files['grade_demo.cpp'], 'int main() { return 2; }\n');
    fs.mkdirSync(path.join(dir, 'solution'));
    assert.throws(
        () => readTaskFolder(dir, PROGRAMS, 'grade_demo/x'),
        /solution: "program" needs start\/ and no solution\//,
    );
    fs.rmSync(dir, { recursive: true });
});

test('a long text shows as the lines around a line, with the count of those left out', async () => {
    const { excerpt } = await import('../../site/core/checks.js');
    const text = Array.from({ length: 100 }, (_, i) => `${i + 1}`).join('\n') + '\n';
    assert.deepEqual(excerpt(text, 50, 2), { text: '48\n49\n50\n51\n52\n', before: 47, after: 48 });
    assert.deepEqual(excerpt(text, 1, 2), { text: '1\n2\n3\n', before: 0, after: 97 });
    assert.deepEqual(excerpt('a\nb\n', 1, 2), { text: 'a\nb\n', before: 0, after: 0 });
});

test('a check compares bytes: text as text, and every byte that is no text as \\xNN, as the console shows it', async () => {
    const { textOfBytes } = await import('../../site/core/render.js');
    const text = (bytes) => textOfBytes(Uint8Array.from(bytes));
    // [the bytes, their text]
    for (const [bytes, shown] of [
        [[0x41, 0xc3, 0xa1, 0x0a], 'Aá\n'],
        [[0xbf, 0x92], '\\xBF\\x92'],
        [[0xe2, 0x82, 0xac], '€'],
        [[0xe2, 0x82], '\\xE2\\x82'],
        [[0xc0, 0x80], '\\xC0\\x80'],
        [[0xed, 0xa0, 0x80], '\\xED\\xA0\\x80'],
        [[0xf0, 0x9f, 0x98, 0x80], '😀'],
    ])
        assert.equal(text(bytes), shown, JSON.stringify(bytes));
    // Two outputs that a replacement character would make alike differ.
    const check = { stdout: text([0xbf, 0x92]), stderr: '', exit: 0 };
    const run = { stdout: text([0xbf, 0x93]), stderr: '', end: { how: 'exit', code: 0 } };
    assert.equal(verdict(check, run).passed, false);
});
