// A program's view: the source tabs, the console that runs the program (console.js), the choice
// of the screen reader's mode, and editing and stepping (edit.js), whose builds run in the same
// console.
// Both speak the page's language (<html lang>), whose texts load with the terminal.
import { setUpTabs } from '../views/tabs.js';
import { createConsole } from '../views/console.js';
import { prebuiltRun } from '../clients/run-sources.js';
import { setUpEditing } from '../views/edit.js';
import { setUpHelp } from '../views/help.js';
import { languageOf, loadTexts, useTexts } from '../texts/texts.js';

const view = document.querySelector('main.program');
const program = view.dataset.program;
const readerMode = document.getElementById('reader');

setUpTabs(document);

// A screen reader reads the console's output as it comes, and its lines, in xterm's
// screen-reader mode. It is a choice, kept for the next visit, since that mode takes no text
// that a phone's keyboard inserts.
const READER_KEY = 'demo-screen-reader';
try {
    readerMode.checked = localStorage.getItem(READER_KEY) === 'on';
} catch {
    // storage refused: the choice lasts for this page only
}

// The program itself started in the page's head (start.js) and goes on meanwhile: its
// messages wait for the console. The texts and the terminal's module load side by side.
const lang = languageOf(document.documentElement.lang);
const xterm = import('../vendor/xterm.mjs');
xterm.catch(() => {}); // the console says why, once it is made
try {
    useTexts(await loadTexts(lang), lang);
} catch (error) {
    // Nothing can be worded: the status line shows the browser's own reason.
    window.demoEarlyStart?.worker.terminate();
    window.demoEarlyStart?.preview.remove();
    view.dataset.state = 'failed';
    view.querySelector('.status').textContent = error.message;
    throw error;
}

const session = createConsole({ view, screenReader: readerMode.checked, xterm });
setUpHelp(view);

readerMode.addEventListener('change', () => {
    session.setScreenReader(readerMode.checked);
    try {
        localStorage.setItem(READER_KEY, readerMode.checked ? 'on' : 'off');
    } catch {
        // as above
    }
});

if (!session.lacking) {
    // The first run is the one that the page's head started, where it could.
    const early = window.demoEarlyStart ?? null;
    window.demoEarlyStart = null;
    session.run(prebuiltRun({ program, bin: new URL('../../bin/', import.meta.url).href, early }));
    setUpEditing({ program, session });
}
