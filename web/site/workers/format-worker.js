// Formats a file of the editor with clang-format compiled to WebAssembly (from npm, in the site's
// formatter/ folder), by the project's own .clang-format rules: loaded at the first request, in a
// worker, since the page's policy lets only workers compile WebAssembly.
import { FORMAT } from '../channels/format-messages.js';

let formatter = null; // a promise of { format, style }

function load() {
    formatter ??= (async () => {
        const [module, settings] = await Promise.all([
            // The site's build puts it there, from npm; the source tree has it not.
            import(new URL('../formatter/clang-format-web.js', import.meta.url).href),
            fetch(new URL('../formatter/formatter.json', import.meta.url)).then((r) => {
                if (!r.ok) throw new Error(`formatter.json: ${r.status}`);
                return r.json();
            }),
        ]);
        await module.default();
        return { format: module.format, style: settings.style };
    })();
    formatter.catch(() => (formatter = null)); // a later request tries again
    return formatter;
}

self.onmessage = async ({ data }) => {
    if (data.type !== FORMAT.request) return;
    try {
        const { format, style } = await load();
        postMessage({ type: FORMAT.formatted, id: data.id, text: format(data.text, data.file, style) });
    } catch (error) {
        postMessage({ type: FORMAT.failed, id: data.id, reason: String(error?.message ?? error) });
    }
};
