// A shared link carries an edit in its fragment: the changed files of one program and the build
// settings where they are not the program's own, as JSON, deflated and written in base64url.
// Whatever a link holds is checked before it is trusted, since anyone can write one.
import { checkSettings } from './build-settings.js';
import { fileNameProblem } from './file-names.js';
import { megabytes, t } from '../texts/texts.js';

export const LINK_LIMIT = 32000; // characters of a shared link's fragment, at most
const LINK_TEXT_LIMIT = 1024 * 1024; // bytes a shared edit may unpack to, at most

function toBase64url(bytes) {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(plain, (c) => c.charCodeAt(0));
}

// `value` as JSON, deflated and in base64url: what a link's fragment carries.
export async function packJson(value) {
    const json = new TextEncoder().encode(JSON.stringify(value));
    const deflated = new Blob([json]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return toBase64url(new Uint8Array(await new Response(deflated).arrayBuffer()));
}

// The text of a link's edit, as it was packed; `settings` (see build-settings.js) only where the
// edit has its own.
export const packEdit = (program, files, settings = null) =>
    packJson({ program, files, ...(settings && { settings }) });

// The bytes that `packed` inflates to, or null when they come to more than `limit`: read piece
// by piece, so that a small link cannot make the page unpack an enormous text.
async function inflateAtMost(packed, limit) {
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const reader = stream.getReader();
    const chunks = [];
    let size = 0;
    for (;;) {
        const { done, value } = await reader.read();
        if (done) return new Blob(chunks).arrayBuffer();
        size += value.length;
        if (size > limit) {
            reader.cancel().catch(() => {});
            return null;
        }
        chunks.push(value);
    }
}

// What a link's payload holds (see packJson), or throws why it cannot be read: too long, damaged,
// or unpacking to too much.
export async function unpackJson(payload) {
    if (payload.length > LINK_LIMIT) throw new Error(t('link.tooLong', { limit: LINK_LIMIT }));
    return decode(payload);
}

async function decode(payload) {
    let bytes;
    try {
        bytes = await inflateAtMost(fromBase64url(payload), LINK_TEXT_LIMIT);
        if (bytes) return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
    } catch {
        throw new Error(t('link.damaged'));
    }
    throw new Error(t('link.tooLarge', { size: megabytes(LINK_TEXT_LIMIT) }));
}

// A shared edit of `program`, whose files are `names`: { files, settings (null where the link
// has none) }, or throws with what is wrong with it.
export async function unpackEdit(payload, program, names) {
    const edit = await unpackJson(payload);
    if (!edit || typeof edit !== 'object' || typeof edit.files !== 'object' || edit.files === null) {
        throw new Error(t('link.damaged'));
    }
    if (edit.program !== program) throw new Error(t('link.otherProgram', { program: String(edit.program) }));
    // A file that the program has not is one of the learner's own, under a name that one may have.
    const added = Object.keys(edit.files).filter((name) => !names.includes(name));
    const taken = [...names];
    const foreign = added.filter((name) => {
        const refused = fileNameProblem(name, taken) !== null;
        if (!refused) taken.push(name);
        return refused;
    });
    if (foreign.length > 0) throw new Error(t('link.foreignFiles', { files: foreign.join(', ') }));
    if (Object.values(edit.files).some((text) => typeof text !== 'string'))
        throw new Error(t('link.damaged'));
    return { files: edit.files, settings: edit.settings === undefined ? null : checkSettings(edit.settings) };
}
