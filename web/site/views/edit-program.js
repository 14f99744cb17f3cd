// The program that the view edits, as the site ships it: its files and settings, fetched when
// first asked for, and the view's highlighted code of each file.
import { filesByName } from '../core/program-files.js';
import { t } from '../texts/texts.js';

export async function fetchSiteJson(path) {
    const response = await fetch(new URL(`../${path}`, import.meta.url));
    if (!response.ok) throw new Error(t('edit.filesMissing'));
    return response.json();
}

// A program's files and settings: { files: [{ name, text }], sources, standard, warnings, dialogue }.
export const fetchProgram = (name) => fetchSiteJson(`programs/${name}.json`);

// `load()` once: the same promise every time, unless it failed, so that a later try fetches again.
function once(load) {
    let loading = null;
    return () =>
        (loading ??= load().catch((error) => {
            loading = null;
            throw error;
        }));
}

// The view's highlighted code of each file as shipped (name -> HTML), read before an editor
// takes its place.
function highlightedCode() {
    return Object.fromEntries(
        [...document.querySelectorAll('.source [role="tabpanel"][data-file]')].map((panel) => [
            panel.dataset.file,
            panel.querySelector('pre code')?.innerHTML ?? '',
        ]),
    );
}

// The view's program `name`: load() resolves to its settings (see fetchProgram), which then
// stand in `settings`, and its files' texts (name -> text) in `original`.
export function shippedProgram(name) {
    const program = {
        name,
        settings: null,
        original: null,
        highlighted: highlightedCode(),
        load: once(async () => {
            const settings = await fetchProgram(name);
            program.settings = settings;
            program.original = filesByName(settings.files);
            return settings;
        }),
    };
    return program;
}
