// The tables that explain the compiler's messages: the same rows with the same patterns in every
// language, each explanation's marks within its pattern's groups, and the first fitting row
// chosen (a call that fits no function, told apart by its note).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { explain } from '../../site/core/explain.js';
import { LANGUAGES } from '../../site/texts/texts.js';

const table = (lang) =>
    JSON.parse(fs.readFileSync(new URL(`../../site/texts/explain.${lang}.json`, import.meta.url)));

test('every language has the same rows, and each explanation fills only groups its pattern has', () => {
    const [first, ...others] = LANGUAGES.map(table);
    for (const other of others) {
        assert.deepEqual(
            other.map(({ id, message, text }) => [id, message, text]),
            first.map(({ id, message, text }) => [id, message, text]),
        );
    }
    for (const lang of LANGUAGES) {
        for (const row of table(lang)) {
            const groups = new RegExp(`${row.message}|`).exec('').length - 1;
            for (const [, n] of row.explanation.matchAll(/\{(\d)\}/g))
                assert.ok(Number(n) <= groups, `${lang} ${row.id}`);
            assert.ok(row.explanation.length > 40, `${lang} ${row.id}`);
        }
    }
});

test('the first row that fits: by the message, and by its notes where the message is the same', () => {
    const en = table('en');
    const call = (note) => ({
        message: "no matching function for call to 'add'",
        text: `main.cpp:3:12: error: no matching function for call to 'add'\nmain.cpp:1:5: note: candidate function not viable: ${note}`,
    });
    const cases = [
        [{ message: "use of undeclared identifier 'cout'; did you mean 'std::cout'?" }, 'undeclared-std'],
        [{ message: "use of undeclared identifier 'total'" }, 'undeclared'],
        [call('requires 2 arguments, but 1 was provided'), 'wrong-argument-count'],
        [call('expects an lvalue for 1st argument'), 'needs-lvalue'],
        [call("no known conversion from 'std::string' to 'int' for 1st argument"), 'no-matching-function'],
        [{ message: 'expected expression' }, 'expected-expression'],
        [{ message: 'a message that no row knows' }, undefined],
    ];
    for (const [diagnostic, id] of cases) assert.equal(explain(diagnostic, en)?.id, id, diagnostic.message);
    // The name that the message gives, in the explanation.
    assert.match(explain({ message: "use of undeclared identifier 'total'" }, en).text, /'total'/);
});
