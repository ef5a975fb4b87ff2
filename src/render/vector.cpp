#include "render/vector.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace pdf417 {

namespace {

// A run of bars in one row, modules [begin, end), and the row it began in.
struct Run {
    std::int64_t begin;
    std::int64_t end;
    std::int64_t firstRow;
};

// Modules [m, m + count) of a row as bits, the first module lowest, a bit
// set for a dark module ('1'); count is at most 64.
inline std::uint64_t ModuleBits(const char* modules, std::int64_t m, std::int64_t count) {
    std::uint64_t bits = 0;
    std::int64_t k = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight modules at a time: the low bit of each character ('0' or
        // '1') gathered into one byte by a multiply.
        for (; k + 8 <= count; k += 8) {
            std::uint64_t word;
            std::memcpy(&word, modules + m + k, sizeof word);
            bits |= (((word & 0x0101010101010101) * 0x0102040810204080) >> 56) << k;
        }
    }
    for (; k < count; ++k) bits |= static_cast<std::uint64_t>(modules[m + k] == '1') << k;
    return bits;
}

// Calls `bar(x, y, w, h)` for each rectangle, in units before turning, y down
// from the top: each run of bars in a row is one rectangle, and runs with the
// same ends in consecutive rows share one.
template <class Bar>
void ForEachRectangle(const ModuleGrid& grid, const PixelGeometry& g, Bar&& bar) {
    auto close = [&](const Run& run, std::int64_t endRow) {
        bar(g.margin + run.begin * g.moduleWidth, g.margin + run.firstRow * g.rowHeight,
            (run.end - run.begin) * g.moduleWidth, (endRow - run.firstRow) * g.rowHeight);
    };
    const std::int64_t rows = grid.rows < grid.storedRows ? grid.rows : grid.storedRows;
    const std::int64_t across = grid.width < grid.storedWidth ? grid.width : grid.storedWidth;
    // The runs of the rows above (sorted by begin) and of this row, in one
    // block.
    const auto most = static_cast<std::size_t>(across / 2 + 1);
    std::vector<Run> runs(2 * most);
    Run* open = runs.data();
    Run* next = open + most;
    std::size_t openCount = 0;
    for (std::int64_t row = 0; row < rows; ++row) {
        const char* modules = grid.data + static_cast<std::size_t>(row) * grid.stride;
        std::size_t nextCount = 0;
        std::size_t o = 0;
        auto found = [&](std::int64_t begin, std::int64_t end) {
            while (o < openCount && open[o].begin < begin) close(open[o++], row);
            if (o < openCount && open[o].begin == begin && open[o].end == end) {
                next[nextCount++] = open[o++];
            } else {
                next[nextCount++] = {begin, end, row};
            }
        };
        // The row 64 modules at a time: each set bit of `edges` is a module
        // that differs from the one before it, where a run begins or ends.
        std::uint64_t before = 0;  // the module before the block, as its bit
        std::int64_t begin = 0;
        for (std::int64_t base = 0; base < across; base += 64) {
            const std::int64_t count = across - base < 64 ? across - base : 64;
            const std::uint64_t bits = ModuleBits(modules, base, count);
            std::uint64_t edges = bits ^ (bits << 1 | before);
            if (count < 64) edges &= (std::uint64_t{1} << count) - 1;
            for (; edges != 0; edges &= edges - 1) {
                const std::int64_t at = base + std::countr_zero(edges);
                if (bits >> (at - base) & 1) {
                    begin = at;
                } else {
                    found(begin, at);
                }
            }
            before = bits >> (count - 1) & 1;
        }
        if (before != 0) found(begin, across);
        while (o < openCount) close(open[o++], row);
        std::swap(open, next);
        openCount = nextCount;
    }
    for (std::size_t o = 0; o < openCount; ++o) close(open[o], rows);
}

// Writes a whole number's decimal text at `p` and returns the end: the small
// numbers of a page in a few moves from a table of digit pairs.
inline char* WriteWhole(char* p, std::int64_t value) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    if (value < 0) {
        *p++ = '-';
        value = -value;
    }
    auto v = static_cast<std::uint64_t>(value);
    if (v < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v < 100) {
        std::memcpy(p, kPairs + 2 * v, 2);
        return p + 2;
    }
    if (v < 1000) {
        *p = static_cast<char>('0' + v / 100);
        std::memcpy(p + 1, kPairs + 2 * (v % 100), 2);
        return p + 3;
    }
    if (v < 10000) {
        std::memcpy(p, kPairs + 2 * (v / 100), 2);
        std::memcpy(p + 2, kPairs + 2 * (v % 100), 2);
        return p + 4;
    }
    char digits[20];
    char* d = digits + sizeof digits;
    do {
        *--d = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    const auto count = static_cast<std::size_t>(digits + sizeof digits - d);
    std::memcpy(p, d, count);
    return p + count;
}

// The four numbers of a rectangle turned by `rotation` in an image of
// `w` by `h` units, y now up from the bottom.
void Turn(double box[4], int rotation, double w, double h, double x, double y, double across, double down) {
    switch (rotation) {
        case 90: box[0] = h - y - down; box[1] = w - x - across; box[2] = down; box[3] = across; break;
        case 180: box[0] = w - x - across; box[1] = y; box[2] = across; box[3] = down; break;
        case 270: box[0] = y; box[1] = x; box[2] = down; box[3] = across; break;
        default: box[0] = x; box[1] = h - y - down; box[2] = across; box[3] = down;
    }
}

// A number's text, kept while the next rectangles repeat it.
struct CachedNumber {
    std::int64_t value = -1;
    char text[24] = {'-', '1'};
    std::size_t length = 2;

