// Runs first on every page, before anything else loads, in any browser: hence the JavaScript of
// 2009. The site's build puts it into the head of every page, so that nothing waits for its
// download. The site is written in English and in Hungarian, each page beside its twin in the
// other language. The visitor's own choice (the switch on every page, which this keeps in the
// browser's storage) decides which one shows, else the browser's preferred languages: Hungarian
// where it comes before English, English otherwise. A page in the other language gives way to
// its twin, the query and the fragment (a shared edit, say) kept. It sets the colour scheme too.
(function () {
    'use strict';

    var KEY = 'demo-language';
    var script = document.currentScript;
    var page = document.documentElement.lang;

    function chosen() {
        try {
            var value = localStorage.getItem(KEY);
            if (value === 'en' || value === 'hu') return value;
        } catch (error) {
            // storage refused: the browser's preference decides
        }
        return null;
    }

    function preferred() {
        var languages = navigator.languages || [navigator.language || ''];
        for (var i = 0; i < languages.length; i++) {
            var language = String(languages[i]).toLowerCase();
            if (/^hu(-|$)/.test(language)) return 'hu';
            if (/^en(-|$)/.test(language)) return 'en';
        }
        return 'en';
    }

    // The switch to the other language: the choice is kept for the next visit, where the
    // browser allows, and the twin opens with this page's query and fragment (a shared edit's
    // draft, say), as when a page gives way to its twin below.
    document.addEventListener('click', function (event) {
        var link = event.target.closest ? event.target.closest('#language') : null;
        if (!link) return;
        link.href = script.getAttribute('data-twin') + location.search + location.hash;
        try {
            localStorage.setItem(KEY, link.getAttribute('data-language'));
        } catch (error) {
            // storage refused: the choice holds for the page it leads to only
        }
    });

    // The colour scheme chosen (the header's select, kept likewise): dark or light over the
    // system's, set before the page is drawn so that it never flashes in the other one.
    // The text size of the code and the console likewise (the root's data-size).
    var CHOICES = {
        theme: ['demo-theme', 'data-theme', ['dark', 'light']],
        'text-size': ['demo-size', 'data-size', ['large', 'larger']],
    };
    var root = document.documentElement;
    function kept(id) {
        try {
            var value = localStorage.getItem(CHOICES[id][0]);
            if (CHOICES[id][2].indexOf(value) >= 0) return value;
        } catch (error) {
            // storage refused: the system's scheme, the usual size
        }
        return '';
    }
    function use(id, value) {
        if (value) root.setAttribute(CHOICES[id][1], value);
        else root.removeAttribute(CHOICES[id][1]);
        if (id === 'theme') scheme();
    }
    // The scheme in use (data-scheme, which the style sheet reads): the one chosen, else the
    // system's, followed as it changes.
    var system = window.matchMedia ? window.matchMedia('(prefers-color-scheme: dark)') : null;
    function scheme() {
        var chosen = root.getAttribute('data-theme');
        root.setAttribute('data-scheme', chosen || (system && system.matches ? 'dark' : 'light'));
    }
    if (system && system.addEventListener) system.addEventListener('change', scheme);
    use('theme', kept('theme'));
    use('text-size', kept('text-size'));
    document.addEventListener('DOMContentLoaded', function () {
        for (var id in CHOICES) {
            var select = document.getElementById(id);
            if (select) select.value = kept(id);
        }
    });
    document.addEventListener('change', function (event) {
        var id = event.target && event.target.id;
        if (!CHOICES.hasOwnProperty(id)) return;
        var value = event.target.value;
        use(id, value);
        try {
            if (value) localStorage.setItem(CHOICES[id][0], value);
            else localStorage.removeItem(CHOICES[id][0]);
        } catch (error) {
            // storage refused: the choice holds for this page only
        }
    });

    var wanted = chosen() || preferred();
    if (wanted !== page) {
        // The page's head reads this: it starts nothing for a page that is being left.
        window.demoLeaving = true;
        location.replace(script.getAttribute('data-twin') + location.search + location.hash);
    }
})();
