#include "symbol/error_correction.h"

#include <cstdint>
#include <utility>

namespace pdf417 {

namespace {

// The negated coefficients, 929 - a_j (0 for a_j = 0), in 16 bits so that the
// register update below vectorises as a widening multiply.
struct NegatedCoefficients {
    std::uint16_t values[kCoefficientCount];
};

constexpr NegatedCoefficients ComputeNegated() {
    NegatedCoefficients negated{};
    for (int i = 0; i < kCoefficientCount; ++i) {
        negated.values[i] = static_cast<std::uint16_t>((kFieldSize - kCoefficients[i]) % kFieldSize);
    }
    return negated;
}

constexpr NegatedCoefficients kNegated = ComputeNegated();

// A register is the sum of at most k products below 929 * 929 before it is
// reduced, which stays far below 2^32 even at k = 512.
static_assert(std::uint64_t{512} * 928 * 928 < (std::uint64_t{1} << 32));

}  // namespace

void AppendErrorCorrection(CodewordStream& stream, int& count, int level) {
    const int k = ErrorCorrectionCount(level);
    const std::uint16_t* b = kNegated.values + CoefficientOffset(level);

    // The division of the message polynomial by g(x), one codeword at a time:
    // e_j <- e_(j-1) - t * a_j, kept as e_(j-1) + t * (929 - a_j) and reduced
    // modulo 929 only where a value is read, for t and at the end. The shift
    // goes from one register array to the other.
    std::uint32_t registers[2][ErrorCorrectionCount(kMaxLevel)] = {};
    std::uint32_t* e = registers[0];
    std::uint32_t* next = registers[1];
    for (int i = 0; i < count; ++i) {
        const std::uint32_t t = (static_cast<std::uint32_t>(stream.codewords[i]) + e[k - 1] % kFieldSize) % kFieldSize;
        next[0] = t * b[0];
        for (int j = 1; j < k; ++j) next[j] = e[j - 1] + t * b[j];
        std::swap(e, next);
    }
    // The codewords are the negated remainder, highest degree first.
    for (int j = k - 1; j >= 0; --j) {
        const std::uint32_t remainder = e[j] % kFieldSize;
        Append(stream, count, static_cast<Codeword>(remainder == 0 ? 0 : kFieldSize - remainder));
    }
}

}  // namespace pdf417
