// The limits the package checks before it copies data into the module are
// the C header's, and refusing by them keeps the module's heap small.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { MAX_DATA_BYTES, Pdf417Error, encode, toPNG } from '../src/index.js';
import { wasm } from '../src/module.js';

const header = readFileSync(new URL('../../include/pdf417/limits.hpp', import.meta.url), 'utf8');

test('MAX_DATA_BYTES is the header\'s kMaxDataBytes', () => {
    const [, value] = header.match(/kMaxDataBytes = (\d+);/);
    assert.equal(MAX_DATA_BYTES, Number(value));
});

test('the most data a symbol holds is still encoded, one byte more is refused', () => {
    assert.equal(encode('9'.repeat(MAX_DATA_BYTES)).codewords.length, 928);
    for (const data of ['9'.repeat(MAX_DATA_BYTES + 1), new Uint8Array(MAX_DATA_BYTES + 1)]) {
        assert.throws(() => encode(data), { status: 'PDF417_INPUT_TOO_LONG' });
    }
});

const MiB = 1024 * 1024;
const hugeCases = [
    { purpose: 'a string of 100 million units', make: () => 'x'.repeat(100e6) },
    { purpose: 'a string of 100 million units of 3-byte characters', make: () => '東'.repeat(100e6) },
    { purpose: 'a Uint8Array of 100 MB', make: () => new Uint8Array(100e6) },
    { purpose: 'an ArrayBuffer of 100 MB', make: () => new ArrayBuffer(100e6) },
];

for (const { purpose, make } of hugeCases) {
    test(`${purpose} is refused at once, and the heap stays under 64 MiB`, () => {
        const data = make();
        const start = process.hrtime.bigint();
        assert.throws(() => encode(data), (error) => error instanceof Pdf417Error && error.status === 'PDF417_INPUT_TOO_LONG');
        const ms = Number(process.hrtime.bigint() - start) / 1e6;
        assert.ok(wasm.HEAPU8.length < 64 * MiB, `heap of ${wasm.HEAPU8.length / MiB} MiB`);
        // Copied and encoded as UTF-8 first, 100 MB took over a second; the
        // length alone decides in microseconds (the bound leaves room for a
        // busy machine).
        assert.ok(ms < 50, `${ms.toFixed(1)} ms`);
    });
}

test('the heap does not grow over 10,000 encode and toPNG calls', () => {
    const label = (i) => `SHIP TO: Olga Novak, ${i} Sunset Blvd, Apt 12B, Columbus, OH 43215-9228 TRK 1Z${i}`;
    for (let i = 0; i < 100; ++i) toPNG(encode(label(i)));
    const heapBytes = wasm.HEAPU8.length;
    for (let i = 100; i < 10000; ++i) toPNG(encode(label(i)));
    assert.equal(wasm.HEAPU8.length, heapBytes);
});
