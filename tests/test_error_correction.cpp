// Reed-Solomon error correction codewords over GF(929).
#include "symbol/error_correction.h"
#include "symbol/error_correction_kernels.h"
#include "symbol/error_correction_tables.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace pdf417 {

// Names the kernel in the messages of failed tests.
void PrintTo(ErrorCorrectionKernel kernel, std::ostream* out) { *out << KernelName(kernel); }

}  // namespace pdf417

namespace pdf417::test {
namespace {

using Codewords = std::vector<int>;

int Power(int base, int exponent) {
    int result = 1;
    for (int i = 0; i < exponent; ++i) result = result * base % kFieldSize;
    return result;
}

// Evaluates a polynomial whose first coefficient is the highest degree.
int Evaluate(const Codewords& coefficients, int x) {
    int value = 0;
    for (int c : coefficients) value = (value * x + c) % kFieldSize;
    return value;
}

Codewords ErrorCorrection(const Codewords& data, int level) {
    CodewordStream stream;
    int count = 0;
    for (int c : data) Append(stream, count, c);
    AppendErrorCorrection(stream, count, level);
    EXPECT_EQ(count, static_cast<int>(data.size()) + ErrorCorrectionCount(level));
    return {stream.codewords + data.size(), stream.codewords + count};
}

TEST(Coefficients, FirstLevelsAsPublished) {
    EXPECT_EQ(kCoefficients[0], 27);
    EXPECT_EQ(kCoefficients[1], 917);
    EXPECT_EQ((Codewords{kCoefficients.begin() + 2, kCoefficients.begin() + 6}), (Codewords{522, 568, 723, 809}));
    EXPECT_EQ(kCoefficientCount, 1022);
}

// Each level's coefficients, with the leading 1, make a polynomial whose
// roots are exactly 3, 3^2, ..., 3^k.
TEST(Coefficients, GeneratorPolynomialHasTheRoots) {
    for (int level = 0; level <= kMaxLevel; ++level) {
        const int k = ErrorCorrectionCount(level);
        Codewords g = {1};
        for (int j = k - 1; j >= 0; --j) g.push_back(kCoefficients[CoefficientOffset(level) + j]);
        for (int i = 1; i <= k; ++i) EXPECT_EQ(Evaluate(g, Power(3, i)), 0) << "level " << level << " root 3^" << i;
        EXPECT_NE(Evaluate(g, Power(3, k + 1)), 0) << "level " << level;
    }
}

TEST(AppendErrorCorrection, WorkedExamples) {
    const struct {
        const char* purpose;
        Codewords data;
        int level;
        Codewords expected;
    } cases[] = {
        {"level 1", {5, 453, 178, 121, 239}, 1, {452, 327, 657, 619}},
        {"level 0", {5, 453, 178, 121, 239}, 0, {471, 661}},
        {"'ABC' at level 2", {4, 1, 89, 900}, 2, {290, 716, 433, 926, 523, 325, 394, 612}},
        {"the empty text at level 2", {2, 924}, 2, {598, 821, 68, 40, 637, 530, 507, 324}},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorCorrection(c.data, c.level), c.expected) << c.purpose;
}

// The whole stream, data then error correction, is divisible by g(x), so it
// vanishes at every root; a zero register gives the codeword 0, never 929.
TEST(AppendErrorCorrection, CompleteStreamVanishesAtTheRoots) {
    std::mt19937 random(929);
    for (int level = 0; level <= kMaxLevel; ++level) {
        const int k = ErrorCorrectionCount(level);
        Codewords data(928 - k);
        for (int& c : data) c = static_cast<int>(random() % 929);
        if (level == 0) data.assign(data.size(), 0);
        Codewords stream = data;
        const Codewords check = ErrorCorrection(data, level);
        ASSERT_EQ(static_cast<int>(check.size()), k);
        stream.insert(stream.end(), check.begin(), check.end());
        for (int c : check) EXPECT_TRUE(c >= 0 && c <= 928);
        for (int i = 1; i <= k; ++i) EXPECT_EQ(Evaluate(stream, Power(3, i)), 0) << "level " << level;
        if (level == 0) {
            EXPECT_EQ(check, (Codewords{0, 0}));
        }
    }
}

Codewords ErrorCorrection(const Codewords& data, int level, ErrorCorrectionKernel kernel) {
    CodewordStream stream;
    int count = 0;
    for (int c : data) Append(stream, count, c);
    AppendErrorCorrection(stream, count, level, kernel);
    EXPECT_EQ(count, static_cast<int>(data.size()) + ErrorCorrectionCount(level));
    return {stream.codewords + data.size(), stream.codewords + count};
}

class EveryKernel : public testing::TestWithParam<ErrorCorrectionKernel> {
protected:
    void SetUp() override {
        if (!IsKernelSupported(GetParam())) GTEST_SKIP() << KernelName(GetParam()) << " is not supported here";
    }
};

INSTANTIATE_TEST_SUITE_P(ErrorCorrectionKernels, EveryKernel, testing::ValuesIn(kAllErrorCorrectionKernels),
                         [](const auto& info) {
                             std::string name = KernelName(info.param);
                             std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                             return name;
                         });

TEST_P(EveryKernel, WorkedExamples) {
    EXPECT_EQ(ErrorCorrection({5, 453, 178, 121, 239}, 1, GetParam()), (Codewords{452, 327, 657, 619}));
    EXPECT_EQ(ErrorCorrection({4, 1, 89, 900}, 2, GetParam()), (Codewords{290, 716, 433, 926, 523, 325, 394, 612}));
}

// Long division by g(x), every value reduced at once: slow and plain, an
// oracle for the kernels.
Codewords DividedByGenerator(const Codewords& data, int level) {
    const int k = ErrorCorrectionCount(level);
    const int* a = kCoefficients.data() + CoefficientOffset(level);
    Codewords remainder(k, 0);  // remainder[j] is the coefficient of x^j
    for (int d : data) {
        const int t = (d + remainder[k - 1]) % kFieldSize;
        for (int j = k - 1; j > 0; --j) remainder[j] = (remainder[j - 1] + kFieldSize - t * a[j] % kFieldSize) % kFieldSize;
        remainder[0] = (kFieldSize - t * a[0] % kFieldSize) % kFieldSize;
    }
    Codewords check;
    for (int j = k - 1; j >= 0; --j) check.push_back((kFieldSize - remainder[j]) % kFieldSize);
    return check;
}

// The block kernels take 16 codewords at a time with a padded first block,
// so every length modulo 16 is met at every level, from none to the 928
// codewords of the largest symbol; with random data and the extremes: all 0
// (the registers stay 0) and all 928 (the largest register sums).
TEST_P(EveryKernel, SameCheckWordsAsLongDivision) {
    std::mt19937 random(14);
    for (int level = 0; level <= kMaxLevel; ++level) {
        const int k = ErrorCorrectionCount(level);
        std::vector<int> lengths = {0, 1, 2, 15, 16, 17, 31, 32, 33, 928 - k, 927 - k};
        for (int i = 0; i < 24; ++i) lengths.push_back(1 + static_cast<int>(random() % (928 - k)));
        for (int length : lengths) {
            for (int fill : {-1, 0, 928}) {
                Codewords data(length);
                for (int& c : data) c = fill >= 0 ? fill : static_cast<int>(random() % 929);
                EXPECT_EQ(ErrorCorrection(data, level, GetParam()), DividedByGenerator(data, level))
                    << "level " << level << ", " << length << " codewords, fill " << fill;
            }
        }
    }
}

// A stream without room for the check words keeps what fits and counts them
// all, so the caller sees the overflow.
TEST(AppendErrorCorrection, StreamWithoutRoomCountsEveryCheckWord) {
    CodewordStream stream{};
    int count = kStreamCapacity - 3;
    AppendErrorCorrection(stream, count, 2);
    EXPECT_EQ(count, kStreamCapacity - 3 + 8);
}

// The kernel chosen for AppendErrorCorrection is the fastest this processor runs.
// The general path for any k: the check words make a codeword sequence with
// the roots 3 .. 3^k, and for a power of two they are the level's own.
TEST(AppendCheckCodewords, EveryCountHasTheRootsAndMatchesTheLevels) {
    std::mt19937 random(929);
    std::uniform_int_distribution<int> value(0, kFieldSize - 1);
    for (int k = 1; k <= kMaxGeneralCheckCodewords; ++k) {
        for (int size : {0, 1, 5, 126}) {
            CodewordStream stream;
            int count = 0;
            Codewords data;
            for (int i = 0; i < size; ++i) data.push_back(value(random));
            for (int c : data) Append(stream, count, c);
            AppendCheckCodewords(stream, count, k);
            ASSERT_EQ(count, size + k);
            const Codewords all(stream.codewords, stream.codewords + count);
            for (int i = 1; i <= k; ++i) EXPECT_EQ(Evaluate(all, Power(3, i)), 0) << "k " << k << " root 3^" << i;
            for (int level = 0; ErrorCorrectionCount(level) <= kMaxGeneralCheckCodewords; ++level) {
                if (ErrorCorrectionCount(level) == k) {
                    EXPECT_EQ(Codewords(all.begin() + size, all.end()), ErrorCorrection(data, level));
                }
            }
        }
    }
}

#if PDF417_X86_64_KERNELS || PDF417_WASM_SIMD128_KERNELS
// A block kernel for any k gives the portable division's words.
void ExpectPortableDivision(void (*divide)(const Codeword*, int, int, Codeword*)) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> value(0, kFieldSize - 1);
    for (int k = 1; k <= kMaxGeneralCheckCodewords; ++k) {
        Codeword data[126];
        for (Codeword& d : data) d = value(random);
        const std::uint16_t* c =
            error_correction::kGeneralNegatedTopFirst.values + error_correction::GeneralOffset(k);
        for (const int count : {0, 1, 15, 16, 17, 126}) {
            Codeword portable[kMaxGeneralCheckCodewords];
            Codeword blocks[kMaxGeneralCheckCodewords + 8];
            DivideByGenerator(data, count, k, c, portable);
            divide(data, count, k, blocks);
            EXPECT_EQ(Codewords(portable, portable + k), Codewords(blocks, blocks + k)) << "k " << k << " count " << count;
        }
    }
}
#endif

#if PDF417_X86_64_KERNELS
TEST(AppendCheckCodewords, Avx2DivisionMatchesThePortableOne) {
    if (!IsKernelSupported(ErrorCorrectionKernel::Avx2)) GTEST_SKIP() << "no AVX2";
    ExpectPortableDivision(DivideByGeneratorAvx2);
}
#endif

#if PDF417_WASM_SIMD128_KERNELS
TEST(AppendCheckCodewords, Simd128DivisionMatchesThePortableOne) { ExpectPortableDivision(DivideByGeneratorSimd128); }
#endif

TEST(ErrorCorrectionKernelChoice, FastestSupported) {
    const ErrorCorrectionKernel chosen = ChosenKernel();
    EXPECT_TRUE(IsKernelSupported(chosen));
    for (ErrorCorrectionKernel kernel : kAllErrorCorrectionKernels) {
        if (kernel > chosen) {
            EXPECT_FALSE(IsKernelSupported(kernel)) << KernelName(kernel);
        }
    }
}

}  // namespace
}  // namespace pdf417::test
