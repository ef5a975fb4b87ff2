// The library's C++ interface: encode bytes into a PDF417 symbol value.
//
//   #include <pdf417/encoder.hpp>
//   pdf417::Result result = pdf417::Encode("Hello, World!");
//   if (!result) std::cerr << pdf417::Describe(result.status) << "\n";
//   const pdf417::Symbol& symbol = result.symbol;   // rows(), width(), row(r) ...
//
// Every function here is reentrant and thread-safe: it reads only its
// arguments and keeps no state between calls. Errors come back as a Status;
// nothing throws except std::bad_alloc where memory cannot be had.
//
// Stack: Encode, EncodeMacro, the C interface and the renderings need at most
// 48 KiB of stack for any input, so they run on a 64 KiB thread stack (a test
// runs the largest inputs on one). Beside the Symbol it returns, an encode
// allocates at most one scratch block, for data over 256 bytes.
#ifndef PDF417_ENCODER_HPP
#define PDF417_ENCODER_HPP

#include <pdf417/export.h>
#include <pdf417/limits.hpp>
#include <pdf417/status.hpp>

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>
#include <vector>

namespace pdf417 {

// The family member a symbol is laid out as.
enum class Layout : int {
    Pdf417 = 0,       // start and stop patterns, row indicators, a length descriptor
    MicroPdf417 = 1,  // 1 to 4 columns in 34 fixed sizes, row address patterns, no descriptor
};

// One of MicroPDF417's sizes: its columns and rows, and how many of its
// columns x rows codewords hold data (padded with 900) and error correction.
struct MicroPdf417Size {
    int columns;
    int rows;
    int dataCodewords;
    int checkCodewords;
};

// The 34 sizes, by columns and then rows.
PDF417_EXPORT std::span<const MicroPdf417Size> MicroPdf417Sizes() noexcept;

struct Options {
    // Error correction level 0 to 8 (2^(level+1) codewords); -1 chooses the
    // recommended level for the data's size (2 up to 40 data codewords, 3 up
    // to 160, 4 up to 320, 5 above), or the highest that fits.
    int level = -1;
    int columns = 0;       // data columns 1 to 30; 0 chooses
    int rows = 0;          // rows 3 to 90; 0 chooses
    // The printed width over height to aim at when columns or rows are free,
    // with rows `rowHeight` module widths tall; 0 aims at about square.
    double aspect = 0;
    double rowHeight = 3;
    bool compact = false;     // the truncated symbol: no right row indicator, a one-module stop
    bool readerInit = false;  // marks the symbol for reader initialisation (programming)
    // The character set of the data as an ECI number 0 to 811799 (26 is
    // UTF-8); -1 writes none, and readers take the default character set.
    int eci = -1;
    // The record interface's encoding exactly: its segmentation into modes,
    // its automatic level and shape rule and its limits, so that its symbols
    // can be made again. Rows, aspect, ECI and reader initialisation are not
    // available with it.
    bool classic = false;
    // PDF417, or MicroPDF417: then columns (0 to 4) and rows (0 or a row
    // count of its size table) choose among its sizes, by default the one
    // with the fewest codewords that holds the data; level, aspect and
    // compact do not apply (InvalidArgument unless left at their defaults).
    // ECI, reader initialisation and classic compaction work as for PDF417.
    Layout layout = Layout::Pdf417;
};

// A piece of data in one character set: several of them, each with its own
// ECI, make one symbol.
struct Segment {
    std::span<const std::uint8_t> data;
    int eci = -1;  // 0 to 811799, or -1 for none
};

namespace detail {

// An allocator whose vectors leave the elements that resize adds
// uninitialised: a Symbol's storage is written in full right after it is
// sized, so filling it with zeros first would be wasted.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() noexcept = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(static_cast<Args&&>(args)...);
    }
};

}  // namespace detail

// A built symbol. Modules are kept as characters, '1' for a bar and '0' for a
// space, row by row.
class Symbol {
public:
    Symbol() = default;

    Layout layout() const noexcept { return layout_; }
    int width() const noexcept { return width_; }      // modules per row (MicroPDF417: 38, 55, 82 or 99)
    int rows() const noexcept { return rows_; }        // 3 to 90 (MicroPDF417: 4 to 44)
    int columns() const noexcept { return columns_; }  // data columns, 1 to 30 (MicroPDF417: 1 to 4)
    // Error correction level, 0 to 8; -1 for MicroPDF417, whose sizes each
    // have a fixed count of error correction codewords instead of a level.
    int level() const noexcept { return level_; }
    bool compact() const noexcept { return compact_; }

    // Every codeword in the order the rows hold them: the length descriptor
    // (PDF417 only), the data, the padding, then the error correction codewords.
    std::span<const std::uint16_t> codewords() const noexcept { return {storage_.data(), codewordCount_}; }
    // How many of them are the length descriptor and the data, without padding.
    int dataCodewords() const noexcept { return dataCodewords_; }

    // Row r as width() characters '1' and '0'.
    std::string_view row(int r) const noexcept {
        return {Modules() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_),
                static_cast<std::size_t>(width_)};
    }
    bool isBar(int r, int module) const noexcept { return row(r)[static_cast<std::size_t>(module)] == '1'; }
    // All rows back to back: rows() x width() characters.
    std::string_view modules() const noexcept {
        return {Modules(), static_cast<std::size_t>(width_) * static_cast<std::size_t>(rows_)};
    }

private:
    friend struct SymbolBuilder;
    Layout layout_ = Layout::Pdf417;
    int width_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    int level_ = 0;
    bool compact_ = false;
    int dataCodewords_ = 0;
    std::size_t codewordCount_ = 0;
    // One block: the codewords, then the module characters (two to an
    // element), so that a symbol costs a single allocation.
    std::vector<std::uint16_t, detail::UninitialisedAllocator<std::uint16_t>> storage_;
    const char* Modules() const noexcept { return reinterpret_cast<const char*>(storage_.data() + codewordCount_); }
};

struct Result {
    Status status = Status::Ok;
    unsigned warnings = kWarningNone;  // Warning bits: what was changed to make the data fit
    Symbol symbol;                     // empty unless status is Ok
    explicit operator bool() const noexcept { return status == Status::Ok; }
};

// Encodes any bytes, NUL included, into the symbol with the fewest data
// codewords (an exact search over every way the compaction modes can encode
// them), or with the classic encoding. Empty data is EmptyData. Options out
// of range are errors (InvalidLevel, InvalidColumns, InvalidRows,
// InvalidAspect, InvalidEci, InvalidMicroSize); data that does not fit gives
// InputTooLong, LevelTooHigh, ShapeTooSmall, MicroInputTooLong or, classic
// only, TooManyRows.
PDF417_EXPORT Result Encode(std::span<const std::uint8_t> data, const Options& options = {});

// Encodes several segments, each with its own ECI, into one symbol; the
// options' own eci is not used. A segment without an ECI (-1) that follows
// one with an ECI is written under ECI 3 (ISO/IEC 8859-1), the character set
// readers assume for data without an ECI, so that it reads as it would alone.
PDF417_EXPORT Result Encode(std::span<const Segment> segments, const Options& options = {});

inline Result Encode(std::string_view text, const Options& options = {}) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

}  // namespace pdf417

#endif
