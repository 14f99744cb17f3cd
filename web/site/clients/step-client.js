// The stepper's questions to the worker of a stepped run (run-wasi-worker.js), in the messages of
// step-messages.js, and what it learns of the run meanwhile: how many steps are recorded, whether
// the program runs or waits for input (run-channel.js). Each question is a promise of its own
// answer, matched by id; each run of the program has a worker of its own, and a question to an
// earlier one is never answered.
import { RUN } from '../channels/run-channel.js';
import { STEP } from '../channels/step-messages.js';

// The controls that look for a step, and how: [how, direction].
const FIND = {
    back: ['into', -1],
    into: ['into', 1],
    backOver: ['over', -1],
    over: ['over', 1],
    backOut: ['out', -1],
    out: ['out', 1],
};

// The questions not yet answered, each resolved by its answer.
function createQuestions() {
    let asked = 0;
    const pending = new Map(); // id -> the question's resolve
    return {
        ask(worker, message) {
            const id = ++asked;
            return new Promise((resolve) => {
                pending.set(id, resolve);
                worker.postMessage({ ...message, id });
            });
        },
        answered(data) {
            pending.get(data.id)?.(data);
            pending.delete(data.id);
        },
        clear: () => pending.clear(),
    };
}

// What the stepper hears: onProgress() when more steps are recorded, after it onRecording() when
// the worker said so by itself, onStatus() when the program waits, runs on or ended, and
// onReplaced() when another run took the console's place.
export function createStepClient({ onProgress, onRecording, onStatus, onReplaced }) {
    let worker = null;
    const questions = createQuestions();
    // The run as the worker tells it; the stepper reads it, only this client writes it.
    const run = { count: 0, stopped: null, running: false, waiting: false };
    const heard = (data) => hear(data, { run, questions, onProgress, onRecording, onStatus });
    const query = (step) => questions.ask(worker, { type: STEP.query, step });
    const find = (question) => questions.ask(worker, { type: STEP.find, ...question });
    return {
        run,
        get worker() {
            return worker;
        },
        // Each run of the stepped program (Run again included).
        attach(next) {
            worker?.terminate();
            worker = next;
            Object.assign(run, { count: 0, stopped: null, running: true, waiting: false });
            questions.clear();
            next.addEventListener('message', ({ data }) => {
                if (worker === next) heard(data);
            });
        },
        // The console is done with the run: it ended, or was stopped (the program then stops
        // where it is, its recording kept), or another run took the console's place.
        ended(which, how) {
            if (which !== worker) {
                which.terminate();
                return;
            }
            run.running = false;
            run.waiting = false;
            if (how.how === 'replaced') onReplaced();
            else if (how.how === 'stopped') which.postMessage({ type: STEP.halt });
            onStatus();
        },
        // Ends the worker and its recording.
        detach() {
            worker?.terminate();
            worker = null;
        },
        seek: (where, at) => seek(where, at, { query, find, run }),
        // A promise of a variable's text in full (see the recorder's fullText), or null.
        fullText: async (step, frame, index) =>
            worker ? (await questions.ask(worker, { type: STEP.full, step, frame, index })).text : null,
    };
}

// A message of the current run's worker.
function hear(data, { run, questions, onProgress, onRecording, onStatus }) {
    const progress = ({ count, stopped }) => {
        run.count = Math.max(run.count, count);
        run.stopped = stopped;
        onProgress();
    };
    if (data.type === STEP.answer) {
        questions.answered(data);
        progress(data);
    } else if (data.type === STEP.progress) {
        if (data.ended || data.halted) run.running = false;
        progress(data);
        onRecording();
    } else if (data.type === RUN.reading || data.type === RUN.resumed) {
        run.waiting = data.type === RUN.reading;
        onStatus();
    }
}

// The answer for going `where` (a control's name, 'first' for the run's first step, or a step's
// number) from the step `from`; `mark` ({ file, line }), where set, is the line that Run back and
// Continue stop at, else they go to the first and the last step.
async function seek(where, { from, mark }, { query, find, run }) {
    const findLine = (direction) => find({ from, how: 'line', direction, file: mark.file, line: mark.line });
    if (where === 'first' || where === 'start') {
        const answer = mark ? await findLine(-1) : await query(0);
        return where === 'start' && answer.found === null ? query(0) : answer;
    }
    if (where === 'continue') {
        const answer = mark ? await findLine(1) : null;
        return !answer || answer.found === null ? query(run.count - 1) : answer;
    }
    if (typeof where === 'number') return query(where);
    const [how, direction] = FIND[where];
    return find({ from, how, direction });
}
