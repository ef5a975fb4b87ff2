#include "encode/byte_group.h"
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
    Append(stream, count, length % kByteGroupBytes == 0 ? kLatchByteMultipleOf6 : kModeByte);

    int i = 0;
    for (; length - i >= kByteGroupBytes; i += kByteGroupBytes) {
        Codeword digits[kByteGroupCodewords];
        CompactByteGroup(bytes + i, digits);
        for (Codeword digit : digits) Append(stream, count, digit);
    }
    for (; i < length; ++i) Append(stream, count, bytes[i]);
}

}  // namespace pdf417
