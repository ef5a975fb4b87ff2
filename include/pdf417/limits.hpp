// The limits of a PDF417 symbol and of the library's options, defined once:
// the library checks against them, and the tool, the C interface and the
// bindings read them from here instead of restating them.
#ifndef PDF417_LIMITS_HPP
#define PDF417_LIMITS_HPP

#include <cstddef>
#include <cstdint>

namespace pdf417 {

// The symbol.
inline constexpr int kMaxCodewords = 928;  // codewords in a symbol, descriptor and error correction included
inline constexpr int kMinRows = 3;
inline constexpr int kMaxRows = 90;
inline constexpr int kMinColumns = 1;
inline constexpr int kMaxColumns = 30;
inline constexpr int kMinLevel = 0;
inline constexpr int kMaxLevel = 8;
inline constexpr int kFullSymbolType = 55;       // --type of the full symbol
inline constexpr int kTruncatedSymbolType = 56;  // --type of the truncated symbol

// ECI numbers: 0 to 899 in one codeword, up to 810899 in two, up to 811799
// as user-defined.
inline constexpr int kMaxEci = 811799;

// What one symbol holds at most (level 0, 928 codewords): in numeric
// compaction 2710 digits, in text compaction 1850 capital letters, in byte
// compaction 1108 bytes. Longer data is refused from its length alone.
inline constexpr std::size_t kMaxDataBytes = 2710;
inline constexpr std::size_t kMaxDigits = 2710;
inline constexpr std::size_t kMaxTextCharacters = 1850;
inline constexpr std::size_t kMaxBytes = 1108;

// MicroPDF417: 1 to 4 data columns in 34 fixed sizes (pdf417::MicroPdf417Sizes),
// the largest 4 x 44 with 126 data codewords. Its data opens with a mode
// latch, which leaves 125 codewords: 366 digits, 250 text characters (two a
// codeword) or 150 bytes (six in five codewords).
inline constexpr int kMaxMicroColumns = 4;
inline constexpr int kMaxMicroDataCodewords = 126;
inline constexpr std::size_t kMaxMicroDigits = 366;
inline constexpr std::size_t kMaxMicroTextCharacters = 250;
inline constexpr std::size_t kMaxMicroBytes = 150;

// Macro PDF417: segment indexes are five digits (0 to 99998), file ID
// codewords 0 to 899.
inline constexpr int kMaxMacroSegments = 99999;
inline constexpr int kMaxFileIdCodeword = 899;

// Rendering: the most pixels an image may have (256 MiB at four bytes a
// pixel), and the least symbol contrast accepted for a colour pair.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;
inline constexpr double kMinSymbolContrast = 0.20;

// Print: the widest X-dimension (module width) in mm and the highest
// resolution in dots per inch accepted.
inline constexpr double kMaxXDimensionMm = 10.0;
inline constexpr int kMaxDpi = 10000;

// The image of `modules` modules across (or rows down) at `pixelsPerModule`,
// with `quietZone` pixels on both sides: the one size formula every face uses.
constexpr std::int64_t ImageExtent(std::int64_t modules, std::int64_t pixelsPerModule, std::int64_t quietZone) {
    return modules * pixelsPerModule + 2 * quietZone;
}

}  // namespace pdf417

#endif
