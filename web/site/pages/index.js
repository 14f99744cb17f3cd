// The index: for each program with tasks, how many of them this browser has seen passed.
import { passedTasks } from '../core/task-progress.js';

let storage = null;
try {
    storage = localStorage;
} catch {
    // storage refused: every count stays at 0
}
for (const count of document.querySelectorAll('.task-count[data-program]')) {
    const passed = storage ? passedTasks(storage, count.dataset.program).length : 0;
    count.querySelector('.done').textContent = String(passed);
    count.dataset.passed = String(passed);
}
