// What the page's stepper and the worker of a stepped run say to each other, beside the run
// channel (run-channel.js), which carries the program's input and output as for any run. The
// page's side is clients/step-client.js.
export const STEP = {
    // worker -> page
    ready: 'step-ready', // { files }: the own files that have steps
    progress: 'step-progress', // { count, stopped, ended }: steps recorded so far
    answer: 'step-answer', // { id, found, state, count, stopped }, or { id, text } for a full
    // page -> worker
    query: 'step-query', // { id, step }: the state at a step
    find: 'step-find', // { id, from, how, direction, file, line }: the step to go to
    full: 'step-full', // { id, step, frame, index }: a variable's text in full (see fullText)
    halt: 'step-halt', // the program stops where it is; its recording stays
};
