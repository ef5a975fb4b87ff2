// Loads the WebAssembly module once, when the package is first imported:
// pdf417.wasm, built with 128-bit SIMD, bulk memory operations and
// WebAssembly exception handling, where the runtime has all three, else
// pdf417-baseline.wasm, built with none.
// Node reads the file next to the glue code; a browser fetches it from the
// same place. PDF417_WASM=baseline in Node's environment (or
// globalThis.PDF417_WASM = 'baseline' before the import) forces the baseline.

// The smallest modules that use each feature: a function returning
// i32x4.splat(0), one with an empty try / catch_all, and one memory.fill.
const simdProbe = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 8, 1, 6, 0, 65, 0, 253, 17, 11,
]);
const exceptionsProbe = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 8, 1, 6, 0, 6, 64, 25, 11, 11,
]);
const bulkMemoryProbe = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 5, 3, 1, 0, 1, 10, 13, 1, 11, 0, 65, 0, 65, 0, 65, 0, 252,
    11, 0, 11,
]);

const isNode = typeof process === 'object' && typeof process.versions?.node === 'string';

function validates(bytes) {
    try {
        return WebAssembly.validate(bytes);
    } catch {
        return false;
    }
}

function forcedBaseline() {
    const asked = isNode ? process.env.PDF417_WASM : globalThis.PDF417_WASM;
    return asked === 'baseline';
}

/** Which build is loaded: 'simd' or 'baseline'. */
export const variant = !forcedBaseline() && [simdProbe, exceptionsProbe, bulkMemoryProbe].every(validates)
    ? 'simd'
    : 'baseline';

// Each name written out whole, so that bundlers see and copy both files.
const wasmUrl = variant === 'simd'
    ? new URL('../dist/pdf417.wasm', import.meta.url)
    : new URL('../dist/pdf417-baseline.wasm', import.meta.url);
const { default: createPdf417Module } = await (variant === 'simd'
    ? import('../dist/pdf417.js')
    : import('../dist/pdf417-baseline.js'));

async function loadOptions() {
    if (isNode) {
        const { readFile } = await import('node:fs/promises');
        return { wasmBinary: await readFile(wasmUrl) };
    }
    return { locateFile: () => wasmUrl.href };
}

export const wasm = await createPdf417Module(await loadOptions());
