// A teacher's own task in a link: the task's JSON (the format of task.js, its files inline),
// deflated in the fragment as a shared edit is. Whatever the link holds is read by the task
// reader before anything of it is shown, and refused with what is wrong with it.
import { packJson, unpackJson } from './share-link.js';
import { readTask, TaskError } from './task.js';
import { t } from '../texts/texts.js';

export const TASK_LINK_PREFIX = '#task-link=';

// What the reader finds wrong with a task (TaskError's reason), in words.
const PROBLEMS = {
    unknown: (v) => t('task.problem.unknown', v),
    notText: (v) => t('task.problem.notText', v),
    tooLong: (v) => t('task.problem.tooLong', v),
    notFiles: (v) => t('task.problem.notFiles', v),
    fileName: (v) => t('task.problem.fileName', v),
    notProgramFile: (v) => t('task.problem.notProgramFile', v),
    outOfRange: (v) => t('task.problem.outOfRange', v),
    notBoolean: (v) => t('task.problem.notBoolean', v),
    notCheck: (v) => t('task.problem.notCheck', v),
    notTask: (v) => t('task.problem.notTask', v),
    noProgram: (v) => t('task.problem.noProgram', v),
    kind: (v) => t('task.problem.kind', v),
    noSource: (v) => t('task.problem.noSource', v),
    noChecks: (v) => t('task.problem.noChecks', v),
    tooMany: (v) => t('task.problem.tooMany', v),
};

// A task's problem in the page's words: the field, and what is wrong with it.
export const problemText = (error) =>
    error instanceof TaskError ? `${error.field}: ${PROBLEMS[error.reason](error.values)}` : error.message;

export const packTask = (value) => packJson(value);

// The task that `payload` carries, read against `programs` (name -> { files }); throws with a
// reason the page can show where the link is damaged, too large or asks for what the format
// does not allow.
export async function unpackTask(payload, programs) {
    const value = await unpackJson(payload);
    try {
        return readTask(value, programs);
    } catch (error) {
        throw new Error(problemText(error));
    }
}

// A short name for a link's task (FNV-1a of its payload), under which its files are kept.
export function linkSlug(payload) {
    let hash = 0x811c9dc5;
    for (let i = 0; i < payload.length; i++) hash = Math.imul(hash ^ payload.charCodeAt(i), 0x01000193) >>> 0;
    return `link-${hash.toString(16).padStart(8, '0')}`;
}
