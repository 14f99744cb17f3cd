// The formatter's worker, started at the first request: format(text, file) resolves to the text
// formatted, or rejects with why it could not be.
import { FORMAT } from '../channels/format-messages.js';

export function createFormatClient() {
    let worker = null;
    let next = 0;
    const waiting = new Map(); // id -> { resolve, reject }
    const start = () => {
        worker = new Worker(new URL('../workers/format-worker.js', import.meta.url), { type: 'module' });
        worker.onmessage = ({ data }) => {
            const asked = waiting.get(data.id);
            waiting.delete(data.id);
            if (data.type === FORMAT.formatted) asked?.resolve(data.text);
            else asked?.reject(new Error(data.reason));
        };
        worker.onerror = (event) => {
            event.preventDefault();
            for (const asked of waiting.values()) asked.reject(new Error(event.message || 'worker failed'));
            waiting.clear();
            worker.terminate();
            worker = null; // the next request starts another
        };
    };
    return {
        get started() {
            return worker !== null;
        },
        format(text, file) {
            if (!worker) start();
            const id = ++next;
            return new Promise((resolve, reject) => {
                waiting.set(id, { resolve, reject });
                worker.postMessage({ type: FORMAT.request, id, text, file });
            });
        },
    };
}
