// The README's catalogue, read by the site's generator and by the browser tests alike.

// "### Title (`folder/`)" headings, each over a table of "| `name` | what it shows |
// `folder/name` |" rows.
export function readCatalogue(readme) {
    const groups = [];
    for (const line of readme.split('\n')) {
        const heading = line.match(/^### (.+) \(`([A-Za-z0-9_]+)\/`\)$/);
        if (heading) groups.push({ title: heading[1], folder: heading[2], programs: [] });
        const row = line.match(/^\| `([A-Za-z0-9_]+)` \| (.+) \| `([A-Za-z0-9_/]+)` \|$/);
        if (row && groups.length > 0) {
            groups.at(-1).programs.push({ name: row[1], summary: row[2], folder: row[3] });
        }
    }
    return groups;
}
