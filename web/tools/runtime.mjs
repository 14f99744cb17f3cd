// Reads the exception and step runtime that build-runtime.mjs wrote, for the toolchain's build
// under Node.js: { name: bytes } in link order.
import fs from 'node:fs';
import path from 'node:path';

export function loadRuntime(dir) {
    const { objects } = JSON.parse(fs.readFileSync(path.join(dir, 'runtime.json'), 'utf8'));
    return Object.fromEntries(objects.map((name) => [name, fs.readFileSync(path.join(dir, name))]));
}
