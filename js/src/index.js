// PDF417 symbols from bytes or text, and their images, by the library's C
// interface compiled to WebAssembly. The module is loaded when this file is
// first imported, so every function here is synchronous.
import { wasm } from './module.js';
import { Pdf417Error, Status } from './errors.js';
import { check, f64, fail, i32, takeBytes, u16, u32, u8, withAllocations } from './memory.js';
import { MAX_DATA_BYTES } from './limits.js';
import { hasPrint, PRINT_STYLE_BYTES, resolvePrint, resolveStyle, writePrintStyle, writeStyle } from './style.js';

export { MAX_DATA_BYTES, Pdf417Error, Status };

// pdf417_options (pdf417_c.h): 48 bytes, filled with its defaults by
// pdf417_options_init; 32-bit ints at these offsets, then two doubles.
const OPTIONS_BYTES = 48;
const OPTION_OFFSETS = { level: 0, columns: 4, rows: 8, compact: 12, readerInit: 16, classic: 20, eci: 24, layout: 28 };
// pdf417_options.layout and pdf417_symbol_layout: PDF417_LAYOUT_PDF417, PDF417_LAYOUT_MICRO.
const LAYOUT_MICRO = 1;
const DOUBLE_OFFSETS = { aspect: 32, rowHeight: 40 };
const STYLE_BYTES = 24;
const POINTER_BYTES = 4;
const textEncoder = new TextEncoder();
const rowDecoder = new TextDecoder('ascii');

// What each returned symbol was built from, so that the renderers can build
// it again inside the module instead of keeping a native object alive.
const sources = new WeakMap();

// The native symbol of the latest encode, kept (one at a time, freed by the
// next encode) so that toPNG(encode(data)) encodes once.
let latest = { symbol: undefined, native: 0 };

function keepLatest(symbol, native) {
    const previous = latest.native;
    latest = { symbol, native };
    if (previous !== 0) wasm._pdf417_symbol_free(previous);
}

const describe = (value) => (typeof value === 'string' ? JSON.stringify(value) : String(value));

// Copies the data into the module once, as UTF-8 for a string, and returns
// its place there. Data longer than a symbol holds is refused from its
// length before anything is copied: a string of n UTF-16 units is at least
// n bytes of UTF-8 (and at most 3n).
function copyIn(data, allocate) {
    const tooLong = () => fail(Status.PDF417_INPUT_TOO_LONG);
    if (typeof data === 'string') {
        if (data.length > MAX_DATA_BYTES) tooLong();
        const room = 3 * data.length;
        const pointer = allocate(room);
        const { written } = textEncoder.encodeInto(data, u8().subarray(pointer, pointer + room));
        return [pointer, written];
    }
    let bytes;
    if (data instanceof Uint8Array) bytes = data;
    else if (ArrayBuffer.isView(data)) bytes = new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
    else if (data instanceof ArrayBuffer) bytes = new Uint8Array(data);
    else {
        fail(Status.PDF417_INVALID_ARGUMENT,
            `the data must be a string, a Uint8Array, another ArrayBufferView or an ArrayBuffer, not ${describe(data)}`);
    }
    if (bytes.length > MAX_DATA_BYTES) tooLong();
    const pointer = allocate(bytes.length);
    u8().set(bytes, pointer);
    return [pointer, bytes.length];
}

function resolveOptions(options) {
    if (options === undefined) options = {};
    else if (typeof options !== 'object' || options === null) {
        fail(Status.PDF417_INVALID_ARGUMENT, `the options argument must be an object or undefined, not ${describe(options)}`);
    }
    const level = options.level ?? -1;
    const columns = options.columns ?? 0;
    const rows = options.rows ?? 0;
    const eci = options.eci ?? -1;
    const aspect = options.aspect ?? 0;
    const rowHeight = options.rowHeight ?? 3;
    if (!Number.isInteger(level)) fail(Status.PDF417_INVALID_LEVEL);
    if (!Number.isInteger(columns)) fail(Status.PDF417_INVALID_COLUMNS);
    if (!Number.isInteger(rows)) fail(Status.PDF417_INVALID_ROWS);
    if (!Number.isInteger(eci)) fail(Status.PDF417_INVALID_ECI);
    if (typeof aspect !== 'number' || typeof rowHeight !== 'number') fail(Status.PDF417_INVALID_ASPECT);
    // Values beyond 32 bits are out of range anyway; clamped, the library refuses them.
    const clamp = (value) => Math.max(-0x80000000, Math.min(0x7fffffff, value));
    return {
        level: clamp(level), columns: clamp(columns), rows: clamp(rows), eci: clamp(eci), aspect, rowHeight,
        compact: Boolean(options.compact), readerInit: Boolean(options.readerInit), classic: Boolean(options.classic),
        micro: Boolean(options.micro),
    };
}

