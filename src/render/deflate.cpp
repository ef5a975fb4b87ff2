#include "render/deflate.h"

#include <array>

namespace pdf417 {

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::uint32_t kAdlerModulus = 65521;
// Bytes the Adler-32 sums can take before they must be reduced.
constexpr std::size_t kAdlerBlock = 5552;

// A code ready for the bit stream: deflate sends Huffman codes most
// significant bit first into a stream that is filled from bit 0 up, so
// each code is stored reversed, with any extra bits above it.
struct Bits {
    std::uint32_t value;
    std::uint8_t count;
};

constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    return reversed;
}

// The fixed literal codes: 0-143 are 8 bits from 0x30, 144-255 are 9 bits
// from 0x190.
constexpr std::array<Bits, 256> MakeLiterals() {
    std::array<Bits, 256> table{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        table[byte] = byte < 144 ? Bits{Reversed(0x30 + byte, 8), 8} : Bits{Reversed(0x190 + byte - 144, 9), 9};
    }
    return table;
}

// Length codes 257 to 285: the shortest length of each and its extra bits.
constexpr int kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

// A whole match of each length 3-258 at distance 1: the length code, its
// extra bits and distance code 0 (five zero bits).
constexpr std::array<Bits, kMaxMatch + 1> MakeMatches() {
    std::array<Bits, kMaxMatch + 1> table{};
    for (int length = static_cast<int>(kMinMatch); length <= static_cast<int>(kMaxMatch); ++length) {
        int code = 0;
        while (code + 1 < 29 && kLengthBase[code + 1] <= length) ++code;
        const int symbol = 257 + code;
        const Bits lengthCode = symbol < 280 ? Bits{Reversed(static_cast<std::uint32_t>(symbol - 256), 7), 7}
                                             : Bits{Reversed(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8), 8};
        const auto extra = static_cast<std::uint32_t>(length - kLengthBase[code]);
        table[static_cast<std::size_t>(length)] = {
            lengthCode.value | extra << lengthCode.count,
            static_cast<std::uint8_t>(lengthCode.count + kLengthExtra[code] + 5)};
    }
    return table;
}

constexpr std::array<Bits, 256> kLiterals = MakeLiterals();
constexpr std::array<Bits, kMaxMatch + 1> kMatches = MakeMatches();

}  // namespace

ZlibWriter::ZlibWriter(std::string& out) : out_(out) {
    // CMF: deflate with a 32 KiB window; FLG: fastest, and CMF * 256 + FLG a
    // multiple of 31.
    out_ += '\x78';
    out_ += '\x01';
    PutBits(1, 1);  // the final block
    PutBits(1, 2);  // fixed Huffman codes
}

void ZlibWriter::PutBits(std::uint64_t value, int count) {
    bits_ |= value << bitCount_;
    bitCount_ += count;
    if (bitCount_ >= 32) {
        const char bytes[4] = {static_cast<char>(bits_), static_cast<char>(bits_ >> 8),
                               static_cast<char>(bits_ >> 16), static_cast<char>(bits_ >> 24)};
        out_.append(bytes, 4);
        bits_ >>= 32;
        bitCount_ -= 32;
    }
}

void ZlibWriter::Literal(std::uint8_t byte) { PutBits(kLiterals[byte].value, kLiterals[byte].count); }

void ZlibWriter::FlushRun() {
    while (run_ >= kMinMatch) {
        const std::size_t length = run_ > kMaxMatch ? kMaxMatch : run_;
        // Never leave a remainder of one or two that a match cannot take.
        const std::size_t take = run_ - length > 0 && run_ - length < kMinMatch ? length - kMinMatch : length;
        PutBits(kMatches[take].value, kMatches[take].count);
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

void ZlibWriter::AddRun(std::uint8_t byte, std::size_t count) {
    if (count == 0) return;
    // The sums after `count` equal bytes, in closed form:
    // A += count * byte, B += count * A + byte * count * (count + 1) / 2.
    const std::uint64_t n = count % kAdlerModulus;
    const std::uint64_t triangle = (count % 2 == 0 ? (count / 2) % kAdlerModulus * ((count + 1) % kAdlerModulus)
                                                   : count % kAdlerModulus * (((count + 1) / 2) % kAdlerModulus)) %
                                   kAdlerModulus;
    const std::uint64_t b = adlerB_ + n * adlerA_ + byte * triangle;
    const std::uint64_t a = adlerA_ + n * byte;
    adlerA_ = static_cast<std::uint32_t>(a % kAdlerModulus);
    adlerB_ = static_cast<std::uint32_t>(b % kAdlerModulus);
    if (byte == previous_) {
        run_ += count;
        return;
    }
    FlushRun();
    Literal(byte);
    previous_ = byte;
    run_ = count - 1;
}

void ZlibWriter::Finish() {
    FlushRun();
    PutBits(0, 7);  // end of block: code 256, seven zero bits
    while (bitCount_ > 0) {
        out_ += static_cast<char>(bits_ & 0xFF);
        bits_ >>= 8;
        bitCount_ = bitCount_ > 8 ? bitCount_ - 8 : 0;
    }
    const std::uint32_t adler = adlerB_ << 16 | adlerA_;
    for (int shift = 24; shift >= 0; shift -= 8) out_ += static_cast<char>(adler >> shift);
}

}  // namespace pdf417
