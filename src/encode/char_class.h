// The compaction class of a single character.
#ifndef PDF417_ENCODE_CHAR_CLASS_H
#define PDF417_ENCODE_CHAR_CLASS_H

#include "encode/codeword_stream.h"

namespace pdf417 {

// Digits are numeric; TAB, LF, CR and the printable ASCII characters are text;
// every other byte value is byte class.
constexpr Codeword ClassifyChar(unsigned char c) {
    if (c >= '0' && c <= '9') return kModeNumeric;
    if (c == '\t' || c == '\n' || c == '\r' || (c >= 32 && c <= 126)) return kModeText;
    return kModeByte;
}

}  // namespace pdf417

#endif
