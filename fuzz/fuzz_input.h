// Turns a fuzzer's bytes into the values a host could put into a record.
#ifndef PDF417_FUZZ_FUZZ_INPUT_H
#define PDF417_FUZZ_FUZZ_INPUT_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// A fuzz target's invariant: a violation aborts, which the fuzzer reports
// with the input that caused it.
#define CHECK(condition)                                                                \
    do {                                                                                \
        if (!(condition)) {                                                             \
            std::fprintf(stderr, "check failed: %s (line %d)\n", #condition, __LINE__); \
            std::abort();                                                               \
        }                                                                               \
    } while (0)

namespace pdf417::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Remaining() const { return size_ - position_; }

    std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }

    std::int32_t Int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
        return static_cast<std::int32_t>(value);
    }

    // Mostly the values at the edges of a field's range, sometimes any value.
    std::int32_t Option(std::int32_t low, std::int32_t high) {
        const std::uint8_t choice = Byte();
        switch (choice % 8) {
            case 0: return low + choice / 8 % (high - low + 1);
            case 1: return low - 1;
            case 2: return high + 1;
            case 3: return INT_MIN;
            case 4: return INT_MAX;
            case 5: return low;
            case 6: return high;
            default: return Int32();
        }
    }

    // Copies up to `capacity` bytes of what is left.
    std::size_t Bytes(char* out, std::size_t capacity) {
        const std::size_t n = Remaining() < capacity ? Remaining() : capacity;
        std::memcpy(out, data_ + position_, n);
        position_ += n;
        return n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace pdf417::fuzz

#endif
