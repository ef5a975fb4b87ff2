// Loads pdf417.wasm once, when the package is first imported. Node reads the
// file next to the glue code; a browser fetches it from the same place.
import createPdf417Module from '../dist/pdf417.js';

const wasmUrl = new URL('../dist/pdf417.wasm', import.meta.url);
const isNode = typeof process === 'object' && typeof process.versions?.node === 'string';

async function loadOptions() {
    if (isNode) {
        const { readFile } = await import('node:fs/promises');
        return { wasmBinary: await readFile(wasmUrl) };
    }
    return { locateFile: () => wasmUrl.href };
}

export const wasm = await createPdf417Module(await loadOptions());
