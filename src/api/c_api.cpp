// The C interface over the C++ one. No exception crosses it: a failed
// allocation becomes PDF417_OUT_OF_MEMORY.
#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>
#include <pdf417/pdf417_c.h>
#include <pdf417/render.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// The handle C callers hold: a finished symbol with the warning bits of the encode that made it.
// The encode functions check pointers, convert the C structs to their C++ counterparts and create
// handles with new. The accessors read them, and the output functions hand back results in malloc
// memory. Handles therefore go back through pdf417_symbol_free or pdf417_symbols_free, and buffers
// through pdf417_free.
struct pdf417_symbol {
    pdf417::Symbol symbol;
    unsigned warnings;
};

// The asserts pin the binary layout of the C structs, so a field that is added, moved or resized
// stops the build instead of misreading the structs of callers compiled earlier.
static_assert(sizeof(pdf417_options) == 48 && alignof(pdf417_options) == alignof(double));
static_assert(offsetof(pdf417_options, eci) == 24 && offsetof(pdf417_options, aspect) == 32);
// layout and reserved share the same four bytes, which is why pdf417_options_init sets that member
// through a nested brace.
static_assert(offsetof(pdf417_options, layout) == 28 && offsetof(pdf417_options, reserved) == 28 &&
              sizeof(pdf417_options::layout) == 4);
// OptionsOf casts the layout number straight to the enum, so the two sets of values must stay
// equal.
static_assert(PDF417_LAYOUT_PDF417 == static_cast<int>(pdf417::Layout::Pdf417) &&
              PDF417_LAYOUT_MICRO == static_cast<int>(pdf417::Layout::MicroPdf417));
static_assert(offsetof(pdf417_segment, size) == sizeof(void*) && offsetof(pdf417_segment, eci) == 2 * sizeof(void*));
// pdf417_encode hands the C++ warning bits on unconverted, which holds only while both enums
// agree.
static_assert(static_cast<int>(pdf417::kWarningColumnsChanged) == static_cast<int>(PDF417_WARNING_COLUMNS_CHANGED) &&
              static_cast<int>(pdf417::kWarningRowsChanged) == static_cast<int>(PDF417_WARNING_ROWS_CHANGED));
static_assert(sizeof(pdf417_style) == 24 && alignof(pdf417_style) == 4);
static_assert(sizeof(pdf417_print_style) == 96 && alignof(pdf417_print_style) == alignof(double));
// Each CMYK array takes 32 bytes, 16 to 48 and 48 to 80; dpi starts at 80 and use_space_cmyk fills
// 92 to 96, so there is no padding at the end.
static_assert(offsetof(pdf417_print_style, bar_cmyk) == 16 && offsetof(pdf417_print_style, space_cmyk) == 48 &&
              offsetof(pdf417_print_style, dpi) == 80 && offsetof(pdf417_print_style, use_space_cmyk) == 92);

