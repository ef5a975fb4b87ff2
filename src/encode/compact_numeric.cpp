#include "encode/compaction.h"

#include <cstdint>

namespace pdf417 {

namespace {

constexpr int kGroupDigits = 44;
constexpr int kLimbDigits = 9;
constexpr std::uint32_t kLimbBase = 1000000000;
// "1" and 44 digits: 45 decimal digits fill five limbs of nine.
constexpr int kMaxLimbs = 5;
// 2 * 10^44 < 900^15.
constexpr int kMaxGroupCodewords = 15;

// Appends the base-900 digits, most significant first, of the number whose
// decimal digits are "1" followed by the group's digits. The leading 1 keeps
// the group's leading zeros.
void CompactGroup(CodewordStream& stream, int& count, const std::uint8_t* digits, int n) {
    // The number as base-10^9 limbs, most significant first.
    std::uint32_t limbs[kMaxLimbs] = {};
    const int totalDigits = n + 1;
    const int limbCount = (totalDigits + kLimbDigits - 1) / kLimbDigits;
    int digitInLimb = totalDigits - (limbCount - 1) * kLimbDigits;  // digits in the first limb
    int limb = 0;
    for (int i = 0; i < totalDigits; ++i) {
        const std::uint32_t digit = i == 0 ? 1 : static_cast<std::uint32_t>(digits[i - 1] - '0');
        limbs[limb] = limbs[limb] * 10 + digit;
        if (--digitInLimb == 0) {
            ++limb;
            digitInLimb = kLimbDigits;
        }
    }

    Codeword codewords[kMaxGroupCodewords];
    int produced = 0;
    int first = 0;  // index of the first non-zero limb
    while (first < limbCount) {
        std::uint64_t remainder = 0;
        for (int i = first; i < limbCount; ++i) {
            const std::uint64_t current = remainder * kLimbBase + limbs[i];
            limbs[i] = static_cast<std::uint32_t>(current / 900);
            remainder = current % 900;
        }
        codewords[kMaxGroupCodewords - 1 - produced++] = static_cast<Codeword>(remainder);
        while (first < limbCount && limbs[first] == 0) ++first;
    }
    for (int i = kMaxGroupCodewords - produced; i < kMaxGroupCodewords; ++i) Append(stream, count, codewords[i]);
}

}  // namespace

void CompactNumeric(CodewordStream& stream, int& count, Bytes block, Codeword /*previousMode*/) {
    const int length = static_cast<int>(block.size());
    Append(stream, count, kModeNumeric);
    for (int processed = 0; processed < length; processed += kGroupDigits) {
        const int n = length - processed < kGroupDigits ? length - processed : kGroupDigits;
        CompactGroup(stream, count, block.data() + processed, n);
    }
}

}  // namespace pdf417
