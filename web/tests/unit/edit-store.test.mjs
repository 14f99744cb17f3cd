// The learner's saved edit: only the files that differ from the original are kept, nothing is
// left once the edit is undone, other programs' edits are left alone, and a storage that fails
// is told of to the caller on saving and taken for no saved edit on reading.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { STORAGE_PREFIX, editStore } from '../../site/core/edit-store.js';

const ORIGINAL = { 'Romai.cpp': 'int main() {}\n', 'romai.h': '#pragma once\n' };

// localStorage's methods over a Map; `refuse` names the methods that throw, as a full or
// refusing storage does.
function fakeStorage(entries = {}, refuse = []) {
    const items = new Map(Object.entries(entries));
    const method =
        (name, work) =>
        (...args) => {
            if (refuse.includes(name)) throw new DOMException('refused', 'QuotaExceededError');
            return work(...args);
        };
    return {
        items,
        getItem: method('getItem', (key) => items.get(key) ?? null),
        setItem: method('setItem', (key, value) => items.set(key, String(value))),
        removeItem: method('removeItem', (key) => items.delete(key)),
    };
}

const saved = (files) => JSON.stringify({ files });
const OTHER = { [STORAGE_PREFIX + 'Gyok']: saved({ 'Gyok.cpp': 'x' }) };

// [case, storage before, texts saved, storage after (key -> value)]
const saving = [
    [
        'only the changed file is kept',
        {},
        { ...ORIGINAL, 'Romai.cpp': '// a\n' },
        { 'demo-edit:Romai': saved({ 'Romai.cpp': '// a\n' }) },
    ],
    [
        'an emptied file is a change',
        {},
        { ...ORIGINAL, 'romai.h': '' },
        { 'demo-edit:Romai': saved({ 'romai.h': '' }) },
    ],
    ['no change keeps nothing', {}, { ...ORIGINAL }, {}],
    [
        'an edit undone removes the saved one, and only it',
        { 'demo-edit:Romai': saved({ 'Romai.cpp': '// a\n' }), ...OTHER },
        { ...ORIGINAL },
        OTHER,
    ],
    [
        'a new edit replaces the saved one',
        { 'demo-edit:Romai': saved({ 'Romai.cpp': '// a\n' }), ...OTHER },
        { ...ORIGINAL, 'romai.h': '// b\n' },
        { 'demo-edit:Romai': saved({ 'romai.h': '// b\n' }), ...OTHER },
    ],
];
for (const [what, before, texts, after] of saving) {
    test(`saving: ${what}`, () => {
        const storage = fakeStorage(before);
        editStore(storage, 'Romai').save(texts, ORIGINAL);
        assert.deepEqual(Object.fromEntries(storage.items), after);
    });
}

test('saving: build settings of its own are kept with the edit, also without a changed file', () => {
    const storage = fakeStorage();
    const store = editStore(storage, 'Romai');
    const settings = { standard: 20, optimize: true };
    store.save({ ...ORIGINAL }, ORIGINAL, settings);
    assert.deepEqual(Object.fromEntries(storage.items), {
        'demo-edit:Romai': JSON.stringify({ files: {}, settings }),
    });
    assert.deepEqual([store.read(), store.settings()], [{}, settings]);
    store.save({ ...ORIGINAL }, ORIGINAL, null); // back to the program's own: nothing is left
    assert.equal(storage.items.size, 0);
    assert.equal(store.settings(), null);
});

test('reading: settings that do not hold are taken for none', () => {
    const bad = JSON.stringify({ files: {}, settings: { standard: 3, optimize: 'yes' } });
    assert.equal(editStore(fakeStorage({ 'demo-edit:Romai': bad }), 'Romai').settings(), null);
});

test('saving: what the storage throws reaches the caller, and nothing is kept', () => {
    const storage = fakeStorage({}, ['setItem']);
    const store = editStore(storage, 'Romai');
    assert.throws(() => store.save({ ...ORIGINAL, 'Romai.cpp': '// a\n' }, ORIGINAL), {
        name: 'QuotaExceededError',
    });
    assert.equal(storage.items.size, 0);
});

// [case, storage, what reading gives]
const reading = [
    [
        'a saved edit',
        fakeStorage({ 'demo-edit:Romai': saved({ 'Romai.cpp': '// a\n' }) }),
        { 'Romai.cpp': '// a\n' },
    ],
    ['none saved, another program’s there', fakeStorage(OTHER), null],
    ['damaged JSON', fakeStorage({ 'demo-edit:Romai': '{"files": ' }), null],
    ['JSON null', fakeStorage({ 'demo-edit:Romai': 'null' }), null],
    ['a storage that refuses', fakeStorage({ 'demo-edit:Romai': saved({ a: 'b' }) }, ['getItem']), null],
];
for (const [what, storage, files] of reading) {
    test(`reading: ${what}`, () => {
        assert.deepEqual(editStore(storage, 'Romai').read(), files);
    });
}