namespace {

// A plain cast: the numbers of pdf417::Status reach C callers as they are, so they must be kept in
// step with the PDF417_ codes.
int StatusCode(pdf417::Status status) { return static_cast<int>(status); }

// Null options give the C++ defaults. Nothing is range checked here: Encode does that and, for
// example, answers a layout other than the two known ones with InvalidArgument.
pdf417::Options OptionsOf(const pdf417_options* options) {
    pdf417::Options converted;
    if (options != nullptr) {
        converted.level = options->level;
        converted.columns = options->columns;
        converted.rows = options->rows;
        converted.aspect = options->aspect;
        converted.rowHeight = options->row_height;
        converted.compact = options->compact != 0;
        converted.readerInit = options->reader_init != 0;
        converted.eci = options->eci;
        converted.classic = options->classic != 0;
        converted.layout = static_cast<pdf417::Layout>(options->layout);
    }
    return converted;
}

pdf417::Style StyleOf(const pdf417_style* style) {
    pdf417::Style converted;
    if (style != nullptr) {
        // Filled by position, so the order here must follow the first members of pdf417::Style;
        // the print members keep their defaults.
        converted = {style->module_width, style->row_height, style->quiet_zone, style->bar, style->space,
                     style->background};
    }
    return converted;
}

// The style with the print options added.
pdf417::Style PrintStyleOf(const pdf417_style* style, const pdf417_print_style* print) {
    pdf417::Style converted = StyleOf(style);
    // Without print options the print members stay at their C++ defaults, and the result is the
    // same as StyleOf.
    if (print != nullptr) {
        converted.xDimension = print->x_dimension;
        converted.inkSpread = print->ink_spread;
        converted.dpi = print->dpi;
        converted.rotation = print->rotation;
        converted.useBarCmyk = print->use_bar_cmyk != 0;
        converted.barCmyk = {print->bar_cmyk[0], print->bar_cmyk[1], print->bar_cmyk[2], print->bar_cmyk[3]};
        converted.useSpaceCmyk = print->use_space_cmyk != 0;
        converted.spaceCmyk = {print->space_cmyk[0], print->space_cmyk[1], print->space_cmyk[2], print->space_cmyk[3]};
    }
    return converted;
}

// Runs the body of an entry point and turns whatever it throws into a status. Only bad_alloc
// counts as lack of memory; any other exception, such as the length_error of a vector asked for
// too many elements, comes back as PDF417_INVALID_ARGUMENT.
template <class Function>
int Guarded(Function function) {
    try {
        return function();
    } catch (const std::bad_alloc&) {
        return PDF417_OUT_OF_MEMORY;
    } catch (...) {
        return PDF417_INVALID_ARGUMENT;
    }
}

// Copies a result into memory the caller releases with pdf417_free. The outputs are written last,
// so after a failure they still hold what the caller put there.
int CopyOut(const pdf417::BytesResult& result, uint8_t** bytes, size_t* size) {
    if (!result) return StatusCode(result.status);
    // Asks for at least one byte, since malloc(0) may return null and an empty result would then
    // pass for a failed allocation.
    auto* copy = static_cast<uint8_t*>(std::malloc(result.bytes.size() > 0 ? result.bytes.size() : 1));
    if (copy == nullptr) return PDF417_OUT_OF_MEMORY;
    std::memcpy(copy, result.bytes.data(), result.bytes.size());
    *bytes = copy;
    *size = result.bytes.size();
    return PDF417_OK;
}

}  // namespace

extern "C" {

void pdf417_options_init(pdf417_options* options) {
    // Defaults are read from the C++ type, so the two interfaces cannot drift apart.
    const pdf417::Options defaults;
    if (options != nullptr) {
        *options = {defaults.level,   defaults.columns, defaults.rows,      defaults.compact,
                    defaults.readerInit, defaults.classic, defaults.eci, {static_cast<int32_t>(defaults.layout)},
                    defaults.aspect,  defaults.rowHeight};
    }
}

void pdf417_style_init(pdf417_style* style) {
    const pdf417::Style defaults;
    if (style != nullptr) {
        *style = {defaults.moduleWidth, defaults.rowHeight, defaults.quietZone, defaults.bar, defaults.space,
                  defaults.background};
    }
}


int pdf417_encode(const uint8_t* data, size_t size, const pdf417_options* options, pdf417_symbol** symbol) {
    // Null data is accepted with size 0; the encoder then answers with its status for empty data.
    // The handle is cleared before the encode, so it is null after any later failure.
    if (symbol == nullptr || (data == nullptr && size > 0)) return PDF417_INVALID_ARGUMENT;
    *symbol = nullptr;
    return Guarded([&]() -> int {
        pdf417::Result result = pdf417::Encode(std::span(data, size), OptionsOf(options));
        if (!result) return StatusCode(result.status);
        *symbol = new pdf417_symbol{std::move(result.symbol), result.warnings};
        return PDF417_OK;
    });
}

int pdf417_encode_segments(const pdf417_segment* segments, size_t count, const pdf417_options* options,
                           pdf417_symbol** symbol) {
    if (symbol == nullptr || (segments == nullptr && count > 0)) return PDF417_INVALID_ARGUMENT;
    *symbol = nullptr;
    // Checks every segment before any conversion; an empty segment may have a null pointer.
    for (size_t i = 0; i < count; ++i) {
        if (segments[i].data == nullptr && segments[i].size > 0) return PDF417_INVALID_ARGUMENT;
    }
    return Guarded([&]() -> int {
        std::vector<pdf417::Segment> converted;
        converted.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            // The spans point into the caller's data, which must stay unchanged until the call
            // returns; no bytes are copied here.
            converted.push_back({std::span(segments[i].data, segments[i].size), segments[i].eci});
        }
        pdf417::Result result = pdf417::Encode(std::span<const pdf417::Segment>(converted), OptionsOf(options));
        if (!result) return StatusCode(result.status);
        *symbol = new pdf417_symbol{std::move(result.symbol), result.warnings};
        return PDF417_OK;
    });
}

