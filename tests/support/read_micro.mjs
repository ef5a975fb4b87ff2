// Reads the one MicroPDF417 symbol of an 8-bit grey PGM (P5) file with
// zxing-cpp as js/'s zxing-wasm builds it, and prints its bytes in
// hexadecimal; exits non-zero when it finds none. The C++ tests' zxing-cpp
// reads PDF417 but not MicroPDF417, so they read MicroPDF417 renders here:
//   node read_micro.mjs FILE.pgm
import { readFileSync } from 'node:fs';

const { readMicro } = await import(new URL('../../js/test/decode.js', import.meta.url));

const file = readFileSync(process.argv[2]);
const header = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(file.toString('latin1', 0, 64));
const width = Number(header[1]);
const height = Number(header[2]);
const grey = file.subarray(header[0].length);
const data = new Uint8ClampedArray(width * height * 4);
for (let i = 0; i < width * height; ++i) {
    data.fill(grey[i], 4 * i, 4 * i + 3);
    data[4 * i + 3] = 255;
}
const symbol = await readMicro({ data, width, height });
process.stdout.write(Buffer.from(symbol.bytes).toString('hex'));
