// The site offline: after one visit its service worker keeps every page and every program, so
// that a program never opened before opens and runs with the network gone. A new version of
// the site waits until no page of the old one is open, so that a page and its program always
// match, and then replaces the old version's cache, and no other cache.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';
import { build, edit, view } from './editing.mjs';
import { isFetchedWhenUsed } from '../../tools/build-site.mjs';

const session = h.useBrowser(); // its server serves the built site
let scratch;
let copy; // a copy of the built site, which a test rebuilds
before(async () => {
    scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'site-offline-'));
    fs.cpSync(h.SITE, path.join(scratch, 'site'), { recursive: true });
    copy = await h.serve(path.join(scratch, 'site'));
});
after(() => {
    copy?.close();
    fs.rmSync(scratch, { recursive: true, force: true });
});

const allowingServiceWorkers = () => session.browser.newContext({ serviceWorkers: 'allow' });

// Waits until the page's service worker is active, that is has kept every file; then the
// caches of the origin, each with the paths it holds.
function cachesOf(page) {
    return page.evaluate(async () => {
        const late = new Promise((resolve, reject) =>
            setTimeout(() => reject(new Error('no service worker became active within 60 s')), 60000),
        );
        await Promise.race([navigator.serviceWorker.ready, late]);
        const all = {};
        for (const name of await caches.keys()) {
            const requests = await (await caches.open(name)).keys();
            all[name] = requests.map((r) => new URL(r.url).pathname.slice(1)).sort();
        }
        return all;
    });
}

// The cache names of the origin, once `done` holds for them (or after 20 s, to show them).
async function cacheNamesWhen(context, done) {
    const deadline = Date.now() + 20000;
    for (;;) {
        // Any worker of the origin sees its caches, unless it is being replaced meanwhile.
        const worker = context.serviceWorkers()[0];
        const names = (await worker?.evaluate(() => caches.keys()).catch(() => null))?.sort();
        if ((names && done(names)) || Date.now() > deadline) return names;
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
}

const fetchText = (page, file) => page.evaluate((f) => fetch(f).then((r) => r.text()), file);

test('after one visit, a program never opened loads and runs offline, every file from the cache', async () => {
    const context = await allowingServiceWorkers();
    const first = await h.newPage(context);
    await first.goto(`${session.server.url}/Gyok.html`);
    assert.equal(await h.settle(first, 1), 'waiting');
    const kept = await cachesOf(first);
    const names = Object.keys(kept);
    assert.equal(names.length, 1, names.join(', '));
    assert.match(names[0], /^demos-site \/ [0-9a-f]{16}$/);
    // Every file but the service worker and the in-page compiler's large files.
    const files = h.filesUnder(h.SITE).filter((f) => f !== 'sw.js' && !isFetchedWhenUsed(f));
    assert.deepEqual(kept[names[0]], files);

    await context.setOffline(true);
    const page = await h.newPage(context);
    const responses = [];
    page.on('response', (r) => responses.push(r));
    await page.goto(`${session.server.url}/Romai.html`);
    assert.match(await h.settle(page, 1), /^(waiting|ended)$/);
    const { out } = await h.record(page);
    const oracle = await h.runNode('Romai', h.mainDialogues().get('Romai'));
    assert.ok(out.length > 0 && oracle.out.subarray(0, out.length).equals(Buffer.from(out)));
    const notFromCache = responses.filter((r) => !r.fromServiceWorker()).map((r) => r.url());
    assert.deepEqual(notFromCache, []);
    // The page and its program's worker have their policies as headers too.
    const policy = (file) =>
        responses.find((r) => r.url().endsWith(file)).headers()['content-security-policy'];
    const meta = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
    assert.equal(policy('/Romai.html'), meta);
    assert.match(policy('/bin/Romai.worker.js'), /script-src 'self' 'wasm-unsafe-eval'/);
    // The site's folder is its index.
    await page.goto(`${session.server.url}/`);
    assert.equal(await page.locator('ul.programs a').count(), h.catalogue().length);
    assert.deepEqual(first.problems, []);
    assert.deepEqual(page.problems, []);
    await context.close();
});

// Caches that are not this site's version: an older version's, another copy's of the site
// elsewhere on the origin, and the in-page compiler's.
const OTHER_CACHES = [
    'demos-site / 0123456789abcdef',
    'demos-site /elsewhere/ 0123456789abcdef',
    'clang-17.0.6',
];
const NEXT = '\n// the next version\n';

// Visits the copy once, adds the other caches, and opens a page that the version now kept
// serves (not the first one, which loaded before it ran); its cache's name and that page.
async function openOldVersion(context) {
    const first = await h.newPage(context);
    await first.goto(`${copy.url}/Gyok.html`);
    const [oldCache] = Object.keys(await cachesOf(first));
    await first.evaluate(async (names) => {
        for (const name of names) await (await caches.open(name)).put('kept', new Response(name));
    }, OTHER_CACHES);
    const old = await h.newPage(context);
    await old.goto(`${copy.url}/Gyok.html`);
    assert.equal(await h.settle(old, 1), 'waiting');
    assert.deepEqual(first.problems, []);
    await first.close();
    return { oldCache, old };
}

// Rebuilds the copy in siteDir with one program changed: its loader ends with NEXT.
function rebuildWithNextVersion(siteDir) {
    const binDir = path.join(scratch, 'bin');
    fs.cpSync(h.builtPrograms(), binDir, { recursive: true });
    fs.appendFileSync(path.join(binDir, 'Gyok.js'), NEXT);
    const rebuilt = h.buildSite(siteDir, { binDir });
    assert.equal(rebuilt.status, 0, rebuilt.stderr);
}

// The browser finds the new version, keeps it, and lets it wait; the cache names then.
async function nextVersionWaiting(context, old) {
    await old.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        for (let waited = 0; !registration.waiting; waited += 100) {
            if (waited > 60000) throw new Error('the next version was not kept within 60 s');
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
    });
    const waiting = await cacheNamesWhen(context, (names) => names.length === OTHER_CACHES.length + 2);
    assert.equal(waiting.length, OTHER_CACHES.length + 2, waiting.join(', '));
    return waiting;
}

