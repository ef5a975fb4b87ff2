// What simd-baseline.test.js compares between the two builds: a table of
// symbols that meets every error correction level, explicit shapes and every
// MicroPDF417 size (whose check word counts are not powers of two), each with
// its codewords (the check words last, `checkWords` of them) and the digests
// of its RGBA pixels and PNG files. Imported by a child process whose
// PDF417_WASM chooses the build.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { encode, toImageData, toPNG } from '../src/index.js';
import { variant } from '../src/module.js';
import { pseudoRandomBytes } from './test-data.js';

// Short and long, text, digits and bytes: their data codeword counts leave
// different remainders of the kernels' 16-codeword blocks.
const data = [
    'Hello, World!',
    'SHIP TO: Olga Novak, 8282 Sunset Blvd\n'.repeat(4),
    '0123456789'.repeat(37),
    pseudoRandomBytes(250, 11),
];

// The EC column of the MicroPDF417 size table: columns, rows, data, EC.
const microSizes = readFileSync(new URL('../../data/micropdf417-sizes.txt', import.meta.url), 'utf8')
    .split('\n')
    .filter((line) => line.trim() !== '' && !line.startsWith('#'))
    .map((line) => line.split(' ').map(Number))
    .map(([columns, rows, , checkWords]) => ({ columns, rows, checkWords }));

export const cases = [
    ...[0, 1, 2, 3, 4, 5, 6, 7, 8].flatMap((level) =>
        data.map((input, i) => ({ name: `level ${level}, input ${i}`, data: input, options: { level }, checkWords: 2 << level }))),
    { name: 'one column', data: data[1], options: { level: 5, columns: 1 }, checkWords: 64 },
    { name: '30 columns', data: data[2], options: { level: 6, columns: 30 }, checkWords: 128 },
    { name: '7 columns, 40 rows', data: data[0], options: { level: 4, columns: 7, rows: 40 }, checkWords: 32 },
    ...[23, 33, 35].map((rows) => ({
        name: `one column, ${rows} rows`, data: data[0], options: { level: 2, columns: 1, rows }, checkWords: 8,
    })),
    { name: 'compact', data: data[3], options: { level: 3, compact: true }, checkWords: 16 },
    { name: 'the largest symbol', data: '7'.repeat(2700), options: { level: 0 }, checkWords: 2 },
    ...microSizes.map(({ columns, rows, checkWords }) => ({
        name: `MicroPDF417 ${columns}x${rows}`,
        data: String(1000 * columns + rows),
        options: { micro: true, columns, rows },
        checkWords,
    })),
    {
        name: 'MicroPDF417 full of bytes',
        data: pseudoRandomBytes(150, 5),
        options: { micro: true, columns: 4, rows: 44 },
        checkWords: microSizes.find(({ columns, rows }) => columns === 4 && rows === 44).checkWords,
    },
];

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Two-pixel modules (the default) go through the wide line composer, one
// and three through the plain one.
const styles = [undefined, { moduleWidth: 1, quietZone: 0 }, { moduleWidth: 3, rowHeight: 2, bar: '#102030' }];

export function outputs() {
    const made = cases.map(({ data: input, options }) => {
        const symbol = encode(input, options);
        return {
            codewords: symbol.codewords,
            dataCodewords: symbol.dataCodewords,
            rgba: styles.map((style) => digest(toImageData(symbol, style).data)),
            png: styles.map((style) => digest(toPNG(symbol, style))),
        };
    });
    return { variant, made };
}
