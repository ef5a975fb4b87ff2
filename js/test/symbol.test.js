// The symbol's fields, the style's units and the pixels.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { encode, toImageData, toPNG, toSVG } from '../src/index.js';

test('the fields agree with each other, full and truncated', () => {
    for (const compact of [false, true]) {
        const symbol = encode('The quick brown fox jumps over the lazy dog', { level: 3, columns: 4, compact });
        assert.equal(symbol.compact, compact);
        assert.equal(symbol.width, 17 * symbol.columns + (compact ? 35 : 69));
        assert.equal(symbol.modules.length, symbol.rows);
        for (const row of symbol.modules) assert.match(row, new RegExp(`^[01]{${symbol.width}}$`));
        assert.equal(symbol.codewords.length, symbol.rows * symbol.columns);
        // The length descriptor counts every codeword but the 2^(level+1) of error correction.
        assert.equal(symbol.codewords[0], symbol.codewords.length - 2 ** (symbol.level + 1));
        assert.ok(symbol.dataCodewords <= symbol.codewords[0]);
    }
});

test('a string is encoded as its UTF-8 bytes; typed arrays and buffers as their bytes', () => {
    const text = 'Grüße';
    const utf8 = new TextEncoder().encode(text);
    const expected = encode(utf8).modules;
    assert.deepEqual(encode(text).modules, expected);
    assert.deepEqual(encode(utf8.buffer).modules, expected);
    assert.deepEqual(encode(new DataView(utf8.buffer)).modules, expected);
    const inner = new Uint8Array([0xff, ...utf8, 0xff]).subarray(1, 1 + utf8.length);
    assert.deepEqual(encode(inner).modules, expected);
});

test('undefined, -1 and 0 choose the level and columns; explicit values are kept', () => {
    const automatic = encode('ABCDEFGHIJ'.repeat(10));
    assert.deepEqual(encode('ABCDEFGHIJ'.repeat(10), { level: -1, columns: 0 }).modules, automatic.modules);
    const fixed = encode('ABCDEFGHIJ'.repeat(10), { level: 5, columns: 7 });
    assert.deepEqual([fixed.level, fixed.columns], [5, 7]);
});

test('the style counts pixels a module, row height and quiet zone in modules', () => {
    const symbol = encode('ABC', { columns: 2 });
    const style = { moduleWidth: 3, rowHeight: 4, quietZone: 5, bar: 0x102030, space: 0xf0e0d0, background: 0x0a0b0c };
    const image = toImageData(symbol, style);
    assert.equal(image.width, (symbol.width + 2 * 5) * 3);
    assert.equal(image.height, (symbol.rows * 4 + 2 * 5) * 3);
    const pixel = (x, y) => Array.from(image.data.subarray(4 * (y * image.width + x), 4 * (y * image.width + x) + 4));
    const inside = (module, row) => pixel((5 + module) * 3 + 1, (5 + row * 4) * 3 + 1);
    assert.deepEqual(pixel(0, 0), [0x0a, 0x0b, 0x0c, 255]);
    // Each module of the first and last rows where the symbol says bar or space.
    for (const row of [0, symbol.rows - 1]) {
        for (let module = 0; module < symbol.width; ++module) {
            const expected = symbol.modules[row][module] === '1' ? [0x10, 0x20, 0x30, 255] : [0xf0, 0xe0, 0xd0, 255];
            assert.deepEqual(inside(module, row), expected, `row ${row} module ${module}`);
        }
    }
});

test('the SVG has the image size and the colours of the style', () => {
    const symbol = encode('ABC');
    const svg = toSVG(symbol, { moduleWidth: 2, rowHeight: 3, quietZone: 2, bar: '#1F3F7F' });
    const width = (symbol.width + 4) * 2;
    const height = (symbol.rows * 3 + 4) * 2;
    assert.match(svg, new RegExp(`<svg [^>]*width="${width}" height="${height}"`));
    assert.match(svg, /#1f3f7f/i);
});

test('the PNG header gives the image size', () => {
    const symbol = encode('ABC');
    const png = toPNG(symbol, { moduleWidth: 1, rowHeight: 2, quietZone: 0 });
    const header = new DataView(png.buffer, png.byteOffset);
    assert.deepEqual([header.getUint32(16), header.getUint32(20)], [symbol.width, symbol.rows * 2]);
});

test('print: PDF and EPS sized by the X-dimension, CMYK written as device CMYK', async () => {
    const { toPDF, toEPS } = await import('../src/index.js');
    const symbol = encode('print', { level: 2 });
    const points = (modules) => (modules * 0.254 * 72) / 25.4;
    const pdf = new TextDecoder('latin1').decode(toPDF(symbol, { xdim: 0.254, barCmyk: [0, 0, 0, 100] }));
    assert.ok(pdf.startsWith('%PDF-1.'));
    assert.match(pdf, /\n0 0 0 1 k\n/);
    const box = pdf.match(/\/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\]/);
    assert.ok(Math.abs(Number(box[1]) - points(symbol.width + 4)) < 0.001);
    assert.ok(Math.abs(Number(box[2]) - points(symbol.rows * 3 + 4)) < 0.001);
    const eps = toEPS(symbol, { xdim: 0.254, rotate: 90 });
    const hires = eps.match(/%%HiResBoundingBox: 0 0 ([0-9.]+) ([0-9.]+)/);
    assert.ok(Math.abs(Number(hires[1]) - points(symbol.rows * 3 + 4)) < 0.001);
    assert.throws(() => toPDF(symbol, { xdim: 11 }), /style/i);
    assert.throws(() => toPNG(symbol, { barCmyk: [0, 0, 0, 101] }), /style/i);
});
