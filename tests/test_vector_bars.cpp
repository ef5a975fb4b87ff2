// The rectangles of the PDF and EPS writers cover exactly the dark modules,
// each once, whatever the row's width (runs across the 64-module blocks the
// scan reads, runs at either end), the row height and the turn.
#include "render/vector.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pdf417::ModuleGrid;
using pdf417::PixelGeometry;

struct Canvas {
    std::int64_t width;
    std::int64_t height;
    std::vector<int> count;  // rectangles covering each unit, y down from the top
};

// Paints every "x y w h re" of `text` (y up from the bottom) and counts
// the rectangles on each unit.
Canvas Paint(const std::string& text, std::int64_t width, std::int64_t height) {
    Canvas canvas{width, height, std::vector<int>(static_cast<std::size_t>(width * height))};
    std::istringstream in(text);
    std::int64_t x, y, w, h;
    std::string op;
    while (in >> x >> y >> w >> h >> op) {
        EXPECT_EQ(op, "re");
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= width && y + h <= height) << x << ' ' << y << ' ' << w << ' ' << h;
        for (std::int64_t row = y; row < y + h && row < height; ++row) {
            for (std::int64_t column = x; column < x + w && column < width; ++column) {
                ++canvas.count[static_cast<std::size_t>((height - 1 - row) * width + column)];
            }
        }
    }
    EXPECT_TRUE(in.eof()) << "unparsed text after the rectangles";
    return canvas;
}

// Whether the unit at (column, row) of the unturned image is dark.
bool Dark(const ModuleGrid& grid, const PixelGeometry& g, std::int64_t column, std::int64_t row) {
    const std::int64_t m = column - g.margin;
    const std::int64_t r = row - g.margin;
    if (m < 0 || r < 0 || m >= grid.width * g.moduleWidth || r >= grid.rows * g.rowHeight) return false;
    return grid.data[static_cast<std::size_t>(r / g.rowHeight) * grid.stride +
                     static_cast<std::size_t>(m / g.moduleWidth)] == '1';
}

TEST(VectorBars, RectanglesCoverTheDarkModulesOnce) {
    struct Case {
        const char* name;
        std::int64_t width;
        std::int64_t rows;
    };
    const Case cases[] = {{"one module", 1, 1}, {"just under a block", 63, 4}, {"one block", 64, 4},
                          {"just over a block", 65, 5}, {"two blocks and more", 130, 6},
                          {"a wide symbol", 341, 8}};
    std::mt19937 random(7);
    for (const Case& c : cases) {
        // Random modules, with rows repeated so that runs line up, and a
        // dark and a light row.
        std::string modules(static_cast<std::size_t>(c.width * c.rows), '0');
        for (std::int64_t row = 0; row < c.rows; ++row) {
            for (std::int64_t m = 0; m < c.width; ++m) {
                char& module = modules[static_cast<std::size_t>(row * c.width + m)];
                if (row == 1) module = '1';
                else if (row == 3 && row > 0) module = modules[static_cast<std::size_t>((row - 1) * c.width + m)];
                else if (row != 2) module = random() % 2 ? '1' : '0';
            }
        }
        const ModuleGrid grid{modules.data(), static_cast<std::size_t>(c.width), c.width, c.rows, c.width, c.rows};
        const PixelGeometry geometry{2, 3, 1};
        for (const int rotation : {0, 90, 180, 270}) {
            const pdf417::VectorImage image = pdf417::LayOutBars(grid, geometry, 0, rotation);
            std::string text;
            pdf417::AppendBars(text, image, " re\n");
            const std::int64_t across = image.TurnedWidth();
            const std::int64_t down = image.TurnedHeight();
            const Canvas canvas = Paint(text, across, down);
            int wrong = 0;
            for (std::int64_t y = 0; y < down; ++y) {
                for (std::int64_t x = 0; x < across; ++x) {
                    // The unit of the unturned image that lands at (x, y).
                    std::int64_t column = x, row = y;
                    if (rotation == 90) column = y, row = image.height - 1 - x;
                    if (rotation == 180) column = image.width - 1 - x, row = image.height - 1 - y;
                    if (rotation == 270) column = image.width - 1 - y, row = x;
                    const int want = Dark(grid, geometry, column, row) ? 1 : 0;
                    if (canvas.count[static_cast<std::size_t>(y * across + x)] != want) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << c.name << ", turned " << rotation;
        }
    }
}

}  // namespace
