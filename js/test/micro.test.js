// MicroPDF417: every size and a table of data encoded, drawn by the package
// and read back by zxing-cpp (zxing-wasm).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { encode, toImageData, toPNG } from '../src/index.js';
import { readMicro } from './decode.js';
import { pseudoRandomBytes } from './test-data.js';

// The sizes as the project's data file lists them: columns, rows, data codewords.
const sizes = readFileSync(new URL('../../data/micropdf417-sizes.txt', import.meta.url), 'utf8')
    .split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => line.split(' ').map(Number))
    .map(([columns, rows, data]) => ({ columns, rows, data }));

// Drawn 4 pixels a module with a 4-module quiet zone; rows 2 modules tall by default.
const drawn = (symbol) => toPNG(symbol, { moduleWidth: 4, quietZone: 4 });
const widths = { 1: 38, 2: 55, 3: 82, 4: 99 };

test('the data file lists the 34 sizes', () => {
    assert.equal(sizes.length, 34);
});

// Each size with a short text and with as many digits as it holds.
for (const { columns, rows } of sizes) {
    test(`size ${columns}x${rows} is read back, short and full`, async () => {
        const short = encode(String(100 * columns + rows), { micro: true, columns, rows });
        assert.deepEqual([short.layout, short.columns, short.rows, short.width], ['micro', columns, rows, widths[columns]]);
        assert.equal((await readMicro(drawn(short))).text, String(100 * columns + rows));
        let digits = '';
        let full = null;
        for (let n = 1; n <= 366; ++n) {
            const candidate = '0123456789'.repeat(37).slice(0, n);
            try {
                full = encode(candidate, { micro: true, columns, rows });
                digits = candidate;
            } catch (error) {
                assert.equal(error.status, 'PDF417_SHAPE_TOO_SMALL');
                break;
            }
        }
        assert.equal((await readMicro(drawn(full))).text, digits);
    });
}

const latin1 = new Uint8Array([0x47, 0x72, 0xfc, 0xdf, 0x65]);
const cases = [
    { purpose: 'a short text', data: 'Hello', text: 'Hello' },
    { purpose: 'one character', data: 'x', text: 'x' },
    { purpose: 'digits', data: '0123456789012345678901234567890', text: '0123456789012345678901234567890' },
    { purpose: 'mixed case with punctuation', data: 'Ab-12, cD/e:F! (g) #99 @x.y;', text: 'Ab-12, cD/e:F! (g) #99 @x.y;' },
    { purpose: 'random bytes', data: pseudoRandomBytes(60, 7), bytes: pseudoRandomBytes(60, 7) },
    { purpose: 'UTF-8 with ECI 26', data: 'Grüße, 東京', options: { eci: 26 }, text: 'Grüße, 東京', eci: true },
    { purpose: 'Latin-1 with ECI 3', data: latin1, options: { eci: 3 }, text: 'Grüße', eci: true },
    { purpose: 'the most digits', data: '7'.repeat(366), text: '7'.repeat(366), size: [4, 44] },
    { purpose: 'the most text', data: 'A'.repeat(250), text: 'A'.repeat(250), size: [4, 44] },
    { purpose: 'the most bytes', data: new Uint8Array(150).fill(0xe9), bytes: new Uint8Array(150).fill(0xe9), size: [4, 44] },
    { purpose: 'reader initialisation', data: 'PROGRAM', options: { readerInit: true }, text: 'PROGRAM', readerInit: true },
    { purpose: 'the classic compaction', data: 'ABC 123456789012345', options: { classic: true }, text: 'ABC 123456789012345' },
];

for (const { purpose, data, options, text, bytes, eci, readerInit, size } of cases) {
    test(`MicroPDF417 of ${purpose} is read back`, async () => {
        const symbol = encode(data, { micro: true, ...options });
        assert.equal(symbol.micro, true);
        if (size) assert.deepEqual([symbol.columns, symbol.rows], size);
        const result = await readMicro(drawn(symbol));
        if (text !== undefined) assert.equal(result.text, text);
        if (bytes !== undefined) assert.deepEqual(Array.from(result.bytes), Array.from(bytes));
        assert.equal(result.hasECI, Boolean(eci));
        assert.equal(result.readerInit, Boolean(readerInit));
    });
}

test('MicroPDF417 refuses what does not apply and data too long', () => {
    assert.throws(() => encode('A', { micro: true, level: 2 }), { status: 'PDF417_INVALID_ARGUMENT' });
    assert.throws(() => encode('A', { micro: true, compact: true }), { status: 'PDF417_INVALID_ARGUMENT' });
    assert.throws(() => encode('A', { micro: true, columns: 3, rows: 7 }), { status: 'PDF417_INVALID_MICRO_SIZE' });
    assert.throws(() => encode('A'.repeat(251), { micro: true }), { status: 'PDF417_MICRO_INPUT_TOO_LONG' });
});

test('MicroPDF417 rows are 2 modules tall unless the style says otherwise', () => {
    const symbol = encode('ABC', { micro: true });
    assert.equal(toImageData(symbol, { moduleWidth: 1, quietZone: 0 }).height, 2 * symbol.rows);
    assert.equal(toImageData(symbol, { moduleWidth: 1, quietZone: 0, rowHeight: 3 }).height, 3 * symbol.rows);
    assert.equal(toImageData(encode('ABC'), { moduleWidth: 1, quietZone: 0 }).height, 3 * encode('ABC').rows);
});
