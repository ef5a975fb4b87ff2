// Compaction into the fewest data codewords: a shortest path over every way
// of encoding the input with text compaction (all sub-modes, latches and
// shifts), byte compaction (901, 924 and the byte shift 913) and numeric
// compaction, instead of the classic path's fixed segmentation.
#ifndef PDF417_ENCODE_FEWEST_CODEWORDS_H
#define PDF417_ENCODE_FEWEST_CODEWORDS_H

#include "encode/codeword_stream.h"
#include "encode/fewest/designator.h"
#include "encode/fewest/trace.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pdf417 {

// The longest input that could fit any symbol. A symbol has at most 928
// codewords, at least one of them the length descriptor and two error
// correction: 925 data codewords. Digits pack densest, 44 in 15 codewords;
// after the numeric latch, 924 codewords hold 61 groups of 44 digits (915
// codewords) and one group of 26 digits (26 / 3 + 1 = 9 codewords). Any
// longer input needs more than 925 data codewords.
inline constexpr int kMaxFewestInput = 61 * 44 + 26;  // 2710

// The working storage of one search over an input of n bytes: n + 1 traces
// and n steps (about 44 bytes an input byte, 119 KB for the longest input).
// The caller provides it, sized to the input, so that compaction allocates
// nothing and keeps nothing on the stack.
struct FewestWorkspace {
    fewest::Trace* trace;
    fewest::Step* plan;
};

// The bytes of working storage an input of `size` bytes needs, traces first.
constexpr std::size_t FewestWorkspaceBytes(std::size_t size) {
    return (size + 1) * sizeof(fewest::Trace) + size * sizeof(fewest::Step);
}

// The workspace carved from `bytes` (FewestWorkspaceBytes(size) of them).
inline FewestWorkspace FewestWorkspaceIn(std::byte* bytes, std::size_t size) {
    static_assert(alignof(fewest::Trace) >= alignof(fewest::Step));
    return {reinterpret_cast<fewest::Trace*>(bytes),
            reinterpret_cast<fewest::Step*>(bytes + (size + 1) * sizeof(fewest::Trace))};
}

// Owning working storage for inputs of up to `size` bytes, on the heap.
class FewestStorage {
public:
    explicit FewestStorage(std::size_t size = kMaxFewestInput)
        : bytes_(new std::byte[FewestWorkspaceBytes(size)]), work_(FewestWorkspaceIn(bytes_.get(), size)) {}
    FewestWorkspace& operator*() noexcept { return work_; }
    FewestWorkspace* operator->() noexcept { return &work_; }
    operator FewestWorkspace&() noexcept { return work_; }

private:
    std::unique_ptr<std::byte[]> bytes_;
    FewestWorkspace work_;
};

// Writes the data codewords (what follows the length descriptor) of the
// shortest encoding of `data`, storing at most `capacity` of them into `out`,
// and returns how many the encoding has (a count above `capacity` means only
// the first `capacity` were stored). The encoding starts in text compaction's
// Alpha sub-mode, the state in which every symbol's data begins.
// data.size() <= kMaxFewestInput; a longer input stores nothing and returns
// kFewestInputTooLong, more than any symbol holds. `work` holds storage for
// data.size() bytes at least.
inline constexpr int kFewestInputTooLong = 1 << 30;
int CompactFewest(std::span<const std::uint8_t> data, FewestWorkspace& work, Codeword* out, int capacity);

// The same with ECI designators between the characters (designator.h), in
// the order of their positions, written where they stand: the data of
// several segments, each in its character set, as one search.
int CompactFewest(std::span<const std::uint8_t> data, std::span<const fewest::Designator> designators,
                  FewestWorkspace& work, Codeword* out, int capacity);

}  // namespace pdf417

#endif
