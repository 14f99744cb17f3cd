// The compiler's messages explained for a beginner, in the page's language: a table of Clang's
// message patterns (texts/explain.<lang>.json, one row a kind of message, the same patterns in
// every language), the first row that fits a message giving its explanation. A row fits where its
// `message` pattern matches the message and its `text` pattern, where it has one, the message's
// whole text with its notes (the note that says why a call fits no function, say). The
// explanation's {1}, {2}, ... are the message pattern's groups (the name that is undeclared).

const compiled = new WeakMap(); // a row -> its patterns

function patternsOf(row) {
    let patterns = compiled.get(row);
    if (!patterns) {
        patterns = { message: new RegExp(row.message), text: row.text ? new RegExp(row.text, 's') : null };
        compiled.set(row, patterns);
    }
    return patterns;
}

// The explanation of `diagnostic` ({ message, text }) by `table`: { id, text }, or null where no
// row fits.
export function explain(diagnostic, table) {
    for (const row of table) {
        const { message, text } = patternsOf(row);
        const found = message.exec(diagnostic.message);
        if (!found || (text && !text.test(diagnostic.text ?? ''))) continue;
        return { id: row.id, text: row.explanation.replace(/\{(\d)\}/g, (_, n) => found[Number(n)] ?? '') };
    }
    return null;
}
