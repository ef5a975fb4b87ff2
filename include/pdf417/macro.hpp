// Macro PDF417: data of any size as a numbered series of symbols that a
// reader puts back together in any scanning order.
//
//   #include <pdf417/macro.hpp>
//   pdf417::MacroOptions macro;
//   macro.fileName = "manifest.csv";
//   pdf417::MacroResult result = pdf417::EncodeMacro(bytes, {.level = 4}, macro);
//   for (const pdf417::Symbol& symbol : result.symbols) ...
//
// Each symbol holds one segment of the data, compacted on its own (it starts
// in text compaction like any symbol), then the padding, then the control
// block: 928, the segment index, the file ID and the optional fields, and 922
// after the last segment's. Reentrant and thread-safe like Encode.
#ifndef PDF417_MACRO_HPP
#define PDF417_MACRO_HPP

#include <pdf417/encoder.hpp>
#include <pdf417/export.h>
#include <pdf417/macro_checksum.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace pdf417 {

struct MacroOptions {
    // The file ID: codewords 0 to 899, the same in every segment. Empty makes
    // three codewords from the data's content, so equal data gets equal IDs.
    std::vector<std::uint16_t> fileId;

    // The optional fields, each written in every segment when present. Text
    // fields take only characters of text compaction: printable ASCII, tab,
    // line feed and carriage return; others are InvalidMacroField.
    std::optional<std::string> fileName;
    bool segmentCount = true;                // the number of segments
    std::optional<std::int64_t> timeStamp;   // seconds since 1970-01-01 00:00:00 UTC, 0 or more
    std::optional<std::string> sender;
    std::optional<std::string> addressee;
    bool fileSize = false;                   // the data's size in bytes
    bool checksum = false;                   // MacroChecksum of the whole data

    // How the data is cut. By default into the fewest segments that fit the
    // symbol options; `segments` asks for that many segments of about equal
    // byte length, `segmentSize` for segments of at most that many bytes
    // (the fewest such segments). At most one of the two.
    int segments = 0;
    std::size_t segmentSize = 0;
};

// A Macro symbol's dataCodewords() counts everything before the error
// correction: the padding sits between the data and the control block.
struct MacroResult {
    Status status = Status::Ok;
    std::vector<Symbol> symbols;  // in segment order; empty unless status is Ok
    explicit operator bool() const noexcept { return status == Status::Ok; }
};

// Cuts `data` (any length, NUL bytes included) into segments and encodes each
// into a symbol with the options' level, columns, rows, aspect and
// truncation. An automatic level is the recommended level of each symbol's
// size, never lowered to squeeze data in; columns or rows given are kept.
// ECI, reader initialisation and the classic encoding are not available
// (InvalidArgument). Errors: the options' own, TooManySegments (more than
// 99999), InvalidMacroField, InputTooLong (a fixed segment count or size
// whose segments cannot fit), ShapeTooSmall (not even one byte and the
// control block fit the shape given).
PDF417_EXPORT MacroResult EncodeMacro(std::span<const std::uint8_t> data, const Options& options = {},
                                      const MacroOptions& macro = {});

inline MacroResult EncodeMacro(std::string_view text, const Options& options = {}, const MacroOptions& macro = {}) {
    return EncodeMacro(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options, macro);
}

// The series one symbol at a time, so that memory holds one segment's work
// whatever the data's size: the same symbols as EncodeMacro, each handed to
// `each` in segment order with its index (from 0) and the count, which is
// known before the first. `each` returns false to stop the series early;
// the status is then Ok (the caller knows why it stopped). A status other
// than Ok found before the first symbol means `each` was never called; one
// found later (rare: a segment that the plan fitted but its encoding did
// not) stops the series after the segments already handed over.
//
// The sink refers to the callable it is made from (a lambda, a function
// object) without copying it: the callable must outlive the call, as a
// lambda written in the call's arguments does.
class MacroSegmentSink {
public:
    template <class Callable>
        requires(!std::is_same_v<std::remove_cvref_t<Callable>, MacroSegmentSink> &&
                 std::is_invocable_r_v<bool, Callable&, const Symbol&, int, int>)
    MacroSegmentSink(Callable&& callable) noexcept
        : callable_(const_cast<void*>(static_cast<const void*>(&callable))),
          call_([](void* callable, const Symbol& symbol, int index, int count) -> bool {
              return (*static_cast<std::remove_reference_t<Callable>*>(callable))(symbol, index, count);
          }) {}

    bool operator()(const Symbol& symbol, int index, int count) const { return call_(callable_, symbol, index, count); }

private:
    void* callable_;
    bool (*call_)(void*, const Symbol&, int, int);
};

PDF417_EXPORT Status EncodeMacroEach(std::span<const std::uint8_t> data, const Options& options,
                                     const MacroOptions& macro, MacroSegmentSink each);

// MacroChecksum, the checksum field's value, is in pdf417/macro_checksum.hpp.

}  // namespace pdf417

#endif
