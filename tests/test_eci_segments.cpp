// Segments in several character sets as one symbol: the fewest-codeword
// search runs across the ECI designators, keeping the mode and text
// sub-mode over one where that is cheaper, and zxing-cpp reads every
// segment's bytes back in order, each after its ECI.
#include "support/zxing_decode.h"

#include <pdf417/encoder.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace pdf417::test {
namespace {

struct Part {
    int eci;
    std::string bytes;
};

std::vector<Segment> SegmentsOf(const std::vector<Part>& parts) {
    std::vector<Segment> segments;
    for (const Part& part : parts) {
        segments.push_back({std::span(reinterpret_cast<const std::uint8_t*>(part.bytes.data()), part.bytes.size()),
                            part.eci});
    }
    return segments;
}

// What zxing-cpp reports for the parts: each ECI as a backslash and six
// digits (a segment without one after an ECI is under ECI 3, and so is data
// before the first ECI), a backslash in the data doubled.
std::string Expected(const std::vector<Part>& parts) {
    std::string expected;
    // Data before the first ECI is reported under ECI 3.
    bool eciGiven = false;
    for (const Part& part : parts) {
        if (part.eci >= 0 && &part != &parts.front() && parts.front().eci < 0) expected = "\\000003";
    }
    for (const Part& part : parts) {
        if (part.eci >= 0 || eciGiven) {
            char marker[16];
            std::snprintf(marker, sizeof marker, "\\%06d", part.eci >= 0 ? part.eci : 3);
            expected += marker;
        }
        eciGiven = eciGiven || part.eci >= 0;
        for (char c : part.bytes) {
            expected += c;
            if (c == '\\') expected += c;
        }
    }
    return expected;
}

std::string Describe(const std::vector<Part>& parts) {
    std::string text;
    for (const Part& part : parts) {
        char eci[24];
        std::snprintf(eci, sizeof eci, "(%d, \"", part.eci);
        text.append(eci);
        for (unsigned char c : part.bytes) {
            char hex[8];
            std::snprintf(hex, sizeof hex, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
            text += hex;
        }
        text += "\") ";
    }
    return text;
}

// The data codewords of the parts' symbol (after the length descriptor),
// after checking that zxing-cpp reads it back.
int ReadBack(const std::vector<Part>& parts, const Options& options = {}) {
    const std::vector<Segment> segments = SegmentsOf(parts);
    const Result result = Encode(std::span<const Segment>(segments), options);
    EXPECT_TRUE(result) << Describe(parts);
    if (!result) return 0;
    const auto decoded = DecodeDetailsWithZxing(result.symbol);
    EXPECT_TRUE(decoded.has_value()) << Describe(parts);
    if (decoded) {
        // After the symbology identifier ("]L" and a digit).
        EXPECT_EQ(decoded->bytesEci.substr(3), Expected(parts)) << Describe(parts);
        EXPECT_EQ(decoded->readerInit, options.readerInit) << Describe(parts);
    }
    return result.symbol.dataCodewords() - 1;
}

TEST(EciSegments, TheModeCarriesOverTheDesignator) {
    // A peer's published test expects 9.
    EXPECT_LE(ReadBack({{-1, "ABCDE"}, {17, "FGHIJ"}}), 9);
    // Lower stays latched over the designator: 927 3, the latch and "abc"
    // (2 codewords), 927 26, "def" (2 codewords), no 900 and latch again.
    EXPECT_LE(ReadBack({{3, "abc"}, {26, "def"}}), 2 + 2 + 2 + 2);
    // Digits: at most 2 more than the same digits as one segment (the
    // designator, and the group the designator ends).
    const int apart = ReadBack({{3, "12345678901234"}, {26, "5678901234567890"}});
    const int together = ReadBack({{3, "123456789012345678901234567890"}});
    EXPECT_LE(apart, together + 2);
}

TEST(EciSegments, EverySegmentReadsBackInOrder) {
    const std::vector<std::vector<Part>> table = {
        {{3, "Hello"}, {26, "World"}},                                      // text / text
        {{-1, "abc"}, {4, "def"}, {-1, "GHI"}},                             // unmarked after an ECI: ECI 3
        {{3, "1234567890123"}, {26, "4567890123456"}, {5, "78901234567890"}},  // digits / digits
        {{3, "\xC0\xC1\xC2\xC3\xC4\xC5\xC6"}, {26, "text here"}},           // bytes / text
        {{3, "text here"}, {4, "\xC0\xC1\xC2\xC3\xC4\xC5"}},                // text / bytes
        {{3, "\x80\x81\x82\x83\x84\x85\x86\x87"}, {4, "AB"}, {5, "\x88\x89\x8A\x8B\x8C\x8D\x8E"}},  // text in bytes
        {{3, "\x80\x81\x82\x83\x84\x85"}, {4, "\x86\x87\x88\x89\x8A\x8B"}},  // whole byte groups
        {{3, "\x80\x81"}, {4, "\x86"}, {5, "\x87\x88\x89"}},                // byte remainders
        {{3, "abC"}, {26, "de"}},                                           // after an Alpha shift
        {{3, "ab!"}, {26, "de"}},                                           // after a punctuation shift
        {{3, "A\xE9"}, {26, "BC"}},                                         // after a byte shift
        {{3, "a;;;"}, {26, ";;b"}},                                         // Punctuation latched
        {{3, "12"}, {26, "3"}, {4, "a"}, {5, "\xFF"}, {6, "#"}, {7, "Z"}},  // segments of one byte
        {{3, "ABC123456789012345"}, {26, "678901234567DEF"}},               // a numeric run over the designator
        {{899, "x"}, {-1, "y"}},
    };
    for (const auto& parts : table) ReadBack(parts);
    // Reader initialisation before the first designator.
    ReadBack({{26, "init"}, {3, "ABC"}}, {.readerInit = true});
}

TEST(EciSegments, RandomSegmentListsReadBack) {
    std::mt19937 random(417);
    // Text of every sub-mode, digits, bytes above 127.
    const std::string alphabet = "AZaz09 5#=!,\n\x80\xFF.;:12345";
    const int ecis[] = {-1, 3, 4, 5, 26, 899};
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<Part> parts(1 + random() % 4);
        for (Part& part : parts) {
            part.eci = ecis[random() % std::size(ecis)];
            const int length = 1 + static_cast<int>(random() % 12);
            for (int k = 0; k < length; ++k) {
                const char c = k > 0 && random() % 3 == 0 ? part.bytes.back() : alphabet[random() % alphabet.size()];
                part.bytes += c;
            }
        }
        ReadBack(parts);
    }
}

}  // namespace
}  // namespace pdf417::test
