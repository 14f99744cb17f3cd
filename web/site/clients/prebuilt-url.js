// The address of the worker that runs `program` from `bin` (the site's bin/) as soon as it is
// loaded: the program's own worker script, its loader behind the worker's code (see
// run-emscripten-worker.js). A module of its own, since the head's classic script (start.js)
// takes it in too.
export function prebuiltWorkerUrl(program, bin) {
    return new URL(`${program}.worker.js`, bin);
}
