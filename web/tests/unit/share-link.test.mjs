// A shared link's edit: what is packed unpacks the same, and every kind of link that must not be
// trusted is refused with what is wrong with it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateRawSync, deflateSync } from 'node:zlib';
import { LINK_LIMIT, packEdit, unpackEdit } from '../../site/core/share-link.js';
import { speak } from './languages.mjs';

const PROGRAM = 'Romai';
const NAMES = ['Romai.cpp', 'romai.h'];
// A link's payload made by hand: this text (or these bytes), deflated, in base64url.
const linkOf = (text) => deflateRawSync(Buffer.from(text)).toString('base64url');
const linkOfJson = (value) => linkOf(JSON.stringify(value));

test('an edit packed for a link unpacks to the same files', async () => {
    const files = { 'Romai.cpp': '// átírva: ő, ű, 😀\nint main() {}\n', 'romai.h': '' };
    const payload = await packEdit(PROGRAM, files);
    assert.match(payload, /^[A-Za-z0-9_-]+$/, 'fit for a fragment as it stands');
    assert.deepEqual(await unpackEdit(payload, PROGRAM, NAMES), { files, settings: null });
});

test("an edit with files of the learner's own unpacks with them", async () => {
    const files = { 'Romai.cpp': '#include "extra.h"\n', 'extra.h': '#pragma once\n', 'more.cpp': '' };
    assert.deepEqual(await unpackEdit(await packEdit(PROGRAM, files), PROGRAM, NAMES), {
        files,
        settings: null,
    });
});

test('an edit packed with its build settings unpacks with them', async () => {
    const files = { 'Romai.cpp': 'int main() {}\n' };
    const settings = { standard: 20, optimize: true };
    const payload = await packEdit(PROGRAM, files, settings);
    assert.deepEqual(await unpackEdit(payload, PROGRAM, NAMES), { files, settings });
});

// [what the link is, its payload, the refusal, in English unless a language is named]
const refused = [
    ['too long', 'A'.repeat(LINK_LIMIT + 1), `it is longer than ${LINK_LIMIT} characters`],
    ['not base64', '!!!', 'it is damaged'],
    ['base64 of no deflated data', Buffer.from('not deflated at all').toString('base64url'), 'it is damaged'],
    ['zlib-wrapped, not raw deflate', deflateSync('{}').toString('base64url'), 'it is damaged'],
    [
        'cut short',
        linkOfJson({ program: PROGRAM, files: { 'Romai.cpp': 'x'.repeat(500) } }).slice(0, 12),
        'it is damaged',
    ],
    ['not JSON', linkOf('{"program": "Romai", "files": {'), 'it is damaged'],
    [
        'a text that is not UTF-8',
        linkOf(
            Buffer.concat([
                Buffer.from('{"program":"Romai","files":{"Romai.cpp":"'),
                Buffer.from([0xff, 0x22, 0x7d, 0x7d]),
            ]),
        ),
        'it is damaged',
    ],
    [
        'more than 1 MiB unpacked',
        linkOfJson({ program: PROGRAM, files: { 'Romai.cpp': 'x'.repeat(1024 * 1024) } }),
        'it unpacks to more than 1.0 MB',
    ],
    ['JSON null', linkOfJson(null), 'it is damaged'],
    ['files null', linkOfJson({ program: PROGRAM, files: null }), 'it is damaged'],
    ['no files', linkOfJson({ program: PROGRAM }), 'it is damaged'],
    [
        "another program's edit",
        linkOfJson({ program: 'Gyok', files: {} }),
        'it is an edit of another program (Gyok)',
    ],
    ['no program named', linkOfJson({ files: {} }), 'it is an edit of another program (undefined)'],
    [
        'file names that no edit may have',
        linkOfJson({
            program: PROGRAM,
            files: { 'Romai.cpp': '', '../x.h': '', 'ROMAI.H': '', 'a.exe': '', 'ok.h': '', 'OK.h': '' },
        }),
        'it names files that no edit may have: ../x.h, ROMAI.H, a.exe, OK.h',
    ],
    ['a text that is a number', linkOfJson({ program: PROGRAM, files: { 'Romai.cpp': 5 } }), 'it is damaged'],
    ['a text that is null', linkOfJson({ program: PROGRAM, files: { 'romai.h': null } }), 'it is damaged'],
    [
        'a standard the page does not build',
        linkOfJson({ program: PROGRAM, files: {}, settings: { standard: 98, optimize: false } }),
        'it is damaged',
    ],
    [
        'settings that are no object',
        linkOfJson({ program: PROGRAM, files: {}, settings: '-O3 -fplugin=x' }),
        'it is damaged',
    ],
    [
        'an optimisation that is no yes or no',
        linkOfJson({ program: PROGRAM, files: {}, settings: { standard: 17, optimize: '-O3' } }),
        'it is damaged',
    ],
    [
        'more than 1 MiB unpacked, in Hungarian',
        linkOfJson({ program: PROGRAM, files: { 'Romai.cpp': 'x'.repeat(1024 * 1024) } }),
        'kibontva nagyobb, mint 1,0 MB',
        'hu',
    ],
    ['too long, in Hungarian', 'A'.repeat(LINK_LIMIT + 1), `hosszabb ${LINK_LIMIT} karakternél`, 'hu'],
];
for (const [what, payload, message, lang = 'en'] of refused) {
    test(`a link refused: ${what}`, async () => {
        speak(lang);
        await assert.rejects(unpackEdit(payload, PROGRAM, NAMES), { message });
    });
}
