// The package's status list, its TypeScript declaration and the module's
// own names all follow the C header's one list of statuses.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { Status } from '../src/index.js';
import { statusNames } from '../src/errors.js';
import { wasm } from '../src/module.js';

const here = new URL('.', import.meta.url);
const header = readFileSync(new URL('../../include/pdf417/status_list.h', here), 'utf8');
const declarations = readFileSync(new URL('../src/index.d.ts', here), 'utf8');
const fromHeader = [...header.matchAll(/X\((\d+), ([A-Z_]+),/g)].map(([, code, name]) => [Number(code), `PDF417_${name}`]);

test('the C header lists statuses 0 to N without gaps', () => {
    assert.ok(fromHeader.length >= 16);
    fromHeader.forEach(([code], index) => assert.equal(code, index));
});

test('errors.js names every status of the C header, in order', () => {
    assert.deepEqual(statusNames, fromHeader.map(([, name]) => name));
    for (const [code, name] of fromHeader) assert.equal(Status[name], code);
});

test('the TypeScript declaration names every status with its code', () => {
    for (const [code, name] of fromHeader) assert.match(declarations, new RegExp(`\\b${name}: ${code};`));
});

test('the module spells every status as the header does', () => {
    for (const [code, name] of fromHeader) {
        assert.equal(`PDF417_${wasm.UTF8ToString(wasm._pdf417_status_name(code))}`, name);
    }
});
