// Runs on every page before its module, in any browser, old ones too: hence the JavaScript of
// 2009, which .prettierrc.json keeps free of trailing commas in calls. On a program's view it
// says in the status line why the program cannot run where the module cannot say it: the
// browser lacks what the program needs, or the module could not be loaded (in the page's
// language: the site's build gives this script its texts). And it registers the service worker
// that keeps the site for use offline.
(function () {
    'use strict';

    var script = document.currentScript;
    var view = document.querySelector('main.program');
    var texts = JSON.parse(script.getAttribute('data-texts'));

    function text(key, values) {
        return texts[key].replace(/\{(\w+)\}/g, function (mark, name) {
            return values[name];
        });
    }

    // The program that the page's head started (start.js) cannot be talked to either: it stops,
    // and its output does not show.
    function say(state, sentence) {
        var early = window.demoEarlyStart;
        if (early) {
            early.worker.terminate();
            early.preview.remove();
        }
        view.setAttribute('data-state', state);
        view.querySelector('.status').textContent = sentence;
    }

    if (view) {
        var lacking = [];
        if (typeof Worker !== 'function') lacking.push(texts['boot.noWorkers']);
        if (typeof WebAssembly !== 'object') lacking.push(texts['boot.noWebAssembly']);
        if (!('noModule' in document.createElement('script'))) lacking.push(texts['boot.noModules']);
        if (lacking.length > 0) {
            var last = lacking.pop();
            var list =
                lacking.length > 0 ? text('boot.list', { first: lacking.join(', '), last: last }) : last;
            // After the module, if it runs at all: this sentence names everything missing.
            document.addEventListener('DOMContentLoaded', function () {
                say('unsupported', text('boot.lacking', { list: list }));
            });
        }

        // A module that cannot be fetched (or one of its imports) fires an error at its script
        // element, which does not bubble: it is seen here, on its way down.
        window.addEventListener(
            'error',
            function (event) {
                var failed = event.target;
                if (!failed || failed.tagName !== 'SCRIPT' || failed.type !== 'module') return;
                say('failed', text('boot.scriptFailed', { url: failed.src }));
            },
            true
        );
    }

    // Offline use is a gift of the browser, where it can (https or localhost): without it the
    // site works as before.
    // On a program's view, once its program has loaded, so that keeping the whole site does not
    // slow the first visitor's program down.
    if ('serviceWorker' in navigator) {
        var register = function () {
            // At the site's top, whichever language's folder the page is in.
            navigator.serviceWorker.register(new URL('../../sw.js', script.src).href).catch(function (error) {
                console.warn('The site will not be kept for use offline:', error);
            });
        };
        if (view) document.addEventListener('demo-program-loaded', register, { once: true });
        else window.addEventListener('load', register);
    }
})();
