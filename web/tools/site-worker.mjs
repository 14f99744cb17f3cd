// The site's policies and its service worker.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

// The hash by which a policy names a script in a page, as the browser computes it.
export const scriptHash = (text) => `'sha256-${crypto.createHash('sha256').update(text).digest('base64')}'`;

// What the site may load, and nothing more. Everything is its own, but for the styles that
// xterm.js writes as it runs (<style> elements, and style attributes on selected text) and the
// favicon, a data: URL. The scripts that stand in the pages themselves (`inlineScripts`, the
// texts between their tags) run as they are and no other: the policy names each by its hash. A
// <meta> policy reaches only its page, so the service worker sends the pages this one as a header
// too, and every worker (the runs' and the compiler's) the one below: it may load its scripts,
// fetch a program's .wasm or the compiler's files and compile them.
export function pagePolicy(inlineScripts) {
    return [
        "default-src 'self'",
        ["script-src 'self'", ...inlineScripts.map(scriptHash)].join(' '),
        "style-src 'self' 'unsafe-inline'",
        'img-src data:',
        "worker-src 'self'",
        "connect-src 'self'",
        "object-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ].join('; ');
}
export const WORKER_POLICY = [
    "default-src 'none'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "connect-src 'self'",
].join('; ');

// Writes siteDir/sw.js: the template after this version of the site, that is each of `files`
// with the hash it must have (as Subresource Integrity metadata) and a version that changes with
// any file's contents, so that each version of the site gets a cache of its own, and the pages'
// policy (pagePolicy).
export function writeServiceWorker(templateFile, siteDir, files, pagePolicy) {
    const hashes = {};
    for (const file of files.filter((f) => f !== 'sw.js')) {
        const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(siteDir, file)));
        hashes[file] = 'sha256-' + digest.digest('base64');
    }
    const version = crypto
        .createHash('sha256')
        .update(
            Object.entries(hashes)
                .map(([file, hash]) => `${hash} ${file}\n`)
                .join(''),
        )
        .digest('hex')
        .slice(0, 16);
    const site = { version, files: hashes, pagePolicy, workerPolicy: WORKER_POLICY };
    const template = fs.readFileSync(templateFile, 'utf8');
    const text = `// Made by build-site.mjs: this version of the site.\nconst SITE = ${JSON.stringify(site)};\n\n${template}`;
    fs.writeFileSync(path.join(siteDir, 'sw.js'), text);
}
