// What the page and the compiler's worker say to each other. The page sends BUILD; the worker
// answers each with BUILT or FAILED under the same id, and tells of the compiler's download with
// PROGRESS, then LOADED once it is ready. PREPARE, which has no answer, readies a compiler that
// the browser keeps for the program that the page shows, so that its first build is as quick as
// the next.
import { filesByName } from '../core/program-files.js';

// The start of the name of the browser's cache that the worker keeps the compiler in, after which
// comes the compiler's version (files.json): a page tells by it whether the browser keeps one.
export const CACHE_PREFIX = 'clang-';

export const BUILD = 'build';
export const PREPARE = 'prepare';
export const BUILT = 'built';
export const FAILED = 'failed';
export const PROGRESS = 'progress';
export const LOADED = 'loaded';

// files: name -> text; settings: a program's { sources, standard, warnings }; makeHeaders: whether
// the worker makes, after the build, the precompiled headers that its sources have none of;
// debug: a build to step through; optimize: the optimised build.
export function buildMessage(
    id,
    files,
    { sources, standard, warnings },
    { makeHeaders = true, debug = false, optimize = false } = {},
) {
    const list = Object.entries(files).map(([name, text]) => ({ name, text }));
    return { type: BUILD, id, files: list, sources, standard, warnings, makeHeaders, debug, optimize };
}

export function prepareMessage(files, settings, { optimize = false, debug = false } = {}) {
    const { id, ...message } = buildMessage(0, files, settings, { optimize, debug });
    return { ...message, type: PREPARE };
}

// The files of a BUILD or PREPARE message, name -> text.
export const filesOf = (message) => filesByName(message.files);
