// The site's texts and their uses agree: every key that the code asks for is in every
// language's table, every key in the tables is asked for somewhere, the languages have the same
// keys with the same placeholders, and every use writes its key out, so that this scan sees
// them all.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { LANGUAGES, readTable } from './languages.mjs';
import { readCatalogue } from '../../tools/catalogue.mjs';

const WEB = new URL('../../', import.meta.url);

// A call of the texts' t, not of a method or another name that ends in t, nor its definition.
const CALL = String.raw`(?<![\w$.]|function\s)t\(`;

// Where the texts are used: a folder of web/, the files in it (a pattern of their paths under
// it), the pattern of a use (its key in the first group), and that of a use whose key is not
// written out (`computed`), which no scan can check. The catalogue's texts are the README's
// catalogue in each language: its groups and programs use them.
const SOURCES = [
    {
        dir: 'site',
        files: /\.js$/,
        uses: new RegExp(CALL + String.raw`\s*'([^']*)'`, 'g'),
        computed: new RegExp(CALL + String.raw`(?!\s*'[^'\n]*'\s*[,)])`, 'g'),
    },
    // The pages' marks.
    { dir: 'templates', files: /\.html$/, uses: /\{\{t:([\w.]+)\}\}/g },
    // boot.js, in the JavaScript of 2009, reads its table as texts['key'] or text('key', ...).
    { dir: 'site', files: /^pages\/boot\.js$/, uses: /\btexts?(?:\['|\(')([\w.]+)'/g },
    // The site's build fills some texts itself, and the terminal's commands word theirs with t.
    { dir: 'tools', files: /\.mjs$/, uses: /\btexts\['([\w.]+)'\]/g },
    { dir: 'tools', files: /\.mjs$/, uses: new RegExp(CALL + String.raw`\s*'([^']*)'`, 'g') },
    {
        dir: '..',
        files: /^README\.md$/,
        keys: (text) =>
            readCatalogue(text).flatMap((group) => [
                `catalogue.group.${group.folder}`,
                ...group.programs.map((p) => `catalogue.program.${p.name}`),
            ]),
    },
];

// Every use in `text`: { keys, computed } with the line of each computed use.
function scan(source, text) {
    if (source.keys) return { keys: source.keys(text), computed: [] };
    const keys = [...text.matchAll(source.uses)].map((m) => m[1]);
    const lineOf = (index) => text.slice(0, index).split('\n').length;
    const computed = source.computed ? [...text.matchAll(source.computed)].map((m) => lineOf(m.index)) : [];
    return { keys, computed };
}

// key -> the files that use it, and the computed uses as "file:line".
function scanAll() {
    const used = new Map();
    const computed = [];
    for (const source of SOURCES) {
        const dir = new URL(source.dir + '/', WEB);
        const names = fs
            .readdirSync(dir, { recursive: source.dir !== '..' })
            .map((name) => name.split(path.sep).join('/'));
        for (const name of names.filter((n) => source.files.test(n)).sort()) {
            const file = `${source.dir}/${name}`;
            const found = scan(source, fs.readFileSync(new URL(name, dir), 'utf8'));
            for (const key of found.keys) used.set(key, [...(used.get(key) ?? []), file]);
            computed.push(...found.computed.map((line) => `${file}:${line}`));
        }
    }
    return { used, computed };
}

const tables = Object.fromEntries(LANGUAGES.map((lang) => [lang, readTable(lang)]));
const { used, computed } = scanAll();
const placeholders = (text) => [...new Set([...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]))].sort();

// [a piece of code, the keys a scan of the site's code finds in it, how many computed uses]
const snippets = [
    ["say(t('a.b'));", ['a.b'], 0],
    ["t('a.b', { reason })", ['a.b'], 0],
    ["return t(\n    'a.b',\n    { x },\n);", ['a.b'], 0],
    ['const x = t(key);', [], 1],
    ['t(`a.${b}`)', [], 1],
    ["t('a.' + b)", ['a.'], 1],
    ['export function t(key, values = {}) {', [], 0],
    ["import('./editor.js'); split('x'); other.t('y')", [], 0],
];
for (const [code, keys, computedUses] of snippets) {
    test(`the scan of the site's code reads ${JSON.stringify(code)}`, () => {
        const found = scan(SOURCES[0], code);
        assert.deepEqual(found.keys, keys);
        assert.equal(found.computed.length, computedUses);
    });
}

test('the scan finds the uses of the site’s code', () => {
    assert.ok(used.size > 0, 'no use of a text found: the scan reads nothing');
});

test('every use of a text writes its key out', () => {
    assert.deepEqual(computed, [], 'uses whose key this test cannot check');
});

for (const lang of LANGUAGES) {
    test(`the ${lang} texts are one flat table of texts`, () => {
        const table = tables[lang];
        assert.equal(Object.getPrototypeOf(table), Object.prototype);
        const notText = Object.keys(table).filter((key) => typeof table[key] !== 'string');
        assert.deepEqual(notText, []);
    });

    test(`every key the code uses is in the ${lang} texts`, () => {
        const missing = [...used].filter(([key]) => !Object.hasOwn(tables[lang], key));
        assert.deepEqual(Object.fromEntries(missing), {}, 'keys used (and where) with no text');
    });

    test(`every key of the ${lang} texts is used`, () => {
        assert.deepEqual(
            Object.keys(tables[lang]).filter((key) => !used.has(key)),
            [],
            'texts that nothing asks for',
        );
    });
}

test('the languages have the same keys', () => {
    const [first, ...others] = LANGUAGES;
    for (const lang of others) {
        assert.deepEqual(
            Object.keys(tables[lang]).sort(),
            Object.keys(tables[first]).sort(),
            `${lang} and ${first}`,
        );
    }
});

test('a key has the same placeholders in every language', () => {
    const [first, ...others] = LANGUAGES;
    const differ = [];
    for (const lang of others) {
        for (const [key, text] of Object.entries(tables[first])) {
            if (!Object.hasOwn(tables[lang], key)) continue; // the test of the keys says so
            const a = placeholders(text);
            const b = placeholders(tables[lang][key]);
            if (a.join() !== b.join()) differ.push(`${key}: {${a}} in ${first}, {${b}} in ${lang}`);
        }
    }
    assert.deepEqual(differ, []);
});

test("the English catalogue's texts are the README's", () => {
    const readme = fs.readFileSync(new URL('../README.md', WEB), 'utf8');
    const english = {};
    for (const group of readCatalogue(readme)) {
        english[`catalogue.group.${group.folder}`] = group.title;
        for (const p of group.programs) english[`catalogue.program.${p.name}`] = p.summary;
    }
    const table = tables.en;
    assert.deepEqual(Object.fromEntries(Object.keys(english).map((key) => [key, table[key]])), english);
});
