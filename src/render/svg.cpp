#include "render/svg.h"

#include <cstdio>

namespace pdf417 {

namespace {

std::string HexColour(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

// Decimal text of a number; std::to_string would export a table of the
// standard library from the shared library.
std::string Number(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

std::string Rect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, Rgb fill) {
    return "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) + "\" height=\"" +
           Number(height) + "\" fill=\"" + HexColour(fill) + "\"/>\n";
}

}  // namespace

std::string EncodeSvg(const ModuleGrid& grid, const PixelGeometry& g, const Colours<Rgb>& colours) {
    const ImageSize size = SizeOf(grid, g);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Number(size.width) +
           "\" height=\"" + Number(size.height) + "\" viewBox=\"0 0 " + Number(size.width) + " " +
           Number(size.height) + "\" shape-rendering=\"crispEdges\">\n";
    out += Rect(0, 0, size.width, size.height, colours.background);
    if (colours.space != colours.background) {
        out += Rect(g.margin, g.margin, g.moduleWidth * grid.width, g.rowHeight * grid.rows, colours.space);
    }
    const std::string barFill = HexColour(colours.bar);
    for (std::int64_t row = 0; row < grid.rows && row < grid.storedRows; ++row) {
        const char* modules = grid.data + static_cast<std::size_t>(row) * grid.stride;
        const std::int64_t width = grid.width < grid.storedWidth ? grid.width : grid.storedWidth;
        std::string path;
        for (std::int64_t module = 0; module < width;) {
            if (modules[module] != '1') {
                ++module;
                continue;
            }
            std::int64_t end = module;
            while (end < width && modules[end] == '1') ++end;
            const std::int64_t runWidth = (end - module) * g.moduleWidth;
            char segment[128];
            std::snprintf(segment, sizeof segment, "M%lld %lldh%lldv%lldh-%lldz",
                          static_cast<long long>(g.margin + module * g.moduleWidth),
                          static_cast<long long>(g.margin + row * g.rowHeight), static_cast<long long>(runWidth),
                          static_cast<long long>(g.rowHeight), static_cast<long long>(runWidth));
            path += segment;
            module = end;
        }
        out += "<path fill=\"" + barFill + "\" d=\"" + path + "\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace pdf417