    char* CopyTo(char* p, std::int64_t wanted) {
        if (wanted != value) {
            value = wanted;
            length = static_cast<std::size_t>(WriteWhole(text, wanted) - text);
        }
        std::memcpy(p, text, sizeof text);
        return p + length;
    }
};

// Whole-unit rectangles, written into a block on the stack and appended a
// block at a time. The rectangles of a row share their vertical place and
// height, which are two of the four numbers (which two depends on the turn):
// their texts are kept. The suffix is at most eight characters and begins
// with its separator.
template <int Rotation>
void AppendWholeBars(std::string& out, const VectorImage& image, const char* suffix, std::size_t suffixLength) {
    char tail[8] = {};
    std::memcpy(tail, suffix, suffixLength);
    // About one rectangle of some fourteen characters for every four
    // modules: reserved once rather than grown by copies.
    const ModuleGrid& grid = image.grid;
    out.reserve(out.size() + static_cast<std::size_t>(grid.rows * grid.width * 7 / 2));
    char buffer[8192];
    char* p = buffer;
    CachedNumber place;
    CachedNumber extent;
    constexpr std::size_t kMostPerBar = 2 * 21 + 2 * sizeof place.text + 2 + sizeof tail;
    ForEachRectangle(image.grid, image.geometry,
                     [&](std::int64_t x, std::int64_t y, std::int64_t across, std::int64_t down) {
                         if (p + kMostPerBar > buffer + sizeof buffer) {
                             out.append(buffer, static_cast<std::size_t>(p - buffer));
                             p = buffer;
                         }
                         if constexpr (Rotation == 0 || Rotation == 180) {
                             p = WriteWhole(p, Rotation == 0 ? x : image.width - x - across);
                             *p++ = ' ';
                             p = place.CopyTo(p, Rotation == 0 ? image.height - y - down : y);
                             *p++ = ' ';
                             p = WriteWhole(p, across);
                             *p++ = ' ';
                             p = extent.CopyTo(p, down);
                         } else {
                             p = place.CopyTo(p, Rotation == 90 ? image.height - y - down : y);
                             *p++ = ' ';
                             p = WriteWhole(p, Rotation == 90 ? image.width - x - across : x);
                             *p++ = ' ';
                             p = extent.CopyTo(p, down);
                             *p++ = ' ';
                             p = WriteWhole(p, across);
                         }
                         std::memcpy(p, tail, sizeof tail);
                         p += suffixLength;
                     });
    out.append(buffer, static_cast<std::size_t>(p - buffer));
}

// With an ink spread the bars lose a fraction of a unit across.
void AppendFractionalBars(std::string& out, const VectorImage& image, const char* suffix) {
    ForEachRectangle(image.grid, image.geometry,
                     [&](std::int64_t x, std::int64_t y, std::int64_t across, std::int64_t down) {
                         double box[4];
                         Turn(box, image.rotation, static_cast<double>(image.width),
                              static_cast<double>(image.height), static_cast<double>(x) + image.spread / 2,
                              static_cast<double>(y), static_cast<double>(across) - image.spread,
                              static_cast<double>(down));
                         for (int n = 0; n < 4; ++n) {
                             AppendNumber(out, box[n]);
                             if (n < 3) out += ' ';
                         }
                         out += suffix;
                     });
}

}  // namespace

