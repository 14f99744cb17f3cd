// The collection's tasks, from exercises/<program>/<task>/: task.json, the files it starts from
// in start/ and its model solution's in solution/ (or "solution": "program"), read into the one task format
// (site/core/task.js). A task that does not hold is an error that names its file and field.
import fs from 'node:fs';
import path from 'node:path';
import { readTask, TaskError } from '../site/core/task.js';

// task.json's "solution" where the model solution is the program as the collection has it: the
// program's own text of each file that start/ changes (a planted fault mended, a body written back).
export const SHIPPED = 'program';

const folderFiles = (dir) =>
    fs.existsSync(dir)
        ? Object.fromEntries(
              fs
                  .readdirSync(dir)
                  .sort()
                  .map((file) => [file, fs.readFileSync(path.join(dir, file), 'utf8')]),
          )
        : undefined;

// One task folder, its id `program/task`.
export function readTaskFolder(dir, programs, id) {
    const file = path.join(dir, 'task.json');
    let value;
    try {
        value = JSON.parse(fs.readFileSync(file, 'utf8'));
    } catch (error) {
        throw new Error(`${file}: ${error.message}`);
    }
    const shipped = value?.solution === SHIPPED; // the model solution is the program as it is
    if (value && typeof value === 'object' && ('files' in value || ('solution' in value && !shipped)))
        throw new Error(`${file}: files, solution: a task folder has them in start/ and solution/`);
    const start = folderFiles(path.join(dir, 'start'));
    let solution = folderFiles(path.join(dir, 'solution'));
    if (shipped) {
        if (solution || !start)
            throw new Error(`${file}: solution: "${SHIPPED}" needs start/ and no solution/`);
        solution = Object.fromEntries(
            Object.keys(start).map((name) => [name, programs[value.program]?.files[name]]),
        );
    }
    try {
        const task = readTask({ ...value, files: start, solution }, programs);
        if (task.program !== id.split('/')[0])
            throw new TaskError('program', 'noProgram', { program: String(task.program) });
        return { id, ...task };
    } catch (error) {
        if (error instanceof TaskError) throw new Error(`${file}: ${error.field}: ${error.reason}`);
        throw error;
    }
}

// Every task of the collection, in order of program and folder.
export function readTasks(sourceDir, programs) {
    const root = path.join(sourceDir, 'exercises');
    if (!fs.existsSync(root)) return [];
    const tasks = [];
    for (const program of fs.readdirSync(root).sort()) {
        const dir = path.join(root, program);
        if (!fs.statSync(dir).isDirectory()) continue;
        for (const name of fs.readdirSync(dir).sort()) {
            if (fs.statSync(path.join(dir, name)).isDirectory())
                tasks.push(readTaskFolder(path.join(dir, name), programs, `${program}/${name}`));
        }
    }
    return tasks;
}