// The open page still gets its own version's program, though the host has the next one.
async function assertOldPageKeepsItsVersion(old) {
    assert.ok(
        !(await fetchText(old, 'bin/Gyok.worker.js')).includes(NEXT),
        "the old page got the next version's program",
    );
    assert.deepEqual(old.problems, []);
    await old.close();
}

// The new version's cache replaces the old one's, and no other.
async function assertNewVersionTookOver(context, waiting, oldCache) {
    const [newCache] = waiting.filter(
        (n) => n.startsWith('demos-site / ') && ![oldCache, OTHER_CACHES[0]].includes(n),
    );
    const expected = [newCache, ...OTHER_CACHES.slice(1)].sort();
    const names = await cacheNamesWhen(context, (n) => n.join() === expected.join());
    assert.deepEqual(names, expected);
}

// A new page gets the next version's program, and the compiler's cache is still there.
async function openNewVersion(context) {
    const page = await h.newPage(context);
    await page.goto(`${copy.url}/Gyok.html`);
    assert.equal(await h.settle(page, 1), 'waiting');
    assert.ok(
        (await fetchText(page, 'bin/Gyok.worker.js')).includes(NEXT),
        "a new page did not get the next version's program",
    );
    assert.equal(
        await page.evaluate(() => caches.match('kept', { cacheName: 'clang-17.0.6' }).then((r) => r.text())),
        'clang-17.0.6',
    );
    return page;
}

// What is not a file of the site goes to the network untouched.
async function assertOthersGoToNetwork(page, siteDir) {
    fs.writeFileSync(path.join(siteDir, 'extra.txt'), 'from the host');
    const responses = [];
    page.on('response', (r) => responses.push(r));
    assert.equal(await fetchText(page, 'extra.txt'), 'from the host');
    assert.equal(responses.find((r) => r.url().endsWith('/extra.txt')).fromServiceWorker(), false);
}

test('a new version waits until no page of the old one is open, then replaces its cache alone', async () => {
    // The built site, served from a folder that is then rebuilt with one program changed.
    const siteDir = path.join(scratch, 'site');
    const context = await allowingServiceWorkers();
    const { oldCache, old } = await openOldVersion(context);
    rebuildWithNextVersion(siteDir);
    const waiting = await nextVersionWaiting(context, old);
    await assertOldPageKeepsItsVersion(old);
    // With no page of the old version open, the new one takes over.
    await assertNewVersionTookOver(context, waiting, oldCache);
    const page = await openNewVersion(context);
    await assertOthersGoToNetwork(page, siteDir);
    assert.deepEqual(page.problems, []);
    await context.close();
});

test('under the service worker and its policies, a program is built in the page, and again offline', async () => {
    const context = await allowingServiceWorkers();
    const first = await h.newPage(context);
    await first.goto(`${session.server.url}/Gyok.html`);
    await h.settle(first, 1);
    await cachesOf(first);
    await first.close();

    // Builds in a fresh view (its workers' scripts come through the service worker, with their
    // policy as a header) and waits for the built program's prompt.
    async function buildInView() {
        const page = await view(session, 'Gyok', { owner: context, keep: true });
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
        await edit(page);
        assert.equal((await build(page, { button: true })).ok, true);
        assert.equal(await h.settle(page, 1), 'waiting');
        assert.deepEqual((await h.screen(page)).slice(0, 2), ['Gyokvonas', ' A szam  : ']);
        assert.deepEqual(page.problems, []);
        await page.close();
    }
    await buildInView();
    // The compiler is in its own cache now, everything else in the site's.
    await context.setOffline(true);
    await buildInView();
    await context.close();
});
