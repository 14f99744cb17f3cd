// The settings a learner builds an edit with: the C++ standard and whether the build is
// optimised. Each program starts at its own standard, unoptimised (the quick build); they are kept
// with the edit and carried by a shared link, and checked like anything a link holds.
import { t } from '../texts/texts.js';

export const STANDARDS = [11, 14, 17, 20, 23];

// A program's own settings: `standard` as its native build has it, and the quick build.
export const defaultSettings = (standard) => ({ standard: Number(standard), optimize: false });

export const sameSettings = (a, b) => a.standard === b.standard && a.optimize === b.optimize;

// `value` as settings, or throws with what is wrong with it: a link or a store may hold anything.
export function checkSettings(value) {
    const ok =
        value !== null &&
        typeof value === 'object' &&
        STANDARDS.includes(value.standard) &&
        typeof value.optimize === 'boolean';
    if (!ok) throw new Error(t('link.damaged'));
    return { standard: value.standard, optimize: value.optimize };
}

// "C++20, -O2": how the page names the settings that a run was built with (a build to step
// through: "-O0 -g").
export function settingsLabel({ standard, optimize = false, debug = false }) {
    const level = debug ? '-O0 -g' : optimize ? '-O2' : '-O0';
    return t('build.settings', { standard: `C++${standard}`, level });
}
