#include "render/deflate.h"

namespace pdf417 {

namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::uint32_t kAdlerModulus = 65521;
// Bytes the Adler-32 sums can take before they must be reduced.
constexpr std::size_t kAdlerBlock = 5552;

// Length codes 257 to 285: the shortest length of each and its extra bits.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

}  // namespace

ZlibWriter::ZlibWriter(std::string& out) : out_(out) {
    // CMF: deflate with a 32 KiB window; FLG: fastest, and CMF * 256 + FLG a
    // multiple of 31.
    out_ += '\x78';
    out_ += '\x01';
    PutBits(1, 1);  // the final block
    PutBits(1, 2);  // fixed Huffman codes
}

void ZlibWriter::PutBits(std::uint32_t value, int count) {
    bits_ |= static_cast<std::uint64_t>(value) << bitCount_;
    bitCount_ += count;
    while (bitCount_ >= 8) {
        out_ += static_cast<char>(bits_ & 0xFF);
        bits_ >>= 8;
        bitCount_ -= 8;
    }
}

void ZlibWriter::PutCode(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    PutBits(reversed, length);
}

void ZlibWriter::Literal(std::uint8_t byte) {
    if (byte < 144) {
        PutCode(0x30 + byte, 8);
    } else {
        PutCode(0x190 + (byte - 144), 9);
    }
}

void ZlibWriter::Match(int length) {
    int code = 0;
    while (code + 1 < 29 && kLengthBase[code + 1] <= length) ++code;
    const int symbol = 257 + code;
    if (symbol < 280) {
        PutCode(static_cast<std::uint32_t>(symbol - 256), 7);
    } else {
        PutCode(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
    }
    PutBits(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
    PutCode(0, 5);  // distance code 0: distance 1
}

void ZlibWriter::FlushRun() {
    while (run_ >= kMinMatch) {
        const int length = run_ > kMaxMatch ? kMaxMatch : run_;
        // Never leave a remainder of one or two that a match cannot take.
        const int take = run_ - length > 0 && run_ - length < kMinMatch ? length - kMinMatch : length;
        Match(take);
        run_ -= take;
    }
    for (; run_ > 0; --run_) Literal(static_cast<std::uint8_t>(previous_));
}

void ZlibWriter::Add(const std::uint8_t* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const std::size_t n = size - done < kAdlerBlock ? size - done : kAdlerBlock;
        for (std::size_t i = done; i < done + n; ++i) {
            adlerA_ += data[i];
            adlerB_ += adlerA_;
            if (data[i] == previous_) {
                ++run_;
                continue;
            }
            FlushRun();
            Literal(data[i]);
            previous_ = data[i];
        }
        adlerA_ %= kAdlerModulus;
        adlerB_ %= kAdlerModulus;
        done += n;
    }
}

void ZlibWriter::Finish() {
    FlushRun();
    PutCode(0, 7);  // end of block
    if (bitCount_ > 0) PutBits(0, 8 - bitCount_);
    const std::uint32_t adler = adlerB_ << 16 | adlerA_;
    for (int shift = 24; shift >= 0; shift -= 8) out_ += static_cast<char>(adler >> shift);
}

}  // namespace pdf417
