// A program of the build's list (programs.json, which CMake writes from the add_demo lines): its
// files, the same for the site's source tabs, the page's editor and every in-page build.
import fs from 'node:fs';
import path from 'node:path';

export const isSource = (name) => /\.(cpp|cc|cxx)$/.test(name);

// [{ name, text }]: named within the program's folder, as its sources include them; the file
// with main first, then headers, then the other sources.
export function programFiles(manifest, program) {
    const files = program.files.map((file) => ({
        name: path.relative(program.folder, file).split(path.sep).join('/'),
        text: fs.readFileSync(path.join(manifest.sourceDir, file), 'utf8'),
    }));
    const rank = (f) => (/\bmain\s*\(/.test(f.text) ? 0 : f.name.endsWith('.h') ? 1 : 2);
    return files.sort((a, b) => rank(a) - rank(b) || a.name.localeCompare(b.name));
}
