#include "encode/block_list.h"
#include "encode/byte_group.h"
#include "encode/compaction.h"

namespace pdf417 {

void CompactBytes(CodewordStream& stream, int& count, const char* text, int start, int length, int blockIndex) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text + start);
    if (length == 1) {
        // The byte shift 913 is only understood in text compaction; after a
        // numeric block the decoder is in numeric mode, so latch instead.
        const bool afterNumeric = blockIndex >= 1 && BlockList.modes[blockIndex - 1] == kModeNumeric;
        Append(stream, count, afterNumeric ? kModeByte : kShiftByte);
        Append(stream, count, bytes[0]);
        return;
    }
    Append(stream, count, length % 6 == 0 ? kLatchByteMultipleOf6 : kModeByte);

    int i = 0;
    for (; length - i >= 6; i += 6) {
        Codeword digits[kByteGroupCodewords];
        CompactByteGroup(bytes + i, digits);
        for (Codeword digit : digits) Append(stream, count, digit);
    }
    for (; i < length; ++i) Append(stream, count, bytes[i]);
}

}  // namespace pdf417
