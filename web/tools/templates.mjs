// The site's page templates: a file holds named parts, each after a line "<!-- part: name -->"
// (anything before the first part is a comment for the reader); a part's {{name}} marks are
// filled with values that are HTML already, and its {{t:key}} marks with a language's texts.

export function readParts(text) {
    const parts = {};
    let current = null;
    for (const line of text.split('\n')) {
        const marker = /^<!-- part: ([a-z]+) -->$/.exec(line);
        if (marker) parts[(current = marker[1])] = [];
        else if (current) parts[current].push(line);
    }
    // A part ends with its last line's text: the line end before the next marker is not its own.
    for (const name of Object.keys(parts)) {
        while (parts[name].at(-1) === '') parts[name].pop();
        parts[name] = parts[name].join('\n');
    }
    return parts;
}

export const escapeHtml = (text) =>
    text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// The part with every mark filled: {{name}} with values, {{t:key}} with the language's text of
// that key (escaped). A mark without a value or text, or a value without a mark, is a fault.
export function fillPart(parts, name, values, texts = {}) {
    const template = parts[name];
    if (template === undefined) throw new Error(`no template part "${name}"`);
    const used = new Set();
    const text = template.replace(/\{\{(t:)?([\w.]+)\}\}/g, (_, isText, key) => {
        if (isText) {
            if (typeof texts[key] !== 'string') throw new Error(`template part "${name}": no text ${key}`);
            return escapeHtml(texts[key]);
        }
        if (!(key in values)) throw new Error(`template part "${name}" has {{${key}}}, and no value for it`);
        used.add(key);
        return String(values[key]);
    });
    const unused = Object.keys(values).filter((key) => !used.has(key));
    if (unused.length > 0) throw new Error(`template part "${name}" has no place for ${unused.join(', ')}`);
    return text;
}
