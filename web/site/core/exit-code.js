// The code a program gave, and the one a shell reports where that differs: "-1 (255)". Plain
// digits in every language: a code is no quantity to format.
export function exitCodeText(code) {
    const shell = code & 0xff;
    return shell === code ? String(code) : `${code} (${shell})`;
}
