// The parts of a program's view that editing works with, and its status line.
const $ = (selector) => document.querySelector(selector);

export function elements() {
    return {
        edit: $('#edit'),
        step: $('#step'),
        stepper: $('#stepper'),
        tools: $('#edit-tools'),
        build: $('#build'),
        standard: $('#standard'),
        optimize: $('#optimize'),
        cancel: $('#cancel'),
        reset: $('#reset'),
        undoReset: $('#undo-reset'),
        share: $('#share'),
        download: $('#download'),
        downloadFile: $('#download-file'),
        format: $('#format'),
        compare: $('#compare'),
        note: $('#edit-note'),
        status: $('#edit-status'),
        progress: $('#edit-progress'),
        messages: $('#messages'),
        explanations: $('#explanations'),
        draft: $('#draft'),
        keep: $('#keep-draft'),
        discard: $('#discard-draft'),
        link: $('#share-link'),
        comparison: $('#comparison'),
        compareInput: $('#compare-input'),
        compareInputBox: $('#compare-input-box'),
    };
}

// The tab panel of a file of the program.
export const panelOf = (name) => document.querySelector(`[role="tabpanel"][data-file="${CSS.escape(name)}"]`);

// Says `text` on the editing's status line, in place of what it said.
export const say = ({ ui }, text) => (ui.status.textContent = text);
