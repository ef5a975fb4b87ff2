#include "render/svg.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pdf417 {

namespace {

// Text written into a buffer that the caller sized for it.
class Writer {
public:
    explicit Writer(char* out) : out_(out) {}
    template <std::size_t N>
    void Text(const char (&text)[N]) {
        std::memcpy(out_, text, N - 1);
        out_ += N - 1;
    }
    void Char(char c) { *out_++ = c; }
    // A non-negative number in decimal.
    void Number(std::int64_t value) {
        char digits[20];
        int n = 0;
        auto v = static_cast<std::uint64_t>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n > 0) *out_++ = digits[--n];
    }
    void Colour(Rgb colour) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        *out_++ = '#';
        for (int shift = 20; shift >= 0; shift -= 4) *out_++ = kHex[(colour >> shift) & 0xF];
    }
    // An element's attribute x="..." with the leading space.
    template <std::size_t N>
    void Attribute(const char (&name)[N], std::int64_t value) {
        Char(' ');
        Text(name);
        Text("=\"");
        Number(value);
        Char('"');
    }
    // `length` bytes of `text`, copied as `slot` bytes (there is room for
    // them) so that the copy is one fixed-size move.
    void Piece(const char* text, std::size_t slot, std::size_t length) {
        std::memcpy(out_, text, slot);
        out_ += length;
    }
    char* position() const { return out_; }

private:
    char* out_;
};

int Digits(std::int64_t value) {
    int n = 1;
    for (; value >= 10; value /= 10) ++n;
    return n;
}

// A row's modules as bits, module m in bit m % 64 of word m / 64, set for a
// bar: runs are then found a word at a time.
class BarBits {
public:
    // The bits of `width` modules in (width + 63) / 64 words, which start at 0.
    static void Fill(const char* modules, std::int64_t width, std::uint64_t* words) {
        std::int64_t m = 0;
        for (; m + 8 <= width; m += 8) words[m / 64] |= static_cast<std::uint64_t>(EightBars(modules + m)) << (m % 64);
        for (; m < width; ++m) words[m / 64] |= static_cast<std::uint64_t>(modules[m] == '1') << (m % 64);
    }

    BarBits(const std::uint64_t* words, std::int64_t width)
        : words_(words), count_(static_cast<std::size_t>((width + 63) / 64)), width_(width) {}

    // The number of runs of bars.
    std::size_t RunCount() const {
        std::size_t runs = 0;
        std::uint64_t carry = 0;  // the last bit of the word before
        for (std::size_t i = 0; i < count_; ++i) {
            runs += static_cast<std::size_t>(std::popcount(RunStarts(words_[i], LeftOf(words_[i], carry))));
            carry = words_[i] >> 63;
        }
        return runs;
    }

    // The starts of the row's runs of bars, and their ends (the first
    // space after each), in order, into `starts` and `ends`; returns how
    // many runs. Both come a word at a time from the word and the bits to
    // the left of its own, one set bit at a time: no run waits for the
    // search of the one before.
    std::size_t Runs(std::int64_t* starts, std::int64_t* ends) const {
        std::size_t started = 0;
        std::size_t ended = 0;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            const std::uint64_t word = words_[i];
            const std::uint64_t left = LeftOf(word, carry);
            std::uint64_t first = RunStarts(word, left);
            std::uint64_t after = ~word & left;
            carry = word >> 63;
            const auto base = static_cast<std::int64_t>(i) * 64;
            for (; first != 0; first &= first - 1) starts[started++] = base + std::countr_zero(first);
            for (; after != 0; after &= after - 1) ends[ended++] = base + std::countr_zero(after);
        }
        // A bar in the last module of a row that fills its words ends there.
        if (ended < started) ends[ended++] = width_;
        return started;
    }

