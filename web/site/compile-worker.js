// Builds an edited program in a worker of its own, so that the page stays responsive; the page
// cancels a build by ending this worker. The compiler's files come from the site, gzip-
// compressed; they are kept, compressed, in a cache named after the compiler's version, so that
// a second visit or a second program fetches none of them again.
import { build, createBuildCache } from './compiler/toolchain.mjs';
import { BUILD, BUILT, FAILED, LOADED, PROGRESS, filesOf } from './compiler-messages.js';

const CLANG = new URL('compiler/clang/', import.meta.url);
const RUNTIME = new URL('compiler/runtime/', import.meta.url);

let loading = null; // resolves to { runClang, runtime } once the compiler is ready
// What this page's builds compiled and linked, so that a build compiles only what changed.
const buildCache = createBuildCache();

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
            await cache?.put(packedUrl, new Response(bytes)).catch(() => {});
        }
        // A server may have unpacked it already (Content-Encoding): gzip starts with 1f 8b.
        let body = new Blob([bytes]).stream();
        if (bytes[0] === 0x1f && bytes[1] === 0x8b) body = body.pipeThrough(new DecompressionStream('gzip'));
        const type = file.name.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream';
        return new Response(body, { headers: { 'Content-Type': type } });
    };
}

async function load() {
    const list = await (await fetch(new URL('files.json', CLANG))).json();
    // No cache where the browser refuses one (a page that is not https or localhost).
    const cache = await self.caches?.open(`clang-${list.version}`).catch(() => null);
    serveCompressed(list, cache, (p) => postMessage({ type: PROGRESS, ...p }));
    const [{ runClang }, runtime] = await Promise.all([
        import(new URL('bundle.js', CLANG).href),
        loadRuntime(),
    ]);
    // With no arguments, the compiler fetches its files and runs nothing.
    await runClang(null, {}, { fetchProgress: () => {} });
    postMessage({ type: LOADED });
    return { runClang, runtime };
}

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

self.onmessage = async ({ data }) => {
    try {
        loading ??= load();
        const { runClang, runtime } = await loading;
        if (data.type !== BUILD) return;
        const started = performance.now();
        const result = await build({
            clang: runClang,
            runtime,
            files: filesOf(data),
            sources: data.sources,
            standard: data.standard,
            warnings: data.warnings,
            cache: buildCache,
        });
        const wasm = result.wasm ? result.wasm.slice() : null; // a buffer of its own to hand over
        const message = {
            type: BUILT,
            id: data.id,
            ok: result.ok,
            wasm,
            diagnostics: result.diagnostics,
            log: result.log,
            ms: performance.now() - started,
        };
        postMessage(message, wasm ? [wasm.buffer] : []);
    } catch (error) {
        postMessage({ type: FAILED, id: data.id, reason: String(error?.message || error) });
    }
};
