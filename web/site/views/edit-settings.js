// The build settings beside Build: the standard and the optimisation that an edit is built with,
// shown in two controls, kept with the edit (edit-store.js) and carried by a shared link
// (share-link.js) where they are not the program's own.
import { defaultSettings, sameSettings } from '../core/build-settings.js';

// The settings that the two controls show.
export const chosenSettings = ({ ui }) => ({
    standard: Number(ui.standard.value),
    optimize: ui.optimize.value === 'optimized',
});

export function showSettings({ ui }, { standard, optimize }) {
    ui.standard.value = String(standard);
    ui.optimize.value = optimize ? 'optimized' : 'quick';
}

// The program's own: its native standard, and the quick build.
export const ownSettings = ({ program }) => defaultSettings(program.settings.standard);

// The settings that a build of what the view shows takes: the chosen ones while the editors are
// open, else the program's own.
export const buildSettings = (ed) => (ed.editors.open ? chosenSettings(ed) : ownSettings(ed));

// The chosen settings where they are not the program's own, else null: what the edit keeps.
export function keptSettings(ed) {
    const chosen = chosenSettings(ed);
    return sameSettings(chosen, ownSettings(ed)) ? null : chosen;
}

// The program's settings for the compiler (see compiler-client.js) with `settings` applied, and
// the build's options.
export const compilerSettings = (ed, { standard, optimize }) => ({
    settings: { ...ed.program.settings, standard },
    options: { optimize },
});
