// Every output decoded by zxing-cpp gives back the very bytes encoded.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { encode, toImageData, toPNG } from '../src/index.js';
import { decodeBytes } from './decode.js';

const corpus = (name) => readFileSync(new URL(`../../bench/corpus/${name}`, import.meta.url));
const everyByte = Uint8Array.from({ length: 256 }, (_, i) => i);

const cases = [
    { purpose: 'short ASCII text', data: 'Hello, World!' },
    { purpose: 'a string goes in as its UTF-8 bytes', data: 'Grüße, 東京 🚚' },
    { purpose: 'every byte value, NUL included', data: everyByte },
    { purpose: 'a long run of digits (numeric compaction)', data: '0123456789'.repeat(40) },
    { purpose: 'the 450-byte licence record', data: corpus('d.bin') },
    { purpose: '1000 random bytes at level 4', data: corpus('e.bin'), options: { level: 4 } },
    { purpose: 'the truncated symbol', data: 'PO-80184/89', options: { compact: true } },
    { purpose: 'one column, level 0', data: 'ABC', options: { level: 0, columns: 1 } },
    { purpose: 'thirty columns, level 8', data: corpus('c.bin'), options: { level: 8, columns: 30 } },
    { purpose: 'a single byte', data: new Uint8Array([0]) },
    { purpose: 'nearly the most digits a symbol holds (the deepest working storage)', data: '7'.repeat(2678), options: { level: 0 } },
    { purpose: '900 printable characters', data: corpus('g.bin') },
];

const bytesOf = (data) => Buffer.from(typeof data === 'string' ? new TextEncoder().encode(data) : data);

for (const { purpose, data, options } of cases) {
    test(`PNG round trip: ${purpose}`, async () => {
        const symbol = encode(data, options);
        if (options?.level !== undefined) assert.equal(symbol.level, options.level);
        if (options?.columns !== undefined) assert.equal(symbol.columns, options.columns);
        assert.deepEqual(await decodeBytes(toPNG(symbol)), bytesOf(data));
    });
}

test('pixels round trip in colours, at another scale and quiet zone', async () => {
    const data = 'SHIP TO: Olga Novak, 8282 Sunset Blvd';
    const style = { moduleWidth: 3, rowHeight: 4, quietZone: 3, bar: '#1F3F7F', space: 0xfffff0 };
    const image = toImageData(encode(data), style);
    assert.deepEqual(await decodeBytes(image), bytesOf(data));
});

test('a PNG in colours decodes too', async () => {
    const data = corpus('c.bin');
    const png = toPNG(encode(data), { bar: 0x1f3f7f, space: '#FFFFFF', background: '#EEEEEE' });
    assert.deepEqual(await decodeBytes(png), bytesOf(data));
});
