// Failures as Error objects whose `status` is the C interface's status name.
// The list follows include/pdf417/status_list.h, entry for entry: a test
// (test/errors.test.js) reads that header and compares.
export const statusNames = [
    'PDF417_OK',
    'PDF417_INPUT_TOO_LONG',
    'PDF417_TOO_MANY_ROWS',
    'PDF417_INVALID_LEVEL',
    'PDF417_INVALID_COLUMNS',
    'PDF417_INVALID_STYLE',
    'PDF417_IMAGE_TOO_LARGE',
    'PDF417_INVALID_ARGUMENT',
    'PDF417_OUT_OF_MEMORY',
    'PDF417_INVALID_ROWS',
    'PDF417_INVALID_ASPECT',
    'PDF417_INVALID_ECI',
    'PDF417_LEVEL_TOO_HIGH',
    'PDF417_SHAPE_TOO_SMALL',
    'PDF417_TOO_MANY_SEGMENTS',
    'PDF417_INVALID_MACRO_FIELD',
    'PDF417_EMPTY_DATA',
    'PDF417_INVALID_MICRO_SIZE',
    'PDF417_MICRO_INPUT_TOO_LONG',
];

export const Status = Object.freeze(Object.fromEntries(statusNames.map((name, code) => [name, code])));

export class Pdf417Error extends Error {
    constructor(code, message) {
        super(message);
        this.name = 'Pdf417Error';
        this.code = code;
        this.status = statusNames[code] ?? 'PDF417_UNKNOWN';
    }
}
