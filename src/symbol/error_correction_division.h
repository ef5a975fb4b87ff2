// The division by the generator one codeword at a time, for any k: the
// portable kernel, and the path for counts that are not a power of two on
// processors without AVX2. Kept in an unnamed namespace, so that a unit built
// for another instruction set that includes it gets a copy of its own.
#ifndef PDF417_SYMBOL_ERROR_CORRECTION_DIVISION_H
#define PDF417_SYMBOL_ERROR_CORRECTION_DIVISION_H

#include "symbol/error_correction.h"

#include <cstdint>

namespace pdf417::error_correction {
namespace {

// t * c modulo 929 up to one extra 929, below 2 * 929, for any 32-bit t:
// the quotient comes from c's precomputed share of 2^32, one below the true
// one at most, and no division waits on the product.
struct LazyMultiplier {
    std::uint32_t c;
    std::uint32_t share;  // floor(c * 2^32 / 929)

    explicit LazyMultiplier(std::uint32_t factor)
        : c(factor), share(static_cast<std::uint32_t>((std::uint64_t{factor} << 32) / kFieldSize)) {}

    std::uint32_t operator()(std::uint32_t t) const {
        const auto quotient = static_cast<std::uint32_t>((std::uint64_t{t} * share) >> 32);
        return t * c - quotient * kFieldSize;
    }
};

// The k check words of data[0 .. count) by the generator whose negated
// coefficients, top first, are c[0 .. k), highest degree first, to check.
inline void DivideStepByStep(const Codeword* data, int count, int k, const std::uint16_t* c, Codeword* check) {
    // The division by g(x) one codeword at a time, registers top first (see
    // error_correction_tables.h), clearing only the registers in use.
    // The registers and coefficients run on to a multiple of 8 lanes, the
    // coefficients widened once and padded with zeros: the padded registers
    // stay 0, and the update loop has no scalar tail.
    constexpr int kLanes = 8;
    const int width = (k + kLanes - 1) / kLanes * kLanes;
    std::uint32_t registers[ErrorCorrectionCount(kMaxLevel) + kLanes];
    std::uint32_t coefficients[ErrorCorrectionCount(kMaxLevel) + kLanes];
    for (int p = 0; p <= width; ++p) registers[p] = 0;
    for (int p = 0; p < width; ++p) coefficients[p] = p < k ? c[p] : 0;

    // The feedback t of step i is d[i] + r[1] + t' * c[0] with r[1] and t' of
    // the step before. The first two terms are reduced while the step before
    // runs; t' * c[0] is reduced lazily, so t stays congruent but may reach
    // 929 + 2 * 928 and the chain from one feedback to the next is a multiply
    // and a multiply-subtract. The registers then stay below
    // 512 * 2786 * 928 < 2^32.
    static_assert(std::uint64_t{512} * (3 * kFieldSize) * (kFieldSize - 1) + kFieldSize < (std::uint64_t{1} << 32));
    const LazyMultiplier feedback(c[0]);
    std::uint32_t t = 0;
    std::uint32_t next = count > 0 ? static_cast<std::uint32_t>(data[0]) : 0;  // d[i] + r[1], reduced
    for (int i = 0; i < count; ++i) {
        t = next + feedback(t);
        if (i + 1 < count) next = (static_cast<std::uint32_t>(data[i + 1]) + registers[1]) % kFieldSize;
        for (int p = 0; p < width; ++p) registers[p] = registers[p + 1] + t * coefficients[p];
    }
    // The check words are the negated remainder, highest degree first.
    for (int p = 0; p < k; ++p) {
        const std::uint32_t remainder = registers[p] % kFieldSize;
        check[p] = static_cast<Codeword>(remainder == 0 ? 0 : kFieldSize - remainder);
    }
}

}  // namespace
}  // namespace pdf417::error_correction

#endif
