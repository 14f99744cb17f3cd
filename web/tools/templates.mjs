// The site's page templates: a file holds named parts, each after a line "<!-- part: name -->"
// (anything before the first part is a comment for the reader), and a part's {{name}} marks are
// filled with values that are HTML already.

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

// The part with every mark filled; a mark without a value, or a value without a mark, is a fault.
export function fillPart(parts, name, values) {
    const template = parts[name];
    if (template === undefined) throw new Error(`no template part "${name}"`);
    const used = new Set();
    const text = template.replace(/\{\{(\w+)\}\}/g, (_, key) => {
        if (!(key in values)) throw new Error(`template part "${name}" has {{${key}}}, and no value for it`);
        used.add(key);
        return String(values[key]);
    });
    const unused = Object.keys(values).filter((key) => !used.has(key));
    if (unused.length > 0) throw new Error(`template part "${name}" has no place for ${unused.join(', ')}`);
    return text;
}