VectorImage LayOutBars(const ModuleGrid& grid, const PixelGeometry& g, double spread, int rotation) {
    const ImageSize size = SizeOf(grid, g);
    return {grid, g, size.width, size.height, spread, rotation};
}

void AppendBars(std::string& out, const VectorImage& image, const char* suffix) {
    const std::size_t suffixLength = std::strlen(suffix);
    if (image.spread == 0 && suffixLength <= 8) {
        // One writer for each turn: the turn decides which numbers a row
        // shares, and as a constant it keeps the writer's loop free of loads
        // that the characters it writes could otherwise alias.
        switch (image.rotation) {
            case 90: AppendWholeBars<90>(out, image, suffix, suffixLength); break;
            case 180: AppendWholeBars<180>(out, image, suffix, suffixLength); break;
            case 270: AppendWholeBars<270>(out, image, suffix, suffixLength); break;
            default: AppendWholeBars<0>(out, image, suffix, suffixLength);
        }
    } else {
        AppendFractionalBars(out, image, suffix);
    }
}

namespace {

// "c m y k <cmyk>", "g <grey>" or "r g b <rgb>" and a line feed.
void AppendPaint(std::string& out, const Paint& paint, const VectorOperators& operators) {
    if (paint.cmyk) {
        for (const double ink : paint.ink) {
            AppendNumber(out, ink);
            out += ' ';
        }
        out += operators.cmyk;
        out += '\n';
        return;
    }
    const double red = static_cast<double>(paint.rgb >> 16 & 0xFF) / 255;
    const double green = static_cast<double>(paint.rgb >> 8 & 0xFF) / 255;
    const double blue = static_cast<double>(paint.rgb & 0xFF) / 255;
    if (red == green && green == blue) {
        AppendNumber(out, red);
        out += ' ';
        out += operators.grey;
        out += '\n';
        return;
    }
    for (const double channel : {red, green, blue}) {
        AppendNumber(out, channel);
        out += ' ';
    }
    out += operators.rgb;
    out += '\n';
}

}  // namespace

void AppendDrawing(std::string& out, const VectorImage& image, const VectorColours& colours,
                   const VectorOperators& operators) {
    if (colours.paintSpace) {
        AppendPaint(out, colours.space, operators);
        out += "0 0 ";
        AppendNumber(out, static_cast<double>(image.TurnedWidth()));
        out += ' ';
        AppendNumber(out, static_cast<double>(image.TurnedHeight()));
        out += operators.rectangle;
        out += operators.fill;
    }
    AppendPaint(out, colours.bar, operators);
    AppendBars(out, image, operators.rectangle);
    out += operators.fill;
}

void AppendNumber(std::string& out, double value) {
    // Ten-thousandths as a whole number, written digit by digit: the bars of a
    // large symbol are tens of thousands of numbers, and printf is slow.
    const double scaled = std::round(value * 10000);
    if (!(std::fabs(scaled) < 9e15)) {
        out += '0';
        return;
    }
    auto whole = static_cast<long long>(scaled);
    if (whole < 0) {
        out += '-';
        whole = -whole;
    }
    auto integer = static_cast<unsigned long long>(whole / 10000);
    auto fraction = static_cast<unsigned>(whole % 10000);
    char text[32];
    char* end = text + sizeof text;
    char* p = end;
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i, fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
        *--p = '.';
    }
    do {
        *--p = static_cast<char>('0' + integer % 10);
        integer /= 10;
    } while (integer != 0);
    out.append(p, static_cast<std::size_t>(end - p));
}

void AppendScale(std::string& out, double value) {
    char text[64];
    int n = std::snprintf(text, sizeof text, "%.10f", value);
    while (n > 0 && text[n - 1] == '0') --n;
    if (n > 0 && text[n - 1] == '.') --n;
    out.append(text, static_cast<std::size_t>(n));
}

}  // namespace pdf417
