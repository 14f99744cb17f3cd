// The names that a learner may give a file of their own in an edit: a source or a header, named
// on its own (no folder), of a reasonable length, in plain characters, and no other file's name
// (whatever the letters' case, since some file systems do not tell them apart).
export const NAME_LIMIT = 40; // characters of a file's name, at most
export const FILES_LIMIT = 16; // files of an edit, at most, its program's own included
const KINDS = /\.(cpp|h|hpp)$/;

export const isSourceName = (name) => name.endsWith('.cpp');

// The sources that a build of `files` compiles: the program's own (`sources`) that it has, then
// every other .cpp file among them, a file of the learner's own.
export const sourcesOf = (files, sources) => [
    ...sources.filter((name) => name in files),
    ...Object.keys(files).filter((name) => isSourceName(name) && !sources.includes(name)),
];

// Why `name` cannot be a new file beside `existing` (names): a reason of the texts'
// edit.files.refused.*, or null where it can.
export function fileNameProblem(name, existing) {
    if (name === '') return 'empty';
    if (/[/\\]/.test(name)) return 'folder';
    if (!KINDS.test(name)) return 'kind';
    if (name.length > NAME_LIMIT) return 'long';
    if (!/^[A-Za-z0-9_][A-Za-z0-9_.-]*$/.test(name)) return 'characters';
    if (existing.some((other) => other.toLowerCase() === name.toLowerCase())) return 'clash';
    if (existing.length >= FILES_LIMIT) return 'many';
    return null;
}
