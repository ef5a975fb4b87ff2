#include "encode/compaction.h"
#include "encode/numeric_group.h"

#include <cstdint>

namespace pdf417 {

namespace {

constexpr int kLimbDigits = 9;
constexpr std::uint32_t kLimbBase = 1000000000;
// "1" and 44 digits: 45 decimal digits fill five limbs of nine.
constexpr int kMaxLimbs = 5;
constexpr std::uint32_t kBase = kCompactionBase;
constexpr std::uint32_t kBaseCubed = kBase * kBase * kBase;
// A remainder below 900^3 and the next limb fit 64 bits.
static_assert(kBaseCubed - 1 <= (UINT64_MAX - (kLimbBase - 1)) / kLimbBase);
static_assert(kBaseCubed < kLimbBase);

}  // namespace

int CompactNumericGroup(const std::uint8_t* digits, int n, Codeword* codewords) {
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

    // Each pass over the limbs divides by 900^3 and gives three base-900
    // digits, least significant first; a pass a digit would take three
    // times the divisions.
    // Passes give whole threes of digits: the most there are fills them.
    static_assert(kMaxNumericGroupCodewords % 3 == 0);
    Codeword reversed[kMaxNumericGroupCodewords];
    int produced = 0;
    int first = 0;  // index of the first non-zero limb
    while (first < limbCount) {
        std::uint64_t remainder = 0;
        for (int i = first; i < limbCount; ++i) {
            const std::uint64_t current = remainder * kLimbBase + limbs[i];
            limbs[i] = static_cast<std::uint32_t>(current / kBaseCubed);
            remainder = current % kBaseCubed;
        }
        auto rest = static_cast<std::uint32_t>(remainder);
        for (int k = 0; k < 3; ++k) {
            reversed[produced++] = static_cast<Codeword>(rest % kBase);
            rest /= kBase;
        }
        while (first < limbCount && limbs[first] == 0) ++first;
    }
    // The last pass's leading zeros are not digits.
    while (produced > 1 && reversed[produced - 1] == 0) --produced;
    for (int i = 0; i < produced; ++i) codewords[i] = reversed[produced - 1 - i];
    return produced;
}

void CompactNumeric(CodewordStream& stream, int& count, Bytes block, Codeword /*previousMode*/) {
    const int length = static_cast<int>(block.size());
    Append(stream, count, kModeNumeric);
    for (int processed = 0; processed < length; processed += kNumericGroupDigits) {
        const int n = length - processed < kNumericGroupDigits ? length - processed : kNumericGroupDigits;
        Codeword codewords[kMaxNumericGroupCodewords];
        const int produced = CompactNumericGroup(block.data() + processed, n, codewords);
        for (int i = 0; i < produced; ++i) Append(stream, count, codewords[i]);
    }
}

}  // namespace pdf417
