// What the page and the formatter's worker (workers/format-worker.js) say to each other.
export const FORMAT = {
    request: 'format', // page -> worker: { id, text, file }
    formatted: 'formatted', // { id, text }
    failed: 'format-failed', // { id, reason }: the formatter did not load, or refused the text
};
