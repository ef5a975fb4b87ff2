// The zlib stream of the PNG writer, inflated by zlib itself: every byte
// back and the Adler-32 checksum accepted, for runs of any length and for
// runs added whole, for copies and repeats the caller chooses, in blocks of
// the fixed codes and of codes made for the block; and the codes themselves.
#include "render/deflate.h"
#include "render/huffman.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pdf417 {
namespace {

// A piece of input: literal bytes, or a run added whole.
struct Piece {
    std::vector<std::uint8_t> bytes;
    std::uint8_t runByte = 0;
    std::size_t runCount = 0;
};

std::vector<std::uint8_t> Inflate(const std::string& stream, std::size_t expected) {
    std::vector<std::uint8_t> out(expected + 16);
    uLongf length = static_cast<uLongf>(out.size());
    const int status = uncompress(out.data(), &length, reinterpret_cast<const Bytef*>(stream.data()),
                                  static_cast<uLong>(stream.size()));
    EXPECT_EQ(status, Z_OK) << "zlib refuses the stream (a wrong code or checksum)";
    out.resize(status == Z_OK ? length : 0);
    return out;
}

void ExpectRoundTrip(const std::vector<Piece>& pieces, const char* purpose) {
    std::string stream;
    std::vector<std::uint8_t> expected;
    ZlibWriter zlib(stream);
    for (const Piece& piece : pieces) {
        if (!piece.bytes.empty()) zlib.Add(piece.bytes.data(), piece.bytes.size());
        expected.insert(expected.end(), piece.bytes.begin(), piece.bytes.end());
        zlib.AddRun(piece.runByte, piece.runCount);
        expected.insert(expected.end(), piece.runCount, piece.runByte);
    }
    zlib.Finish();
    EXPECT_EQ(Inflate(stream, expected.size()), expected) << purpose;
}

TEST(Deflate, ZlibInflatesEveryKindOfRun) {
    const std::vector<std::uint8_t> ramp = [] {
        std::vector<std::uint8_t> bytes(256);
        for (int i = 0; i < 256; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        return bytes;
    }();
    ExpectRoundTrip({}, "empty");
    ExpectRoundTrip({{ramp}}, "every byte value once: 8- and 9-bit literals");
    for (const std::size_t n : {1u, 2u, 3u, 4u, 258u, 259u, 260u, 261u, 516u, 5552u, 5553u, 65521u, 65522u, 200000u}) {
        const std::string purpose = "a run of " + std::to_string(n);
        ExpectRoundTrip({{std::vector<std::uint8_t>(n, 0xFF)}}, (purpose + " bytes added one by one").c_str());
        ExpectRoundTrip({{{}, 0xFF, n}}, (purpose + " added whole").c_str());
        ExpectRoundTrip({{{7, 0xFF}, 0xFF, n}, {{0xFF, 0xFF, 1}, 1, n}}, (purpose + " continuing a run").c_str());
    }
    // PNG-like: a line, then repeats as a filter byte and a run of zeros.
    std::vector<Piece> lines;
    for (int i = 0; i < 300; ++i) lines.push_back({{2}, 0, 29});
    ExpectRoundTrip(lines, "300 repeated lines");
}

TEST(Deflate, RandomMixturesRoundTrip) {
    std::mt19937 random(20261215);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<Piece> pieces;
        const int count = static_cast<int>(random() % 20);
        for (int i = 0; i < count; ++i) {
            Piece piece;
            const std::size_t literals = random() % 40;
            for (std::size_t k = 0; k < literals; ++k) {
                // Few distinct values, so that runs form inside Add too.
                piece.bytes.push_back(static_cast<std::uint8_t>(random() % 3 == 0 ? random() : random() % 2));
            }
            piece.runByte = static_cast<std::uint8_t>(random() % 2);
            piece.runCount = random() % 4 == 0 ? random() % 100000 : random() % 300;
            pieces.push_back(piece);
        }
        ExpectRoundTrip(pieces, ("trial " + std::to_string(trial)).c_str());
    }
}

// The block type of the stream's first block: 1 fixed codes, 2 its own.
int FirstBlockType(const std::string& stream) { return (static_cast<std::uint8_t>(stream[2]) >> 1) & 3; }

// Bytes and what the writer was told about them, checked against zlib's
// inflate at the end.
class Model {
public:
    Model() : zlib_(stream_) {}
    void Add(const std::vector<std::uint8_t>& bytes) {
        if (!bytes.empty()) zlib_.Add(bytes.data(), bytes.size());
        expected_.insert(expected_.end(), bytes.begin(), bytes.end());
    }
    void Run(std::uint8_t byte, std::size_t count) {
        zlib_.AddRun(byte, count);
        expected_.insert(expected_.end(), count, byte);
    }
    // `size` bytes copied from `distance` back, overlapping the copy itself
    // where the distance is shorter.
    void Copy(std::size_t size, std::size_t distance) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t from = expected_.size() + i - distance;
            bytes.push_back(from < expected_.size() ? expected_[from] : bytes[from - expected_.size()]);
        }
        zlib_.AddCopy(bytes.data(), bytes.size(), distance);
        expected_.insert(expected_.end(), bytes.begin(), bytes.end());
    }
    void Repeat(std::size_t size, std::size_t count) {
        const std::vector<std::uint8_t> last(expected_.end() - static_cast<std::ptrdiff_t>(size), expected_.end());
        zlib_.AddRepeat(last.data(), size, count);
        for (std::size_t i = 0; i < count; ++i) expected_.insert(expected_.end(), last.begin(), last.end());
    }
    std::size_t size() const { return expected_.size(); }
    // Finishes the stream and expects zlib to give the bytes back.
    const std::string& Check(const std::string& purpose) {
        zlib_.Finish();
        EXPECT_EQ(Inflate(stream_, expected_.size()), expected_) << purpose;
        return stream_;
    }

