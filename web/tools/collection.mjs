// The collection as the terminal's commands see it, from the tree alone (no build needed): each
// program of the README's catalogue with its folder, its files and its language standard.
import fs from 'node:fs';
import path from 'node:path';
import { readCatalogue } from './catalogue.mjs';

// name -> { name, folder, standard, files: name -> text }
export function readCollection(sourceDir) {
    const programs = {};
    const readme = fs.readFileSync(path.join(sourceDir, 'README.md'), 'utf8');
    for (const group of readCatalogue(readme)) {
        const lists = fs.readFileSync(path.join(sourceDir, group.folder, 'CMakeLists.txt'), 'utf8');
        for (const { name, folder } of group.programs) {
            const dir = path.join(sourceDir, folder);
            const files = Object.fromEntries(
                fs
                    .readdirSync(dir)
                    .filter((file) => /\.(cpp|h|hpp)$/.test(file))
                    .sort()
                    .map((file) => [file, fs.readFileSync(path.join(dir, file), 'utf8')]),
            );
            const standard = new RegExp(`demo_use_cxx14\\(${name}\\)`).test(lists) ? 14 : 17;
            programs[name] = { name, folder, standard, files };
        }
    }
    return programs;
}
