// The error correction kernel in plain C++, for every processor.
#include "symbol/error_correction_kernels.h"
#include "symbol/error_correction_tables.h"

#include <cstdint>

namespace pdf417 {

using error_correction::kNegatedTopFirst;

void ComputeErrorCorrectionPortable(const Codeword* data, int count, int level, Codeword* check) {
    const int k = ErrorCorrectionCount(level);
    const std::uint16_t* c = kNegatedTopFirst.values + CoefficientOffset(level);

    // The division by g(x), one codeword at a time, registers top first (see
    // error_correction_tables.h). The top register stays out of the array so
    // that the feedback waits on one multiply-add and one reduction.
    std::uint32_t registers[ErrorCorrectionCount(kMaxLevel) + 1];
    for (int p = 0; p <= k; ++p) registers[p] = 0;
    std::uint32_t top = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t t = (static_cast<std::uint32_t>(data[i]) + top) % kFieldSize;
        top = registers[1] + t * c[0];
        for (int p = 1; p < k; ++p) registers[p] = registers[p + 1] + t * c[p];
    }
    registers[0] = top;
    // The check words are the negated remainder, highest degree first.
    for (int p = 0; p < k; ++p) {
        const std::uint32_t remainder = registers[p] % kFieldSize;
        check[p] = static_cast<Codeword>(remainder == 0 ? 0 : kFieldSize - remainder);
    }
}

}  // namespace pdf417
