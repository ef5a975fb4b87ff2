/* The C interface, from a program written in C11: encode, read the symbol
 * back, render it and decode the pixels with zxing-cpp; the errors. */
#include "zxing_shim.h"

#include <pdf417/pdf417_c.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;
static int checks = 0;

#define CHECK(condition)                                                      \
    do {                                                                      \
        ++checks;                                                             \
        if (!(condition)) {                                                   \
            ++failures;                                                       \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
        }                                                                     \
    } while (0)

/* Encodes, renders and decodes `size` bytes; they must come back whole. */
static void RoundTrip(const char* purpose, const uint8_t* data, size_t size, int compact) {
    pdf417_options options;
    pdf417_options_init(&options);
    options.compact = compact;
    pdf417_symbol* symbol = NULL;
    const int status = pdf417_encode(data, size, &options, &symbol);
    CHECK(status == PDF417_OK);
    if (status != PDF417_OK) {
        fprintf(stderr, "%s: %s\n", purpose, pdf417_status_text(status));
        return;
    }
    const int width = pdf417_symbol_width(symbol);
    CHECK(width == 17 * pdf417_symbol_columns(symbol) + (compact ? 35 : 69));
    CHECK(pdf417_symbol_rows(symbol) >= 3 && pdf417_symbol_rows(symbol) <= 90);
    const char* row = pdf417_symbol_row(symbol, 0);
    CHECK(row != NULL && memcmp(row, "11111111010101000", 17) == 0);
    CHECK(pdf417_symbol_row(symbol, pdf417_symbol_rows(symbol)) == NULL);
    const size_t count = pdf417_symbol_codewords(symbol, NULL, 0);
    CHECK(count == (size_t)pdf417_symbol_columns(symbol) * (size_t)pdf417_symbol_rows(symbol));

    pdf417_style style;
    pdf417_style_init(&style);
    uint32_t* pixels = NULL;
    int imageWidth = 0;
    int imageHeight = 0;
    CHECK(pdf417_render(symbol, &style, &pixels, &imageWidth, &imageHeight) == PDF417_OK);
    CHECK(imageWidth == 2 * width + 8);
    unsigned char decoded[2048];
    const long length = test_decode_pixels(pixels, imageWidth, imageHeight, decoded, sizeof decoded);
    CHECK(length == (long)size && memcmp(decoded, data, size) == 0);
    if (length != (long)size) fprintf(stderr, "%s: decoded %ld bytes of %zu\n", purpose, length, size);
    pdf417_free(pixels);

    uint8_t* png = NULL;
    size_t pngSize = 0;
    CHECK(pdf417_to_png(symbol, NULL, &png, &pngSize) == PDF417_OK);
    CHECK(pngSize > 8 && memcmp(png, "\x89PNG\r\n\x1a\n", 8) == 0);
    pdf417_free(png);
    uint8_t* bmp = NULL;
    size_t bmpSize = 0;
    CHECK(pdf417_to_bmp(symbol, &style, 24, &bmp, &bmpSize) == PDF417_OK);
    CHECK(bmpSize > 54 && bmp[0] == 'B' && bmp[1] == 'M');
    pdf417_free(bmp);

    /* Print: a PDF and an EPS in device CMYK at 0.254 mm a module, a BMP that
     * records 600 dpi (23622 pixels a metre) at 6 pixels a module; values out
     * of range are refused. */
    pdf417_print_style print;
    pdf417_print_style_init(&print);
    CHECK(print.dpi == 300 && print.x_dimension == 0 && print.rotation == 0);
    print.x_dimension = 0.254;
    print.use_bar_cmyk = 1;
    print.bar_cmyk[3] = 100;
    uint8_t* pdf = NULL;
    size_t pdfSize = 0;
    CHECK(pdf417_to_pdf(symbol, NULL, &print, &pdf, &pdfSize) == PDF417_OK);
    CHECK(pdfSize > 8 && memcmp(pdf, "%PDF-1.", 7) == 0);
    pdf417_free(pdf);
    uint8_t* eps = NULL;
    size_t epsSize = 0;
    CHECK(pdf417_to_eps(symbol, NULL, &print, &eps, &epsSize) == PDF417_OK);
    CHECK(epsSize > 23 && memcmp(eps, "%!PS-Adobe-3.0 EPSF-3.0", 23) == 0);
    pdf417_free(eps);
    print.dpi = 600;
    CHECK(pdf417_to_image_printed(symbol, NULL, &print, 'b', 24, &bmp, &bmpSize) == PDF417_OK);
    CHECK(bmpSize > 54 && bmp[18] + 256 * bmp[19] == 6 * width + 2 * 6 * 2);
    CHECK(bmp[38] + 256 * bmp[39] + 65536 * bmp[40] == 23622);
    pdf417_free(bmp);
    print.x_dimension = 11;
    CHECK(pdf417_to_pdf(symbol, NULL, &print, &pdf, &pdfSize) == PDF417_INVALID_STYLE);
    pdf417_symbol_free(symbol);
}

