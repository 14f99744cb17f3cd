// Starts the view's program as soon as the page's head is read: its worker fetches and compiles
// it while the rest of the page and the terminal load. The console's prebuilt run (console.js)
// takes the run over, with the worker's messages that came before it, from window.demoEarlyStart,
// since this is a classic script (the site bundles it) and the console a module.
import { prebuiltWorkerUrl } from './run-sources.js';

(function () {
    if (window.demoLeaving || typeof Worker !== 'function' || typeof WebAssembly !== 'object') return;
    var script = document.currentScript;
    var early = { events: [] };
    try {
        var bin = new URL('../bin/', script.src).href;
        early.worker = new Worker(prebuiltWorkerUrl(script.src, script.dataset.program, bin));
    } catch (error) {
        return; // the console tries again, and says why it cannot
    }
    early.worker.onmessage = early.worker.onerror = function (event) {
        if (event.type === 'error') event.preventDefault();
        early.events.push(event);
    };
    window.demoEarlyStart = early;
})();
