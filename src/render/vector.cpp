#include "render/vector.h"

#include <cmath>
#include <cstdio>

namespace pdf417 {

namespace {

// A run of bars in one row, modules [begin, end), and the row it began in.
struct Run {
    std::int64_t begin;
    std::int64_t end;
    std::int64_t firstRow;
};

Box Turned(const Box& b, double width, double height, int rotation) {
    switch (rotation) {
        case 90: return {height - b.y - b.height, b.x, b.height, b.width};
        case 180: return {width - b.x - b.width, height - b.y - b.height, b.width, b.height};
        case 270: return {b.y, width - b.x - b.width, b.height, b.width};
        default: return b;
    }
}

}  // namespace

VectorImage LayOutBars(const ModuleGrid& grid, const PixelGeometry& g, double spread, int rotation) {
    const ImageSize size = SizeOf(grid, g);
    const double width = static_cast<double>(size.width);
    const double height = static_cast<double>(size.height);
    VectorImage image{width, height,
                      {static_cast<double>(g.margin), static_cast<double>(g.margin),
                       static_cast<double>(g.moduleWidth * grid.width), static_cast<double>(g.rowHeight * grid.rows)},
                      {}};
    auto close = [&](const Run& run, std::int64_t endRow) {
        image.bars.push_back({static_cast<double>(g.margin + run.begin * g.moduleWidth) + spread / 2,
                              static_cast<double>(g.margin + run.firstRow * g.rowHeight),
                              static_cast<double>((run.end - run.begin) * g.moduleWidth) - spread,
                              static_cast<double>((endRow - run.firstRow) * g.rowHeight)});
    };
    const std::int64_t rows = grid.rows < grid.storedRows ? grid.rows : grid.storedRows;
    const std::int64_t across = grid.width < grid.storedWidth ? grid.width : grid.storedWidth;
    std::vector<Run> open;
    std::vector<Run> next;
    for (std::int64_t row = 0; row < rows; ++row) {
        const char* modules = grid.data + static_cast<std::size_t>(row) * grid.stride;
        next.clear();
        std::size_t o = 0;  // runs of the rows above, sorted by begin
        for (std::int64_t m = 0; m < across;) {
            if (modules[m] != '1') {
                ++m;
                continue;
            }
            std::int64_t end = m;
            while (end < across && modules[end] == '1') ++end;
            while (o < open.size() && open[o].begin < m) close(open[o++], row);
            if (o < open.size() && open[o].begin == m && open[o].end == end) {
                next.push_back(open[o++]);
            } else {
                next.push_back({m, end, row});
            }
            m = end;
        }
        while (o < open.size()) close(open[o++], row);
        open.swap(next);
    }
    for (const Run& run : open) close(run, rows);
    for (Box& bar : image.bars) bar = Turned(bar, width, height, rotation);
    image.symbol = Turned(image.symbol, width, height, rotation);
    if (rotation == 90 || rotation == 270) {
        image.width = height;
        image.height = width;
    }
    return image;
}

void AppendNumber(std::string& out, double value) {
    char text[48];
    int n = std::snprintf(text, sizeof text, "%.4f", std::round(value * 10000) / 10000);
    while (n > 0 && text[n - 1] == '0') --n;
    if (n > 0 && text[n - 1] == '.') --n;
    if (n == 2 && text[0] == '-' && text[1] == '0') {
        text[0] = '0';
        n = 1;
    }
    out.append(text, static_cast<std::size_t>(n));
}

}  // namespace pdf417
