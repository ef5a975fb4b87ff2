// The tables the error correction kernels share: their layout here, their
// values computed at compile time from the generator coefficients in
// error_correction_tables.cpp.
//
// The kernels keep the division registers top first: register p holds the
// coefficient of degree k-1-p of the running remainder, so one step with the
// data codeword d is
//     t = (d + r[0]) mod 929,   r[p] <- r[p+1] + t * c[p]   (r[k] = 0)
// where c[p] = 929 - a_(k-1-p) (mod 929) is the negated coefficient, top first.
// The registers are never reduced while they move: each holds at most k
// products below 929 * 929, so they stay below 2^29.
//
// The block kernels take 16 steps at once. With u[s] = d[s] + r[s] (the
// registers before the block), the 16 feedback values solve a triangular
// system whose inverse is the lower triangular Toeplitz matrix of the series
// m = 1 / (1 - c[0] z - c[1] z^2 - ...), so
//     t[s] = sum over j <= s of m[s-j] * u[j]              (mod 929)
//     r[p] <- r[p+16] + sum over s of t[s] * c[p+15-s]      (c[x] = 0 for x >= k)
// Feedback and registers only meet once per block, which shortens the chain
// of dependent operations sixteen times over what the step by step division
// has. Products are taken two at a time on 16-bit halves (t[s], t[s+1]) with
// coefficient pairs (c[x], c[x-1]), the form of a multiply-add of 16-bit pairs
// into 32 bits.
//
// Only plain arrays and constants here: the x86-64 kernels are compiled with
// their own instruction sets and must not share code with the rest.
#ifndef PDF417_SYMBOL_ERROR_CORRECTION_TABLES_H
#define PDF417_SYMBOL_ERROR_CORRECTION_TABLES_H

#include "symbol/error_correction.h"

#include <cstdint>

namespace pdf417::error_correction {

inline constexpr int kBlockSteps = 16;

// The largest value the block kernels hold or reduce: a register of k
// products below 929^2 plus a data codeword (the block feedback's sums of 16
// products stay far below). Below 2^30 it also fits their signed 32-bit lanes.
inline constexpr std::uint64_t kLargestRegister =
    std::uint64_t{512} * 928 * 928 + 928;
static_assert(kLargestRegister < (std::uint64_t{1} << 30));

// x mod 929 for x < 2^30 as x - 929 * ((x * kReciprocal) >> kReciprocalShift).
// The quotient is exact when x * (kReciprocal * 929 - 2^shift) < 2^shift.
inline constexpr int kReciprocalShift = 40;
inline constexpr std::uint64_t kReciprocal = ((std::uint64_t{1} << kReciprocalShift) + kFieldSize - 1) / kFieldSize;
static_assert(kReciprocal < (std::uint64_t{1} << 32));
static_assert(((std::uint64_t{1} << 30) - 1) * (kReciprocal * kFieldSize - (std::uint64_t{1} << kReciprocalShift)) <
              (std::uint64_t{1} << kReciprocalShift));

// The 16-lane register vectors of the highest level.
inline constexpr int kMaxRegisterVectors = ErrorCorrectionCount(kMaxLevel) / 16;

struct LevelLayout {
    int checkWords;       // k
    int registerVectors;  // ceil(k / 16)
    int pairOffset;       // where the level's coefficient pairs begin
};

constexpr int RegisterVectors(int level) {
    return ErrorCorrectionCount(level) < 16 ? 1 : ErrorCorrectionCount(level) / 16;
}

// A level's coefficient pairs cover indices 0 .. 16 * vectors + 15.
constexpr int PairCount(int level) { return 16 * RegisterVectors(level) + 16; }

struct LevelLayouts {
    LevelLayout levels[kMaxLevel + 1];
};

constexpr LevelLayouts ComputeLayouts() {
    LevelLayouts layouts{};
    int offset = 0;
    for (int level = 0; level <= kMaxLevel; ++level) {
        layouts.levels[level] = {ErrorCorrectionCount(level), RegisterVectors(level), offset};
        offset += PairCount(level);
    }
    return layouts;
}

inline constexpr LevelLayouts kLayouts = ComputeLayouts();
inline constexpr int kPairTableSize =
    kLayouts.levels[kMaxLevel].pairOffset + PairCount(kMaxLevel);

// c[p] for every level, at NegatedOffset(level) + p, followed by 16 zeros so
// that a block may read past the top coefficient.
constexpr int NegatedOffset(int level) { return CoefficientOffset(level) + kBlockSteps * level; }

struct NegatedTable {
    std::uint16_t values[NegatedOffset(kMaxLevel + 1)];
};

// Entry x of a level: c[x] in the low half, c[x-1] in the high half.
struct PairTable {
    alignas(64) std::uint32_t values[kPairTableSize];
};

// m[0..15] of a level: m[0] = 1, m[n] = sum over q = 1..n of c[q-1] m[n-q].
struct InverseSeries {
    std::uint32_t m[kBlockSteps];
};

struct InverseSeriesTable {
    InverseSeries levels[kMaxLevel + 1];
};

// Entry z of a level: m[z-16] in the low half, m[z-17] in the high half (0
// for negative indices), so that lane s of the 16 entries from 16 - 2j holds
// the pair (m[s-2j], m[s-2j-1]) that multiplies (u[2j], u[2j+1]).
inline constexpr int kInversePairCount = 2 * kBlockSteps;

struct InversePairTable {
    alignas(64) std::uint32_t values[(kMaxLevel + 1) * kInversePairCount];
};

// c[p] for every k of 1 to kMaxGeneralCheckCodewords, at GeneralOffset(k) + p.
constexpr int GeneralOffset(int k) { return k * (k - 1) / 2; }

struct GeneralNegatedTable {
    std::uint16_t values[GeneralOffset(kMaxGeneralCheckCodewords + 1)];
};

// The block kernels for any k up to kMaxGeneralCheckCodewords: the generator
// times x^m, padded to the next multiple of 16 (k' = k + m), leaves the
// remainder times x^m, so its top k registers are the check words. Entry k
// holds the coefficient pairs (as PairTable, for ceil(k / 16) vectors of 16)
// and the inverse pairs (as InversePairTable) of that padded generator.
constexpr int GeneralVectors(int k) { return (k + 15) / 16; }
inline constexpr int kGeneralPairStride = 16 * GeneralVectors(kMaxGeneralCheckCodewords) + 16;

struct GeneralBlockTable {
    alignas(64) std::uint32_t pairs[kMaxGeneralCheckCodewords + 1][kGeneralPairStride];
    alignas(64) std::uint32_t inversePairs[kMaxGeneralCheckCodewords + 1][kInversePairCount];
};

// The tables themselves, computed once at compile time in
// error_correction_tables.cpp (their computation is the costliest part of
// compiling the library, so no other unit repeats it).
extern const NegatedTable kNegatedTopFirst;
extern const PairTable kCoefficientPairs;
extern const InverseSeriesTable kInverseSeries;
extern const InversePairTable kInversePairs;
extern const GeneralNegatedTable kGeneralNegatedTopFirst;
extern const GeneralBlockTable kGeneralBlocks;

}  // namespace pdf417::error_correction

#endif
