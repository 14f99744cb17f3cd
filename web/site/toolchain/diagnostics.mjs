// Turns what Clang and wasm-ld print into diagnostics that an editor can mark: one entry per
// error or warning, with its file, line and column among the learner's own files. An error that
// Clang finds inside a library header is placed on the learner's line that led to it: the
// template instantiation it requested, or else the #include that brought the header in.

// "main.cpp:3:35: error: expected ';'"; a file may be given as "./lib.h".
const LOCATED = /^(.+?):(\d+):(\d+): (fatal error|error|warning|note|remark): (.*)$/;
// "clang++: error: unknown argument", "wasm-ld: error: a.o: undefined symbol: f()"
const TOOL = /^(clang\+\+|clang|wasm-ld|error|warning)(?:: (fatal error|error|warning))?: (.*)$/;
const INCLUDED = /^In file included from (.+?):(\d+):$/;
// wasm-ld names the object first, when one object is at fault.
const OBJECT_FIRST = /^([^\s:]+\.o): (.*)$/;
const DEFINED_IN = /^>>> defined in (\S+)$/;

const SUMMARY = /^\d+ (errors?|warnings?)( and \d+ (errors?|warnings?))? generated\.$/;

const place = (file) => file.replace(/^(\.\/)+/, '');
const severityOf = (word) => (word === 'fatal error' ? 'error' : word);

// text: everything the tools wrote to standard error, in order.
// files: the learner's file names (as the build gave them to the compiler).
// objects: object name -> the source it was compiled from, for the linker's messages.
export function parseDiagnostics(text, { files = [], objects = {} } = {}) {
    const own = new Set(files);
    const isOwn = (file) => own.has(place(file));
    return collect(text, objects).map((entry) => placed(entry, isOwn));
}

// What one line of the tools' output is, on its own.
function classify(line, objects) {
    let m;
    if ((m = INCLUDED.exec(line))) return { kind: 'include', at: { file: place(m[1]), line: Number(m[2]) } };
    if ((m = LOCATED.exec(line))) {
        const [, file, row, column, word, message] = m;
        const at = { file: place(file), line: Number(row), column: Number(column) };
        if (word === 'note' || word === 'remark') return { kind: 'note', note: { ...at, message } };
        return { kind: 'diagnostic', entry: { ...at, severity: severityOf(word), message } };
    }
    if ((m = TOOL.exec(line))) {
        const [, tool, word, rest] = m;
        const severity = severityOf(word ?? (tool === 'warning' ? 'warning' : 'error'));
        const object = OBJECT_FIRST.exec(rest);
        const file = object ? (objects[object[1]] ?? null) : null;
        const message = object ? object[2] : rest;
        return { kind: 'tool', entry: { file, line: null, column: null, severity, message } };
    }
    if ((m = DEFINED_IN.exec(line))) return { kind: 'defined', object: m[1] };
    // A summary ends the messages, and so does the compiler's own description after a driver error.
    if (SUMMARY.test(line) || line.startsWith('clang version ')) return { kind: 'end' };
    return { kind: 'text' };
}

// The errors and warnings in order, each with its whole text, its notes and the #include chain
// that led to it.
function collect(text, objects) {
    const entries = [];
    let current = null; // the error or warning that notes and source lines belong to
    let includes = []; // "In file included from" lines waiting for their diagnostic
    let pending = []; // their text

    for (const line of text.split('\n')) {
        const seen = classify(line, objects);
        if (seen.kind === 'include') {
            includes.push(seen.at);
            pending.push(line);
        } else if (seen.kind === 'diagnostic' || seen.kind === 'tool') {
            const chain = seen.kind === 'tool' ? [] : includes;
            current = { ...seen.entry, notes: [], includes: chain, text: [...pending, line].join('\n') };
            entries.push(current);
            [includes, pending] = [[], []];
        } else if (seen.kind === 'note') {
            if (current) {
                current.notes.push(seen.note);
                current.text += '\n' + [...pending, line].join('\n');
            }
            [includes, pending] = [[], []];
        } else if (seen.kind === 'end') {
            current = null;
        } else if (current && line !== '') {
            // A duplicate symbol: the first object that defines it is where to look.
            if (seen.kind === 'defined' && current.file === null) current.file = objects[seen.object] ?? null;
            current.text += '\n' + line; // the source line, the caret, a fix-it
        }
    }
    return entries;
}

// An entry in a library header is placed on the learner's line that led there: the first note
// in their own files (the innermost instantiation they requested), else the last of their own
// files on the #include chain (the chain runs from the outermost file in).
function placed({ notes, includes, ...entry }, isOwn) {
    if (entry.file === null || isOwn(entry.file)) return entry;
    const { file, line, column } = entry;
    const from =
        notes.find((note) => isOwn(note.file)) ??
        [...includes].reverse().find((include) => isOwn(include.file));
    if (!from) return entry;
    return {
        ...entry,
        file: from.file,
        line: from.line,
        column: from.column ?? 1,
        system: { file, line, column },
    };
}