// Encodes `length` bytes at `data` in the module; returns the native symbol,
// which the caller frees.
function encodeNative(data, length, options, allocate) {
    // The options and the slot for the symbol's pointer in one block.
    const nativeOptions = allocate(OPTIONS_BYTES + POINTER_BYTES);
    const out = nativeOptions + OPTIONS_BYTES;
    wasm._pdf417_options_init(nativeOptions);
    const fields = i32();
    for (const name of ['level', 'columns', 'rows', 'eci']) {
        fields[(nativeOptions + OPTION_OFFSETS[name]) >> 2] = options[name];
    }
    for (const name of ['compact', 'readerInit', 'classic']) {
        fields[(nativeOptions + OPTION_OFFSETS[name]) >> 2] = options[name] ? 1 : 0;
    }
    fields[(nativeOptions + OPTION_OFFSETS.layout) >> 2] = options.micro ? LAYOUT_MICRO : 0;
    const doubles = f64();
    doubles[(nativeOptions + DOUBLE_OFFSETS.aspect) >> 3] = options.aspect;
    doubles[(nativeOptions + DOUBLE_OFFSETS.rowHeight) >> 3] = options.rowHeight;
    check(wasm._pdf417_encode(data, length, nativeOptions, out));
    return u32()[out >> 2];
}

// Hands `use` the native symbol of a symbol encode() returned: the kept one
// when it is the latest, else one built again from its source and freed after.
function withNative(symbol, use) {
    const source = typeof symbol === 'object' && symbol !== null ? sources.get(symbol) : undefined;
    if (source === undefined) {
        throw new Pdf417Error(Status.PDF417_INVALID_ARGUMENT, 'not a symbol returned by encode()');
    }
    return withAllocations((allocate) => {
        if (latest.symbol === symbol) return use(latest.native, allocate);
        const data = allocate(source.bytes.length);
        u8().set(source.bytes, data);
        const native = encodeNative(data, source.bytes.length, source.options, allocate);
        try {
            return use(native, allocate);
        } finally {
            wasm._pdf417_symbol_free(native);
        }
    });
}

function readSymbol(symbol, allocate) {
    const width = wasm._pdf417_symbol_width(symbol);
    const rows = wasm._pdf417_symbol_rows(symbol);
    // The rows lie back to back in the module's memory, width characters
    // each: decoded as one string, each row is a slice of it.
    const first = wasm._pdf417_symbol_row(symbol, 0);
    const all = rowDecoder.decode(u8().subarray(first, first + rows * width));
    const modules = new Array(rows);
    for (let row = 0; row < rows; ++row) modules[row] = all.slice(row * width, (row + 1) * width);
    const count = wasm._pdf417_symbol_codewords(symbol, 0, 0);
    const pointer = allocate(2 * count);
    wasm._pdf417_symbol_codewords(symbol, pointer, count);
    // A loop, not Array.from: V8 copies a typed array through its iterator there.
    const heap = u16();
    const codewords = new Array(count);
    for (let i = 0, at = pointer >> 1; i < count; ++i) codewords[i] = heap[at + i];
    const micro = wasm._pdf417_symbol_layout(symbol) === LAYOUT_MICRO;
    return {
        layout: micro ? 'micro' : 'pdf417',
        micro,
        width,
        rows,
        columns: wasm._pdf417_symbol_columns(symbol),
        level: wasm._pdf417_symbol_level(symbol),
        codewords,
        dataCodewords: wasm._pdf417_symbol_data_codewords(symbol),
        modules,
    };
}

/**
 * Encodes bytes, or a string as its UTF-8 bytes, into a PDF417 symbol.
 * options: level (undefined or -1 chooses, 0-8), columns (undefined or 0
 * chooses, 1-30), rows (undefined or 0 chooses, 3-90), aspect (printed width
 * over height aimed at, rows rowHeight modules tall; 0 about square), compact
 * (the truncated symbol), eci (the data's ECI number, -1 none), readerInit,
 * classic (the record interface's encoding exactly), micro (a MicroPDF417
 * symbol: columns 1-4 and rows from its size table choose its size, by
 * default the smallest that holds the data; level, aspect and compact are
 * errors with it).
 */
export function encode(data, options) {
    const resolved = resolveOptions(options);
    return withAllocations((allocate) => {
        const [pointer, length] = copyIn(data, allocate);
        const native = encodeNative(pointer, length, resolved, allocate);
        let symbol;
        try {
            symbol = readSymbol(native, allocate);
        } catch (error) {
            wasm._pdf417_symbol_free(native);
            throw error;
        }
        symbol.compact = resolved.compact;
        // The chosen level and columns give the very same symbol again.
        sources.set(symbol, {
            bytes: u8().slice(pointer, pointer + length),
            options: {
                ...resolved, level: symbol.level, columns: symbol.columns,
                rows: resolved.classic && !resolved.micro ? 0 : symbol.rows,
            },
        });
        keepLatest(symbol, native);
        return symbol;
    });
}

