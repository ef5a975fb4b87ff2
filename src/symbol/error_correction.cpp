#include "symbol/error_correction.h"

namespace pdf417 {

void AppendErrorCorrection(CodewordStream& stream, int& count, int level) {
    const int k = ErrorCorrectionCount(level);
    const int* a = kCoefficients.data() + CoefficientOffset(level);
    int e[ErrorCorrectionCount(kMaxLevel)] = {};

    // Division of the message polynomial by g(x), one codeword at a time.
    for (int i = 0; i < count; ++i) {
        const int t = (stream.codewords[i] + e[k - 1]) % kFieldSize;
        for (int j = k - 1; j >= 1; --j) {
            e[j] = (e[j - 1] - t * a[j] % kFieldSize + kFieldSize) % kFieldSize;
        }
        e[0] = (kFieldSize - t * a[0] % kFieldSize) % kFieldSize;
    }
    for (int j = k - 1; j >= 0; --j) {
        Append(stream, count, e[j] == 0 ? 0 : kFieldSize - e[j]);
    }
}

}  // namespace pdf417
