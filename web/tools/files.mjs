// Files for the Node.js commands: copying into a tree, and listing one.
import fs from 'node:fs';
import path from 'node:path';

export function copy(from, to) {
    fs.mkdirSync(path.dirname(to), { recursive: true });
    fs.copyFileSync(from, to);
}

// Every file under `dir`, as a path relative to it with forward slashes, in a stable order.
export function filesUnder(dir, prefix = '') {
    return fs
        .readdirSync(path.join(dir, prefix), { withFileTypes: true })
        .flatMap((entry) => {
            const file = prefix + entry.name;
            return entry.isDirectory() ? filesUnder(dir, file + '/') : [file];
        })
        .sort();
}
