// Downloads of an edit: the whole program as a zip of its folder, as it stands in the tree, with
// a CMakeLists.txt that builds it natively with the standard chosen; or the open file alone.
import { zipFiles } from '../core/zip.js';
import { sourcesOf } from '../core/file-names.js';
import { say } from './edit-page.js';
import { chosenSettings } from './edit-settings.js';
import { t } from '../texts/texts.js';

// The CMakeLists.txt of a program's folder on its own: one executable of its sources.
export const cmakeLists = ({
    name,
    sources,
    standard,
}) => `# ${name}, downloaded from its page: cmake -S . -B build && cmake --build build && ./build/${name}
cmake_minimum_required(VERSION 3.16)
project(${name} LANGUAGES CXX)
set(CMAKE_CXX_STANDARD ${standard})
set(CMAKE_CXX_STANDARD_REQUIRED ON)
add_executable(${name} ${sources.join(' ')})
`;

// Saves `bytes` as a file called `name`, by a link the page clicks; the browser may ask first,
// or refuse, which the page cannot know: it says what it handed over.
function save(ed, name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = Object.assign(document.createElement('a'), { href: url, download: name });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
    say(ed, t('edit.download.done', { name }));
}

export function downloadEdit(ed) {
    const { name, settings } = ed.program;
    const encoder = new TextEncoder();
    const files = Object.entries(ed.editors.editedFiles()).map(([file, text]) => ({
        name: `${name}/${file}`,
        bytes: encoder.encode(text),
    }));
    const { standard } = chosenSettings(ed);
    files.push({
        name: `${name}/CMakeLists.txt`,
        bytes: encoder.encode(
            cmakeLists({ name, sources: sourcesOf(ed.editors.editedFiles(), settings.sources), standard }),
        ),
    });
    save(ed, `${name}.zip`, zipFiles(files), 'application/zip');
}

// The file whose tab is chosen.
export function downloadFile(ed) {
    const file = document.querySelector('.source > [role="tablist"] [aria-selected="true"]')?.textContent;
    if (!file || !ed.editors.has(file)) return;
    save(ed, file, new TextEncoder().encode(ed.editors.editedFiles()[file]), 'text/plain');
}
