// The zip writer of the edit's download: its checksum is the one every unzip checks (the standard
// check value), and its archive lists each file once, in order, at the offsets it stands at.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { crc32, zipFiles } from '../../site/core/zip.js';

test("the checksum is zip's CRC-32", () => {
    assert.equal(crc32(new TextEncoder().encode('123456789')), 0xcbf43926);
    assert.equal(crc32(new Uint8Array(0)), 0);
});

test('the archive: each local entry where the central directory says, named in UTF-8, stored as given', () => {
    const files = [
        { name: 'Gyok/Gyok.cpp', bytes: new TextEncoder().encode('int main() {}\n') },
        { name: 'Gyok/ékezet.h', bytes: new Uint8Array([1, 2, 3]) },
    ];
    const zip = zipFiles(files);
    const view = new DataView(zip.buffer);
    const end = zip.length - 22;
    assert.equal(view.getUint32(end, true), 0x06054b50);
    assert.equal(view.getUint16(end + 10, true), files.length);
    let central = view.getUint32(end + 16, true);
    for (const file of files) {
        assert.equal(view.getUint32(central, true), 0x02014b50);
        const nameLength = view.getUint16(central + 28, true);
        const local = view.getUint32(central + 42, true);
        const name = new TextDecoder().decode(zip.subarray(central + 46, central + 46 + nameLength));
        assert.equal(name, file.name);
        assert.equal(view.getUint32(local, true), 0x04034b50);
        assert.equal(view.getUint32(local + 14, true), crc32(file.bytes));
        const data = local + 30 + view.getUint16(local + 26, true);
        assert.deepEqual(zip.subarray(data, data + file.bytes.length), file.bytes);
        central += 46 + nameLength;
    }
});