// Runs a C renderer that returns its result through (pointer, size) slots.
function renderBytes(symbol, style, render) {
    const pixels = resolveStyle(style, symbol);
    return withNative(symbol, (native, allocate) => {
        // The style and the two result slots in one block.
        const nativeStyle = allocate(STYLE_BYTES + 2 * POINTER_BYTES);
        writeStyle(nativeStyle, pixels);
        const out = nativeStyle + STYLE_BYTES;
        check(render(native, nativeStyle, out, out + POINTER_BYTES));
        const [pointer, size] = u32().subarray(out >> 2, (out >> 2) + 2);
        return takeBytes(pointer, size);
    });
}

// Runs a C renderer that takes the print options beside the style.
function renderPrinted(symbol, style, render) {
    const pixels = resolveStyle(style);
    const print = resolvePrint(style);
    return withNative(symbol, (native, allocate) => {
        const nativeStyle = allocate(STYLE_BYTES);
        writeStyle(nativeStyle, pixels);
        const nativePrint = allocate(PRINT_STYLE_BYTES);
        writePrintStyle(nativePrint, print);
        const out = allocate(2 * POINTER_BYTES);
        check(render(native, nativeStyle, nativePrint, out, out + POINTER_BYTES));
        const [pointer, size] = u32().subarray(out >> 2, (out >> 2) + 2);
        return takeBytes(pointer, size);
    });
}

// PNG ('p') or SVG ('s') with the print options.
function imagePrinted(format) {
    return (native, style, print, bytes, size) =>
        wasm._pdf417_to_image_printed(native, style, print, format.charCodeAt(0), 0, bytes, size);
}

/** The symbol as PNG file bytes, made in WebAssembly. */
export function toPNG(symbol, style) {
    if (hasPrint(style)) return renderPrinted(symbol, style, imagePrinted('p'));
    return renderBytes(symbol, style, wasm._pdf417_to_png);
}

/** The symbol as an SVG document. */
export function toSVG(symbol, style) {
    const bytes = hasPrint(style)
        ? renderPrinted(symbol, style, imagePrinted('s'))
        : renderBytes(symbol, style, wasm._pdf417_to_svg);
    return new TextDecoder().decode(bytes);
}

/** The symbol as a PDF file of one page, exactly the symbol and its quiet zone. */
export function toPDF(symbol, style) {
    return renderPrinted(symbol, style, wasm._pdf417_to_pdf);
}

/** The symbol as an EPS file, its bounding box in points. */
export function toEPS(symbol, style) {
    return new TextDecoder().decode(renderPrinted(symbol, style, wasm._pdf417_to_eps));
}

/**
 * The symbol as RGBA pixels: an ImageData where the platform has one (browsers),
 * else a plain { data, width, height } with the same fields.
 */
export function toImageData(symbol, style) {
    const pixels = resolveStyle(style, symbol);
    return withNative(symbol, (native, allocate) => {
        const nativeStyle = allocate(STYLE_BYTES);
        writeStyle(nativeStyle, pixels);
        const out = allocate(3 * POINTER_BYTES);
        check(wasm._pdf417_render(native, nativeStyle, out, out + POINTER_BYTES, out + 2 * POINTER_BYTES));
        const [pointer] = u32().subarray(out >> 2, (out >> 2) + 1);
        const [width, height] = i32().subarray((out >> 2) + 1, (out >> 2) + 3);
        const rgba = new Uint8ClampedArray(4 * width * height);
        try {
            const source = u32().subarray(pointer >> 2, (pointer >> 2) + width * height);
            for (let i = 0, o = 0; i < source.length; ++i, o += 4) {
                const rgb = source[i];
                rgba[o] = rgb >>> 16;
                rgba[o + 1] = (rgb >>> 8) & 0xff;
                rgba[o + 2] = rgb & 0xff;
                rgba[o + 3] = 0xff;
            }
        } finally {
            wasm._pdf417_free(pointer);
        }
        if (typeof ImageData === 'function') return new ImageData(rgba, width, height);
        return { data: rgba, width, height };
    });
}

/** Sizes the canvas to the symbol's image and draws it; returns the canvas. */
export function drawToCanvas(symbol, canvas, style) {
    const image = toImageData(symbol, style);
    canvas.width = image.width;
    canvas.height = image.height;
    canvas.getContext('2d').putImageData(image, 0, 0);
    return canvas;
}
