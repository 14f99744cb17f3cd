// The console's size in characters: 80 columns where the screen has room for them, as a terminal
// window opens by default, and as many as fit where it has not (a phone), for the terminal and
// for the preview of a run's first output alike; 24 rows.
export const COLUMNS = 80;
export const ROWS = 24;
// Fewer than this would break every line of a program's dialogue: the console then scrolls
// sideways instead.
export const MIN_COLUMNS = 20;

// The columns for a box `width` pixels wide, in a font whose characters are `cell` pixels wide.
export function columnsFor(width, cell) {
    if (!(width > 0 && cell > 0)) return COLUMNS;
    return Math.max(MIN_COLUMNS, Math.min(COLUMNS, Math.floor(width / cell)));
}