unsigned pdf417_symbol_warnings(const pdf417_symbol* symbol) { return symbol ? symbol->warnings : 0; }

// Takes null as well, as delete does. Not for handles still held in an array from
// pdf417_encode_macro, which pdf417_symbols_free deletes.
void pdf417_symbol_free(pdf417_symbol* symbol) { delete symbol; }

int pdf417_symbol_width(const pdf417_symbol* symbol) { return symbol ? symbol->symbol.width() : 0; }
int pdf417_symbol_rows(const pdf417_symbol* symbol) { return symbol ? symbol->symbol.rows() : 0; }
int pdf417_symbol_columns(const pdf417_symbol* symbol) { return symbol ? symbol->symbol.columns() : 0; }
int pdf417_symbol_level(const pdf417_symbol* symbol) { return symbol ? symbol->symbol.level() : 0; }
// Null reads as the PDF417 layout, so the result does not tell a missing symbol from a real one.
int pdf417_symbol_layout(const pdf417_symbol* symbol) {
    return symbol ? static_cast<int>(symbol->symbol.layout()) : PDF417_LAYOUT_PDF417;
}
int pdf417_symbol_data_codewords(const pdf417_symbol* symbol) { return symbol ? symbol->symbol.dataCodewords() : 0; }

const char* pdf417_symbol_row(const pdf417_symbol* symbol, int row) {
    // Rows run from 0 to rows() - 1; the check comes first because the row lookup gets the index
    // as it is.
    if (symbol == nullptr || row < 0 || row >= symbol->symbol.rows()) return nullptr;
    return symbol->symbol.row(row).data();
}

// Returns the full number of codewords, whatever was copied: with 30 codewords and a capacity of
// 10, ten are written and 30 is returned. A call with null codewords therefore gives the capacity
// to allocate.
size_t pdf417_symbol_codewords(const pdf417_symbol* symbol, uint16_t* codewords, size_t capacity) {
    if (symbol == nullptr) return 0;
    const auto all = symbol->symbol.codewords();
    if (codewords != nullptr) std::memcpy(codewords, all.data(), sizeof(uint16_t) * std::min(capacity, all.size()));
    return all.size();
}

int pdf417_to_png(const pdf417_symbol* symbol, const pdf417_style* style, uint8_t** bytes, size_t* size) {
    if (symbol == nullptr || bytes == nullptr || size == nullptr) return PDF417_INVALID_ARGUMENT;
    return Guarded([&]() -> int { return CopyOut(pdf417::ToPng(symbol->symbol, StyleOf(style)), bytes, size); });
}

