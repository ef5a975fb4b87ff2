#include "render/rasterize.h"

#include "render/line_kernels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace pdf417 {

namespace {

bool IsBar(const ModuleGrid& grid, std::int64_t row, std::int64_t module) {
    return row < grid.storedRows && module < grid.storedWidth &&
           grid.data[static_cast<std::size_t>(row) * grid.stride + static_cast<std::size_t>(module)] == '1';
}

// Bit m of the result is set when character m of the four is '1', for any
// byte values: each byte is compared whole, four at a time.
unsigned BarPattern(const char* characters) {
    std::uint32_t word;
    std::memcpy(&word, characters, sizeof word);
    const std::uint32_t x = word ^ 0x31313131u;  // zero bytes where the character is '1'
    const std::uint32_t nonZero = ((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x;
    const std::uint32_t isOne = (~nonZero & 0x80808080u) >> 7;  // 1 in each byte that was '1'
    // Byte order in memory is module order on a little-endian machine; the
    // multiplication gathers byte i's bit into bit 24 + i.
    std::uint32_t ordered = isOne;
    if constexpr (std::endian::native == std::endian::big) ordered = __builtin_bswap32(isOne);
    return (ordered * 0x01020408u) >> 24 & 0xF;
}

// The symbol part of a line whose modules all lie inside it and in memory:
// two-pixel modules by the palette's wide composer where there is one, then
// four at a time from its table of the 16 combinations; wider ones as runs of
// one colour.
template <class Pixel>
void ComposeModules(const char* modules, std::int64_t count, std::int64_t moduleWidth, const LinePalette<Pixel>& palette,
                    Pixel* out) {
    const Colours<Pixel>& colours = palette.colours;
    std::int64_t module = 0;
    if (moduleWidth == 2 && palette.wideModules != nullptr) {
        module = palette.wideModules(modules, count, colours, out);
        out += 2 * module;
    }
    if (moduleWidth == 2) {
        for (; module + 4 <= count; module += 4, out += 8) {
            std::memcpy(out, palette.patterns[BarPattern(modules + module)], sizeof palette.patterns[0]);
        }
    }
    while (module < count) {
        const bool bar = modules[module] == '1';
        std::int64_t end = module + 1;
        while (end < count && (modules[end] == '1') == bar) ++end;
        const std::int64_t pixels = (end - module) * moduleWidth;
        std::fill(out, out + pixels, bar ? colours.bar : colours.space);
        out += pixels;
        module = end;
    }
}

}  // namespace

template <class Pixel>
ModuleComposer<Pixel> WideModuleComposer() {
#if PDF417_X86_64_LINE_KERNELS
    if constexpr (std::is_same_v<Pixel, std::uint32_t>) {
        if (HasAvx512LineKernel()) return ComposeModulesAvx512;
        if (HasAvx2LineKernel()) return ComposeModulesAvx2;
    }
#elif PDF417_WASM_SIMD128_LINE_KERNELS
    if constexpr (std::is_same_v<Pixel, std::uint32_t>) return ComposeModulesSimd128;
#endif
    return nullptr;
}

std::int64_t BandEnd(const ModuleGrid& grid, const PixelGeometry& geometry, std::int64_t y) {
    const std::int64_t height = SizeOf(grid, geometry).height;
    const std::int64_t offset = y - geometry.margin;
    if (offset < 0) return std::min(geometry.margin, height);
    const std::int64_t row = offset / geometry.rowHeight;
    if (row >= grid.rows) return height;
    return std::min(geometry.margin + geometry.rowHeight * (row + 1), height);
}

template <class Pixel>
void ComposeLine(const ModuleGrid& grid, const PixelGeometry& g, const LinePalette<Pixel>& palette, std::int64_t y,
                 Pixel* line) {
    const Colours<Pixel>& colours = palette.colours;
    const std::int64_t width = SizeOf(grid, g).width;
    const std::int64_t offset = y - g.margin;
    const std::int64_t row = offset >= 0 ? offset / g.rowHeight : -1;
    if (row < 0 || row >= grid.rows) {
        std::fill(line, line + width, colours.background);
        return;
    }
    const std::int64_t symbolEnd = g.margin + g.moduleWidth * grid.width;  // x just past the last module
    if (g.margin >= 0 && grid.width <= grid.storedWidth && row < grid.storedRows) {
        std::fill(line, line + g.margin, colours.background);
        ComposeModules(grid.data + static_cast<std::size_t>(row) * grid.stride, grid.width, g.moduleWidth, palette,
                       line + g.margin);
        std::fill(line + symbolEnd, line + width, colours.background);
        return;
    }
    // A negative margin or sizes beyond what is stored: clip pixel by pixel.
    std::fill(line, line + width, colours.background);
    const std::int64_t first = g.margin >= 0 ? 0 : (-g.margin) / g.moduleWidth;
    const std::int64_t end = std::min(grid.width, (width - g.margin + g.moduleWidth - 1) / g.moduleWidth);
    for (std::int64_t module = first; module < end; ++module) {
        const Pixel colour = IsBar(grid, row, module) ? colours.bar : colours.space;
        const std::int64_t x = g.margin + g.moduleWidth * module;
        for (std::int64_t i = std::max<std::int64_t>(x, 0); i < std::min(x + g.moduleWidth, width); ++i) line[i] = colour;
    }
}

template <class Pixel>
void Rasterize(const ModuleGrid& grid, const PixelGeometry& geometry, const Colours<Pixel>& colours, Pixel* pixels) {
    const ImageSize size = SizeOf(grid, geometry);
    const LinePalette<Pixel> palette(colours);
    const std::size_t lineBytes = sizeof(Pixel) * static_cast<std::size_t>(size.width);
    for (std::int64_t y = 0; y < size.height;) {
        Pixel* first = pixels + y * size.width;
        const std::int64_t bandEnd = BandEnd(grid, geometry, y);
        ComposeLine(grid, geometry, palette, y, first);
        const std::int64_t lines = bandEnd - y;
        // Copies in doubling blocks: few calls, each a long sequential copy.
        for (std::int64_t copied = 1; copied < lines;) {
            const std::int64_t n = std::min(copied, lines - copied);
            std::memcpy(first + copied * size.width, first, lineBytes * static_cast<std::size_t>(n));
            copied += n;
        }
        y = bandEnd;
    }
}

template ModuleComposer<std::uint32_t> WideModuleComposer();
template ModuleComposer<std::uint8_t> WideModuleComposer();
template void ComposeLine(const ModuleGrid&, const PixelGeometry&, const LinePalette<std::uint32_t>&, std::int64_t,
                          std::uint32_t*);
template void ComposeLine(const ModuleGrid&, const PixelGeometry&, const LinePalette<std::uint8_t>&, std::int64_t,
                          std::uint8_t*);
template void Rasterize(const ModuleGrid&, const PixelGeometry&, const Colours<std::uint32_t>&, std::uint32_t*);
template void Rasterize(const ModuleGrid&, const PixelGeometry&, const Colours<std::uint8_t>&, std::uint8_t*);

}  // namespace pdf417
