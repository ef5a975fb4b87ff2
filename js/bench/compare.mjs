// Encode plus PNG, side by side in one process: this package against
// bwip-js's toBuffer at the same level and columns, on a short text and on
// the 450-byte licence record; and the package's download size gzipped.
//   node bench/compare.mjs [--check]   (--check: exit 1 when a target is missed)
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import bwipjs from 'bwip-js';
import { encode, toPNG } from '../src/index.js';
import { decodeBytes } from '../test/decode.js';

const SPEED_TARGET = 20;
const SIZE_TARGET = 150 * 1024;
const REPETITIONS = 15;
const BATCH_MS = 40;

const inputs = [
    { name: "b: 'Hello, World!'", bytes: readFileSync(new URL('../../bench/corpus/b.bin', import.meta.url)) },
    { name: 'd: licence record (450 bytes)', bytes: readFileSync(new URL('../../bench/corpus/d.bin', import.meta.url)) },
];
// Pixels a module 2, rows 3 modules high, quiet zone 2 modules, for both.
const style = { moduleWidth: 2, rowHeight: 3, quietZone: 2 };

function ours(bytes, options) {
    return toPNG(encode(bytes, options), style);
}

function theirs(bytes, options) {
    return bwipjs.toBuffer({
        bcid: 'pdf417',
        text: bytes.toString('latin1'),
        binarytext: true,
        eclevel: options.level,
        columns: options.columns,
        scale: 2,
        rowmult: 3,
        paddingwidth: 2,
        paddingheight: 2,
        // Opaque, as ours; a transparent quiet zone reads as black.
        backgroundcolor: 'FFFFFF',
    });
}

// Microseconds a call: how many calls fill BATCH_MS, timed as one batch.
async function timeBatch(run, calls) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < calls; ++i) await run();
    return Number(process.hrtime.bigint() - start) / 1000 / calls;
}

async function callsFor(run) {
    let calls = 1;
    while ((await timeBatch(run, calls)) * calls < BATCH_MS * 1000) calls *= 2;
    return calls;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

let missed = false;
console.log('| input | level | columns | ours µs | bwip-js µs | bwip-js/ours |');
console.log('|---|---|---|---|---|---|');
for (const { name, bytes } of inputs) {
    const symbol = encode(bytes);
    const options = { level: symbol.level, columns: symbol.columns };
    // Both outputs must hold the input before their times mean anything.
    for (const png of [ours(bytes, options), await theirs(bytes, options)]) {
        if (!(await decodeBytes(new Uint8Array(png))).equals(bytes)) throw new Error(`${name}: a PNG does not decode to the input`);
    }
    const runOurs = () => ours(bytes, options);
    const runTheirs = () => theirs(bytes, options);
    const [callsOurs, callsTheirs] = [await callsFor(runOurs), await callsFor(runTheirs)];
    const times = { ours: [], theirs: [] };
    for (let r = 0; r < REPETITIONS; ++r) {
        times.ours.push(await timeBatch(runOurs, callsOurs));
        times.theirs.push(await timeBatch(runTheirs, callsTheirs));
    }
    const [a, b] = [median(times.ours), median(times.theirs)];
    const ratio = b / a;
    if (ratio < SPEED_TARGET) missed = true;
    console.log(`| ${name} | ${options.level} | ${options.columns} | ${a.toFixed(1)} | ${b.toFixed(1)} | ${ratio.toFixed(1)} |`);
}

const gzipped = (file) => gzipSync(readFileSync(new URL(`../dist/${file}`, import.meta.url)), { level: 9 }).length;
const sizes = { 'pdf417.wasm': gzipped('pdf417.wasm'), 'pdf417.js': gzipped('pdf417.js') };
const total = sizes['pdf417.wasm'] + sizes['pdf417.js'];
if (total > SIZE_TARGET) missed = true;
console.log(`\ngzipped: pdf417.wasm ${sizes['pdf417.wasm']} B + pdf417.js ${sizes['pdf417.js']} B = ${(total / 1024).toFixed(1)} KB (target under ${SIZE_TARGET / 1024} KB)`);
console.log(`speed target: encode plus PNG at least ${SPEED_TARGET} times as fast as bwip-js`);
if (missed) {
    console.log('a target was missed');
    if (process.argv.includes('--check')) process.exitCode = 1;
}
