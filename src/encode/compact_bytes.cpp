#include "encode/compaction.h"

#include <cstdint>

namespace pdf417 {

void CompactBytes(CodewordStream& stream, int& count, Bytes block, Codeword previousMode) {
    const std::uint8_t* bytes = block.data();
    const int length = static_cast<int>(block.size());
    if (length == 1) {
        // The byte shift 913 is only understood in text compaction; after a
        // numeric block the decoder is in numeric mode, so latch instead.
        Append(stream, count, previousMode == kModeNumeric ? kModeByte : kShiftByte);
        Append(stream, count, bytes[0]);
        return;
    }
    Append(stream, count, length % 6 == 0 ? kLatchByteMultipleOf6 : kModeByte);

    int i = 0;
    for (; length - i >= 6; i += 6) {
        std::uint64_t value = 0;
        for (int j = 0; j < 6; ++j) value = (value << 8) | bytes[i + j];
        Codeword digits[5];
        for (int j = 4; j >= 0; --j) {
            digits[j] = static_cast<Codeword>(value % 900);
            value /= 900;
        }
        for (Codeword digit : digits) Append(stream, count, digit);
    }
    for (; i < length; ++i) Append(stream, count, bytes[i]);
}

}  // namespace pdf417
