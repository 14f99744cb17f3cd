// A program's source tabs: a click or the arrow keys choose the file shown. The tabs are found
// when used, so that a file added to an edit (edit-files.js) has one that works as the others.
export function setUpTabs(root) {
    const list = root.querySelector('.source > [role="tablist"]');
    if (!list) return;
    const tabs = () => [...list.querySelectorAll('[role="tab"]')];
    list.addEventListener('click', (event) => {
        const tab = event.target.closest('[role="tab"]');
        if (tab) selectTab(root, tab);
    });
    list.addEventListener('keydown', (event) => {
        const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
        const all = tabs();
        const at = all.indexOf(event.target);
        if (!step || at < 0) return;
        const next = all[(at + step + all.length) % all.length];
        selectTab(root, next);
        next.focus();
    });
}

// Shows the file of `tab`, and hides the others.
export function selectTab(root, tab) {
    for (const t of tab.closest('[role="tablist"]').querySelectorAll('[role="tab"]')) {
        const selected = t === tab;
        t.setAttribute('aria-selected', String(selected));
        t.tabIndex = selected ? 0 : -1;
        root.getElementById(t.getAttribute('aria-controls')).hidden = !selected;
    }
}