private:
    // Each module's neighbour on the left, `carry` the last of the word before.
    static std::uint64_t LeftOf(std::uint64_t word, std::uint64_t carry) { return word << 1 | carry; }
    // The bars whose left neighbour is a space: where runs start.
    static std::uint64_t RunStarts(std::uint64_t word, std::uint64_t left) { return word & ~left; }

    // Bit i set when character i of the eight is '1', for any byte values.
    static unsigned EightBars(const char* characters) {
        std::uint64_t word;
        std::memcpy(&word, characters, sizeof word);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        const std::uint64_t x = word ^ 0x3131313131313131ull;  // zero bytes where the character is '1'
        const std::uint64_t low = 0x7F7F7F7F7F7F7F7Full;
        const std::uint64_t isOne = ~(((x & low) + low) | x | low);  // 0x80 in each such byte
        return static_cast<unsigned>(((isOne >> 7) * 0x0102040810204080ull) >> 56);
    }

    const std::uint64_t* words_;
    std::size_t count_;
    std::int64_t width_;
};

// The text of the commands a run of bars takes, "h<width>v<height>h-<width>z"
// by its length in modules, and of the move from one run to the next,
// "m<dx> 0" by the modules between their starts: few distinct values recur
// thousands of times, so each is formatted once, when first needed, and
// copied after that.
class RunTexts {
public:
    static constexpr std::int64_t kCount = 64;
    static constexpr std::size_t kSlot = 32;  // bytes copied a piece; the text is shorter

    explicit RunTexts(const PixelGeometry& g) : g_(g) {}

    void Run(Writer& w, std::int64_t modules) {
        if (modules >= kCount) {
            WriteRun(w, modules);
            return;
        }
        Piece& piece = runs_[static_cast<std::size_t>(modules)];
        if (piece.length == 0) {
            Writer text(piece.text);
            WriteRun(text, modules);
            piece.length = static_cast<std::uint8_t>(text.position() - piece.text);
        }
        w.Piece(piece.text, kSlot, piece.length);
    }

    void Move(Writer& w, std::int64_t modules) {
        if (modules >= kCount) {
            WriteMove(w, modules);
            return;
        }
        Piece& piece = moves_[static_cast<std::size_t>(modules)];
        if (piece.length == 0) {
            Writer text(piece.text);
            WriteMove(text, modules);
            piece.length = static_cast<std::uint8_t>(text.position() - piece.text);
        }
        w.Piece(piece.text, kSlot, piece.length);
    }

private:
    struct Piece {
        char text[kSlot];
        std::uint8_t length = 0;
    };

    void WriteRun(Writer& w, std::int64_t modules) const {
        w.Char('h');
        w.Number(modules * g_.moduleWidth);
        w.Char('v');
        w.Number(g_.rowHeight);
        w.Text("h-");
        w.Number(modules * g_.moduleWidth);
        w.Char('z');
    }

    void WriteMove(Writer& w, std::int64_t modules) const {
        w.Char('m');
        w.Number(modules * g_.moduleWidth);
        w.Text(" 0");
    }

    PixelGeometry g_;
    std::array<Piece, kCount> runs_{};
    std::array<Piece, kCount> moves_{};
};

void Rect(Writer& w, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, Rgb fill) {
    w.Text("<rect");
    w.Attribute("x", x);
    w.Attribute("y", y);
    w.Attribute("width", width);
    w.Attribute("height", height);
    w.Text(" fill=\"");
    w.Colour(fill);
    w.Text("\"/>\n");
}

// Bytes a rectangle element takes at most, its numbers of `digits` digits.
constexpr std::size_t RectBytes(int digits) { return 60 + 4 * static_cast<std::size_t>(digits); }

}  // namespace

