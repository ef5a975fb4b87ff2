// Failures throw a Pdf417Error whose status is the C interface's status name.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Pdf417Error, encode, toImageData, toPNG, toSVG } from '../src/index.js';
import { wasm } from '../src/module.js';

const encodeCases = [
    { purpose: 'empty text', data: '', status: 'PDF417_EMPTY_DATA' },
    { purpose: 'no bytes', data: new Uint8Array(0), status: 'PDF417_EMPTY_DATA' },
    { purpose: 'more than 928 codewords', data: 'x'.repeat(2000), status: 'PDF417_INPUT_TOO_LONG' },
    { purpose: 'more than 2710 bytes', data: new Uint8Array(2711), status: 'PDF417_INPUT_TOO_LONG' },
    { purpose: 'a level too high for the data', data: 'x'.repeat(1500), options: { level: 8 }, status: 'PDF417_LEVEL_TOO_HIGH' },
    { purpose: 'level above 8', data: 'A', options: { level: 9 }, status: 'PDF417_INVALID_LEVEL' },
    { purpose: 'level below -1', data: 'A', options: { level: -2 }, status: 'PDF417_INVALID_LEVEL' },
    { purpose: 'a fractional level', data: 'A', options: { level: 2.5 }, status: 'PDF417_INVALID_LEVEL' },
    { purpose: 'a level beyond 32 bits', data: 'A', options: { level: 2 ** 32 + 1 }, status: 'PDF417_INVALID_LEVEL' },
    { purpose: 'a level as a string', data: 'A', options: { level: '3' }, status: 'PDF417_INVALID_LEVEL' },
    { purpose: 'columns above 30', data: 'A', options: { columns: 31 }, status: 'PDF417_INVALID_COLUMNS' },
    { purpose: 'negative columns', data: 'A', options: { columns: -1 }, status: 'PDF417_INVALID_COLUMNS' },
    { purpose: 'data that is neither bytes nor text', data: 42, status: 'PDF417_INVALID_ARGUMENT', names: /data/ },
    { purpose: 'null options', data: 'x', options: null, status: 'PDF417_INVALID_ARGUMENT', names: /options/ },
    { purpose: 'options as a number', data: 'x', options: 3, status: 'PDF417_INVALID_ARGUMENT', names: /options/ },
    { purpose: 'options as a string', data: 'x', options: 'level 2', status: 'PDF417_INVALID_ARGUMENT', names: /options/ },
];

for (const { purpose, data, options, status, names } of encodeCases) {
    test(`encode refuses ${purpose}`, () => {
        assert.throws(() => encode(data, options), (error) => {
            assert.ok(error instanceof Pdf417Error && error instanceof Error);
            assert.equal(error.status, status);
            assert.ok(error.message.length > 0);
            if (names) assert.match(error.message, names);
            return true;
        });
    });
}

const symbol = encode('ABC');
const styleCases = [
    { purpose: 'a zero module width', style: { moduleWidth: 0 }, status: 'PDF417_INVALID_STYLE' },
    { purpose: 'a fractional row height', style: { rowHeight: 1.5 }, status: 'PDF417_INVALID_STYLE' },
    { purpose: 'a negative quiet zone', style: { quietZone: -1 }, status: 'PDF417_INVALID_STYLE' },
    { purpose: 'a colour by name', style: { bar: 'red' }, status: 'PDF417_INVALID_STYLE', names: /colour bar\b.*"red"/ },
    { purpose: 'a colour beyond 24 bits', style: { space: 0x1000000 }, status: 'PDF417_INVALID_STYLE', names: /colour space\b/ },
    { purpose: 'a background colour of 5 digits', style: { background: '#12345' }, status: 'PDF417_INVALID_STYLE', names: /colour background\b/ },
    { purpose: 'a fractional module width', style: { moduleWidth: 2.5 }, status: 'PDF417_INVALID_STYLE', names: /moduleWidth/ },
    { purpose: 'a null style', style: null, status: 'PDF417_INVALID_ARGUMENT', names: /style/ },
    { purpose: 'an image over 2^26 pixels', style: { moduleWidth: 100, rowHeight: 100 }, status: 'PDF417_IMAGE_TOO_LARGE' },
    { purpose: 'pixels beyond 32 bits', style: { moduleWidth: 2 ** 20, rowHeight: 2 ** 20 }, status: 'PDF417_IMAGE_TOO_LARGE' },
];

for (const { purpose, style, status, names } of styleCases) {
    test(`the renderers refuse ${purpose}`, () => {
        for (const render of [toPNG, toSVG, toImageData]) {
            assert.throws(() => render(symbol, style), { name: 'Pdf417Error', status });
            // The message says what is wrong: a colour is not reported as a module width.
            if (names) {
                assert.throws(() => render(symbol, style), (error) => names.test(error.message) &&
                    (/colour/.test(purpose) ? !/module width/i.test(error.message) : true));
            }
        }
    });
}

test('the renderers refuse an object that encode did not return', () => {
    const copy = { ...symbol };
    for (const render of [toPNG, toSVG, toImageData]) {
        assert.throws(() => render(copy), { status: 'PDF417_INVALID_ARGUMENT' });
    }
});

test('no call keeps memory in the module, on success or failure', () => {
    const label = 'SHIP TO: Olga Novak, 8282 Sunset Blvd, Apt 12B, Columbus, OH 43215-9228\n'.repeat(5);
    const round = () => {
        const big = encode(label);
        toPNG(big, { moduleWidth: 4 });
        toSVG(big);
        toImageData(big);
        for (const failing of [() => encode('x'.repeat(2000)), () => toPNG(big, { bar: 'red' }), () => toPNG(big, { moduleWidth: 40, rowHeight: 40 })]) {
            assert.throws(failing, Pdf417Error);
        }
    };
    round();
    const heapBytes = wasm.HEAPU8.length;
    // Each round makes about 200 KB; leaked, 500 rounds would outgrow the heap.
    for (let i = 0; i < 500; ++i) round();
    assert.equal(wasm.HEAPU8.length, heapBytes);
});
