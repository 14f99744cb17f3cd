// What the page and the compiler's worker say to each other. The page sends BUILD; the worker
// answers each with BUILT or FAILED under the same id, and tells of the compiler's download with
// PROGRESS, then LOADED once it is ready.
export const BUILD = 'build';
export const BUILT = 'built';
export const FAILED = 'failed';
export const PROGRESS = 'progress';
export const LOADED = 'loaded';

// files: name -> text; settings: a program's { sources, standard, warnings }.
export function buildMessage(id, files, { sources, standard, warnings }) {
    const list = Object.entries(files).map(([name, text]) => ({ name, text }));
    return { type: BUILD, id, files: list, sources, standard, warnings };
}

// The files of a BUILD message, name -> text.
export const filesOf = (message) => Object.fromEntries(message.files.map((f) => [f.name, f.text]));
