/* The library's C interface, for C11 programs and any foreign-function
 * interface. Every function is reentrant and thread-safe; symbols and byte
 * buffers are owned by the caller once returned and released with the
 * matching free function. Functions that can fail return a status: 0 is
 * success, the other values are those of pdf417_status_text.
 *
 *   pdf417_options options;
 *   pdf417_options_init(&options);
 *   pdf417_symbol* symbol = NULL;
 *   int status = pdf417_encode((const uint8_t*)"ABC", 3, &options, &symbol);
 *   if (status != 0) fprintf(stderr, "%s\n", pdf417_status_text(status));
 *   ... pdf417_symbol_rows(symbol), pdf417_symbol_row(symbol, 0) ...
 *   pdf417_symbol_free(symbol);
 */
#ifndef PDF417_PDF417_C_H
#define PDF417_PDF417_C_H

#include <pdf417/export.h>
#include <pdf417/status_list.h>

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The statuses, PDF417_OK = 0, PDF417_INPUT_TOO_LONG = 1 and so on: see
 * pdf417/status_list.h for every number, name and description. */
enum {
#define PDF417_STATUS_ENUMERATOR(code, cName, name, text) PDF417_##cName = code,
    PDF417_STATUS_LIST(PDF417_STATUS_ENUMERATOR)
#undef PDF417_STATUS_ENUMERATOR
};

enum { PDF417_WARNING_COLUMNS_CHANGED = 1, PDF417_WARNING_ROWS_CHANGED = 2 };

/* The symbol's layout (pdf417_options.layout, pdf417_symbol_layout). */
enum { PDF417_LAYOUT_PDF417 = 0, PDF417_LAYOUT_MICRO = 1 };

typedef struct pdf417_options {
    int32_t level;       /* 0 to 8; -1 chooses by size (default) */
    int32_t columns;     /* 1 to 30; 0 chooses (default) */
    int32_t rows;        /* 3 to 90; 0 chooses (default) */
    int32_t compact;     /* non-zero: the truncated symbol */
    int32_t reader_init; /* non-zero: marked for reader initialisation */
    int32_t classic;     /* non-zero: the record interface's encoding exactly */
    int32_t eci;         /* the data's ECI number 0 to 811799; -1 none (default) */
    /* PDF417_LAYOUT_PDF417 (default) or PDF417_LAYOUT_MICRO: MicroPDF417, in
     * its sizes of 1 to 4 columns (columns and rows 0 choose the smallest);
     * level must be -1, compact 0 and aspect 0. The member was `reserved`,
     * which still names it. */
    union {
        int32_t layout;
        int32_t reserved;
    };
    double aspect;       /* printed width over height to aim at; 0 about square (default) */
    double row_height;   /* row height in module widths for the aspect (default 3) */
} pdf417_options;

/* One piece of data with its own ECI (-1 for none). */
typedef struct pdf417_segment {
    const uint8_t* data;
    size_t size;
    int32_t eci;
} pdf417_segment;

typedef struct pdf417_style {
    int32_t module_width; /* pixels per module across (default 2) */
    int32_t row_height;   /* pixels per row (default 6) */
    int32_t quiet_zone;   /* pixels on every side (default 4) */
    uint32_t bar;         /* 0xRRGGBB (default black) */
    uint32_t space;       /* default white */
    uint32_t background;  /* the quiet zone, default white */
} pdf417_style;

typedef struct pdf417_symbol pdf417_symbol;

PDF417_EXPORT void pdf417_options_init(pdf417_options* options);
PDF417_EXPORT void pdf417_style_init(pdf417_style* style);
PDF417_EXPORT const char* pdf417_status_text(int status);
/* The status's name without its prefix, e.g. "INPUT_TOO_LONG" for
 * PDF417_INPUT_TOO_LONG; "UNKNOWN" for a value that is no status. */
PDF417_EXPORT const char* pdf417_status_name(int status);

/* Encodes `size` bytes (NUL bytes included). On success stores a new symbol
 * in *symbol; on failure leaves *symbol NULL. `options` may be NULL for the
 * defaults. */
PDF417_EXPORT int pdf417_encode(const uint8_t* data, size_t size, const pdf417_options* options,
                                pdf417_symbol** symbol);
/* Several segments, each with its own ECI, into one symbol. */
PDF417_EXPORT int pdf417_encode_segments(const pdf417_segment* segments, size_t count, const pdf417_options* options,
                                         pdf417_symbol** symbol);
/* The warnings of the encode that made the symbol: bit 1, the columns given
 * were changed; bit 2, the rows given were changed. */
PDF417_EXPORT unsigned pdf417_symbol_warnings(const pdf417_symbol* symbol);
PDF417_EXPORT void pdf417_symbol_free(pdf417_symbol* symbol);

PDF417_EXPORT int pdf417_symbol_width(const pdf417_symbol* symbol);   /* modules per row */
PDF417_EXPORT int pdf417_symbol_rows(const pdf417_symbol* symbol);    /* 3 to 90 */
PDF417_EXPORT int pdf417_symbol_columns(const pdf417_symbol* symbol); /* 1 to 30 */
PDF417_EXPORT int pdf417_symbol_level(const pdf417_symbol* symbol);   /* 0 to 8; -1 for MicroPDF417 */
PDF417_EXPORT int pdf417_symbol_layout(const pdf417_symbol* symbol);  /* PDF417_LAYOUT_PDF417 or _MICRO */
/* Row `row` as pdf417_symbol_width() characters '1' (bar) and '0' (space),
 * not NUL-terminated; NULL for a row out of range. Valid until the symbol
 * is freed. */
