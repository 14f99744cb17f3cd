// Runs on every page before its module, in any browser, old ones too: hence the JavaScript of
// 2009, which .prettierrc.json keeps free of trailing commas in calls. On a program's view it
// says in the status line why the program cannot run where the module cannot say it: the
// browser lacks what the program needs, or the module could not be loaded. And it registers
// the service worker that keeps the site for use offline.
(function () {
    'use strict';

    var view = document.querySelector('main.program');

    function say(state, text) {
        view.setAttribute('data-state', state);
        view.querySelector('.status').textContent = text;
    }

    if (view) {
        var lacking = [];
        if (typeof Worker !== 'function') lacking.push('no Web Workers');
        if (typeof WebAssembly !== 'object') lacking.push('no WebAssembly');
        if (!('noModule' in document.createElement('script'))) lacking.push('no JavaScript modules');
        if (lacking.length > 0) {
            var last = lacking.pop();
            var list = lacking.length > 0 ? lacking.join(', ') + ' and ' + last : last;
            // After the module, if it runs at all: this sentence names everything missing.
            document.addEventListener('DOMContentLoaded', function () {
                say('unsupported', 'This browser cannot run the program: it has ' + list + '.');
            });
        }

        // A module that cannot be fetched (or one of its imports) fires an error at its script
        // element, which does not bubble: it is seen here, on its way down.
        window.addEventListener(
            'error',
            function (event) {
                var script = event.target;
                if (!script || script.tagName !== 'SCRIPT' || script.type !== 'module') return;
                say(
                    'failed',
                    "The page's script could not be loaded from " +
                        script.src +
                        ', so the program cannot run. Reload the page to try again.'
                );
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
            navigator.serviceWorker.register('sw.js').catch(function (error) {
                console.warn('The site will not be kept for use offline:', error);
            });
        };
        if (view) document.addEventListener('demo-program-loaded', register, { once: true });
        else window.addEventListener('load', register);
    }
})();
