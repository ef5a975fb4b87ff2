// The SIMD build (its own error correction and line kernels) and the
// baseline build (the portable ones) make the very same codewords, pixels and
// PNG files for every case of kernel-outputs.js, whichever build this process
// itself has loaded.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';

const helper = new URL('./kernel-outputs.js', import.meta.url).href;

// The outputs of a separate Node process that loads the build `wanted` asks for.
function outputsOf(wanted) {
    const { PDF417_WASM, ...environment } = process.env;
    if (wanted === 'baseline') environment.PDF417_WASM = 'baseline';
    const program = `
        const { cases, outputs } = await import(${JSON.stringify(helper)});
        process.stdout.write(JSON.stringify({ names: cases.map((c) => c.name), checkWords: cases.map((c) => c.checkWords), ...outputs() }));`;
    const output = execFileSync(process.execPath, ['--input-type=module', '-e', program], {
        env: environment,
        encoding: 'utf8',
        maxBuffer: 64 * 1024 * 1024,
    });
    return JSON.parse(output);
}

const simd = outputsOf('simd');
const baseline = outputsOf('baseline');

test('each process loaded the build it asked for', () => {
    assert.equal(simd.variant, 'simd');
    assert.equal(baseline.variant, 'baseline');
});

test('the cases divide every count of codewords modulo the 16 of a block', () => {
    const remainders = new Set(baseline.made.map(({ codewords }, i) => (codewords.length - baseline.checkWords[i]) % 16));
    assert.equal(remainders.size, 16);
});

for (const [i, name] of baseline.names.entries()) {
    test(`${name}: the same codewords, RGBA pixels and PNG files from both builds`, () => {
        const [a, b] = [simd.made[i], baseline.made[i]];
        assert.ok(b.codewords.length > baseline.checkWords[i]);
        assert.deepEqual(a.codewords.slice(-simd.checkWords[i]), b.codewords.slice(-baseline.checkWords[i]), 'check words');
        assert.deepEqual(a, b);
    });
}
