// Builds an edited program in a worker, so that the page stays responsive: the one that the
// site's pages share, or one of a page's own, which the page cancels a build by ending. The
// compiler's files come from the site, gzip-compressed; they are kept, compressed, in a cache
// named after the compiler's version, so that a second visit or a second program fetches none of
// them again.
//
// After a build, while the learner reads its output, the worker makes the precompiled header of
// each source's leading #include lines (see toolchain.mjs) and keeps it in the same cache: the
// next build, in this page or in the next, then parses none of the library's headers.
import {
    HEADER_FLAGS,
    build,
    createBuildCache,
    headerKey,
    headerIncludes,
    keepingDriverCommands,
    leadingIncludes,
    precompile,
} from '../toolchain/toolchain.mjs';
import {
    BUILD,
    BUILT,
    CACHE_PREFIX,
    FAILED,
    LOADED,
    PREPARE,
    PROGRESS,
    filesOf,
} from '../channels/compiler-messages.js';
import { createWork } from './compile-queue.js';

const CLANG = new URL('../compiler/clang/', import.meta.url);
const RUNTIME = new URL('../compiler/runtime/', import.meta.url);
const HEADERS = new URL('precompiled/', CLANG);

let loading = null; // resolves to { runClang, runtime, cache } once the compiler is ready
// Why the browser keeps nothing of this page's compiler or headers (a cache that refused a file,
// or '' where the page's address has no Cache Storage), or null while it keeps them: every
// build's answer says it.
let notKept = null;
const refusedBy = (error) => (notKept ??= String(error?.message ?? error));
// What this page's builds compiled and linked, so that a build compiles only what changed.
const buildCache = createBuildCache();
// The precompiled headers at hand, by headerKey().
const headers = new Map();

// The compiler runs one thing at a time: builds, the making of headers between them, and the
// readying builds, which give way to the page's.
const work = createWork();
const { queued, inBackground } = work;

// The compiler's bundle fetches each of its files by name: it gets them from here instead,
// with the bytes decompressed, while the page sees the compressed bytes counted.
function serveCompressed(list, cache, progress) {
    const siteFetch = self.fetch.bind(self);
    const byUrl = new Map(list.files.map((f) => [new URL(f.name, CLANG).href, f]));
    let loaded = 0;
    let fromCache = 0;
    const tell = () => progress({ loaded, total: list.total, fromCache });
    tell();
    self.fetch = async (input, init) => {
        const url = new URL(input instanceof Request ? input.url : input, location.href).href;
        const file = byUrl.get(url);
        if (!file) return siteFetch(input, init);
        const packedUrl = url + '.gz';
        let packed = cache ? await cache.match(packedUrl) : undefined;
        let bytes;
        if (packed) {
            bytes = new Uint8Array(await packed.arrayBuffer());
            loaded += bytes.length;
            fromCache += bytes.length;
            tell();
        } else {
            const response = await siteFetch(packedUrl);
            if (!response.ok) throw new Error(`${file.name}.gz: ${response.status} ${response.statusText}`);
            const chunks = [];
            const reader = response.body.getReader();
            for (;;) {
                const { done, value } = await reader.read();
                if (done) break;
                chunks.push(value);
                loaded += value.length;
                tell();
            }
            bytes = new Uint8Array(await new Blob(chunks).arrayBuffer());
            await cache?.put(packedUrl, new Response(bytes)).catch(refusedBy);
        }
        // A server may have unpacked it already (Content-Encoding): gzip starts with 1f 8b.
        let body = new Blob([bytes]).stream();
        if (bytes[0] === 0x1f && bytes[1] === 0x8b) body = body.pipeThrough(new DecompressionStream('gzip'));
        const type = file.name.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream';
        return new Response(body, { headers: { 'Content-Type': type } });
    };
}

// `page`: the port of the page whose build loads the compiler, which shows the download; null
// for PREPARE, which no page shows.
async function load(page) {
    const list = await (await fetch(new URL('files.json', CLANG))).json();
    const name = `${CACHE_PREFIX}${list.version}`;
    // No cache where the browser refuses one (a page that is not https or localhost).
    const cache = self.caches
        ? await self.caches.open(name).catch((error) => (refusedBy(error), null))
        : (refusedBy(''), null);
    serveCompressed(list, cache, (p) => page?.postMessage({ type: PROGRESS, ...p }));
    const [compiler, runtime] = await Promise.all([import(new URL('bundle.js', CLANG).href), loadRuntime()]);
    // With no arguments, the compiler fetches its files and runs nothing.
    await compiler.runClang(null, {}, { fetchProgress: () => {} });
    page?.postMessage({ type: LOADED });
    if (cache) forgetOthers(name, cache).catch(() => {}); // what is left is tried at the next load
    return { runClang: keepingDriverCommands(compiler), runtime, cache };
}

