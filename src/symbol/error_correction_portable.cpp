// The error correction kernel in plain C++, for every processor.
#include "symbol/error_correction_division.h"
#include "symbol/error_correction_kernels.h"
#include "symbol/error_correction_tables.h"

#include <cstdint>

namespace pdf417 {

using error_correction::kNegatedTopFirst;
using error_correction::NegatedOffset;

void ComputeErrorCorrectionPortable(const Codeword* data, int count, int level, Codeword* check) {
    DivideByGenerator(data, count, ErrorCorrectionCount(level), kNegatedTopFirst.values + NegatedOffset(level), check);
}

void DivideByGenerator(const Codeword* data, int count, int k, const std::uint16_t* c, Codeword* check) {
    error_correction::DivideStepByStep(data, count, k, c, check);
}

}  // namespace pdf417
