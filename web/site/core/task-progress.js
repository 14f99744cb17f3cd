// Which tasks this browser has seen passed, kept in its storage (localStorage or anything with
// getItem, setItem and removeItem) per task, and each task's files as the learner left them, kept
// apart from their edit of the program itself.
export const PASSED_PREFIX = 'demo-task-passed:';
export const TASK_EDIT_PREFIX = 'task:'; // an edit-store's name for a task's files

export const taskKey = (program, slug) => `${program}/${slug}`;

// Notes that the task passed; throws what the storage throws.
export function markPassed(storage, program, slug) {
    storage.setItem(PASSED_PREFIX + taskKey(program, slug), new Date().toISOString());
}

export function isPassed(storage, program, slug) {
    try {
        return storage.getItem(PASSED_PREFIX + taskKey(program, slug)) !== null;
    } catch {
        return false;
    }
}

// The slugs of the program's tasks that passed.
export function passedTasks(storage, program) {
    const prefix = PASSED_PREFIX + program + '/';
    const slugs = [];
    try {
        for (let i = 0; i < storage.length; i++) {
            const key = storage.key(i);
            if (key?.startsWith(prefix)) slugs.push(key.slice(prefix.length));
        }
    } catch {
        // storage refused: none known
    }
    return slugs.sort();
}