int main(void) {
    const uint8_t text[] = "Hello from C";
    RoundTrip("text", text, sizeof text - 1, 0);
    const uint8_t binary[] = {0x00, 0xFF, 0x00, 0x41, 0x80, 0x0A};
    RoundTrip("bytes with NUL", binary, sizeof binary, 1);
    uint8_t digits[600];
    memset(digits, '7', sizeof digits);
    RoundTrip("digits", digits, sizeof digits, 0);

    /* Segments with their own ECI, and the options beyond level and columns. */
    {
        const uint8_t latin1[] = {'G', 'r', 0xFC, 0xDF, 'e'};
        const uint8_t utf8[] = "Gr\xC3\xBC\xC3\x9F" "e";
        pdf417_segment segments[2] = {{latin1, sizeof latin1, 3}, {utf8, sizeof utf8 - 1, 26}};
        pdf417_options options;
        pdf417_options_init(&options);
        options.rows = 9;
        options.reader_init = 1;
        pdf417_symbol* mixed = NULL;
        CHECK(pdf417_encode_segments(segments, 2, &options, &mixed) == PDF417_OK);
        CHECK(pdf417_symbol_rows(mixed) == 9);
        uint16_t codewords[4];
        CHECK(pdf417_symbol_codewords(mixed, codewords, 4) >= 4);
        CHECK(codewords[1] == 921 && codewords[2] == 927 && codewords[3] == 3);
        CHECK(pdf417_symbol_warnings(mixed) == 0);
        pdf417_symbol_free(mixed);
        options.rows = 0;
        options.columns = 1;
        options.level = 5;
        options.reader_init = 0;
        pdf417_symbol* widened = NULL;
        CHECK(pdf417_encode(digits, sizeof digits, &options, &widened) == PDF417_OK);
        CHECK(pdf417_symbol_warnings(widened) == PDF417_WARNING_COLUMNS_CHANGED);
        pdf417_symbol_free(widened);
        options.classic = 1;
        options.eci = 26;
        CHECK(pdf417_encode(digits, 10, &options, &widened) == PDF417_INVALID_ARGUMENT);
    }

    /* MicroPDF417 through the layout member, which `reserved` still names. */
    {
        pdf417_options options;
        pdf417_options_init(&options);
        CHECK(options.layout == PDF417_LAYOUT_PDF417 && options.reserved == 0);
        options.layout = PDF417_LAYOUT_MICRO;
        options.columns = 2;
        pdf417_symbol* micro = NULL;
        CHECK(pdf417_encode(text, sizeof text - 1, &options, &micro) == PDF417_OK);
        CHECK(pdf417_symbol_layout(micro) == PDF417_LAYOUT_MICRO);
        CHECK(pdf417_symbol_width(micro) == 55 && pdf417_symbol_columns(micro) == 2);
        CHECK(pdf417_symbol_level(micro) == -1);
        uint16_t first = 0;
        CHECK(pdf417_symbol_codewords(micro, &first, 1) == (size_t)(2 * pdf417_symbol_rows(micro)));
        CHECK(first == 900);
        pdf417_symbol_free(micro);
        options.rows = 7;
        CHECK(pdf417_encode(text, 3, &options, &micro) == PDF417_INVALID_MICRO_SIZE && micro == NULL);
        options.rows = 0;
        options.level = 2;
        CHECK(pdf417_encode(text, 3, &options, &micro) == PDF417_INVALID_ARGUMENT);
        pdf417_options_init(&options);
        options.reserved = PDF417_LAYOUT_MICRO;
        CHECK(pdf417_encode(text, 3, &options, &micro) == PDF417_OK);
        CHECK(pdf417_symbol_layout(micro) == PDF417_LAYOUT_MICRO);
        pdf417_symbol_free(micro);
    }

    /* Errors leave the symbol NULL and say why. */
    pdf417_symbol* symbol = (pdf417_symbol*)&failures;  /* anything not NULL */
    pdf417_options options;
    pdf417_options_init(&options);
    options.level = 9;
    CHECK(pdf417_encode(text, 3, &options, &symbol) == PDF417_INVALID_LEVEL);
    CHECK(symbol == NULL);
    options.level = -1;
    options.columns = 31;
    CHECK(pdf417_encode(text, 3, &options, &symbol) == PDF417_INVALID_COLUMNS);
    static uint8_t large[3000];
    CHECK(pdf417_encode(large, sizeof large, NULL, &symbol) == PDF417_INPUT_TOO_LONG);
    CHECK(strlen(pdf417_status_text(PDF417_INPUT_TOO_LONG)) > 0);
    CHECK(pdf417_encode(NULL, 1, NULL, &symbol) == PDF417_INVALID_ARGUMENT);
    CHECK(pdf417_encode(text, 3, NULL, NULL) == PDF417_INVALID_ARGUMENT);
    CHECK(pdf417_encode(NULL, 0, NULL, &symbol) == PDF417_EMPTY_DATA);
    CHECK(symbol == NULL);
    CHECK(pdf417_encode(text, 3, NULL, &symbol) == PDF417_OK);
    pdf417_style style;
    pdf417_style_init(&style);
    style.module_width = 0;
    uint8_t* bytes = NULL;
    size_t size = 0;
    CHECK(pdf417_to_svg(symbol, &style, &bytes, &size) == PDF417_INVALID_STYLE);
    CHECK(bytes == NULL);
    pdf417_symbol_free(symbol);
    pdf417_symbol_free(NULL);

    printf("%d passed, %d failed\n", checks - failures, failures);
    return failures == 0 ? 0 : 1;
}
