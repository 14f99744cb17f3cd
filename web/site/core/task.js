// A task: something to do with a program (extend it, mend a planted fault, write a function's
// body), its text in the site's languages, the files it starts from, a model solution, and its
// checks: an input for standard input (its end after it), the expected standard output, standard
// error and exit code. The collection's tasks and a teacher's task from a link are read by the
// same reader, which takes nothing it does not know: anyone can write a link.
//
// The format, as JSON (a task of the collection is a folder: this as task.json, its files in
// start/ and solution/ beside it):
//   { "program": "grade_demo",          a program of the collection; absent for a new program
//     "kind": "extend" | "mend" | "write",
//     "title": {"hu": "...", "en": "..."},  (or one text, for both languages)
//     "text": {...}, "hint": {...},         (the hint is optional)
//     "files": {"main.cpp": "..."},        the files that differ from the program's own (for a
//                                          new program, all of them)
//     "solution": {"main.cpp": "..."},     optional: the files of a model solution that differ
//     "limit": 2,                          optional: seconds each check may run (0.1 to 10)
//     "tolerance": 1e-6,                   optional: how far a number in the output may be off
//     "checks": [{ "name": {...}, "input": "16\n", "stdout": "4\n", "stderr": "", "exit": 0,
//                  "hidden": false }] }    (input, stderr, exit and hidden optional)

export const KINDS = ['extend', 'mend', 'write'];
export const DEFAULT_LIMIT = 2; // seconds of running that a check has, unless the task says
const LANGUAGES = ['hu', 'en'];
const TEXT_LIMITS = { title: 120, text: 6000, hint: 3000, name: 120 };
const FILE_NAME = /^[A-Za-z0-9_][A-Za-z0-9_-]{0,58}\.(cpp|h|hpp)$/;
const FILES_LIMIT = 256 * 1024; // characters of a task's files, all together
const CHECKS_LIMIT = 40;
const OUTPUT_LIMIT = 64 * 1024; // characters of a check's input or expected output
const FIELDS = [
    'program',
    'kind',
    'title',
    'text',
    'hint',
    'files',
    'solution',
    'limit',
    'tolerance',
    'checks',
];
const CHECK_FIELDS = ['name', 'input', 'stdout', 'stderr', 'exit', 'hidden'];

// What is wrong with a task: the field (as a path: "checks[2].exit") and the reason's key (the
// texts' task.problem.<reason>), with the values its text names.
export class TaskError extends Error {
    constructor(field, reason, values = {}) {
        super(`${field}: ${reason}${Object.keys(values).length ? ' ' + JSON.stringify(values) : ''}`);
        this.field = field;
        this.reason = reason;
        this.values = values;
    }
}

const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

function onlyKnown(object, known, field) {
    const extra = Object.keys(object).find((key) => !known.includes(key));
    if (extra !== undefined) throw new TaskError(field ? `${field}.${extra}` : extra, 'unknown');
}

// A text in every language: one string serves both.
function texts(value, field, limit, optional = false) {
    if (value === undefined && optional) return null;
    const all = typeof value === 'string' ? Object.fromEntries(LANGUAGES.map((l) => [l, value])) : value;
    if (!isObject(all)) throw new TaskError(field, 'notText');
    onlyKnown(all, LANGUAGES, field);
    for (const lang of LANGUAGES) {
        const text = all[lang];
        if (typeof text !== 'string' || text.trim() === '')
            throw new TaskError(`${field}.${lang}`, 'notText');
        if (text.length > limit) throw new TaskError(`${field}.${lang}`, 'tooLong', { limit });
    }
    return all;
}

function files(value, field, optional) {
    if (value === undefined && optional) return null;
    if (!isObject(value)) throw new TaskError(field, 'notFiles');
    let size = 0;
    for (const [name, text] of Object.entries(value)) {
        if (!FILE_NAME.test(name)) throw new TaskError(`${field}.${name}`, 'fileName');
        if (typeof text !== 'string') throw new TaskError(`${field}.${name}`, 'notText');
        size += text.length;
    }
    if (size > FILES_LIMIT) throw new TaskError(field, 'tooLong', { limit: FILES_LIMIT });
    return { ...value };
}

