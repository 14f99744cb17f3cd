// A program's source tabs: a click or the arrow keys choose the file shown.
export function setUpTabs(root) {
    const tabs = [...root.querySelectorAll('[role="tab"]')];
    function select(tab) {
        for (const t of tabs) {
            const selected = t === tab;
            t.setAttribute('aria-selected', String(selected));
            t.tabIndex = selected ? 0 : -1;
            root.getElementById(t.getAttribute('aria-controls')).hidden = !selected;
        }
    }
    tabs.forEach((tab, i) => {
        tab.addEventListener('click', () => select(tab));
        tab.addEventListener('keydown', (event) => {
            const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
            if (!step) return;
            const next = tabs[(i + step + tabs.length) % tabs.length];
            select(next);
            next.focus();
        });
    });
}
