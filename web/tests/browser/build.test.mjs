// The site's generator as a person starts it, from wherever the tree lies, and the service
// worker it writes: every file of the site with the hash it has, under a version that follows
// the files' contents.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';
import { isCompilerFile, isFetchedWhenUsed } from '../../tools/build-site.mjs';

let scratch;
before(() => {
    scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'site-build-'));
});
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// What the generated sw.js knows of the site.
function precached(siteDir) {
    const first = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8').split('\n')[1];
    return JSON.parse(first.match(/^const SITE = (.*);$/)[1]);
}

function build(siteDir, options) {
    const run = h.buildSite(siteDir, options);
    assert.equal(run.status, 0, run.stderr);
    return precached(siteDir);
}

test('the generator writes the site whatever the path it is started by', () => {
    // A copy of the tree's web folder in a folder whose name has a blank, and links to it.
    const blank = path.join(scratch, 'a folder with blanks');
    fs.cpSync(path.join(h.SOURCE, 'web'), path.join(blank, 'web'), {
        recursive: true,
        filter: (from) => !from.includes('node_modules'),
    });
    fs.symlinkSync(path.join(blank, 'web'), path.join(scratch, 'linked-folder'));
    fs.symlinkSync(
        path.join(blank, 'web', 'tools', 'build-site.mjs'),
        path.join(scratch, 'linked-script.mjs'),
    );
    const scripts = {
        'a path with blanks': path.join(blank, 'web', 'tools', 'build-site.mjs'),
        'a linked folder': path.join(scratch, 'linked-folder', 'tools', 'build-site.mjs'),
        'a linked script': path.join(scratch, 'linked-script.mjs'),
    };
    const programs = h.catalogue().map((p) => p.name);
    for (const [how, script] of Object.entries(scripts)) {
        const siteDir = path.join(scratch, 'site by ' + how);
        const run = h.buildSite(siteDir, { script });
        assert.equal(run.status, 0, `${how}: ${run.stderr}`);
        assert.ok(fs.existsSync(siteDir), `${how}: no site written`);
        const files = h.filesUnder(siteDir);
        for (const name of [
            'index.html',
            'sw.js',
            'assets/pages/boot.js',
            ...programs.map((p) => `${p}.html`),
        ]) {
            assert.ok(files.includes(name), `${how}: ${name} missing`);
        }
    }
});

test("the service worker precaches every file of the site but itself and the compiler's, each with its hash", () => {
    const siteDir = path.join(scratch, 'site');
    const site = build(siteDir);
    const all = h.filesUnder(siteDir);
    // The compiler's large files are the page's to keep when it first builds (edit tests check
    // that); they are in the site, and in no offline copy.
    assert.ok(all.some(isCompilerFile));
    const files = all.filter((f) => f !== 'sw.js' && !isFetchedWhenUsed(f));
    assert.deepEqual(Object.keys(site.files).sort(), files);
    for (const file of files) {
        const hash = crypto.createHash('sha256').update(fs.readFileSync(path.join(siteDir, file)));
        assert.equal(site.files[file], 'sha256-' + hash.digest('base64'), file);
    }
    // The template itself is not a file of the site.
    assert.ok(!files.includes('assets/workers/service-worker.js'));
});

test("the site's version changes with any file's contents, and only then", () => {
    const first = build(path.join(scratch, 'first'));
    const again = build(path.join(scratch, 'again'));
    assert.equal(again.version, first.version, 'the same files, the same version');
    // The same programs but one, whose script differs by a comment at its end.
    const binDir = path.join(scratch, 'bin');
    fs.cpSync(h.builtPrograms(), binDir, { recursive: true });
    fs.appendFileSync(path.join(binDir, 'Gyok.js'), '\n// another build\n');
    const changed = build(path.join(scratch, 'changed'), { binDir });
    assert.notEqual(changed.version, first.version);
    const differ = Object.keys(first.files).filter((f) => first.files[f] !== changed.files[f]);
    assert.deepEqual(differ, ['bin/Gyok.worker.js']);
});
