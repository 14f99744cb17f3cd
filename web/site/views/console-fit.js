// How many columns the console's screen has room for (core/console-size.js), measured in the
// page: the width its box may take, over the width of a character of the terminal's font.
import { COLUMNS, columnsFor } from '../core/console-size.js';

export const FONT_FAMILY = '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace';
export const FONT_SIZE = 15;

// The terminal's font size at the page's text size (the header's select: the root's --size, a
// factor of the usual size).
export function fontSize() {
    const factor = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--size'));
    return Math.round(FONT_SIZE * (factor > 0 ? factor : 1));
}

// The width of one character of the terminal's font (at `size` px), from a line of them laid out
// in `screen`.
function cellWidth(screen, size = fontSize()) {
    const probe = document.createElement('span');
    probe.setAttribute('aria-hidden', 'true');
    probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;font-family:${FONT_FAMILY};font-size:${size}px`;
    probe.textContent = 'W'.repeat(100);
    screen.append(probe);
    const width = probe.getBoundingClientRect().width / 100;
    probe.remove();
    return width;
}

// The width that `screen`'s content may take: the view's panes' (the console's own box is as wide
// as the terminal), less the screen's padding and border.
function roomFor(screen) {
    const container = screen.closest('.panes') ?? screen.parentElement;
    const style = getComputedStyle(screen);
    const frame = ['paddingLeft', 'paddingRight', 'borderLeftWidth', 'borderRightWidth'].reduce(
        (sum, side) => sum + parseFloat(style[side]),
        0,
    );
    const inner = getComputedStyle(container);
    return container.clientWidth - parseFloat(inner.paddingLeft) - parseFloat(inner.paddingRight) - frame;
}

// At a larger text size the console keeps the width that 80 columns take at the usual size (or
// half the panes, where that is more), with fewer columns, rather than crowding out the source.
export function fittedColumns(screen) {
    const room = roomFor(screen);
    const usual = COLUMNS * cellWidth(screen, FONT_SIZE);
    return columnsFor(Math.min(room, Math.max(usual, room / 2)), cellWidth(screen));
}