private:
    std::string stream_;
    ZlibWriter zlib_;
    std::vector<std::uint8_t> expected_;
};

TEST(Deflate, CopiesAndRepeatsRoundTrip) {
    // Distances at the edges of their codes and of the window; repeats whose
    // counts pass the checksum's modulus, so its closed form is exercised.
    const std::vector<std::uint8_t> ramp = [] {
        std::vector<std::uint8_t> bytes(40000);
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        return bytes;
    }();
    for (const std::size_t distance : {1u, 2u, 4u, 5u, 256u, 257u, 4096u, 4097u, 24577u, 32767u, 32768u}) {
        for (const std::size_t size : {1u, 2u, 3u, 258u, 259u, 260u, 261u, 1000u}) {
            Model model;
            model.Add(ramp);
            model.Copy(size, distance);
            model.Check("a copy of " + std::to_string(size) + " from " + std::to_string(distance) + " back");
        }
    }
    for (const std::size_t size : {1u, 2u, 3u, 147u, 32768u}) {
        for (const std::size_t count : {1u, 2u, 5u, 65520u, 65521u, 65522u, 131043u}) {
            if (size * count > 1000000u && !(size == 147 && count == 65522)) continue;
            Model model;
            model.Add(std::vector<std::uint8_t>(ramp.begin(), ramp.begin() + 33000));
            model.Repeat(size, count);
            model.Check(std::to_string(count) + " repeats of the last " + std::to_string(size));
        }
    }
    // Copies and repeats at one distance, run together, with literals
    // between; copies of one and two bytes join their neighbours or become
    // literals.
    Model lines;
    const std::vector<std::uint8_t> line(ramp.begin(), ramp.begin() + 147);
    lines.Add(line);
    for (std::size_t band = 0; band < 50; ++band) {
        lines.Copy(band % 3, 147);
        lines.Add(std::vector<std::uint8_t>(line.begin(), line.begin() + 100));
        lines.Copy(1 + band % 2, 147);
        lines.Add({1, 2, 3});
        lines.Copy(band % 4, 147);
        lines.Repeat(147, band % 3);
    }
    lines.Check("bands of lines");
}

TEST(Deflate, RandomOperationsRoundTrip) {
    std::mt19937 random(20261216);
    for (int trial = 0; trial < 100; ++trial) {
        Model model;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            const std::size_t reach = std::min<std::size_t>(model.size(), kDeflateWindow);
            switch (random() % 4) {
                case 0: {
                    std::vector<std::uint8_t> bytes(random() % 300);
                    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random() % 3 == 0 ? random() : random() % 4);
                    model.Add(bytes);
                    break;
                }
                case 1: model.Run(static_cast<std::uint8_t>(random() % 4), random() % 2000); break;
                case 2: {
                    if (reach > 0) model.Copy(random() % 700, 1 + random() % reach);
                    break;
                }
                default: {
                    if (reach > 0) model.Repeat(1 + random() % std::min<std::size_t>(reach, 500), random() % 40);
                    break;
                }
            }
        }
        model.Check("trial " + std::to_string(trial));
    }
}

