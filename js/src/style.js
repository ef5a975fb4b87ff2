// The style in module units, as in the Python module: `moduleWidth` pixels a
// module, `rowHeight` and `quietZone` in modules; written into the C
// interface's pdf417_style, which counts pixels.
import { Status } from './errors.js';
import { fail, i32, u32 } from './memory.js';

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
