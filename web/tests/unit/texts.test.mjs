// The texts module: placeholders filled once and exactly, a key or a value that is missing
// caught as a fault, and numbers written as each language writes them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { formatNumber, languageOf, megabytes, seconds, t, useTexts } from '../../site/texts/texts.js';
import { speak } from './languages.mjs';

const TABLE = {
    'greeting.twice': 'Hello {name}, {name} again: {count}',
    'plain.text': 'No placeholders here',
    'why.failed': 'It failed: {reason}',
};

// [case, key, values, the text]
const filled = [
    [
        'every placeholder filled, a repeated one each time',
        'greeting.twice',
        { name: 'Ádám', count: 3 },
        'Hello Ádám, Ádám again: 3',
    ],
    ['a text with no placeholders ignores extra values', 'plain.text', { name: 'x' }, 'No placeholders here'],
    [
        'a value with braces stays as it is',
        'why.failed',
        { reason: "expected '{' at {name}" },
        "It failed: expected '{' at {name}",
    ],
    [
        'a value with a dollar pattern stays as it is',
        'why.failed',
        { reason: "$& and $1 and $'" },
        "It failed: $& and $1 and $'",
    ],
    ['a value of zero or an empty text is still a value', 'why.failed', { reason: '' }, 'It failed: '],
];
for (const [what, key, values, text] of filled) {
    test(`t: ${what}`, () => {
        useTexts(TABLE, 'en');
        assert.equal(t(key, values), text);
    });
}

// [case, key, values, what the error says]
const faults = [
    ['an unknown key', 'no.such.key', {}, /no text "no.such.key" in en/],
    ["a key that only an object's prototype has", 'toString', {}, /no text "toString"/],
    [
        'a placeholder with no value',
        'greeting.twice',
        { name: 'x' },
        /"greeting.twice" needs a value for \{count\}/,
    ],
    ['no values at all', 'why.failed', undefined, /needs a value for \{reason\}/],
];
for (const [what, key, values, message] of faults) {
    test(`t throws for ${what}`, () => {
        useTexts(TABLE, 'en');
        assert.throws(() => t(key, values), { message });
    });
}

// [case, language, the text made, the text expected]
const numbers = [
    ['a decimal point in English', 'en', () => formatNumber(27.14, 1), '27.1'],
    ['a decimal comma in Hungarian', 'hu', () => formatNumber(27.14, 1), '27,1'],
    ['the decimals asked for, zeros too', 'en', () => formatNumber(1, 2), '1.00'],
    ['no grouping of thousands in English', 'en', () => formatNumber(1234567, 0), '1234567'],
    ['no grouping of thousands in Hungarian', 'hu', () => formatNumber(32000, 0), '32000'],
    ['megabytes in English', 'en', () => megabytes(27_149_000), '27.1 MB'],
    ['megabytes in Hungarian', 'hu', () => megabytes(27_149_000), '27,1 MB'],
    ['a mebibyte in megabytes, its decimal kept', 'en', () => megabytes(1024 * 1024), '1.0 MB'],
    ['seconds in English', 'en', () => seconds(4230), '4.2 s'],
    ['seconds in Hungarian', 'hu', () => seconds(4230), '4,2 mp'],
    ['whole seconds', 'en', () => seconds(10000, 0), '10 s'],
];
for (const [what, lang, make, text] of numbers) {
    test(`numbers: ${what}`, () => {
        speak(lang);
        assert.equal(make(), text);
    });
}

test('numbers: English rounds as toFixed did, so that no English text changes', () => {
    speak('en');
    for (let i = 0; i < 20000; i++) {
        const x = i / 1000 + (i % 7) / 1e5;
        assert.equal(formatNumber(x, 1), x.toFixed(1), String(x));
    }
});

// [the page's <html lang>, the language of its texts]
const languages = [
    ['en', 'en'],
    ['hu', 'hu'],
    ['', 'en'],
    ['hu-HU', 'en'],
    ['de', 'en'],
];
for (const [tag, lang] of languages) {
    test(`a page whose lang is "${tag}" speaks ${lang}`, () => {
        assert.equal(languageOf(tag), lang);
    });
}
