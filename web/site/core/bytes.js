// Byte arrays, as the toolchain's tools hand their output over and as the stepper rebuilds a
// module: in pieces.

// The pieces (Uint8Arrays, or arrays of byte values) one after another, in one Uint8Array.
export function concatBytes(pieces) {
    const all = new Uint8Array(pieces.reduce((sum, piece) => sum + piece.length, 0));
    let at = 0;
    for (const piece of pieces) {
        all.set(piece, at);
        at += piece.length;
    }
    return all;
}
