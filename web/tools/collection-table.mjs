// The collection test's table of main dialogues, read from its C++ source: for each program,
// the lines typed in order and what follows them (extra empty lines), as one text.
export function readMainDialogues(table) {
    const dialogues = new Map();
    const row = /\{"([A-Za-z0-9_]+)",\s*\{((?:\s*\{\w+, "[^"\\]*"\},?)*)\s*\},\s*"((?:\\n)*)"\}/g;
    for (const [, name, values, tail] of table.matchAll(row)) {
        const typed = [...values.matchAll(/\{\w+, "([^"\\]*)"\}/g)].map((m) => m[1] + '\n').join('');
        dialogues.set(name, typed + tail.replace(/\\n/g, '\n'));
    }
    return dialogues;
}
