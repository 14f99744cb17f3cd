// Under Node.js the program's .wasm lies beside this script: read it from there, since the
// loader would otherwise try to fetch it by its path.
if (typeof process == 'object' && typeof require == 'function' && !Module['wasmBinary']) {
    Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
}
