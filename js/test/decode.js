// zxing-cpp's reader as WebAssembly, loaded from node_modules (no network).
import { readFile } from 'node:fs/promises';
import { prepareZXingModule, readBarcodes } from 'zxing-wasm/reader';

// dist/es/reader/index.js -> dist/reader/zxing_reader.wasm
export const readerWasmUrl = new URL('../../reader/zxing_reader.wasm', import.meta.resolve('zxing-wasm/reader'));
const wasmBinary = await readFile(readerWasmUrl);
prepareZXingModule({
    overrides: {
        instantiateWasm(imports, done) {
            WebAssembly.instantiate(wasmBinary, imports).then(({ instance }) => done(instance));
            return {};
        },
    },
});

const readerOptions = {
    formats: ['PDF417', 'CompactPDF417'],
    maxNumberOfSymbols: 1,
    tryHarder: true,
    textMode: 'HRI',
};

// The bytes of the one PDF417 symbol in a PNG file or RGBA pixels.
export async function decodeBytes(image) {
    const input = image instanceof Uint8Array ? image : { data: image.data, width: image.width, height: image.height };
    const results = await readBarcodes(input, readerOptions);
    if (results.length !== 1 || !results[0].isValid) {
        throw new Error(`no PDF417 symbol decoded (${results.map((r) => r.error).join('; ') || 'nothing found'})`);
    }
    return Buffer.from(results[0].bytes);
}

// The one MicroPDF417 symbol in a PNG file or RGBA pixels: zxing-cpp's whole result, for
// its bytes, text, ECI and reader initialisation flags.
export async function readMicro(image) {
    const input = image instanceof Uint8Array ? image : { data: image.data, width: image.width, height: image.height };
    const results = await readBarcodes(input, { formats: ['MicroPDF417'], maxNumberOfSymbols: 1, tryHarder: true });
    if (results.length !== 1 || !results[0].isValid) {
        throw new Error(`no MicroPDF417 symbol decoded (${results.map((r) => r.error).join('; ') || 'nothing found'})`);
    }
    return results[0];
}
