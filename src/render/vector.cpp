#include "render/vector.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace pdf417 {

namespace {

// A run of bars in one row, modules [begin, end), and the row it began in.
struct Run {
    std::int64_t begin;
    std::int64_t end;
    std::int64_t firstRow;
};

// Collects the text of the bars in a buffer of its own and appends it to
// the output a block at a time. The suffix is not empty.
class BarWriter {
public:
    BarWriter(std::string& out, const VectorImage& image, const char* suffix)
        : out_(out), image_(image), suffix_(suffix), suffixLength_(std::strlen(suffix)) {}
    ~BarWriter() { out_.append(buffer_, static_cast<std::size_t>(end_ - buffer_)); }
    BarWriter(const BarWriter&) = delete;
    BarWriter& operator=(const BarWriter&) = delete;

    // A bar (x, y, w, h) in units before turning, y down from the top.
    void Bar(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
        if (image_.spread != 0) {
            FractionalBar(x, y, width, height);
            return;
        }
        const std::int64_t w = image_.width;
        const std::int64_t h = image_.height;
        std::int64_t box[4];
        switch (image_.rotation) {
            case 90: box[0] = h - y - height; box[1] = w - x - width; box[2] = height; box[3] = width; break;
            case 180: box[0] = w - x - width; box[1] = y; box[2] = width; box[3] = height; break;
            case 270: box[0] = y; box[1] = x; box[2] = height; box[3] = width; break;
            default: box[0] = x; box[1] = h - y - height; box[2] = width; box[3] = height;
        }
        if (end_ + 4 * 21 + suffixLength_ > buffer_ + sizeof buffer_) Flush();
        for (int n = 0; n < 4; ++n) {
            // The digits straight into the buffer, counted first.
            std::int64_t value = box[n];
            if (value < 0) {
                *end_++ = '-';
                value = -value;
            }
            int digits = 1;
            for (std::int64_t rest = value; rest >= 10; rest /= 10) ++digits;
            end_ += digits;
            char* digit = end_;
            do {
                *--digit = static_cast<char>('0' + value % 10);
                value /= 10;
            } while (value != 0);
            *end_++ = n < 3 ? ' ' : suffix_[0];
        }
        for (std::size_t i = 1; i < suffixLength_; ++i) *end_++ = suffix_[i];
    }

private:
    // With an ink spread the bars lose a fraction of a unit across.
    void FractionalBar(std::int64_t x0, std::int64_t y0, std::int64_t width, std::int64_t height) {
        Flush();
        const double x = static_cast<double>(x0) + image_.spread / 2;
        const double across = static_cast<double>(width) - image_.spread;
        const auto y = static_cast<double>(y0);
        const auto down = static_cast<double>(height);
        const auto w = static_cast<double>(image_.width);
        const auto h = static_cast<double>(image_.height);
        double box[4];
        switch (image_.rotation) {
            case 90: box[0] = h - y - down; box[1] = w - x - across; box[2] = down; box[3] = across; break;
            case 180: box[0] = w - x - across; box[1] = y; box[2] = across; box[3] = down; break;
            case 270: box[0] = y; box[1] = x; box[2] = down; box[3] = across; break;
            default: box[0] = x; box[1] = h - y - down; box[2] = across; box[3] = down;
        }
        for (int n = 0; n < 4; ++n) {
            AppendNumber(out_, box[n]);
            if (n < 3) out_ += ' ';
        }
        out_.append(suffix_, suffixLength_);
    }

    void Flush() {
        out_.append(buffer_, static_cast<std::size_t>(end_ - buffer_));
        end_ = buffer_;
    }

    std::string& out_;
    const VectorImage& image_;
    const char* suffix_;
    std::size_t suffixLength_;
    char buffer_[2048];
    char* end_ = buffer_;
};

}  // namespace

VectorImage LayOutBars(const ModuleGrid& grid, const PixelGeometry& g, double spread, int rotation) {
    const ImageSize size = SizeOf(grid, g);
    return {grid, g, size.width, size.height, spread, rotation};
}

void AppendBars(std::string& out, const VectorImage& image, const char* suffix) {
    const ModuleGrid& grid = image.grid;
    const PixelGeometry& g = image.geometry;
    BarWriter writer(out, image, suffix);
    auto close = [&](const Run& run, std::int64_t endRow) {
        writer.Bar(g.margin + run.begin * g.moduleWidth, g.margin + run.firstRow * g.rowHeight,
                   (run.end - run.begin) * g.moduleWidth, (endRow - run.firstRow) * g.rowHeight);
    };
    const std::int64_t rows = grid.rows < grid.storedRows ? grid.rows : grid.storedRows;
    const std::int64_t across = grid.width < grid.storedWidth ? grid.width : grid.storedWidth;
    std::vector<Run> open;
    std::vector<Run> next;
    open.reserve(static_cast<std::size_t>(across / 2 + 1));
    next.reserve(static_cast<std::size_t>(across / 2 + 1));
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
}

void AppendPaint(std::string& out, const Paint& paint, const PaintOperators& operators) {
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