int pdf417_to_svg(const pdf417_symbol* symbol, const pdf417_style* style, uint8_t** bytes, size_t* size) {
    if (symbol == nullptr || bytes == nullptr || size == nullptr) return PDF417_INVALID_ARGUMENT;
    return Guarded([&]() -> int { return CopyOut(pdf417::ToSvg(symbol->symbol, StyleOf(style)), bytes, size); });
}

int pdf417_to_bmp(const pdf417_symbol* symbol, const pdf417_style* style, int bitsPerPixel, uint8_t** bytes,
                  size_t* size) {
    if (symbol == nullptr || bytes == nullptr || size == nullptr) return PDF417_INVALID_ARGUMENT;
    return Guarded([&]() -> int { return CopyOut(pdf417::ToBmp(symbol->symbol, StyleOf(style), bitsPerPixel), bytes, size); });
}

// Zeroes the print options except dpi, which takes the C++ default: without an X-dimension the
// print size is 72 / dpi points per unit, so zero would not serve as "not set".
void pdf417_print_style_init(pdf417_print_style* print) {
    if (print == nullptr) return;
    *print = {};
    print->dpi = pdf417::Style{}.dpi;
}

int pdf417_to_pdf(const pdf417_symbol* symbol, const pdf417_style* style, const pdf417_print_style* print,
                  uint8_t** bytes, size_t* size) {
    if (symbol == nullptr || bytes == nullptr || size == nullptr) return PDF417_INVALID_ARGUMENT;
    return Guarded([&]() -> int { return CopyOut(pdf417::ToPdf(symbol->symbol, PrintStyleOf(style, print)), bytes, size); });
}

int pdf417_to_eps(const pdf417_symbol* symbol, const pdf417_style* style, const pdf417_print_style* print,
                  uint8_t** bytes, size_t* size) {
    if (symbol == nullptr || bytes == nullptr || size == nullptr) return PDF417_INVALID_ARGUMENT;
    return Guarded([&]() -> int { return CopyOut(pdf417::ToEps(symbol->symbol, PrintStyleOf(style, print)), bytes, size); });
}

int pdf417_to_image_printed(const pdf417_symbol* symbol, const pdf417_style* style, const pdf417_print_style* print,
                            int format, int bitsPerPixel, uint8_t** bytes, size_t* size) {
    if (symbol == nullptr || bytes == nullptr || size == nullptr) return PDF417_INVALID_ARGUMENT;
    // Only these three letters pass, which lets the last branch below stand for 'b' alone.
    // bitsPerPixel matters to that branch only.
    if (format != 'p' && format != 's' && format != 'b') return PDF417_INVALID_ARGUMENT;
    return Guarded([&]() -> int {
        const pdf417::Style converted = PrintStyleOf(style, print);
        return CopyOut(format == 'p'   ? pdf417::ToPng(symbol->symbol, converted)
                       : format == 's' ? pdf417::ToSvg(symbol->symbol, converted)
                                       : pdf417::ToBmp(symbol->symbol, converted, bitsPerPixel),
                       bytes, size);
    });
}

// Gives the pixels as one 32-bit value each, in a buffer for pdf417_free. Pixels, width and height
// are set together, after the copy has succeeded.
int pdf417_render(const pdf417_symbol* symbol, const pdf417_style* style, uint32_t** pixels, int* width,
                  int* height) {
    if (symbol == nullptr || pixels == nullptr || width == nullptr || height == nullptr) return PDF417_INVALID_ARGUMENT;
    return Guarded([&]() -> int {
        const pdf417::ImageResult result = pdf417::Render(symbol->symbol, StyleOf(style));
        if (!result) return StatusCode(result.status);
        const std::size_t bytes = sizeof(uint32_t) * result.image.pixels.size();
        auto* copy = static_cast<uint32_t*>(std::malloc(bytes));
        if (copy == nullptr) return PDF417_OUT_OF_MEMORY;
        std::memcpy(copy, result.image.pixels.data(), bytes);
        *pixels = copy;
        *width = result.image.width;
        *height = result.image.height;
        return PDF417_OK;
    });
}

