// The learner's edit of each program, kept in the browser's storage (localStorage, or anything
// with its getItem, setItem and removeItem) under the program's name: only the files that differ
// from the original, so that an edit undone leaves nothing behind.
export const STORAGE_PREFIX = 'demo-edit:';

// The files of `texts` (name -> text) that differ from `original`.
export const changedFiles = (texts, original) =>
    Object.fromEntries(Object.entries(texts).filter(([name, text]) => text !== original[name]));

export function editStore(storage, program) {
    const key = STORAGE_PREFIX + program;
    return {
        // The saved edit's files (name -> text), or null when there is none or it cannot be read.
        read() {
            try {
                const value = storage.getItem(key);
                return value ? JSON.parse(value).files : null;
            } catch {
                return null;
            }
        },
        // Keeps what of `texts` differs from `original`; throws what the storage throws (it is
        // full, or refuses).
        save(texts, original) {
            const changed = changedFiles(texts, original);
            if (Object.keys(changed).length === 0) storage.removeItem(key);
            else storage.setItem(key, JSON.stringify({ files: changed }));
        },
    };
}
