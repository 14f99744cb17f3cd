// Format: the open file formatted by the project's own .clang-format rules (clang-format in
// WebAssembly, loaded at the first use, its size said as the compiler's is), as one edit that
// Ctrl+Z undoes. A formatter that cannot load, or a text it cannot read, leaves the file as it is.
import { createFormatClient } from '../clients/format-client.js';
import { say } from './edit-page.js';
import { fetchSiteJson } from './edit-program.js';
import { megabytes, t } from '../texts/texts.js';

const client = createFormatClient();

// The file whose tab is chosen.
const openFile = () =>
    document.querySelector('.source [role="tabpanel"][data-file]:not([hidden])')?.dataset.file ?? null;

export async function formatOpenFile(ed) {
    const file = openFile();
    const editor = file && ed.editors.byName?.[file];
    if (!editor) return;
    if (!client.started) {
        const size = await fetchSiteJson('formatter/formatter.json').then(
            (f) => megabytes(f.bytes),
            () => '?',
        );
        say(ed, t('edit.format.loading', { size }));
    }
    const text = editor.text();
    let formatted;
    try {
        formatted = await client.format(text, file);
    } catch (error) {
        say(ed, t('edit.format.failed', { reason: error.message }));
        return;
    }
    if (editor.text() !== text) return; // edited meanwhile: that edit stands
    if (formatted === text) {
        say(ed, t('edit.format.already', { file }));
        return;
    }
    editor.replace(formatted);
    say(ed, t('edit.format.done', { file }));
}
