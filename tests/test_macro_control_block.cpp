// The control block of every segment read back from the module rows and
// parsed apart from the writer: each field, the padding before the block and
// the terminator in the last segment only.
#include "support/macro_reader.h"

#include <pdf417/macro.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace pdf417::test {
namespace {

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

std::span<const std::uint8_t> Span(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A CRC-16 written in another form than the library's: the table-free
// polynomial division over the data followed by no augmentation, register
// preset to all ones.
std::uint16_t ReferenceCrc(const std::string& data) {
    std::uint32_t crc = 0xFFFF;
    for (const unsigned char byte : data) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = ((crc >> 15) & 1) != (((byte >> bit) & 1) != 0);
            crc = (crc << 1) & 0xFFFF;
            if (top) crc ^= 0x1021;
        }
    }
    return static_cast<std::uint16_t>(crc);
}

TEST(MacroChecksum, MatchesTheCheckValueAndAReferenceForm) {
    EXPECT_EQ(MacroChecksum(Span("123456789")), 0x29B1);
    EXPECT_EQ(MacroChecksum(Span("")), 0xFFFF);
    for (const std::size_t size : {1u, 7u, 1000u}) {
        const std::string data = RandomBytes(size, static_cast<unsigned>(size));
        EXPECT_EQ(MacroChecksum(Span(data)), ReferenceCrc(data)) << size;
    }
}

struct FieldCase {
    const char* purpose;
    std::size_t dataSize;
    Options options;
    MacroOptions macro;
};

MacroOptions Fields(std::optional<std::string> name, std::optional<std::int64_t> time, std::optional<std::string> sender,
                    std::optional<std::string> addressee, bool size, bool checksum, bool count,
                    std::vector<std::uint16_t> fileId = {}) {
    MacroOptions macro;
    macro.fileId = std::move(fileId);
    macro.fileName = std::move(name);
    macro.timeStamp = time;
    macro.sender = std::move(sender);
    macro.addressee = std::move(addressee);
    macro.fileSize = size;
    macro.checksum = checksum;
    macro.segmentCount = count;
    return macro;
}

class ControlBlockFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ControlBlockFields, ReadBackFromTheRows) {
    const FieldCase& c = GetParam();
    const std::string data = RandomBytes(c.dataSize, 7);
    const MacroResult result = EncodeMacro(Span(data), c.options, c.macro);
    ASSERT_TRUE(result) << Describe(result.status);
    const int count = static_cast<int>(result.symbols.size());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        const Symbol& symbol = result.symbols[static_cast<std::size_t>(i)];
        const std::vector<int> codewords = ReadCodewords(symbol);
        ASSERT_EQ(codewords.size(), symbol.codewords().size());
        for (std::size_t k = 0; k < codewords.size(); ++k) ASSERT_EQ(codewords[k], symbol.codewords()[k]) << k;

        const auto block = ParseControlBlock(codewords);
        ASSERT_TRUE(block.has_value());
        EXPECT_TRUE(block->wellFormed);
        EXPECT_EQ(block->segmentIndex, i);
        EXPECT_EQ(block->last, i + 1 == count);
        // The block ends where the length descriptor says the data ends,
        // so the padding is before it.
        EXPECT_EQ(symbol.dataCodewords(), static_cast<int>(symbol.codewords()[0]));
        if (!c.macro.fileId.empty()) {
            EXPECT_EQ(block->fileId, std::vector<int>(c.macro.fileId.begin(), c.macro.fileId.end()));
        } else {
            EXPECT_EQ(block->fileId.size(), 3u);
        }
        EXPECT_EQ(block->fileName, c.macro.fileName);
        EXPECT_EQ(block->sender, c.macro.sender);
        EXPECT_EQ(block->addressee, c.macro.addressee);
        EXPECT_EQ(block->timeStamp,
                  c.macro.timeStamp ? std::optional(std::to_string(*c.macro.timeStamp)) : std::nullopt);
        char fiveDigits[16];
        std::snprintf(fiveDigits, sizeof fiveDigits, "%05d", count);
        EXPECT_EQ(block->segmentCount, c.macro.segmentCount ? std::optional<std::string>(fiveDigits) : std::nullopt);
        EXPECT_EQ(block->fileSize, c.macro.fileSize ? std::optional(std::to_string(data.size())) : std::nullopt);
        EXPECT_EQ(block->checksum, c.macro.checksum ? std::optional(std::to_string(ReferenceCrc(data))) : std::nullopt);
    }
}

