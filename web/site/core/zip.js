// A zip archive of files, stored as they are (no compression: a program's few sources), as
// every unzip reads it: { name (its path, '/' between folders), bytes } each.

const CRC_TABLE = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
    }
    return table;
})();

export function crc32(bytes) {
    let crc = 0xffffffff;
    for (const byte of bytes) crc = CRC_TABLE[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
}

// The archive's bytes. Every entry is dated 1 January 2000 (an archive of the same files is the
// same bytes) and named in UTF-8.
export function zipFiles(files) {
    const encoder = new TextEncoder();
    const parts = [];
    const directory = [];
    let offset = 0;
    for (const { name, bytes } of files) {
        const path = encoder.encode(name);
        const crc = crc32(bytes);
        const common = [
            [2, 20], // the version needed to extract: 2.0
            [2, 0x0800], // flags: the name is UTF-8
            [2, 0], // stored
            [2, 0], // the time: 00:00
            [2, (20 << 9) | (1 << 5) | 1], // the date: 2000-01-01
            [4, crc],
            [4, bytes.length],
            [4, bytes.length],
            [2, path.length],
            [2, 0], // no extra field
        ];
        const local = fields([[4, 0x04034b50], ...common]);
        parts.push(local, path, bytes);
        directory.push(
            fields([[4, 0x02014b50], [2, 20], ...common, [2, 0], [2, 0], [2, 0], [4, 0], [4, offset]]),
            path,
        );
        offset += local.length + path.length + bytes.length;
    }
    const size = directory.reduce((sum, part) => sum + part.length, 0);
    const end = fields([
        [4, 0x06054b50],
        [2, 0],
        [2, 0],
        [2, files.length],
        [2, files.length],
        [4, size],
        [4, offset],
        [2, 0],
    ]);
    const out = new Uint8Array(offset + size + end.length);
    let at = 0;
    for (const part of [...parts, ...directory, end]) {
        out.set(part, at);
        at += part.length;
    }
    return out;
}

// Little-endian fields: [[size in bytes, value], ...].
function fields(list) {
    const bytes = new Uint8Array(list.reduce((sum, [size]) => sum + size, 0));
    const view = new DataView(bytes.buffer);
    let at = 0;
    for (const [size, value] of list) {
        if (size === 2) view.setUint16(at, value, true);
        else view.setUint32(at, value, true);
        at += size;
    }
    return bytes;
}