PDF417_EXPORT const char* pdf417_symbol_row(const pdf417_symbol* symbol, int row);
/* Copies up to `capacity` codewords (length descriptor (PDF417 only), data,
 * padding, error correction) into `codewords` and returns how many the symbol has. */
PDF417_EXPORT size_t pdf417_symbol_codewords(const pdf417_symbol* symbol, uint16_t* codewords, size_t capacity);
/* The length descriptor (PDF417 only) and data codewords, without padding. */
PDF417_EXPORT int pdf417_symbol_data_codewords(const pdf417_symbol* symbol);

/* Image files of a symbol: on success *bytes points to *size bytes that the
 * caller releases with pdf417_free. `style` may be NULL for the defaults.
 * pdf417_to_bmp takes bits per pixel 1, 4, 8, 16, 24 or 32. */
PDF417_EXPORT int pdf417_to_png(const pdf417_symbol* symbol, const pdf417_style* style, uint8_t** bytes,
                                size_t* size);
PDF417_EXPORT int pdf417_to_svg(const pdf417_symbol* symbol, const pdf417_style* style, uint8_t** bytes,
                                size_t* size);
PDF417_EXPORT int pdf417_to_bmp(const pdf417_symbol* symbol, const pdf417_style* style, int bits_per_pixel,
                                uint8_t** bytes, size_t* size);
/* The image as width x height pixels 0xRRGGBB, row 0 at the top, released
 * with pdf417_free. */
PDF417_EXPORT int pdf417_render(const pdf417_symbol* symbol, const pdf417_style* style, uint32_t** pixels,
                                int* width, int* height);
PDF417_EXPORT void pdf417_free(void* memory);

/* Print: the symbol's physical size, print colours, ink spread and rotation,
 * beside a pdf417_style (pdf417/render.hpp's Style explains each). */
typedef struct pdf417_print_style {
    double x_dimension;   /* printed width of a module in mm, 0 < x <= 10; 0 none (default) */
    double ink_spread;    /* bars this much narrower: pixels in PNG and BMP, mm in SVG, PDF, EPS */
    double bar_cmyk[4];   /* C, M, Y, K in per cent 0 to 100, used when use_bar_cmyk */
    double space_cmyk[4]; /* the same for the spaces and quiet zone */
    int32_t dpi;          /* 1 to 10000 (default 300) */
    int32_t rotation;     /* degrees clockwise: 0, 90, 180 or 270 */
    int32_t use_bar_cmyk;
    int32_t use_space_cmyk;
} pdf417_print_style;

PDF417_EXPORT void pdf417_print_style_init(pdf417_print_style* print);
/* PDF (one page, exactly the symbol and its quiet zone) and EPS files of a
 * symbol, released with pdf417_free; `style` and `print` may be NULL for the
 * defaults. */
PDF417_EXPORT int pdf417_to_pdf(const pdf417_symbol* symbol, const pdf417_style* style,
                                const pdf417_print_style* print, uint8_t** bytes, size_t* size);
PDF417_EXPORT int pdf417_to_eps(const pdf417_symbol* symbol, const pdf417_style* style,
                                const pdf417_print_style* print, uint8_t** bytes, size_t* size);
/* PNG, SVG or BMP (`format` 'p', 's' or 'b'; `bits_per_pixel` for BMP) with
 * the print options: the resolution recorded, the module at the X-dimension. */
PDF417_EXPORT int pdf417_to_image_printed(const pdf417_symbol* symbol, const pdf417_style* style,
                                          const pdf417_print_style* print, int format, int bits_per_pixel,
                                          uint8_t** bytes, size_t* size);

/* Macro PDF417: data of any size as a numbered series of symbols, each with
 * the segment index, the file ID and the optional fields below. */
typedef struct pdf417_macro_options {
    const uint16_t* file_id; /* codewords 0 to 899, the same in every symbol; */
    size_t file_id_size;     /* none (default): three made from the content */
    const char* file_name;   /* NUL-terminated text fields; NULL: none (default) */
    const char* sender;
    const char* addressee;
    int64_t time_stamp;      /* seconds since 1970-01-01 UTC; -1 none (default) */
    int32_t segment_count;   /* non-zero: the segment count field (default 1) */
    int32_t file_size;       /* non-zero: the file size field, the data's size (default 0) */
    int32_t checksum;        /* non-zero: the checksum field, pdf417_macro_checksum (default 0) */
    int32_t segments;        /* exactly this many segments; 0 the fewest that fit (default) */
    size_t segment_size;     /* at most this many bytes a segment; 0 no limit (default) */
} pdf417_macro_options;

PDF417_EXPORT void pdf417_macro_options_init(pdf417_macro_options* macro);
/* Encodes `size` bytes into *count symbols, stored as a new array in
 * *symbols released with pdf417_symbols_free. `options` and `macro` may be
 * NULL for the defaults; ECI, reader initialisation and classic are not
 * available. On failure *symbols is NULL and *count 0. */
PDF417_EXPORT int pdf417_encode_macro(const uint8_t* data, size_t size, const pdf417_options* options,
                                      const pdf417_macro_options* macro, pdf417_symbol*** symbols, size_t* count);
PDF417_EXPORT void pdf417_symbols_free(pdf417_symbol** symbols, size_t count);
/* The checksum field's CRC-16 (polynomial 0x1021, start 0xFFFF, most
 * significant bit first, no final inversion). */
PDF417_EXPORT uint16_t pdf417_macro_checksum(const uint8_t* data, size_t size);

#ifdef __cplusplus
}
#endif

#endif