std::string EncodeSvg(const ModuleGrid& grid, const PixelGeometry& g, const Colours<Rgb>& colours, double mmPerUnit) {
    const ImageSize size = SizeOf(grid, g);
    const std::int64_t rows = grid.rows < grid.storedRows ? grid.rows : grid.storedRows;
    const std::int64_t width = grid.width < grid.storedWidth ? grid.width : grid.storedWidth;

    // The rows as bits, and their runs of bars counted, so that one buffer
    // holds the document.
    const std::size_t wordsPerRow = static_cast<std::size_t>((width + 63) / 64);
    std::vector<std::uint64_t> words(static_cast<std::size_t>(rows) * wordsPerRow + 1);
    std::size_t runs = 0;
    std::size_t mostRuns = 0;  // in any one row
    for (std::int64_t row = 0; row < rows; ++row) {
        std::uint64_t* rowWords = &words[static_cast<std::size_t>(row) * wordsPerRow];
        BarBits::Fill(grid.data + static_cast<std::size_t>(row) * grid.stride, width, rowWords);
        const std::size_t rowRuns = BarBits(rowWords, width).RunCount();
        runs += rowRuns;
        mostRuns = rowRuns > mostRuns ? rowRuns : mostRuns;
    }
    // No number in the document is larger than the image's width or height.
    const int digits = Digits(size.width > size.height ? size.width : size.height);
    const std::size_t runBytes = 7 + 5 * static_cast<std::size_t>(digits);  // "m0 0h0v0h-0z" at most
    const std::size_t bound = 364 + 4 * static_cast<std::size_t>(digits) + 2 * RectBytes(digits) +
                              static_cast<std::size_t>(rows) * 16 + runs * runBytes + RunTexts::kSlot;
    std::string out(bound, '\0');
    Writer w(out.data());

    w.Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"");
    if (mmPerUnit > 0) {
        // The printed size, to a ten-thousandth of a mm (at most 60 bytes).
        char physical[64];
        std::snprintf(physical, sizeof physical, " width=\"%.4fmm\" height=\"%.4fmm\"",
                      static_cast<double>(size.width) * mmPerUnit, static_cast<double>(size.height) * mmPerUnit);
        for (const char* c = physical; *c != '\0'; ++c) w.Char(*c);
    } else {
        w.Attribute("width", size.width);
        w.Attribute("height", size.height);
    }
    w.Text(" viewBox=\"0 0 ");
    w.Number(size.width);
    w.Char(' ');
    w.Number(size.height);
    w.Text("\" shape-rendering=\"crispEdges\">\n");
    Rect(w, 0, 0, size.width, size.height, colours.background);
    if (colours.space != colours.background) {
        Rect(w, g.margin, g.margin, g.moduleWidth * grid.width, g.rowHeight * grid.rows, colours.space);
    }
    // The bars: a path a row, each run of bars a rectangle drawn from its top
    // left corner, the next one reached by a move relative to it.
    w.Text("<g fill=\"");
    w.Colour(colours.bar);
    w.Text("\">\n");
    RunTexts texts(g);
    // A row's runs: where each starts, then where each ends.
    std::vector<std::int64_t> edges(2 * mostRuns);
    std::int64_t* starts = edges.data();
    std::int64_t* ends = starts + mostRuns;
    for (std::int64_t row = 0; row < rows; ++row) {
        const BarBits bits(&words[static_cast<std::size_t>(row) * wordsPerRow], width);
        const std::size_t count = bits.Runs(starts, ends);
        if (count == 0) continue;
        w.Text("<path d=\"M");
        w.Number(g.margin + starts[0] * g.moduleWidth);
        w.Char(' ');
        w.Number(g.margin + row * g.rowHeight);
        texts.Run(w, ends[0] - starts[0]);
        for (std::size_t k = 1; k < count; ++k) {
            texts.Move(w, starts[k] - starts[k - 1]);
            texts.Run(w, ends[k] - starts[k]);
        }
        w.Text("\"/>\n");
    }
    w.Text("</g>\n</svg>\n");
    out.resize(static_cast<std::size_t>(w.position() - out.data()));
    return out;
}

}  // namespace pdf417
