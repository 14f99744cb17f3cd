// The address of a worker that runs `program` from `bin` as soon as it is loaded (see
// run-emscripten-worker.js); `assets` is the address of the site's assets/. A module of its own,
// since the head's classic script (start.js) takes it in too.
export function prebuiltWorkerUrl(assets, program, bin) {
    const url = new URL('run-emscripten-worker.js', assets);
    url.hash = new URLSearchParams({ program, bin }).toString();
    return url;
}
