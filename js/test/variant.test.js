// The SIMD build where the runtime validates SIMD and exception handling,
// the baseline build otherwise or when PDF417_WASM=baseline asks for it;
// both make the same symbols and files.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';
import { encode, toPNG, toSVG } from '../src/index.js';
import { variant } from '../src/module.js';

const index = new URL('../src/index.js', import.meta.url).href;
const moduleFile = new URL('../src/module.js', import.meta.url).href;
const inputs = ['Hello, World!', 'SHIP TO: Olga Novak, 8282 Sunset Blvd\n'.repeat(12), '9'.repeat(2000)];

// What a separate Node process, with `environment`, loads and makes.
function childOutputs(environment) {
    const program = `
        const { encode, toPNG, toSVG } = await import(${JSON.stringify(index)});
        const { variant } = await import(${JSON.stringify(moduleFile)});
        const inputs = ${JSON.stringify(inputs)};
        const made = inputs.map((data) => {
            const symbol = encode(data, { level: 5 });
            return [symbol.modules, Buffer.from(toPNG(symbol, { bar: '#102030' })).toString('base64'), toSVG(symbol)];
        });
        process.stdout.write(JSON.stringify({ variant, made }));`;
    const output = execFileSync(process.execPath, ['--input-type=module', '-e', program], {
        env: { ...process.env, ...environment },
        encoding: 'utf8',
    });
    return JSON.parse(output);
}

const made = inputs.map((data) => {
    const symbol = encode(data, { level: 5 });
    return [symbol.modules, Buffer.from(toPNG(symbol, { bar: '#102030' })).toString('base64'), toSVG(symbol)];
});

test('this Node loads the SIMD build, unless PDF417_WASM=baseline asks for the other', () => {
    assert.equal(variant, process.env.PDF417_WASM === 'baseline' ? 'baseline' : 'simd');
});

test('PDF417_WASM=baseline loads the baseline build, which makes the same symbols and files', () => {
    const baseline = childOutputs({ PDF417_WASM: 'baseline' });
    assert.equal(baseline.variant, 'baseline');
    assert.deepEqual(baseline.made, made);
});

test('without the switch a separate process loads the SIMD build too', () => {
    const { PDF417_WASM, ...environment } = process.env;
    const simd = execFileSync(process.execPath, ['--input-type=module', '-e',
        `const { variant } = await import(${JSON.stringify(moduleFile)}); process.stdout.write(variant);`],
    { env: environment, encoding: 'utf8' });
    assert.equal(simd, 'simd');
});
