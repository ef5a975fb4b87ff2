// The style in module units, as in the Python module: `moduleWidth` pixels a
// module, `rowHeight` and `quietZone` in modules; written into the C
// interface's pdf417_style, which counts pixels.
import { Status } from './errors.js';
import { f64, fail, i32, u32 } from './memory.js';

export const defaultStyle = Object.freeze({
    moduleWidth: 2,
    rowHeight: 3,
    quietZone: 2,
    bar: 0x000000,
    space: 0xffffff,
});

const describe = (value) => (typeof value === 'string' ? JSON.stringify(value) : String(value));

function colour(value, name) {
    if (Number.isInteger(value) && value >= 0 && value <= 0xffffff) return value;
    if (typeof value === 'string' && /^#?[0-9a-fA-F]{6}$/.test(value)) {
        return Number.parseInt(value.replace('#', ''), 16);
    }
    return fail(Status.PDF417_INVALID_STYLE, `the colour ${name} must be 0xRRGGBB or '#RRGGBB', not ${describe(value)}`);
}

function count(value, name) {
    // The library checks the ranges; a fraction or a non-number is refused here.
    if (!Number.isInteger(value)) fail(Status.PDF417_INVALID_STYLE, `${name} must be a whole number, not ${describe(value)}`);
    return value;
}

// Pixels beyond a 32-bit int would wrap in the C struct; no image is that large.
function pixels(value) {
    if (value > 0x7fffffff) fail(Status.PDF417_IMAGE_TOO_LARGE);
    if (value < -0x80000000) fail(Status.PDF417_INVALID_STYLE);
    return value;
}

// MicroPDF417's rows are drawn 2 modules tall unless the style says otherwise.
const microRowHeight = 2;

// Resolves a partial style for the symbol into whole pixels and 0xRRGGBB colours.
export function resolveStyle(style, symbol = undefined) {
    if (style !== undefined && (typeof style !== 'object' || style === null)) {
        fail(Status.PDF417_INVALID_ARGUMENT, `the style argument must be an object or undefined, not ${describe(style)}`);
    }
    const defaults = symbol?.micro ? { ...defaultStyle, rowHeight: microRowHeight } : defaultStyle;
    const given = { ...defaults, ...style };
    const moduleWidth = pixels(count(given.moduleWidth, 'moduleWidth'));
    const space = colour(given.space, 'space');
    return {
        moduleWidth,
        rowHeight: pixels(count(given.rowHeight, 'rowHeight') * moduleWidth),
        quietZone: pixels(count(given.quietZone, 'quietZone') * moduleWidth),
        bar: colour(given.bar, 'bar'),
        space,
        background: given.background === undefined ? space : colour(given.background, 'background'),
    };
}

// Writes a resolved style into a pdf417_style (six 32-bit fields) at `pointer`.
export function writeStyle(pointer, pixels) {
    const heap = i32();
    const first = pointer >> 2;
    heap[first] = pixels.moduleWidth;
    heap[first + 1] = pixels.rowHeight;
    heap[first + 2] = pixels.quietZone;
    const colours = u32();
    colours[first + 3] = pixels.bar;
    colours[first + 4] = pixels.space;
    colours[first + 5] = pixels.background;
}

// The print options, as the Python module's keywords: xdim (a module's printed
// width in mm), dpi, barCmyk and spaceCmyk ([C, M, Y, K] in per cent), inkSpread
// (pixels in PNG, mm in SVG and PDF/EPS) and rotate (0, 90, 180 or 270).
export const printKeys = Object.freeze(['xdim', 'dpi', 'barCmyk', 'spaceCmyk', 'inkSpread', 'rotate']);

export function hasPrint(style) {
    return typeof style === 'object' && style !== null && printKeys.some((key) => style[key] !== undefined);
}

function number(value, name) {
    if (typeof value !== 'number' || !Number.isFinite(value)) {
        fail(Status.PDF417_INVALID_STYLE, `${name} must be a number, not ${describe(value)}`);
    }
    return value;
}

function inks(value, name) {
    if (value === undefined) return undefined;
    if (!Array.isArray(value) || value.length !== 4) {
        fail(Status.PDF417_INVALID_STYLE, `${name} must be [C, M, Y, K], not ${describe(value)}`);
    }
    return value.map((ink) => number(ink, name));
}

// Resolves the print options; the library checks their ranges.
export function resolvePrint(style = {}) {
    return {
        xdim: style.xdim === undefined ? 0 : number(style.xdim, 'xdim') > 0 ? style.xdim : -1,
        dpi: style.dpi === undefined ? 300 : count(style.dpi, 'dpi'),
        inkSpread: style.inkSpread === undefined ? 0 : number(style.inkSpread, 'inkSpread'),
        rotate: style.rotate === undefined ? 0 : count(style.rotate, 'rotate'),
        barCmyk: inks(style.barCmyk, 'barCmyk'),
        spaceCmyk: inks(style.spaceCmyk, 'spaceCmyk'),
    };
}

// Writes resolved print options into a pdf417_print_style (96 bytes: two
// doubles, two arrays of four doubles, four 32-bit fields) at `pointer`.
export const PRINT_STYLE_BYTES = 96;
export function writePrintStyle(pointer, print) {
    const doubles = f64();
    const first = pointer >> 3;
    doubles[first] = print.xdim;
    doubles[first + 1] = print.inkSpread;
    for (let i = 0; i < 4; ++i) {
        doubles[first + 2 + i] = print.barCmyk ? print.barCmyk[i] : 0;
        doubles[first + 6 + i] = print.spaceCmyk ? print.spaceCmyk[i] : 0;
    }
    const ints = i32();
    const at = (pointer + 80) >> 2;
    ints[at] = print.dpi;
    ints[at + 1] = print.rotate;
    ints[at + 2] = print.barCmyk ? 1 : 0;
    ints[at + 3] = print.spaceCmyk ? 1 : 0;
}
