// The library's C++ interface: encode bytes into a PDF417 symbol value.
//
//   #include <pdf417/encoder.hpp>
//   pdf417::Result result = pdf417::Encode("Hello, World!");
//   if (!result) std::cerr << pdf417::Describe(result.status) << "\n";
//   const pdf417::Symbol& symbol = result.symbol;   // rows(), width(), row(r) ...
//
// Every function here is reentrant and thread-safe: it reads only its
// arguments and keeps no state between calls. Errors come back as a Status;
// nothing throws except std::bad_alloc where the Symbol's memory cannot be had.
#ifndef PDF417_ENCODER_HPP
#define PDF417_ENCODER_HPP

#include <pdf417/export.h>
#include <pdf417/status.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pdf417 {

// The longest data that can fit a symbol: 928 codewords hold at most 925 data
// codewords, and numeric compaction, the densest, packs no more than 2710
// digits into them. Longer data is refused from its length alone.
inline constexpr std::size_t kMaxDataBytes = 2710;

struct Options {
    int level = -1;        // error correction level 0 to 8 (2^(level+1) codewords); -1 chooses by size
    int columns = 0;       // data columns 1 to 30; 0 chooses an about square symbol
    bool compact = false;  // the truncated symbol: no right row indicator, a one-module stop
};

// A built symbol. Modules are kept as characters, '1' for a bar and '0' for a
// space, row by row.
class Symbol {
public:
    Symbol() = default;

    int width() const noexcept { return width_; }      // modules per row
    int rows() const noexcept { return rows_; }        // 3 to 90
    int columns() const noexcept { return columns_; }  // data columns, 1 to 30
    int level() const noexcept { return level_; }      // error correction level, 0 to 8
    bool compact() const noexcept { return compact_; }

    // Every codeword in the order the rows hold them: the length descriptor,
    // the data, the padding, then the error correction codewords.
    std::span<const std::uint16_t> codewords() const noexcept { return codewords_; }
    // How many of them are the length descriptor and the data, without padding.
    int dataCodewords() const noexcept { return dataCodewords_; }

    // Row r as width() characters '1' and '0'.
    std::string_view row(int r) const noexcept {
        return {modules_.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_),
                static_cast<std::size_t>(width_)};
    }
    bool isBar(int r, int module) const noexcept { return row(r)[static_cast<std::size_t>(module)] == '1'; }
    // All rows back to back: rows() x width() characters.
    std::string_view modules() const noexcept { return {modules_.data(), modules_.size()}; }

private:
    friend struct SymbolBuilder;
    int width_ = 0;
    int rows_ = 0;
    int columns_ = 0;
    int level_ = 0;
    bool compact_ = false;
    int dataCodewords_ = 0;
    std::vector<std::uint16_t> codewords_;
    std::vector<char> modules_;
};

struct Result {
    Status status = Status::Ok;
    Symbol symbol;  // empty unless status is Ok
    explicit operator bool() const noexcept { return status == Status::Ok; }
};

// Encodes any bytes, NUL included. Options out of range are errors
// (InvalidLevel, InvalidColumns); data that does not fit gives InputTooLong
// or TooManyRows.
PDF417_EXPORT Result Encode(std::span<const std::uint8_t> data, const Options& options = {});

inline Result Encode(std::string_view text, const Options& options = {}) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

}  // namespace pdf417

#endif
