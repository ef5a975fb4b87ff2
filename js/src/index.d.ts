/// <reference lib="dom" />
/** The C interface's status names, and their codes. */
export declare const Status: Readonly<{
    PDF417_OK: 0;
    PDF417_INPUT_TOO_LONG: 1;
    PDF417_TOO_MANY_ROWS: 2;
    PDF417_INVALID_LEVEL: 3;
    PDF417_INVALID_COLUMNS: 4;
    PDF417_INVALID_STYLE: 5;
    PDF417_IMAGE_TOO_LARGE: 6;
    PDF417_INVALID_ARGUMENT: 7;
    PDF417_OUT_OF_MEMORY: 8;
    PDF417_INVALID_ROWS: 9;
    PDF417_INVALID_ASPECT: 10;
    PDF417_INVALID_ECI: 11;
    PDF417_LEVEL_TOO_HIGH: 12;
    PDF417_SHAPE_TOO_SMALL: 13;
    PDF417_TOO_MANY_SEGMENTS: 14;
    PDF417_INVALID_MACRO_FIELD: 15;
    PDF417_EMPTY_DATA: 16;
    PDF417_INVALID_MICRO_SIZE: 17;
    PDF417_MICRO_INPUT_TOO_LONG: 18;
}>;

export type StatusName = Exclude<keyof typeof Status, 'PDF417_OK'>;

/** The most data bytes a symbol holds; longer data is refused (PDF417_INPUT_TOO_LONG) before it is copied. */
export declare const MAX_DATA_BYTES: number;

/** Every failure: `status` names the cause, `code` is its number in the C interface. */
export declare class Pdf417Error extends Error {
    readonly name: 'Pdf417Error';
    readonly status: StatusName;
    readonly code: number;
}

export interface EncodeOptions {
    /**
     * A MicroPDF417 symbol: by default its size with the fewest codewords that holds the data; columns 1 to 4
     * and rows from its size table choose one. level, aspect and compact are errors with it.
     */
    micro?: boolean;
    /** Error correction level 0 to 8; undefined or -1 chooses by the data's length. */
    level?: number;
    /** Data columns 1 to 30; undefined or 0 chooses an about square symbol. */
    columns?: number;
    /** Rows 3 to 90; undefined or 0 chooses. */
    rows?: number;
    /** The printed width over height to aim at, rows `rowHeight` modules tall; 0 aims at square. */
    aspect?: number;
    /** Row height in module widths for the aspect (default 3). */
    rowHeight?: number;
    /** The truncated (compact) symbol. */
    compact?: boolean;
    /** The data's character set as an ECI number 0 to 811799 (26 is UTF-8); -1 or undefined for none. */
    eci?: number;
    /** Mark the symbol for reader initialisation. */
    readerInit?: boolean;
    /** The record interface's encoding exactly (no rows, aspect, eci or readerInit with it). */
    classic?: boolean;
}

export interface Pdf417Symbol {
    /** 'pdf417', or 'micro' for MicroPDF417. */
    readonly layout: 'pdf417' | 'micro';
    /** Whether it is a MicroPDF417 symbol. */
    readonly micro: boolean;
    /** Modules per row: 17 * columns + 69, or + 35 when compact; MicroPDF417 38, 55, 82 or 99. */
    readonly width: number;
    /** Rows, 3 to 90 (MicroPDF417: 4 to 44). */
    readonly rows: number;
    /** Data columns, 1 to 30 (MicroPDF417: 1 to 4). */
    readonly columns: number;
    /** Error correction level, 0 to 8; -1 for MicroPDF417, whose size fixes its error correction. */
    readonly level: number;
    /** Whether it is the truncated symbol. */
    readonly compact: boolean;
    /** Every codeword: length descriptor (PDF417 only), data, padding, error correction (rows * columns). */
    readonly codewords: number[];
    /** How many of the codewords are the length descriptor and the data. */
    readonly dataCodewords: number;
    /** One string a row, `width` characters each: '1' a bar module, '0' a space module. */
    readonly modules: string[];
}

/** A colour as 0xRRGGBB or "#RRGGBB". */
export type Colour = number | string;

export interface Style {
    /** Pixels a module across (default 2). */
    moduleWidth?: number;
    /** Row height in modules (default 3; 2 for MicroPDF417). */
    rowHeight?: number;
    /** Quiet zone on every side in modules (default 2). */
    quietZone?: number;
    /** Bar colour (default black). */
    bar?: Colour;
    /** Space colour (default white). */
    space?: Colour;
    /** Quiet zone colour (default: the space colour). */
    background?: Colour;
    /** Print: a module's printed width in mm (PNG draws it as whole pixels at dpi; PDF, EPS, SVG exactly). */
    xdim?: number;
    /** Print: the printer's dots per inch, 1 to 10000 (default 300), recorded in PNG. */
    dpi?: number;
    /** Print: the bars in device CMYK, [C, M, Y, K] in per cent. */
    barCmyk?: [number, number, number, number];
    /** Print: the spaces and quiet zone in device CMYK; PDF and EPS leave them unpainted without it or a non-white space. */
    spaceCmyk?: [number, number, number, number];
    /** Print: every bar this much narrower, pixels in PNG, mm in SVG, PDF and EPS. */
    inkSpread?: number;
    /** Print: degrees clockwise, 0, 90, 180 or 270. */
    rotate?: 0 | 90 | 180 | 270;
}

export interface Pixels {
    readonly data: Uint8ClampedArray;
    readonly width: number;
    readonly height: number;
}

/** Encodes bytes, or a string as its UTF-8 bytes. Throws a Pdf417Error (PDF417_INVALID_ARGUMENT for data or options of another type). */
export declare function encode(data: Uint8Array | ArrayBuffer | ArrayBufferView | string, options?: EncodeOptions): Pdf417Symbol;
/** PNG file bytes, made in WebAssembly. */
export declare function toPNG(symbol: Pdf417Symbol, style?: Style): Uint8Array;
/** An SVG document. */
export declare function toSVG(symbol: Pdf417Symbol, style?: Style): string;
/** PDF file bytes: one page, exactly the symbol and its quiet zone, bars as vector rectangles. */
export declare function toPDF(symbol: Pdf417Symbol, style?: Style): Uint8Array;
/** An EPS (EPSF-3.0) program, its bounding box in points. */
export declare function toEPS(symbol: Pdf417Symbol, style?: Style): string;
/** RGBA pixels: an ImageData in browsers, an object of the same shape elsewhere. */
export declare function toImageData(symbol: Pdf417Symbol, style?: Style): ImageData | Pixels;
/** Sizes the canvas to the image and draws the symbol on it. */
export declare function drawToCanvas<C extends HTMLCanvasElement | OffscreenCanvas>(symbol: Pdf417Symbol, canvas: C, style?: Style): C;