// For buffers from the output functions and pdf417_render, which come from malloc. A symbol handle
// comes from new and must not be passed here.
void pdf417_free(void* memory) { std::free(memory); }

void pdf417_macro_options_init(pdf417_macro_options* macro) {
    // Filled by position, so a change to the field order of pdf417_macro_options must be repeated
    // here.
    if (macro != nullptr) *macro = {nullptr, 0, nullptr, nullptr, nullptr, -1, 1, 0, 0, 0, 0};
}

int pdf417_encode_macro(const uint8_t* data, size_t size, const pdf417_options* options,
                        const pdf417_macro_options* macro, pdf417_symbol*** symbols, size_t* count) {
    if (symbols == nullptr || count == nullptr || (data == nullptr && size > 0)) return PDF417_INVALID_ARGUMENT;
    *symbols = nullptr;
    *count = 0;
    // Works on a copy that starts from the defaults, so null macro options need no separate path
    // below.
    pdf417_macro_options given;
    pdf417_macro_options_init(&given);
    if (macro != nullptr) given = *macro;
    if ((given.file_id == nullptr && given.file_id_size > 0) || given.segments < 0) return PDF417_INVALID_ARGUMENT;
    // -1 stands for no time stamp and is left out of the converted options; 0 is a real value and
    // is kept.
    if (given.time_stamp < -1) return PDF417_INVALID_MACRO_FIELD;
    return Guarded([&]() -> int {
        pdf417::MacroOptions converted;
        if (given.file_id_size > 0) converted.fileId.assign(given.file_id, given.file_id + given.file_id_size);
        if (given.file_name != nullptr) converted.fileName = given.file_name;
        if (given.sender != nullptr) converted.sender = given.sender;
        if (given.addressee != nullptr) converted.addressee = given.addressee;
        if (given.time_stamp >= 0) converted.timeStamp = given.time_stamp;
        converted.segmentCount = given.segment_count != 0;
        converted.fileSize = given.file_size != 0;
        converted.checksum = given.checksum != 0;
        converted.segments = given.segments;
        converted.segmentSize = given.segment_size;
        pdf417::MacroResult result = pdf417::EncodeMacro(std::span(data, size), OptionsOf(options), converted);
        if (!result) return StatusCode(result.status);
        const std::size_t n = result.symbols.size();
        // calloc makes the unfilled slots null, which the cleanup below relies on.
        auto* array = static_cast<pdf417_symbol**>(std::calloc(n, sizeof(pdf417_symbol*)));
        if (array == nullptr) return PDF417_OUT_OF_MEMORY;
        try {
            for (std::size_t i = 0; i < n; ++i) {
                // Macro symbols carry no warnings of their own.
                array[i] = new pdf417_symbol{std::move(result.symbols[i]), pdf417::kWarningNone};
            }
        } catch (...) {
            // If the third of five allocations throws, this deletes the two handles made so far,
            // passes over three nulls and frees the array. The rethrow then lets Guarded choose
            // the status, with *symbols still null and *count still 0.
            pdf417_symbols_free(array, n);
            throw;
        }
        *symbols = array;
        *count = n;
        return PDF417_OK;
    });
}

// Deletes the handles and then the array, so count must be the one pdf417_encode_macro returned: a
// smaller one leaks handles, a larger one reads past the array.
void pdf417_symbols_free(pdf417_symbol** symbols, size_t count) {
    if (symbols == nullptr) return;
    for (size_t i = 0; i < count; ++i) delete symbols[i];
    std::free(symbols);
}

uint16_t pdf417_macro_checksum(const uint8_t* data, size_t size) {
    // Null data is taken as empty, whatever size says.
    if (data == nullptr) return pdf417::MacroChecksum({});
    return pdf417::MacroChecksum(std::span(data, size));
}

}  // extern "C"
