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

const place = (file) => file.replace(/^(\.\/)+/, '');
const severityOf = (word) => (word === 'fatal error' ? 'error' : word);

// text: everything the tools wrote to standard error, in order.
// files: the learner's file names (as the build gave them to the compiler).
// objects: object name -> the source it was compiled from, for the linker's messages.
export function parseDiagnostics(text, { files = [], objects = {} } = {}) {
    const own = new Set(files);
    const isOwn = (file) => own.has(place(file));
    const entries = [];
    let current = null; // the error or warning that notes and source lines belong to
    let includes = []; // "In file included from" lines waiting for their diagnostic
    let pending = []; // their text

    const open = (entry, lines) => {
        entry.text = [...pending, ...lines].join('\n');
        entries.push(entry);
        current = entry;
        includes = [];
        pending = [];
    };

    for (const line of text.split('\n')) {
        let m;
        if ((m = INCLUDED.exec(line))) {
            includes.push({ file: place(m[1]), line: Number(m[2]) });
            pending.push(line);
        } else if ((m = LOCATED.exec(line))) {
            const [, file, row, column, word, message] = m;
            const at = { file: place(file), line: Number(row), column: Number(column) };
            if (word === 'note' || word === 'remark') {
                if (current) {
                    current.notes.push({ ...at, message });
                    current.text += '\n' + [...pending, line].join('\n');
                }
                pending = [];
                includes = [];
                continue;
            }
            open({ ...at, severity: severityOf(word), message, notes: [], includes }, [line]);
        } else if ((m = TOOL.exec(line))) {
            const [, tool, word, rest] = m;
            const severity = severityOf(word ?? (tool === 'warning' ? 'warning' : 'error'));
            const object = OBJECT_FIRST.exec(rest);
            const file = object ? (objects[object[1]] ?? null) : null;
            const message = object ? object[2] : rest;
            open({ file, line: null, column: null, severity, message, notes: [], includes: [] }, [line]);
        } else if (current && (m = DEFINED_IN.exec(line))) {
            // A duplicate symbol: the first object that defines it is where to look.
            if (current.file === null) current.file = objects[m[1]] ?? null;
            current.text += '\n' + line;
        } else if (/^\d+ (errors?|warnings?)( and \d+ (errors?|warnings?))? generated\.$/.test(line)) {
            current = null;
        } else if (line.startsWith('clang version ')) {
            current = null; // after a driver error, the compiler's own description follows
        } else if (current && line !== '') {
            current.text += '\n' + line; // the source line, the caret, a fix-it
        }
    }

    return entries.map(({ notes, includes, ...entry }) => {
        if (entry.file === null || isOwn(entry.file)) return entry;
        // In a library header: the learner's line that led there is the first note in their own
        // files (the innermost instantiation they requested), else the last of their own files on
        // the #include chain (the chain runs from the outermost file in).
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
    });
}
