// The terminal that the console runs in: xterm.js from npm, which the site's build bundles
// into this same path as one module.
export { Terminal } from '@xterm/xterm';