// What the browser keeps of other versions of the compiler, and of headers made with flags that
// no build uses any more (see headerUrl), is dropped.
async function forgetOthers(name, cache) {
    for (const other of await caches.keys()) {
        if (other.startsWith(CACHE_PREFIX) && other !== name) await caches.delete(other);
    }
    const current = await headersOfTheseFlags();
    for (const request of await cache.keys()) {
        if (request.url.startsWith(HEADERS.href) && !request.url.startsWith(current))
            await cache.delete(request);
    }
}

// ---- Precompiled headers -----------------------------------------------------------------------

async function digest(text) {
    const bytes = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
    return [...new Uint8Array(bytes)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// A header is kept by its key, under the flags that every header of this toolchain has in common:
// once they change, the headers of the ones before are dropped (forgetOthers).
const headersOfTheseFlags = async () => new URL(`${await digest(HEADER_FLAGS)}/`, HEADERS).href;
const headerUrl = async (key) => new URL(await digest(key), await headersOfTheseFlags()).href;

// The kept headers of these sources' #include lines, taken into this page's.
async function restoreHeaders(cache, keys) {
    for (const key of keys) {
        if (headers.has(key) || !cache) continue;
        const kept = await cache.match(await headerUrl(key)).catch(() => undefined);
        if (kept) headers.set(key, new Uint8Array(await kept.arrayBuffer()));
    }
}

// Makes the headers that these sources' #include lines have none of yet, and keeps them, each in
// a turn of the compiler's own, so that a build asked for meanwhile waits for one at most. A cache
// that refuses them (full, say) leaves them to this page.
function makeHeaders(runClang, cache, keyed) {
    const made = keyed.map(([key, includes, settings]) =>
        inBackground(async () => {
            if (headers.has(key)) return;
            const header = await precompile({ clang: runClang, includes, ...settings });
            if (!header) return;
            headers.set(key, header);
            await cache?.put(await headerUrl(key), new Response(header)).catch(refusedBy);
        }),
    );
    return Promise.all(made);
}

// A header that the compiler refused (damaged, or from another version) is dropped; the build
// went on without it, and the next one makes it again.
async function dropHeaders(cache, keys) {
    for (const key of keys) {
        headers.delete(key);
        await cache?.delete(await headerUrl(key)).catch(() => {});
    }
}

// The exception and step runtime's objects, which every program links: { name: bytes } in link
// order.
async function loadRuntime() {
    const { objects } = await (await fetch(new URL('runtime.json', RUNTIME))).json();
    const entries = await Promise.all(
        objects.map(async (name) => {
            const response = await fetch(new URL(name, RUNTIME));
            if (!response.ok) throw new Error(`${name}: ${response.status}`);
            return [name, new Uint8Array(await response.arrayBuffer())];
        }),
    );
    return Object.fromEntries(entries);
}

// What build() is given of a BUILD or PREPARE message: its files, sources and settings.
function programOf(data) {
    const { sources, standard, warnings } = data;
    const [debug, optimize] = [Boolean(data.debug), Boolean(data.optimize)];
    return { files: filesOf(data), sources, standard, warnings, debug, optimize };
}

// The headers that a program's sources are compiled with: [key, includes, settings] each.
function headersOf(program) {
    const { standard, warnings, debug, optimize } = program;
    const settings = { standard, warnings, debug, optimize };
    return program.sources
        .map((source) => leadingIncludes(program.files[source]))
        .filter(Boolean)
        .map((includes) => headerIncludes(includes))
        .map((includes) => [headerKey(includes, settings), includes, settings]);
}

// Builds the program of a BUILD or PREPARE message, with the headers at hand, in `lane` (queued
// for a page's build, inBackground for the readying); then, in the background, makes the headers
// that its sources had none of.
async function buildAndKeepHeaders({ runClang, runtime, cache }, data, lane = queued) {
    const program = programOf(data);
    const keyed = headersOf(program);
    const result = await lane(async () => {
        await restoreHeaders(
            cache,
            keyed.map(([key]) => key),
        );
        return build({ clang: runClang, runtime, ...program, cache: buildCache, headers });
    });
    // Background work: a failure here shows, if it lasts, in the next build.
    inBackground(() => dropHeaders(cache, result.refused)).catch(() => {});
    if (data.makeHeaders !== false) makeHeaders(runClang, cache, keyed).catch(() => {});
    return result;
}

// The browser compiles the compiler's busiest code again, optimised, only once it has run a
// while: a page's first builds are slower than the ones after them. So the readying build runs
// again, with nothing reused (its result is not kept), a few times (measured: after one such
// build, a second page's first build took 1.6 times as long as a build in a page that had built
// for a while; after four, as long), unless the page asks for a build meanwhile: a first Build
// then runs nearly as fast as the later ones, and never waits for more than the readying build
// under way. A compiler that has run them (a shared one, readied by an earlier page) builds
// nothing to ready it: a build asked for would wait for one under way, and finds the compiler as
// quick without; it only makes the headers that the program's settings have none of yet.
const WARM_UP_BUILDS = 4;
let warmUps = 0;
async function warmUp(compiler, data) {
    if (warmUps >= WARM_UP_BUILDS) {
        const keyed = headersOf(programOf(data));
        await inBackground(() =>
            restoreHeaders(
                compiler.cache,
                keyed.map(([key]) => key),
            ),
        );
        return makeHeaders(compiler.runClang, compiler.cache, keyed);
    }
    await buildAndKeepHeaders(compiler, data, inBackground);
    const { runClang, runtime } = compiler;
    await work.again(WARM_UP_BUILDS - warmUps, async () => {
        await build({ clang: runClang, runtime, ...programOf(data), headers });
        warmUps += 1;
    });
}

// Whether a build failed because the compiler could not have the memory it asked for: the
// engine's RangeError where a memory cannot grow or be made, or a message that says so.
const outOfMemory = (error) => error instanceof RangeError || /out of memory/i.test(String(error?.message));

// Builds as buildAndKeepHeaders() does; a build that runs out of memory is made once more with
// nothing kept (no precompiled header, no object of an earlier build): { ...result, outOfMemory }.
async function buildFallingBack(compiler, data) {
    try {
        return { ...(await buildAndKeepHeaders(compiler, data)), outOfMemory: false };
    } catch (error) {
        if (!outOfMemory(error)) throw error;
        const { runClang, runtime } = compiler;
        const result = await queued(() => build({ clang: runClang, runtime, ...programOf(data) }));
        return { ...result, outOfMemory: true };
    }
}

// Each page's messages come through a port of its own: this worker's own for the one page of a
// dedicated worker, one per connection for a shared one, which serves every page of the site
// that is open (see compiler-client.js), one thing at a time.
function serve(page) {
    page.onmessage = async ({ data }) => {
        if (data.type === PREPARE) {
            loading ??= load(null);
            // Nothing to answer: a build that follows finds the compiler, or the same failure.
            loading.then((compiler) => warmUp(compiler, data)).catch(() => {});
            return;
        }
        if (data.type === BUILD) await work.asked(() => answer(page, data));
    };
}
if ('onconnect' in self) self.onconnect = (event) => serve(event.ports[0]);
else serve(self);

// How many builds this compiler has answered, every page's counted: a shared compiler that a page
// finds has answered the pages' before it.
let answered = 0;

// Builds what a BUILD message of `page` asks for, and answers it.
async function answer(page, data) {
    try {
        loading ??= load(page);
        const compiler = await loading;
        const started = performance.now();
        const result = await buildFallingBack(compiler, data);
        const wasm = result.wasm ? result.wasm.slice() : null; // a buffer of its own to hand over
        const message = {
            type: BUILT,
            id: data.id,
            ok: result.ok,
            wasm,
            diagnostics: result.diagnostics,
            log: result.log,
            ms: performance.now() - started,
            headersRefused: result.refused.length > 0,
            answered: answered++,
            outOfMemory: result.outOfMemory,
            notKept,
        };
        page.postMessage(message, wasm ? [wasm.buffer] : []);
    } catch (error) {
        page.postMessage({ type: FAILED, id: data.id, reason: String(error?.message || error) });
    }
}
