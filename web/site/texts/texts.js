// The site's texts in the page's language: one flat table per language (texts/en.json,
// texts/hu.json), keyed by dotted names, with {name} placeholders. The view sets the table once
// at start-up; every module then words its texts with t. Numbers are written as the
// language writes them ("27.1" or "27,1").

export const LANGUAGES = ['en', 'hu'];

let current = null; // { table, lang, formats: digits -> Intl.NumberFormat }

// The language of a page whose <html lang> is `tag`: one the site has, else English.
export const languageOf = (tag) => (LANGUAGES.includes(tag) ? tag : 'en');

// A promise of the table of `lang`, from the texts/ folder next to this module.
export function loadTexts(lang) {
    const url = new URL(`../texts/${lang}.json`, import.meta.url);
    // Fetched rather than imported as a JSON module, which a host must serve as application/json.
    return fetch(url).then((response) => {
        if (!response.ok) throw new Error(`${url.pathname}: ${response.status} ${response.statusText}`);
        return response.json();
    });
}

// A promise of the table that explains the compiler's messages in `lang` (core/explain.js).
export function loadExplanations(lang) {
    const url = new URL(`../texts/explain.${lang}.json`, import.meta.url);
    return fetch(url).then((response) => {
        if (!response.ok) throw new Error(`${url.pathname}: ${response.status} ${response.statusText}`);
        return response.json();
    });
}

// The language of the texts in use.
export const currentLanguage = () => current?.lang ?? 'en';

// Makes `table` (key -> text) the texts of `lang` that t words with.
export function useTexts(table, lang) {
    current = { table, lang, formats: new Map() };
}

// The text of `key` with its placeholders filled from `values`. A key the table lacks, or a
// placeholder with no value, is a fault of the code, never a text to show.
export function t(key, values = {}) {
    if (current === null) throw new Error(`no texts in use, asked for "${key}"`);
    if (!Object.hasOwn(current.table, key)) throw new Error(`no text "${key}" in ${current.lang}`);
    // One pass over the text: a value that holds braces (a compiler's message, say) stays as it is.
    return current.table[key].replace(/\{(\w+)\}/g, (_, name) => {
        if (!Object.hasOwn(values, name)) throw new Error(`the text "${key}" needs a value for {${name}}`);
        return String(values[name]);
    });
}

// `x` with `digits` decimals, in the language's form. Rounded by toFixed first, since Intl rounds
// the shortest decimal form (0.35 to "0.4", where toFixed gives "0.3"), and without grouping
// ("32000"): as the English texts have always written their numbers.
export function formatNumber(x, digits = 0) {
    if (current === null) throw new Error('no texts in use, asked for a number');
    let format = current.formats.get(digits);
    if (!format) {
        format = new Intl.NumberFormat(current.lang, {
            minimumFractionDigits: digits,
            maximumFractionDigits: digits,
            useGrouping: false,
        });
        current.formats.set(digits, format);
    }
    return format.format(Number(x.toFixed(digits)));
}

// "27.1 MB" for 27.1e6 bytes.
export const megabytes = (bytes) => t('unit.megabytes', { amount: formatNumber(bytes / 1e6, 1) });

// "4.2 s" for 4200 ms.
export const seconds = (ms, digits = 1) => t('unit.seconds', { amount: formatNumber(ms / 1000, digits) });
