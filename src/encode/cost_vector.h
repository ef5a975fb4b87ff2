// Eight 16-bit costs side by side, so that one instruction updates every
// state of a shortest-path search at once (GCC and Clang vector extensions;
// on targets without vector registers the compiler splits them into scalars).
#ifndef PDF417_ENCODE_COST_VECTOR_H
#define PDF417_ENCODE_COST_VECTOR_H

#include <bit>
#include <cstdint>
#include <cstring>

namespace pdf417 {

inline constexpr int kCostLanes = 8;

// The vector sits inside a struct: 32-bit x86 without SSE would pass a bare
// vector by value differently from a build with SSE, and GCC warns of that.
struct CostVector {
    using Lanes = std::int16_t __attribute__((vector_size(kCostLanes * sizeof(std::int16_t))));
    Lanes lanes;

    int operator[](int lane) const { return lanes[lane]; }
    void Set(int lane, int cost) { lanes[lane] = static_cast<std::int16_t>(cost); }
};

inline CostVector Min(CostVector a, CostVector b) { return {a.lanes < b.lanes ? a.lanes : b.lanes}; }

inline CostVector Add(CostVector a, CostVector b) { return {a.lanes + b.lanes}; }

inline CostVector Broadcast(int cost) { return {CostVector::Lanes{} + static_cast<std::int16_t>(cost)}; }

inline CostVector LoadCosts(const std::int16_t* costs) {
    CostVector v;
    std::memcpy(&v.lanes, costs, sizeof v.lanes);
    return v;
}

inline void StoreCosts(CostVector v, std::int16_t* costs) { std::memcpy(costs, &v.lanes, sizeof v.lanes); }

// The smallest lane: three rounds of halving by a shuffle and a minimum.
inline int HorizontalMin(CostVector v) {
    CostVector::Lanes m = v.lanes;
    CostVector::Lanes t = __builtin_shufflevector(m, m, 4, 5, 6, 7, 0, 1, 2, 3);
    m = m < t ? m : t;
    t = __builtin_shufflevector(m, m, 2, 3, 0, 1, 6, 7, 4, 5);
    m = m < t ? m : t;
    t = __builtin_shufflevector(m, m, 1, 0, 3, 2, 5, 4, 7, 6);
    m = m < t ? m : t;
    return m[0];
}

// Whether any lane holds less than `cost`.
inline bool AnyLaneBelow(CostVector v, int cost) {
    const CostVector::Lanes below = v.lanes < Broadcast(cost).lanes;
    std::uint64_t bits[2];
    std::memcpy(bits, &below, sizeof bits);
    return (bits[0] | bits[1]) != 0;
}

// The first lane that holds `cost`; kCostLanes when none does.
inline int FirstLaneOf(CostVector v, int cost) {
    if constexpr (std::endian::native == std::endian::little) {
        using Bytes = std::int8_t __attribute__((vector_size(kCostLanes)));
        const Bytes equal = __builtin_convertvector(v.lanes == Broadcast(cost).lanes, Bytes);
        std::uint64_t bits;
        std::memcpy(&bits, &equal, sizeof bits);
        return bits == 0 ? kCostLanes : std::countr_zero(bits) / 8;
    } else {
        for (int lane = 0; lane < kCostLanes; ++lane) {
            if (v[lane] == cost) return lane;
        }
        return kCostLanes;
    }
}

}  // namespace pdf417

#endif
