// The site's service worker. It keeps one version of the whole site (every page, every
// program, the assets), so that any program opens offline after the first visit, also one
// never opened before; and it sends the pages and the programs' workers their
// Content-Security-Policy as a header, the one way a policy reaches a worker.
//
// build-site.mjs writes SITE before this text: the version, every file of the site with the
// hash it must have, and the two policies. A new version waits until no page of the old one
// is open, so that a page and the program it runs always come from the same version.
/* global SITE */
'use strict';

// One cache per version, named after the site's place too, so that two copies of the site on
// one origin keep their own. Other caches of the origin (a compiler kept for later visits,
// say) are never touched.
const SCOPE = self.registration.scope;
const SCOPE_PATH = new URL(SCOPE).pathname;
const PREFIX = `demos-site ${SCOPE_PATH} `;
const CACHE = PREFIX + SITE.version;

const FILES = new Map(Object.entries(SITE.files));
const urlOf = (file) => new URL(file, SCOPE).href;

self.addEventListener('install', (event) => event.waitUntil(precache()));

// Every file, checked against the hash it had when this version was built: a file of another
// version (a host half-way through an update, a stale proxy) fails the install, which the
// browser tries again later, rather than mixing two versions in one cache.
async function precache() {
    const cache = await caches.open(CACHE);
    await Promise.all(
        [...FILES].map(async ([file, integrity]) => {
            const url = urlOf(file);
            if (await cache.match(url)) return; // kept by an install that stopped half-way
            const response = await fetch(url, { cache: 'no-cache', integrity });
            if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
            await cache.put(url, response);
        }),
    );
}

// Once no page of an older version is open, its cache goes.
self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) =>
                Promise.all(
                    names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)),
                ),
            ),
    );
});

// A file of the site comes from this version's cache (from the network only if the browser
// has dropped it); any other request goes to the network untouched.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== location.origin || !url.pathname.startsWith(SCOPE_PATH)) {
        return;
    }
    // As a static host does: a folder is its index, and a query changes nothing.
    let file = url.pathname.slice(SCOPE_PATH.length);
    if (file === '' || file.endsWith('/')) file += 'index.html';
    if (!FILES.has(file)) return;
    event.respondWith(serve(request, file));
});

async function serve(request, file) {
    const cache = await caches.open(CACHE);
    const response = (await cache.match(urlOf(file))) ?? (await fetch(request));
    const policy = { document: SITE.pagePolicy, worker: SITE.workerPolicy }[request.destination];
    if (!policy) return response;
    const headers = new Headers(response.headers);
    headers.set('Content-Security-Policy', policy);
    return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}
