// The generator page in Debian's Chromium, driven by playwright-core: what it
// shows, downloads and draws is decoded by zxing-wasm here, in Node.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { startServer } from '../demo/serve.mjs';
import { decodeBytes, readMicro } from '../test/decode.js';

const chromiumPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
const artifacts = process.env.PDF417_ARTIFACTS ?? new URL('../../build-wasm/artifacts/', import.meta.url).pathname;

let served;
let profile;
let context;
let page;
const consoleErrors = [];

before(async () => {
    served = await startServer();
    profile = await mkdtemp(path.join(tmpdir(), 'pdf417-chromium-'));
    context = await chromium.launchPersistentContext(profile, {
        executablePath: chromiumPath,
        headless: true,
        acceptDownloads: true,
        args: [
            '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync',
        ],
    });
    page = context.pages()[0] ?? (await context.newPage());
    page.on('console', (message) => {
        if (message.type() === 'error') consoleErrors.push(`${message.text()} (${message.location().url})`);
    });
    page.on('pageerror', (error) => consoleErrors.push(String(error)));
    await page.goto(`${served.url}/demo/`);
    await page.waitForSelector('body[data-state]');
});

after(async () => {
    await context?.close();
    served?.server.close();
    if (profile) await rm(profile, { recursive: true, force: true });
});

// Replaces a field's value and waits until the page has drawn or refused it.
async function setField(selector, value) {
    const updates = Number(await page.getAttribute('body', 'data-updates'));
    await page.fill(selector, value);
    await page.waitForFunction((previous) => Number(document.body.dataset.updates) > previous, updates);
    return page.getAttribute('body', 'data-state');
}

async function canvasPixels() {
    const { width, height, base64 } = await page.evaluate(() => {
        const canvas = document.getElementById('preview');
        const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        let binary = '';
        for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
        return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
    });
    return { width, height, data: new Uint8ClampedArray(Buffer.from(base64, 'base64')) };
}

async function downloadOf(buttonId) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(`#${buttonId}`)]);
    return readFile(await download.path());
}

// Draws an SVG document on a canvas in the page and returns its pixels.
async function svgPixels(svg) {
    const { width, height, base64 } = await page.evaluate(async (text) => {
        const image = new Image();
        image.src = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
        await image.decode();
        const canvas = Object.assign(document.createElement('canvas'), { width: image.width, height: image.height });
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
        let binary = '';
        for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
        return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
    }, svg);
    return { width, height, data: new Uint8ClampedArray(Buffer.from(base64, 'base64')) };
}

const text = 'SHIP TO: Olga Novak\n8282 Sunset Blvd, Apt 12B\nColumbus, OH 43215-9228 — Grüße';
const utf8 = Buffer.from(text, 'utf8');

test('the preview of typed text decodes to its UTF-8 bytes, and the chosen shape is shown', async () => {
    assert.equal(await setField('#text', text), 'ready');
    assert.deepEqual(await decodeBytes(await canvasPixels()), utf8);
    const info = await page.$$eval('#info dd', (cells) => cells.map((cell) => Number(cell.textContent)));
    const [level, columns, rows, codewords, bytes] = info;
    assert.ok(level >= 2 && level <= 8 && columns >= 1 && rows >= 3, info.join(' '));
    assert.equal(codewords, rows * columns);
    assert.equal(bytes, utf8.length);
});

test('typing a character at a time redraws the preview each time', async () => {
    await setField('#text', '');
    await page.type('#text', 'PO-80184/89', { delay: 5 });
    await page.waitForFunction(() => document.body.dataset.updates >= 12);
    assert.deepEqual(await decodeBytes(await canvasPixels()), Buffer.from('PO-80184/89'));
});

test('the options reach the symbol: level, columns, compact and colours', async () => {
    await setField('#text', text);
    await page.selectOption('#level', '5');
    await page.selectOption('#compact', 'compact');
    await page.fill('#bar', '#1f3f7f');
    assert.equal(await setField('#columns', '6'), 'ready');
    const info = await page.$$eval('#info dd', (cells) => cells.map((cell) => Number(cell.textContent)));
    assert.deepEqual(info.slice(0, 2), [5, 6]);
    const pixels = await canvasPixels();
    assert.equal(pixels.width, (17 * 6 + 35 + 2 * 2) * 2);
    assert.deepEqual(await decodeBytes(pixels), utf8);
});

