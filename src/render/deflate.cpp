#include "render/deflate.h"

#include "render/huffman.h"

#include <array>
#include <bit>

namespace pdf417 {

namespace {

constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::uint32_t kMatchFlag = 0x80000000u;
// Symbols of one block. Each block carries its own codes (about 60 bytes),
// so blocks are made long; barcode images rarely need a second one.
constexpr std::size_t kBlockSymbols = 1 << 15;
constexpr std::uint32_t kAdlerModulus = 65521;
// Bytes the Adler-32 sums can take before they must be reduced.
constexpr std::size_t kAdlerBlock = 5552;

constexpr int kLiteralCodes = 286;  // bytes, end of block, lengths
// The fixed code has two more, unused, which take part in the canonical
// order of its codes.
constexpr int kFixedLiteralCodes = 288;
constexpr int kDistanceCodes = 30;
constexpr int kLengthCodes = 19;    // the alphabet of the code lengths
constexpr int kEndOfBlock = 256;

// A length 3-258 as its code (0-28, for symbols 257-285), extra bits and
// their value: lengths 3-10 have a code each, then each code covers twice
// the lengths of the code four before; 258 has a code of its own.
struct LengthCode {
    std::uint8_t code;
    std::uint8_t extraBits;
    std::uint8_t extra;
};

constexpr std::array<LengthCode, kMaxMatch + 1> MakeLengthCodes() {
    std::array<LengthCode, kMaxMatch + 1> table{};
    for (std::size_t length = kMinMatch; length < kMaxMatch; ++length) {
        const auto x = static_cast<unsigned>(length - kMinMatch);
        if (x < 8) {
            table[length] = {static_cast<std::uint8_t>(x), 0, 0};
            continue;
        }
        const int top = std::bit_width(x) - 1;  // 3 to 7
        table[length] = {static_cast<std::uint8_t>(4 * (top - 1) + ((x >> (top - 2)) & 3)),
                         static_cast<std::uint8_t>(top - 2), static_cast<std::uint8_t>(x & ((1u << (top - 2)) - 1))};
    }
    table[kMaxMatch] = {28, 0, 0};
    return table;
}

constexpr auto kLengthCodeOf = MakeLengthCodes();

// A distance 1-32768 as its code (0-29), extra bits and their value:
// distances 1-4 have a code each, then each pair of codes covers twice the
// distances of the pair before.
struct DistanceCode {
    int code;
    int extraBits;
    std::uint32_t extra;
};

constexpr DistanceCode DistanceCodeOf(std::uint32_t distance) {
    const std::uint32_t x = distance - 1;
    if (x < 4) return {static_cast<int>(x), 0, 0};
    const int top = std::bit_width(x) - 1;  // 2 to 14
    return {2 * top + static_cast<int>((x >> (top - 1)) & 1), top - 1, x & ((1u << (top - 1)) - 1)};
}

// The fixed codes' lengths: literals 0-143 eight bits, 144-255 nine, 256-279
// seven, 280-287 eight; distances five.
constexpr std::array<std::uint8_t, kFixedLiteralCodes> MakeFixedLengths() {
    std::array<std::uint8_t, kFixedLiteralCodes> lengths{};
    for (int s = 0; s < kFixedLiteralCodes; ++s) lengths[static_cast<std::size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    return lengths;
}

constexpr auto kFixedLiteralLengths = MakeFixedLengths();

// The order in which a dynamic block gives the code lengths' code lengths.
constexpr int kLengthOrder[kLengthCodes] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr int kLengthExtraBits[kLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

// Bits into a buffer that has room for them, the first bit in bit 0.
class BitSink {
public:
    BitSink(std::uint8_t* out, std::uint64_t bits, int count) : out_(out), bits_(bits), count_(count) {}
    // At most 32 bits at a time.
    void Put(std::uint32_t value, int count) {
        bits_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += count;
        if (count_ >= 32) {
            for (int i = 0; i < 4; ++i) out_[i] = static_cast<std::uint8_t>(bits_ >> (8 * i));
            out_ += 4;
            bits_ >>= 32;
            count_ -= 32;
        }
    }
    std::uint8_t* out() const { return out_; }
    std::uint64_t bits() const { return bits_; }
    int count() const { return count_; }

private:
    std::uint8_t* out_;
    std::uint64_t bits_;
    int count_;
};

// The code lengths of both codes of a dynamic block, run-length coded with
// the symbols 16 (repeat the last length 3-6 times), 17 (3-10 zeros) and 18
// (11-138 zeros).
struct LengthRuns {
    std::array<std::uint8_t, kLiteralCodes + kDistanceCodes> symbols;
    std::array<std::uint8_t, kLiteralCodes + kDistanceCodes> extras;
    int count = 0;
    std::array<std::uint32_t, kLengthCodes> frequencies{};

    void Push(int symbol, int extra) {
        symbols[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(symbol);
        extras[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(extra);
        ++count;
        ++frequencies[static_cast<std::size_t>(symbol)];
    }
};

LengthRuns RunsOf(const std::uint8_t* lengths, int count) {
    LengthRuns runs;
    for (int i = 0; i < count;) {
        const int value = lengths[i];
        int end = i + 1;
        while (end < count && lengths[end] == value) ++end;
        int left = end - i;
        if (value == 0) {
            for (; left >= 11; left -= std::min(left, 138)) runs.Push(18, std::min(left, 138) - 11);
            if (left >= 3) {
                runs.Push(17, left - 3);
                left = 0;
            }
        } else {
            runs.Push(value, 0);
            --left;
            for (; left >= 3; left -= std::min(left, 6)) runs.Push(16, std::min(left, 6) - 3);
        }
        for (; left > 0; --left) runs.Push(value, 0);
        i = end;
    }
    return runs;
}

}  // namespace

ZlibWriter::ZlibWriter(std::string& out) : out_(out) {
    // CMF: deflate with a 32 KiB window; FLG: default compression, and
    // CMF * 256 + FLG a multiple of 31.
    out_ += '\x78';
    out_ += '\x9C';
    symbols_.reserve(1024);
}

void ZlibWriter::Checksum(const std::uint8_t* data, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const std::size_t n = size - done < kAdlerBlock ? size - done : kAdlerBlock;
        for (std::size_t i = done; i < done + n; ++i) {
            adlerA_ += data[i];
            adlerB_ += adlerA_;
        }
        adlerA_ %= kAdlerModulus;
        adlerB_ %= kAdlerModulus;
        done += n;
    }
}

void ZlibWriter::PushSymbol(std::uint32_t symbol) {
    symbols_.push_back(symbol);
    if (symbols_.size() >= kBlockSymbols) WriteBlock(false);
}

void ZlibWriter::Literal(std::uint8_t byte) {
    FlushMatch();
    PushSymbol(byte);
}

void ZlibWriter::Match(std::size_t distance, std::size_t length, const std::uint8_t* bytes) {
    if (matchLength_ > 0 && distance != matchDistance_) FlushMatch();
    matchDistance_ = distance;
    for (std::size_t i = 0; i < length && matchLength_ + i < sizeof matchStart_; ++i) {
        matchStart_[matchLength_ + i] = bytes[i];
    }
    matchLength_ += length;
}

void ZlibWriter::FlushMatch() {
    if (matchLength_ < kMinMatch) {
        for (std::size_t i = 0; i < matchLength_; ++i) PushSymbol(matchStart_[i]);
        matchLength_ = 0;
        return;
    }
    for (std::size_t length = matchLength_; length > 0;) {
        std::size_t take = length < kMaxMatch ? length : kMaxMatch;
        // Never leave a remainder of one or two that a match cannot take.
        if (length - take > 0 && length - take < kMinMatch) take = length - kMinMatch;
        PushSymbol(kMatchFlag | static_cast<std::uint32_t>(take) << 16 | static_cast<std::uint32_t>(matchDistance_));
        length -= take;
    }
    matchLength_ = 0;
}

void ZlibWriter::FlushRun() {
    if (run_ >= kMinMatch) {
        const auto byte = static_cast<std::uint8_t>(previous_);
        const std::uint8_t start[2] = {byte, byte};
        Match(1, run_, start);
        run_ = 0;
    }
    for (; run_ > 0; --run_) Literal(static_cast<std::uint8_t>(previous_));
}

void ZlibWriter::Add(const std::uint8_t* data, std::size_t size) {
    Checksum(data, size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        if (byte == previous_) {
            ++run_;
            continue;
        }
        if (run_ > 0) FlushRun();
        if (matchLength_ > 0) FlushMatch();
        symbols_.push_back(byte);
        previous_ = byte;
    }
    // A block may run over its size by the bytes of one call.
    if (symbols_.size() >= kBlockSymbols) WriteBlock(false);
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

void ZlibWriter::AddCopy(const std::uint8_t* bytes, std::size_t size, std::size_t distance) {
    if (size == 0) return;
    Checksum(bytes, size);
    FlushRun();
    Match(distance, size, bytes);
    previous_ = bytes[size - 1];
}

void ZlibWriter::AddRepeat(const std::uint8_t* bytes, std::size_t size, std::size_t count) {
    if (size == 0 || count == 0) return;
    // Adding bytes x_0 .. x_{n-1} adds S = sum x_i to A and n * A + W to B,
    // where W = sum (n - i) x_i. Over k copies: A += k * S and
    // B += k * n * A + n * S * k * (k - 1) / 2 + k * W.
    std::uint64_t s = 0;
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < size; ++i) {
        s += bytes[i];
        w += static_cast<std::uint64_t>(size - i) * bytes[i];
    }
    s %= kAdlerModulus;
    w %= kAdlerModulus;
    const std::uint64_t k = count % kAdlerModulus;
    const std::uint64_t n = size % kAdlerModulus;
    const std::uint64_t pairs = (count % 2 == 0 ? (count / 2) % kAdlerModulus * ((count - 1) % kAdlerModulus)
                                                : count % kAdlerModulus * (((count - 1) / 2) % kAdlerModulus)) %
                                kAdlerModulus;
    const std::uint64_t b = adlerB_ + k * n % kAdlerModulus * adlerA_ + n * s % kAdlerModulus * pairs + k * w;
    adlerA_ = static_cast<std::uint32_t>((adlerA_ + k * s) % kAdlerModulus);
    adlerB_ = static_cast<std::uint32_t>(b % kAdlerModulus);
    FlushRun();
    const std::uint8_t start[2] = {bytes[0], bytes[1 % size]};
    Match(size, size * count, start);
    previous_ = bytes[size - 1];
}

void ZlibWriter::WriteBlock(bool last) {
    std::array<std::uint32_t, kLiteralCodes> literalFrequencies{};
    std::array<std::uint32_t, kDistanceCodes> distanceFrequencies{};
    std::uint64_t extraBits = 0;  // the lengths' and distances' extra bits, the same in both codes
    for (const std::uint32_t symbol : symbols_) {
        if ((symbol & kMatchFlag) == 0) {
            ++literalFrequencies[symbol];
            continue;
        }
        const LengthCode length = kLengthCodeOf[symbol >> 16 & 0x1FF];
        const DistanceCode distance = DistanceCodeOf(symbol & 0xFFFF);
        ++literalFrequencies[257u + length.code];
        ++distanceFrequencies[static_cast<std::size_t>(distance.code)];
        extraBits += length.extraBits + static_cast<std::uint64_t>(distance.extraBits);
    }
    literalFrequencies[kEndOfBlock] = 1;

    // The block's own codes, their lengths in the header run-length coded.
    std::array<std::uint8_t, kLiteralCodes + kDistanceCodes> lengths{};
    std::uint8_t* literalLengths = lengths.data();
    HuffmanLengths(literalFrequencies.data(), kLiteralCodes, 15, literalLengths);
    int literalCount = kLiteralCodes;
    while (literalCount > 257 && literalLengths[literalCount - 1] == 0) --literalCount;
    std::uint8_t* distanceLengths = literalLengths + literalCount;
    HuffmanLengths(distanceFrequencies.data(), kDistanceCodes, 15, distanceLengths);
    int distanceCount = kDistanceCodes;
    while (distanceCount > 1 && distanceLengths[distanceCount - 1] == 0) --distanceCount;
    const LengthRuns runs = RunsOf(lengths.data(), literalCount + distanceCount);
    std::array<std::uint8_t, kLengthCodes> runLengths{};
    HuffmanLengths(runs.frequencies.data(), kLengthCodes, 7, runLengths.data());
    int runCodeCount = kLengthCodes;
    while (runCodeCount > 4 && runLengths[static_cast<std::size_t>(kLengthOrder[runCodeCount - 1])] == 0) --runCodeCount;

    std::uint64_t dynamicBits = 3 + 5 + 5 + 4 + 3 * static_cast<std::uint64_t>(runCodeCount) + extraBits;
    for (int s = 0; s < kLengthCodes; ++s) {
        dynamicBits += runs.frequencies[static_cast<std::size_t>(s)] *
                       static_cast<std::uint64_t>(runLengths[static_cast<std::size_t>(s)] + kLengthExtraBits[s]);
    }
    std::uint64_t fixedBits = 3 + extraBits;
    for (int s = 0; s < kLiteralCodes; ++s) {
        const std::uint64_t f = literalFrequencies[static_cast<std::size_t>(s)];
        dynamicBits += f * (s < literalCount ? literalLengths[s] : 0);
        fixedBits += f * kFixedLiteralLengths[static_cast<std::size_t>(s)];
    }
    for (int s = 0; s < kDistanceCodes; ++s) {
        const std::uint64_t f = distanceFrequencies[static_cast<std::size_t>(s)];
        dynamicBits += f * (s < distanceCount ? distanceLengths[s] : 0);
        fixedBits += f * 5;
    }
    const bool dynamic = dynamicBits < fixedBits;

    std::array<std::uint8_t, kFixedLiteralCodes> literalBits;
    std::array<std::uint8_t, kDistanceCodes> distanceBits;
    std::array<std::uint16_t, kFixedLiteralCodes> literalCodes;
    std::array<std::uint16_t, kDistanceCodes> distanceCodes;
    if (dynamic) {
        literalBits.fill(0);
        distanceBits.fill(0);
        std::copy(literalLengths, literalLengths + literalCount, literalBits.begin());
        std::copy(distanceLengths, distanceLengths + distanceCount, distanceBits.begin());
    } else {
        literalBits = kFixedLiteralLengths;
        distanceBits.fill(5);
    }
    CanonicalCodes(literalBits.data(), kFixedLiteralCodes, literalCodes.data());
    CanonicalCodes(distanceBits.data(), kDistanceCodes, distanceCodes.data());

    const std::uint64_t blockBits = dynamic ? dynamicBits : fixedBits;
    const std::size_t start = out_.size();
    out_.resize(start + static_cast<std::size_t>((static_cast<std::uint64_t>(bitCount_) + blockBits) / 8 + 8));
    BitSink sink(reinterpret_cast<std::uint8_t*>(out_.data() + start), bits_, bitCount_);
    sink.Put(last ? 1 : 0, 1);
    sink.Put(dynamic ? 2 : 1, 2);
    if (dynamic) {
        std::array<std::uint16_t, kLengthCodes> runCodes;
        CanonicalCodes(runLengths.data(), kLengthCodes, runCodes.data());
        sink.Put(static_cast<std::uint32_t>(literalCount - 257), 5);
        sink.Put(static_cast<std::uint32_t>(distanceCount - 1), 5);
        sink.Put(static_cast<std::uint32_t>(runCodeCount - 4), 4);
        for (int i = 0; i < runCodeCount; ++i) sink.Put(runLengths[static_cast<std::size_t>(kLengthOrder[i])], 3);
        for (int i = 0; i < runs.count; ++i) {
            const int s = runs.symbols[static_cast<std::size_t>(i)];
            sink.Put(runCodes[static_cast<std::size_t>(s)], runLengths[static_cast<std::size_t>(s)]);
            if (kLengthExtraBits[s] > 0) sink.Put(runs.extras[static_cast<std::size_t>(i)], kLengthExtraBits[s]);
        }
    }
    for (const std::uint32_t symbol : symbols_) {
        if ((symbol & kMatchFlag) == 0) {
            sink.Put(literalCodes[symbol], literalBits[symbol]);
            continue;
        }
        const LengthCode length = kLengthCodeOf[symbol >> 16 & 0x1FF];
        const std::size_t lengthSymbol = 257u + length.code;
        sink.Put(literalCodes[lengthSymbol] | static_cast<std::uint32_t>(length.extra) << literalBits[lengthSymbol],
                 literalBits[lengthSymbol] + length.extraBits);
        const DistanceCode distance = DistanceCodeOf(symbol & 0xFFFF);
        const auto d = static_cast<std::size_t>(distance.code);
        sink.Put(distanceCodes[d], distanceBits[d]);
        if (distance.extraBits > 0) sink.Put(distance.extra, distance.extraBits);
    }
    sink.Put(literalCodes[kEndOfBlock], literalBits[kEndOfBlock]);
    out_.resize(static_cast<std::size_t>(reinterpret_cast<char*>(sink.out()) - out_.data()));
    bits_ = sink.bits();
    bitCount_ = sink.count();
    symbols_.clear();
}

void ZlibWriter::Finish() {
    FlushRun();
    FlushMatch();
    WriteBlock(true);
    while (bitCount_ > 0) {
        out_ += static_cast<char>(bits_ & 0xFF);
        bits_ >>= 8;
        bitCount_ = bitCount_ > 8 ? bitCount_ - 8 : 0;
    }
    const std::uint32_t adler = adlerB_ << 16 | adlerA_;
    for (int shift = 24; shift >= 0; shift -= 8) out_ += static_cast<char>(adler >> shift);
}

}  // namespace pdf417
