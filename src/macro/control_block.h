// The Macro PDF417 control block that follows each segment's data and padding.
#ifndef PDF417_MACRO_CONTROL_BLOCK_H
#define PDF417_MACRO_CONTROL_BLOCK_H

#include "encode/codeword_stream.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pdf417 {

inline constexpr Codeword kMacroControlBlock = 928;
inline constexpr Codeword kMacroOptionalField = 923;
inline constexpr Codeword kMacroTerminator = 922;

// The optional fields' designators, the codeword after each 923.
enum MacroField : Codeword {
    kFieldFileName = 0,
    kFieldSegmentCount = 1,
    kFieldTimeStamp = 2,
    kFieldSender = 3,
    kFieldAddressee = 4,
    kFieldFileSize = 5,
    kFieldChecksum = 6,
};

// What every segment's control block carries, already checked: file ID
// codewords 0 to 899, text fields of text compaction characters only.
struct MacroFields {
    std::span<const std::uint16_t> fileId;
    std::optional<std::string_view> fileName;
    std::optional<int> segmentCount;  // 1 to 99999
    std::optional<std::int64_t> timeStamp;
    std::optional<std::string_view> sender;
    std::optional<std::string_view> addressee;
    std::optional<std::uint64_t> fileSize;
    std::optional<std::uint16_t> checksum;
};

// Whether text compaction can write every byte of `text`.
bool IsMacroText(std::string_view text);

// Writes the control block of segment `index` (0 to 99998), with the
// terminator when `last`, to `out`; stores at most `capacity` codewords and
// returns how many the block has.
int WriteMacroControlBlock(const MacroFields& fields, int index, bool last, Codeword* out, int capacity);

}  // namespace pdf417

#endif