TEST(Deflate, BlocksChooseTheirCodes) {
    std::mt19937 random(7);
    // Four byte values: a code of its own, two bits a literal, beats the
    // fixed codes' eight.
    Model skewed;
    std::vector<std::uint8_t> bytes(5000);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(0x30 * (random() % 4));
    skewed.Add(bytes);
    const std::string& stream = skewed.Check("four byte values");
    EXPECT_EQ(FirstBlockType(stream), 2) << "a block with its own codes";
    EXPECT_LT(stream.size(), 5000u * 3 / 8) << "under three bits a byte";

    // A handful of literals: the fixed codes, without a table of codes.
    Model small;
    small.Add({1, 2, 3});
    EXPECT_EQ(FirstBlockType(small.Check("three literals")), 1);

    // Far more symbols than one block holds, in several blocks.
    Model large;
    for (int i = 0; i < 40; ++i) {
        std::vector<std::uint8_t> part(5000);
        for (auto& byte : part) byte = static_cast<std::uint8_t>(random() % (i % 2 == 0 ? 256 : 3));
        large.Add(part);
        large.Copy(100, 1 + random() % std::min<std::size_t>(large.size(), kDeflateWindow));
    }
    large.Check("many blocks");

    // Byte frequencies of the Fibonacci numbers: Huffman's code for them is
    // 24 bits deep, beyond deflate's 15.
    Model deep;
    std::vector<std::uint8_t> fibonacci;
    std::size_t a = 1;
    std::size_t b = 1;
    for (int symbol = 0; symbol < 25; ++symbol) {
        fibonacci.insert(fibonacci.end(), a, static_cast<std::uint8_t>(symbol * 10));
        std::swap(a, b);
        b += a;
    }
    std::shuffle(fibonacci.begin(), fibonacci.end(), random);
    deep.Add(fibonacci);
    EXPECT_EQ(FirstBlockType(deep.Check("Fibonacci frequencies")), 2);
}

// The sum of 2^-length over the coded symbols, in units of 2^-limit: a
// complete code sums to exactly 2^limit.
std::uint64_t KraftSum(const std::vector<std::uint8_t>& lengths, int limit) {
    std::uint64_t sum = 0;
    for (const std::uint8_t length : lengths) {
        if (length > 0) sum += std::uint64_t{1} << (limit - length);
    }
    return sum;
}

TEST(Huffman, CompleteCodesWithinTheLimit) {
    std::vector<std::uint32_t> fibonacci(30);
    fibonacci[0] = fibonacci[1] = 1;
    for (std::size_t i = 2; i < fibonacci.size(); ++i) fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
    const struct {
        const char* purpose;
        std::vector<std::uint32_t> frequencies;
        int limit;
    } cases[] = {
        {"no symbol", std::vector<std::uint32_t>(30, 0), 15},
        {"one symbol", {0, 0, 9, 0}, 15},
        {"two symbols", {5, 0, 0, 1}, 15},
        {"equal frequencies", std::vector<std::uint32_t>(286, 3), 15},
        {"Fibonacci, limit 15", fibonacci, 15},
        {"Fibonacci, limit 7", std::vector<std::uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7},
    };
    for (const auto& c : cases) {
        const int count = static_cast<int>(c.frequencies.size());
        std::vector<std::uint8_t> lengths(c.frequencies.size());
        HuffmanLengths(c.frequencies.data(), count, c.limit, lengths.data());
        EXPECT_EQ(KraftSum(lengths, c.limit), std::uint64_t{1} << c.limit) << c.purpose << ": a complete code";
        EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), c.limit) << c.purpose;
        for (int s = 0; s < count; ++s) {
            if (c.frequencies[static_cast<std::size_t>(s)] > 0) {
                EXPECT_GT(lengths[static_cast<std::size_t>(s)], 0) << c.purpose;
            }
        }
        // Canonical codes: distinct, and none the prefix of another.
        std::vector<std::uint16_t> codes(c.frequencies.size());
        CanonicalCodes(lengths.data(), count, codes.data());
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < count; ++j) {
                const int li = lengths[static_cast<std::size_t>(i)];
                const int lj = lengths[static_cast<std::size_t>(j)];
                if (i == j || li == 0 || lj == 0 || li > lj) continue;
                // Reversed codes: a prefix is the low bits.
                EXPECT_NE(codes[static_cast<std::size_t>(j)] & ((1u << li) - 1), codes[static_cast<std::size_t>(i)])
                    << c.purpose << ": symbol " << i << " is a prefix of " << j;
            }
        }
    }
    // Huffman's lengths where no limit binds: 1, 2, 3, 3 for 8, 4, 2, 2.
    const std::uint32_t frequencies[] = {8, 4, 2, 2};
    std::uint8_t lengths[4];
    HuffmanLengths(frequencies, 4, 15, lengths);
    EXPECT_EQ(std::vector<std::uint8_t>(lengths, lengths + 4), (std::vector<std::uint8_t>{1, 2, 3, 3}));
}

}  // namespace
}  // namespace pdf417
