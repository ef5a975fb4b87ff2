// The zlib stream of the PNG writer, inflated by zlib itself: every byte
// back and the Adler-32 checksum accepted, for runs of any length and for
// runs added whole.
#include "render/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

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

}  // namespace
}  // namespace pdf417
