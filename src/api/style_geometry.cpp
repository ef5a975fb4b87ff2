#include "api/style_geometry.h"

#include <pdf417/limits.hpp>

#include <cmath>

namespace pdf417 {

namespace {

bool InkValid(const Cmyk& c) {
    for (const double ink : {c.cyan, c.magenta, c.yellow, c.black}) {
        if (!(ink >= 0 && ink <= 100)) return false;
    }
    return true;
}

}  // namespace

bool PrintValuesValid(const Style& style) {
    if (!(style.xDimension >= 0 && style.xDimension <= kMaxXDimensionMm)) return false;
    if (style.dpi < 1 || style.dpi > kMaxDpi) return false;
    if (!(style.inkSpread >= 0 && std::isfinite(style.inkSpread))) return false;
    if (style.rotation != 0 && style.rotation != 90 && style.rotation != 180 && style.rotation != 270) return false;
    return (!style.useBarCmyk || InkValid(style.barCmyk)) && (!style.useSpaceCmyk || InkValid(style.spaceCmyk));
}

ModuleGrid GridOf(const Symbol& symbol) {
    return {symbol.modules().data(), static_cast<std::size_t>(symbol.width()), symbol.width(), symbol.rows(),
            symbol.width(), symbol.rows()};
}

ModuleGrid TurnedGrid(const ModuleGrid& grid, int rotation, std::string& storage) {
    if (rotation != 90 && rotation != 180 && rotation != 270) return grid;
    const std::int64_t rows = grid.rows;
    const std::int64_t width = grid.width;
    auto module = [&](std::int64_t row, std::int64_t m) {
        return row < grid.storedRows && m < grid.storedWidth ? grid.data[static_cast<std::size_t>(row) * grid.stride +
                                                                          static_cast<std::size_t>(m)]
                                                             : '0';
    };
    const bool quarter = rotation != 180;
    const std::int64_t newRows = quarter ? width : rows;
    const std::int64_t newWidth = quarter ? rows : width;
    storage.assign(static_cast<std::size_t>(newRows * newWidth), '0');
    for (std::int64_t r = 0; r < newRows; ++r) {
        for (std::int64_t m = 0; m < newWidth; ++m) {
            char value;
            if (rotation == 90) {
                value = module(rows - 1 - m, r);
            } else if (rotation == 180) {
                value = module(rows - 1 - r, width - 1 - m);
            } else {
                value = module(m, width - 1 - r);
            }
            storage[static_cast<std::size_t>(r * newWidth + m)] = value;
        }
    }
    return {storage.data(), static_cast<std::size_t>(newWidth), newWidth, newRows, newWidth, newRows};
}

ModuleGrid SpreadGrid(const ModuleGrid& grid, std::int64_t moduleWidth, std::int64_t spread, std::string& storage) {
    const std::int64_t width = grid.width * moduleWidth;
    storage.assign(static_cast<std::size_t>(width * grid.rows), '0');
    const std::int64_t rows = grid.rows < grid.storedRows ? grid.rows : grid.storedRows;
    const std::int64_t across = grid.width < grid.storedWidth ? grid.width : grid.storedWidth;
    for (std::int64_t row = 0; row < rows; ++row) {
        const char* modules = grid.data + static_cast<std::size_t>(row) * grid.stride;
        char* out = storage.data() + static_cast<std::size_t>(row * width);
        for (std::int64_t m = 0; m < across;) {
            if (modules[m] != '1') {
                ++m;
                continue;
            }
            std::int64_t end = m;
            while (end < across && modules[end] == '1') ++end;
            const std::int64_t first = m * moduleWidth + spread / 2;
            const std::int64_t last = end * moduleWidth - (spread - spread / 2);
            for (std::int64_t x = first; x < last; ++x) out[x] = '1';
            m = end;
        }
    }
    return {storage.data(), static_cast<std::size_t>(width), width, grid.rows, width, grid.rows};
}

PixelGeometry RasterGeometry(const Style& style) {
    PixelGeometry g{style.moduleWidth, style.rowHeight, style.quietZone};
    if (style.xDimension <= 0 || style.moduleWidth < 1) return g;
    const double pixels = std::round(style.xDimension * style.dpi / 25.4);
    const std::int64_t module = pixels < 1 ? 1 : static_cast<std::int64_t>(pixels);
    auto scaled = [&](std::int64_t value) {
        return static_cast<std::int64_t>(std::llround(static_cast<double>(value) * static_cast<double>(module) /
                                                      static_cast<double>(style.moduleWidth)));
    };
    g.rowHeight = scaled(style.rowHeight);
    if (g.rowHeight < 1) g.rowHeight = 1;
    g.margin = scaled(style.quietZone);
    g.moduleWidth = module;
    return g;
}

PixelGeometry TurnedGeometry(const PixelGeometry& g, int rotation) {
    if (rotation == 90 || rotation == 270) return {g.rowHeight, g.moduleWidth, g.margin};
    return g;
}

Colours<Rgb> RgbColoursOf(const Style& style) {
    const Rgb bar = style.useBarCmyk ? CmykToRgb(style.barCmyk) : style.bar & 0xFFFFFF;
    const Rgb space = style.useSpaceCmyk ? CmykToRgb(style.spaceCmyk) : style.space & 0xFFFFFF;
    const Rgb background = style.useSpaceCmyk ? space : style.background & 0xFFFFFF;
    return {bar, space, background};
}

std::uint32_t CmykToRgb(const Cmyk& c) {
    auto channel = [&](double ink) {
        const double value = 255.0 * (1 - ink / 100) * (1 - c.black / 100);
        const long rounded = std::lround(value);
        return static_cast<std::uint32_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
    };
    return channel(c.cyan) << 16 | channel(c.magenta) << 8 | channel(c.yellow);
}

}  // namespace pdf417
