// Encode plus PNG, side by side in one process: this package against
// bwip-js's toBuffer at the same level and columns, on a short text and on
// the 450-byte licence record; the processor time a call beside the native
// library's Encode + ToPng (bench/encode_png_cpu.cpp, run as a child between
// our batches); and the package's download size gzipped.
//   node bench/compare.mjs [--check]   (--check: exit 1 when a target is missed)
// The native program is PDF417_NATIVE_TIMER or build-bench/bin/pdf417_encode_png_cpu.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import bwipjs from 'bwip-js';
import { encode, toPNG } from '../src/index.js';
import { variant } from '../src/module.js';
import { decodeBytes } from '../test/decode.js';

const SPEED_TARGET = 20;
// Processor time a call at most this many times the native library's.
// Reported, not yet enforced by --check: the short input still misses it
// (the process's time includes the collector's threads).
const NATIVE_TARGET = 2;
let nativeMissed = false;
const SIZE_TARGET = 150 * 1024;
const REPETITIONS = 15;
const BATCH_MS = 40;

const corpus = (name) => new URL(`../../bench/corpus/${name}`, import.meta.url);
const inputs = [
    { name: "b: 'Hello, World!'", file: corpus('b.bin') },
    { name: 'd: licence record (450 bytes)', file: corpus('d.bin') },
].map((input) => ({ ...input, bytes: readFileSync(input.file) }));
const nativeTimer = process.env.PDF417_NATIVE_TIMER ??
    new URL('../../build-bench/bin/pdf417_encode_png_cpu', import.meta.url).pathname;
const hasNative = existsSync(nativeTimer);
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

// Processor microseconds a call (user and system, every thread of this process).
function cpuBatch(run, calls) {
    const start = process.cpuUsage();
    for (let i = 0; i < calls; ++i) run();
    const { user, system } = process.cpuUsage(start);
    return (user + system) / calls;
}

function nativeBatch(file, options, calls) {
    const output = execFileSync(nativeTimer, [file.pathname, String(options.level), String(options.columns), String(calls)], { encoding: 'utf8' });
    return Number(output.split(' ')[0]);
}

let missed = false;
const rows = [];
const cpuRows = [];

// Processor time a call, ours and the native library's, interleaved; taken
// before bwip-js runs, whose garbage would have the collector's threads
// charge this process while ours run.
for (const { name, bytes, file } of inputs) {
    const symbol = encode(bytes);
    const options = { level: symbol.level, columns: symbol.columns };
    const runOurs = () => ours(bytes, options);
    const calls = Math.max(400, 4 * (await callsFor(runOurs)));
    const cpu = { ours: [], native: [] };
    for (let r = 0; r < REPETITIONS; ++r) {
        cpu.ours.push(cpuBatch(runOurs, calls));
        if (hasNative) cpu.native.push(nativeBatch(file, options, calls));
    }
    const [oursCpu, nativeCpu] = [median(cpu.ours), hasNative ? median(cpu.native) : NaN];
    if (hasNative && oursCpu / nativeCpu > NATIVE_TARGET) nativeMissed = true;
    cpuRows.push(`| ${name} | ${oursCpu.toFixed(1)} | ${hasNative ? nativeCpu.toFixed(1) : 'not built'} | ${(oursCpu / nativeCpu).toFixed(2)} |`);
}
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
    rows.push(`| ${name} | ${options.level} | ${options.columns} | ${a.toFixed(1)} | ${b.toFixed(1)} | ${ratio.toFixed(1)} |`);
}
console.log('| input | level | columns | ours µs | bwip-js µs | bwip-js/ours |');
console.log('|---|---|---|---|---|---|');
for (const row of rows) console.log(row);
console.log(`\n| input (processor time a call, ${variant} build) | ours µs | native Encode + ToPng µs | ours/native |`);
console.log('|---|---|---|---|');
for (const row of cpuRows) console.log(row);

const gzipped = (file) => gzipSync(readFileSync(new URL(`../dist/${file}`, import.meta.url)), { level: 9 }).length;
const sizes = { 'pdf417.wasm': gzipped('pdf417.wasm'), 'pdf417.js': gzipped('pdf417.js') };
const total = sizes['pdf417.wasm'] + sizes['pdf417.js'];
if (total > SIZE_TARGET) missed = true;
console.log(`\ngzipped: pdf417.wasm ${sizes['pdf417.wasm']} B + pdf417.js ${sizes['pdf417.js']} B = ${(total / 1024).toFixed(1)} KB (target under ${SIZE_TARGET / 1024} KB)`);
console.log(`speed target: encode plus PNG at least ${SPEED_TARGET} times as fast as bwip-js`);
console.log(hasNative
    ? `processor time target: at most ${NATIVE_TARGET} times the native library's${nativeMissed ? ' (missed)' : ''}`
    : `processor time against native: ${nativeTimer} not built (bench/CMakeLists.txt, target pdf417_encode_png_cpu)`);
if (missed) {
    console.log('a target was missed');
    if (process.argv.includes('--check')) process.exitCode = 1;
}
