// Starts the view's program as soon as the page's head is read (the site's build puts this
// script, bundled, into the head of every program's view): its worker fetches and compiles
// it while the rest of the page and the terminal load, and its first output shows meanwhile
// (preview.js). The console's prebuilt run (run-sources.js) takes the run over, with the worker's
// messages that came before it and the preview, from window.demoEarlyStart, since this is a
// classic script (the site bundles it) and the console a module.
import { prebuiltWorkerUrl } from '../clients/prebuilt-url.js';
import { createPreview } from '../views/preview.js';

(function () {
    if (window.demoLeaving || typeof Worker !== 'function' || typeof WebAssembly !== 'object') return;
    var script = document.currentScript;
    var early = { events: [] };
    try {
        // The script stands in the page itself: it names the way to the site's assets/.
        var bin = new URL('../bin/', new URL(script.dataset.assets, document.baseURI)).href;
        early.worker = new Worker(prebuiltWorkerUrl(script.dataset.program, bin));
    } catch (error) {
        return; // the console tries again, and says why it cannot
    }
    early.worker.onmessage = early.worker.onerror = function (event) {
        if (event.type === 'error') event.preventDefault();
        early.events.push(event);
    };
    early.preview = createPreview(early.worker);
    window.demoEarlyStart = early;
})();
