// The site's text tables for the unit tests, read from the files the page loads. Read with fs:
// Node.js warns of JSON modules as experimental.
import fs from 'node:fs';
import { LANGUAGES, useTexts } from '../../site/texts/texts.js';

export const TEXTS_DIR = new URL('../../site/texts/', import.meta.url);

export const readTable = (lang) => JSON.parse(fs.readFileSync(new URL(`${lang}.json`, TEXTS_DIR), 'utf8'));

// Makes `lang` the language that the site's modules word their texts in.
export function speak(lang) {
    useTexts(readTable(lang), lang);
}

export { LANGUAGES };
