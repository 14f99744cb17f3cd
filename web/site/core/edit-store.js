// The learner's edit of each program, kept in the browser's storage (localStorage, or anything
// with its getItem, setItem and removeItem) under the program's name: only the files that differ
// from the original, and the build settings where they are not the program's own, so that an
// edit undone leaves nothing behind.
import { checkSettings } from './build-settings.js';

export const STORAGE_PREFIX = 'demo-edit:';

// The files of `texts` (name -> text) that differ from `original`.
export const changedFiles = (texts, original) =>
    Object.fromEntries(Object.entries(texts).filter(([name, text]) => text !== original[name]));

export function editStore(storage, program) {
    const key = STORAGE_PREFIX + program;
    const stored = () => {
        try {
            const value = storage.getItem(key);
            return value ? JSON.parse(value) : null;
        } catch {
            return null;
        }
    };
    return {
        // The saved edit's files (name -> text), or null when there is none or it cannot be read.
        read() {
            const edit = stored();
            return edit && typeof edit.files === 'object' ? edit.files : null;
        },
        // The saved edit's build settings, or null where it keeps none (or none that hold).
        settings() {
            const settings = stored()?.settings;
            if (!settings) return null;
            try {
                return checkSettings(settings);
            } catch {
                return null;
            }
        },
        // Keeps what of `texts` differs from `original`, and `settings` unless null (the
        // program's own); throws what the storage throws (it is full, or refuses).
        save(texts, original, settings = null) {
            const changed = changedFiles(texts, original);
            if (Object.keys(changed).length === 0 && !settings) storage.removeItem(key);
            else storage.setItem(key, JSON.stringify({ files: changed, ...(settings && { settings }) }));
        },
    };
}