const std::string kAllText = "Re: q3/4 [draft] #7 - costs $1,234.50 (50%) ~ \"ok\"? {yes} a@b.c;<>|_`!'\t\r\n";

INSTANTIATE_TEST_SUITE_P(
    Macro, ControlBlockFields,
    ::testing::Values(
        FieldCase{"every field, several segments", 3000, {.level = 3},
                  Fields("MANIFEST-2026.csv", 1765800000, "Olga Novak", "Dock 12, Columbus OH", true, true, true,
                         {899, 0, 450, 17})},
        FieldCase{"no optional field, one segment", 10, {}, Fields({}, {}, {}, {}, false, false, false)},
        FieldCase{"time stamp 0", 100, {.columns = 4}, Fields({}, 0, {}, {}, false, false, true)},
        FieldCase{"time stamp in 2100", 100, {}, Fields({}, 4102444800, {}, {}, false, false, true)},
        FieldCase{"every text character in the text fields", 2500, {.level = 2},
                  Fields(kAllText, {}, kAllText, "lower UPPER mixed 0123 punct ;", false, true, true)},
        FieldCase{"empty data", 0, {}, Fields("empty", 5, {}, {}, true, true, true)},
        FieldCase{"truncated symbols at a fixed shape", 900, {.level = 1, .columns = 6, .rows = 30, .compact = true},
                  Fields("x", {}, {}, {}, true, false, true)}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MacroFields, OutsideTextCompactionIsRefused) {
    for (const std::string& text : {std::string("caf\xc3\xa9"), std::string("bell\x07"), std::string("a\0b", 3)}) {
        MacroOptions macro;
        macro.fileName = text;
        EXPECT_EQ(EncodeMacro("data", {}, macro).status, Status::InvalidMacroField) << text;
    }
    MacroOptions sender;
    sender.sender = "\x7f";
    EXPECT_EQ(EncodeMacro("data", {}, sender).status, Status::InvalidMacroField);
    MacroOptions id;
    id.fileId = {1, 900};
    EXPECT_EQ(EncodeMacro("data", {}, id).status, Status::InvalidMacroField);
    MacroOptions negative;
    negative.timeStamp = -1;
    EXPECT_EQ(EncodeMacro("data", {}, negative).status, Status::InvalidMacroField);
}

// The series a segment at a time is the series EncodeMacro returns: the
// count known from the first, the same codewords, and a stop when asked.
TEST(MacroEach, SegmentsOneAtATimeMatchTheWholeSeries) {
    std::mt19937 random(11);
    std::string data(20000, '\0');
    for (char& byte : data) byte = static_cast<char>(random() & 0xFF);
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    const MacroResult whole = EncodeMacro(bytes, {.level = 3});
    ASSERT_TRUE(whole);
    ASSERT_GT(whole.symbols.size(), 10u);
    int seen = 0;
    const Status status = EncodeMacroEach(bytes, {.level = 3}, {}, [&](const Symbol& symbol, int index, int count) {
        EXPECT_EQ(index, seen);
        EXPECT_EQ(count, static_cast<int>(whole.symbols.size()));
        const auto expected = whole.symbols[static_cast<std::size_t>(index)].codewords();
        const auto got = symbol.codewords();
        EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin(), expected.end())) << index;
        return ++seen < 4;
    });
    EXPECT_EQ(status, Status::Ok);
    EXPECT_EQ(seen, 4);
    // A failure before the first segment: the callback is never called.
    MacroOptions bad;
    bad.fileId = {900};
    EXPECT_EQ(EncodeMacroEach(bytes, {}, bad, [](const Symbol&, int, int) { ADD_FAILURE(); return true; }),
              Status::InvalidMacroField);
}

}  // namespace
}  // namespace pdf417::test
