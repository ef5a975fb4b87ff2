#include "render/huffman.h"

#include <algorithm>
#include <array>

namespace pdf417 {

namespace {

constexpr int kMaxSymbols = 320;
constexpr int kMaxLength = 15;

// Each byte with its bits in reverse order.
constexpr std::array<std::uint8_t, 256> kReversedByte = [] {
    std::array<std::uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        int reversed = 0;
        for (int i = 0; i < 8; ++i) reversed |= ((b >> i) & 1) << (7 - i);
        table[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(reversed);
    }
    return table;
}();

// Huffman's construction over the symbols in `order` (ascending frequency)
// with two queues: the leaves in order and the merged nodes, which are made
// in ascending weight. Returns the longest code.
int BuildTree(const std::uint32_t* weights, const std::uint16_t* order, int n, std::uint8_t* lengths) {
    std::array<std::uint32_t, 2 * kMaxSymbols> weight;
    std::array<std::uint16_t, 2 * kMaxSymbols> parent;
    for (int i = 0; i < n; ++i) weight[static_cast<std::size_t>(i)] = weights[order[i]];
    int leaf = 0;
    int merged = n;
    auto take = [&](int made) {
        const bool useLeaf = leaf < n && (merged >= made || weight[static_cast<std::size_t>(leaf)] <=
                                                                weight[static_cast<std::size_t>(merged)]);
        return useLeaf ? leaf++ : merged++;
    };
    for (int made = n; made < 2 * n - 1; ++made) {
        const int a = take(made);
        const int b = take(made);
        weight[static_cast<std::size_t>(made)] = weight[static_cast<std::size_t>(a)] + weight[static_cast<std::size_t>(b)];
        parent[static_cast<std::size_t>(a)] = static_cast<std::uint16_t>(made);
        parent[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(made);
    }
    // Depths from the root down: a node's parent is made after it.
    std::array<std::uint8_t, 2 * kMaxSymbols> depth;
    depth[static_cast<std::size_t>(2 * n - 2)] = 0;
    int longest = 0;
    for (int node = 2 * n - 3; node >= 0; --node) {
        depth[static_cast<std::size_t>(node)] =
            static_cast<std::uint8_t>(depth[parent[static_cast<std::size_t>(node)]] + 1);
        if (node < n) {
            lengths[order[node]] = depth[static_cast<std::size_t>(node)];
            longest = std::max<int>(longest, depth[static_cast<std::size_t>(node)]);
        }
    }
    return longest;
}

}  // namespace

void HuffmanLengths(const std::uint32_t* frequencies, int count, int maxLength, std::uint8_t* lengths) {
    std::array<std::uint32_t, kMaxSymbols> weights{};
    std::array<std::uint16_t, kMaxSymbols> order;
    int n = 0;
    for (int s = 0; s < count; ++s) {
        lengths[s] = 0;
        weights[static_cast<std::size_t>(s)] = frequencies[s];
        if (frequencies[s] > 0) order[static_cast<std::size_t>(n++)] = static_cast<std::uint16_t>(s);
    }
    // Fewer than two symbols: unused ones join with weight 1, so that the
    // code has two words of one bit.
    for (int s = 0; n < 2 && s < count; ++s) {
        if (weights[static_cast<std::size_t>(s)] == 0) {
            weights[static_cast<std::size_t>(s)] = 1;
            order[static_cast<std::size_t>(n++)] = static_cast<std::uint16_t>(s);
        }
    }
    auto ascending = [&](std::uint16_t a, std::uint16_t b) {
        return weights[a] != weights[b] ? weights[a] < weights[b] : a < b;
    };
    // Too long a code: halving the weights (none below 1) flattens the tree;
    // at equal weights it is as flat as it can be.
    for (;;) {
        std::sort(order.begin(), order.begin() + n, ascending);
        if (BuildTree(weights.data(), order.data(), n, lengths) <= maxLength) return;
        for (int i = 0; i < n; ++i) {
            std::uint32_t& w = weights[order[static_cast<std::size_t>(i)]];
            w = (w + 1) / 2;
        }
    }
}

void CanonicalCodes(const std::uint8_t* lengths, int count, std::uint16_t* codes) {
    std::array<int, kMaxLength + 2> perLength{};
    for (int s = 0; s < count; ++s) ++perLength[lengths[s]];
    perLength[0] = 0;
    std::array<std::uint32_t, kMaxLength + 2> next{};
    std::uint32_t code = 0;
    for (int length = 1; length <= kMaxLength; ++length) {
        code = (code + static_cast<std::uint32_t>(perLength[static_cast<std::size_t>(length - 1)])) << 1;
        next[static_cast<std::size_t>(length)] = code;
    }
    for (int s = 0; s < count; ++s) {
        const int length = lengths[s];
        if (length == 0) {
            codes[s] = 0;
            continue;
        }
        const std::uint32_t value = next[static_cast<std::size_t>(length)]++;
        // The 16-bit reversal of the value, moved down to its length.
        const std::uint32_t reversed =
            static_cast<std::uint32_t>(kReversedByte[value & 0xFF]) << 8 | kReversedByte[value >> 8 & 0xFF];
        codes[s] = static_cast<std::uint16_t>(reversed >> (16 - length));
    }
}

}  // namespace pdf417
