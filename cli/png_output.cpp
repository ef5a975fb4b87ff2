// PNG output through libpng.
#include "output.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

namespace pdf417::cli {

namespace {

// Beyond this the pixel rows would need gigabytes of memory.
constexpr std::int64_t kMaxPngPixels = std::int64_t{1} << 28;

// Plain values only, so that WriteImage can take them without any destructor to run.
struct PngLayout {
    int width;
    int height;
    int bitDepth;
    int colourType;
};

// The pointer libpng hands back is the string that PngBytes registered with png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// A null flush function would make libpng fall back on its own, which expects a FILE behind the
// pointer.
void IgnoreFlush(png_structp) {}

// Kept apart from the objects with destructors, which a libpng error's
// longjmp must not skip.
bool WriteImage(png_structp png, png_infop info, const PngLayout& layout, const png_color* palette,
                png_bytepp rows) {
    // Returns 0 when first called; an error in any libpng call below jumps back here with another
    // value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bitDepth, layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Grey images pass no palette; an indexed one must have it set before the image is written.
    if (palette != nullptr) png_set_PLTE(png, info, palette, 2);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

// Draws the record's rows into a pixel buffer, then has libpng encode that buffer into a string.
// On failure it sets the error text and returns nothing, so a partly written image never reaches
// the caller.
std::optional<std::string> PngBytes(const tagPDF417CONTEXT& record, const Options& options, std::string& error) {
    const int scale = options.moduleWidth;
    const int quiet = options.quietZone;
    const std::int64_t wide = std::int64_t{record.symbolWidth + 2 * quiet} * scale;
    const std::int64_t high = std::int64_t{record.symbolRows * options.rowHeight + 2 * quiet} * scale;
    if (wide * high > kMaxPngPixels) {
        error = "the image would be " + std::to_string(wide) + " by " + std::to_string(high) +
                " pixels, more than 2^28; use a smaller --module-width, --row-height or --quiet-zone";
        return std::nullopt;
    }
    // With both sides at least 1, neither is over 2^28 here, so the casts lose nothing.
    const int width = static_cast<int>(wide);
    const int height = static_cast<int>(high);

    // Black bars on white fit one bit a pixel; other colours use a palette of
    // two entries, space 0 and bar 1.
    const bool blackOnWhite = options.bar == Colour{0, 0, 0} && options.space == Colour{255, 255, 255};
    const PngLayout layout = {width, height, blackOnWhite ? 1 : 8,
                              blackOnWhite ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE};
    const png_color palette[2] = {{options.space.red, options.space.green, options.space.blue},
                                  {options.bar.red, options.bar.green, options.bar.blue}};

    // Eight pixels share a byte, rounded up: 250 pixels take 32 bytes. With a palette each pixel
    // has its own byte.
    const std::size_t rowBytes = blackOnWhite ? (static_cast<std::size_t>(width) + 7) / 8 : width;
    // Zero means space in both layouts until the inversion below, so only bars need drawing and
    // the quiet zone is left as it is.
    std::vector<png_byte> pixels(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        const int line = y / scale - quiet;
        if (line < 0 || line >= record.symbolRows * options.rowHeight) continue;
        const char* modules = record.rows[line / options.rowHeight];
        png_byte* out = &pixels[rowBytes * y];
        for (int x = 0; x < width; ++x) {
            const int module = x / scale - quiet;
            // The range tests come first, since the quiet zone's columns lie outside the row's
            // text.
            const bool bar = module >= 0 && module < record.symbolWidth && modules[module] == '1';
            if (!bar) continue;
            if (blackOnWhite) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                out[x / 8] = static_cast<png_byte>(out[x / 8] | 0x80 >> (x % 8));
            } else {
                out[x] = 1;
            }
        }
    }
    if (blackOnWhite) {
        // In grey, 1 is white: invert so that bars are 0 (black).
        for (png_byte& byte : pixels) byte = static_cast<png_byte>(~byte);
    }
    std::vector<png_bytep> rows(height);
    // The pointers lead into the pixel buffer, which must not be resized before the write is over.
    for (int y = 0; y < height; ++y) rows[y] = &pixels[rowBytes * y];

    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &bytes, AppendToString, IgnoreFlush);
        written = WriteImage(png, info, layout, blackOnWhite ? nullptr : palette, rows.data());
    }
    // Also reached when a create call failed; libpng passes over null structures.
    png_destroy_write_struct(&png, &info);
    if (!written) {
        error = "libpng could not write the image";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace pdf417::cli