test('the shape choice widens the symbol when columns are automatic', async () => {
    await page.selectOption('#level', '-1');
    await page.selectOption('#compact', 'full');
    await page.fill('#bar', '#000000');
    await setField('#columns', '0');
    await setField('#text', 'w'.repeat(300));
    const square = await page.$eval('#info-columns', (cell) => Number(cell.textContent));
    await page.selectOption('#aspect', '4');
    await page.waitForFunction((before) => Number(document.querySelector('#info-columns').textContent) !== before, square);
    const strip = await page.$eval('#info-columns', (cell) => Number(cell.textContent));
    assert.ok(strip > square, `${strip} columns for a strip, ${square} for a square`);
    assert.deepEqual(await decodeBytes(await canvasPixels()), Buffer.from('w'.repeat(300)));
    await page.selectOption('#aspect', '0');
});

test('the downloaded PNG and SVG decode to the same bytes', async () => {
    await setField('#text', text);
    const png = await downloadOf('download-png');
    assert.deepEqual(png.subarray(0, 4), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
    assert.deepEqual(await decodeBytes(new Uint8Array(png)), utf8);
    const svg = (await downloadOf('download-svg')).toString('utf8');
    assert.match(svg, /^<\?xml[^>]*>\s*<svg /);
    assert.deepEqual(await decodeBytes(await svgPixels(svg)), utf8);
});

test('a chosen file is encoded byte for byte', async () => {
    const bytes = Buffer.from(Array.from({ length: 300 }, (_, i) => (i * 7) % 256));
    const updates = Number(await page.getAttribute('body', 'data-updates'));
    await page.setInputFiles('#file', { name: 'bytes.bin', mimeType: 'application/octet-stream', buffer: bytes });
    await page.waitForFunction((previous) => Number(document.body.dataset.updates) > previous, updates);
    assert.deepEqual(await decodeBytes(await canvasPixels()), bytes);
    await page.click('#clear-file');
    assert.equal(await page.inputValue('#text'), text);
});

const failures = [
    { purpose: 'a text too long', field: '#text', value: 'x'.repeat(2000), shown: /Too long/ },
    { purpose: 'columns out of range', field: '#columns', value: '31', shown: /Bad option/ },
    { purpose: 'fractional columns', field: '#columns', value: '2.5', shown: /Bad option/ },
    { purpose: 'a module width of 0', field: '#module-width', value: '0', shown: /Bad image setting/ },
];

for (const { purpose, field, value, shown } of failures) {
    test(`${purpose} shows a message in the page and nothing in the console`, async () => {
        await setField('#text', text);
        const before = await page.inputValue(field);
        assert.equal(await setField(field, value), 'error');
        assert.match(await page.textContent('#error'), shown);
        assert.ok(await page.isVisible('#error'));
        assert.ok(await page.isDisabled('#download-png'));
        assert.ok(await page.isHidden('#preview'));
        assert.deepEqual(consoleErrors, []);
        // Putting the value back brings the symbol back.
        assert.equal(await setField(field, before), 'ready');
        assert.ok(await page.isHidden('#error'));
    });
}

test('the MicroPDF417 type draws a MicroPDF417 symbol and shows its size', async () => {
    await setField('#text', 'PO-80184/89');
    await page.selectOption('#compact', 'micro');
    assert.equal(await setField('#columns', '2'), 'ready');
    assert.match(await page.textContent('#info-size'), /^MicroPDF417 2 × \d+, 55 × \d+ modules$/);
    assert.ok(await page.isDisabled('#level'));
    assert.equal(await page.inputValue('#row-height'), '2');
    assert.equal((await readMicro(await canvasPixels())).text, 'PO-80184/89');
    await page.selectOption('#compact', 'full');
    assert.equal(await setField('#columns', '0'), 'ready');
    assert.equal(await page.inputValue('#row-height'), '3');
});

test('no error reached the console', () => {
    assert.deepEqual(consoleErrors, []);
});

test('screenshots of the page, with a symbol and with an error, are kept as artefacts', async () => {
    await mkdir(artifacts, { recursive: true });
    await setField('#text', text);
    await page.screenshot({ path: path.join(artifacts, 'demo.png'), fullPage: true });
    await setField('#text', 'x'.repeat(2000));
    await page.screenshot({ path: path.join(artifacts, 'demo-error.png'), fullPage: true });
});
