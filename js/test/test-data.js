// Test data the Node tests share (no tests of its own).

// `count` bytes from a fixed linear congruential sequence: the same bytes
// in every run and every build.
export function pseudoRandomBytes(count, seed) {
    const bytes = new Uint8Array(count);
    let state = seed;
    for (let i = 0; i < count; ++i) {
        state = (state * 1103515245 + 12345) >>> 0;
        bytes[i] = state >>> 24;
    }
    return bytes;
}
