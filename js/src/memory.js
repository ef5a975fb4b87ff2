// Calls into the module with buffers on its heap, released on every path.
import { wasm } from './module.js';
import { Pdf417Error } from './errors.js';

// Throws the status as a Pdf417Error, with `message` or else the library's text.
export function fail(code, message) {
    throw new Pdf417Error(code, message ?? wasm.UTF8ToString(wasm._pdf417_status_text(code)));
}

export function check(code) {
    if (code !== 0) fail(code);
}

// Runs `body(allocate)`; every block `allocate(bytes)` returns is freed after.
export function withAllocations(body) {
    const blocks = [];
    const allocate = (bytes) => {
        const pointer = wasm._malloc(Math.max(bytes, 1));
        if (pointer === 0) fail(8);
        blocks.push(pointer);
        return pointer;
    };
    try {
        return body(allocate);
    } finally {
        for (const pointer of blocks) wasm._free(pointer);
    }
}

// The heap views are replaced when memory grows, so each read takes them anew.
export const u8 = () => wasm.HEAPU8;
export const u16 = () => wasm.HEAPU16;
export const u32 = () => wasm.HEAPU32;
export const i32 = () => wasm.HEAP32;
export const f64 = () => wasm.HEAPF64;

// Copies out a block the library allocated, then releases it with pdf417_free.
export function takeBytes(pointer, size) {
    try {
        return u8().slice(pointer, pointer + size);
    } finally {
        wasm._pdf417_free(pointer);
    }
}
