// The steps of editing in the page that the browser tests share: open a view, Edit, build what
// the editor holds, read and replace a file's text, and type a dialogue into the built program.
import * as h from './harness.mjs';

export const BUILD_TIMEOUT = 600000; // the first build loads and compiles the compiler on a busy machine

// Opens a program's view in `owner` (the session's shared context unless told: see
// h.useBrowser) and waits for its prebuilt program to wait or end; the page's `requests` are
// the paths it has asked for. Unless `keep` is set, an edit of the program that an earlier
// test left saved is removed first. (Removed from the index page, before the view opens: a
// view opens a saved edit by itself and keeps it saved.)
export async function view(session, program, { owner = session.context, hash = '', keep = false } = {}) {
    const url = session.server.url;
    if (!keep) {
        const index = await owner.newPage();
        await index.goto(`${url}/index.html`);
        await index.evaluate((k) => localStorage.removeItem(k), `demo-edit:${program}`);
        await index.close();
    }
    const page = await h.newPage(owner);
    const requests = [];
    page.on('request', (r) => requests.push(new URL(r.url()).pathname));
    page.requests = requests;
    await page.goto(`${url}/${program}.html${hash}`);
    await h.settle(page, 1);
    return page;
}

// Waits until the view shows the editor (after Edit, or by itself on a reload or a shared link).
export const editing = (page) =>
    page.waitForFunction(() => document.querySelector('main.program').dataset.editing === 'true');

export async function edit(page) {
    await page.click('#edit');
    await editing(page);
}

// Builds what the editor holds, by Ctrl+Enter or else by the Build button; resolves to the
// build's outcome.
export async function build(page, { button = false } = {}) {
    await page.evaluate(() => (window.demoEdit.last = null));
    if (button) await page.click('#build');
    else await page.keyboard.press('Control+Enter');
    await page.waitForFunction(() => window.demoEdit.last !== null, null, { timeout: BUILD_TIMEOUT });
    return page.evaluate(() => window.demoEdit.last);
}

// A small change to the first file in the editors, a comment at its end, so that the next build
// compiles it again: each one of them another (the benchmarks time builds after one).
let changes = 0;
export function changeSlightly(page) {
    changes += 1;
    return page.evaluate((n) => {
        const [editor] = Object.values(window.demoEdit.editors);
        editor.replace(`${editor.text()}\n// change ${n}\n`);
    }, changes);
}

export const text = (page, file) => page.evaluate((f) => window.demoEdit.editors[f].text(), file);
export const replace = (page, file, value) =>
    page.evaluate(([f, v]) => window.demoEdit.editors[f].replace(v), [file, value]);

// Types each line of `input` whenever the program waits, until it ends or the lines run out;
// resolves to the view's state then.
export async function dialogue(page, input) {
    const lines = input.split('\n').slice(0, -1);
    let reads = Math.max((await h.record(page)).reads, 1);
    let state = await h.settle(page, reads);
    for (const line of lines) {
        if (state !== 'waiting') break;
        await h.typeLine(page, line);
        reads += 1;
        state = await h.settle(page, reads);
    }
    return state;
}