function number(value, field, low, high, fallback) {
    if (value === undefined) return fallback;
    if (typeof value !== 'number' || !(value >= low && value <= high))
        throw new TaskError(field, 'outOfRange', { low, high });
    return value;
}

function outputText(value, field, fallback) {
    if (value === undefined && fallback !== undefined) return fallback;
    if (typeof value !== 'string') throw new TaskError(field, 'notText');
    if (value.length > OUTPUT_LIMIT) throw new TaskError(field, 'tooLong', { limit: OUTPUT_LIMIT });
    return value;
}

function check(value, at) {
    const field = `checks[${at}]`;
    if (!isObject(value)) throw new TaskError(field, 'notCheck');
    onlyKnown(value, CHECK_FIELDS, field);
    const exit = number(value.exit, `${field}.exit`, 0, 255, 0);
    if (!Number.isInteger(exit)) throw new TaskError(`${field}.exit`, 'outOfRange', { low: 0, high: 255 });
    if (value.hidden !== undefined && typeof value.hidden !== 'boolean')
        throw new TaskError(`${field}.hidden`, 'notBoolean');
    return {
        name: texts(value.name, `${field}.name`, TEXT_LIMITS.name),
        input: outputText(value.input, `${field}.input`, ''),
        stdout: outputText(value.stdout, `${field}.stdout`),
        stderr: outputText(value.stderr, `${field}.stderr`, ''),
        exit,
        hidden: value.hidden === true,
    };
}

// The task that `value` (parsed JSON) describes, checked and with its defaults filled in, or
// throws a TaskError. `programs` are the collection's programs by name ({ files: name -> text }),
// whose files a task may start from.
export function readTask(value, programs) {
    if (!isObject(value)) throw new TaskError('task', 'notTask');
    onlyKnown(value, FIELDS, '');
    const program = value.program === undefined ? null : value.program;
    if (program !== null && (typeof program !== 'string' || !Object.hasOwn(programs, program)))
        throw new TaskError('program', 'noProgram', { program: String(program) });
    if (!KINDS.includes(value.kind)) throw new TaskError('kind', 'kind', { kinds: KINDS.join(', ') });
    const own = files(value.files, 'files', program !== null) ?? {};
    const solution = files(value.solution, 'solution', true);
    if (program !== null) {
        // A task of a program works on that program's files, which its view has.
        const names = Object.keys(programs[program].files);
        for (const [field, list] of [
            ['files', own],
            ['solution', solution ?? {}],
        ]) {
            const other = Object.keys(list).find((name) => !names.includes(name));
            if (other !== undefined) throw new TaskError(`${field}.${other}`, 'notProgramFile', { program });
        }
    }
    const all = { ...(program === null ? {} : programs[program].files), ...own };
    if (!Object.keys(all).some((name) => name.endsWith('.cpp'))) throw new TaskError('files', 'noSource');
    if (!Array.isArray(value.checks) || value.checks.length === 0) throw new TaskError('checks', 'noChecks');
    if (value.checks.length > CHECKS_LIMIT) throw new TaskError('checks', 'tooMany', { limit: CHECKS_LIMIT });
    return {
        program,
        kind: value.kind,
        title: texts(value.title, 'title', TEXT_LIMITS.title),
        text: texts(value.text, 'text', TEXT_LIMITS.text),
        hint: texts(value.hint, 'hint', TEXT_LIMITS.hint, true),
        files: all,
        solution,
        limit: number(value.limit, 'limit', 0.1, 10, DEFAULT_LIMIT),
        tolerance: number(value.tolerance, 'tolerance', 0, 1, 0),
        checks: value.checks.map(check),
    };
}

// The files of the task's model solution, all of them; null where it has none.
export const solutionFiles = (task) => (task.solution ? { ...task.files, ...task.solution } : null);
