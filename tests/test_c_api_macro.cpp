// Macro PDF417 through the C interface: an array of symbols, each rendered
// and decoded by zxing-cpp, the fields' defaults, and the failures.
#include "support/macro_reader.h"
#include "support/zxing_macro.h"

#include <pdf417/macro.hpp>
#include <pdf417/pdf417_c.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pdf417::test {
namespace {

std::string Decode(const pdf417_symbol* symbol, int expectedIndex, int expectedCount) {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    if (pdf417_render(symbol, nullptr, &pixels, &width, &height) != PDF417_OK) return "<not rendered>";
    std::vector<unsigned char> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<unsigned char>(pixels[i] & 0xFF);
    pdf417_free(pixels);
    const auto decoded = DecodeGreySegmentWithZxing(grey.data(), width, height);
    if (!decoded) return "<not decoded>";
    EXPECT_EQ(decoded->index, expectedIndex);
    EXPECT_EQ(decoded->count, expectedCount);
    return decoded->bytes;
}

TEST(CMacro, AnArrayOfSymbolsThatDecodeToTheData) {
    std::mt19937 random(4);
    std::string data(6000, '\0');
    for (char& byte : data) byte = static_cast<char>(random() & 0xFF);
    pdf417_options options;
    pdf417_options_init(&options);
    options.level = 3;
    pdf417_macro_options macro;
    pdf417_macro_options_init(&macro);
    const uint16_t id[] = {12, 345};
    macro.file_id = id;
    macro.file_id_size = 2;
    macro.file_name = "data.bin";
    macro.checksum = 1;
    pdf417_symbol** symbols = nullptr;
    size_t count = 0;
    ASSERT_EQ(pdf417_encode_macro(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &options, &macro,
                                  &symbols, &count),
              PDF417_OK);
    ASSERT_GT(count, 3u);
    std::string joined;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(pdf417_symbol_level(symbols[i]), 3);
        joined += Decode(symbols[i], static_cast<int>(i), static_cast<int>(count));
        std::vector<uint16_t> codewords(pdf417_symbol_codewords(symbols[i], nullptr, 0));
        pdf417_symbol_codewords(symbols[i], codewords.data(), codewords.size());
        const auto block = ParseControlBlock(std::vector<int>(codewords.begin(), codewords.end()));
        ASSERT_TRUE(block && block->wellFormed);
        EXPECT_EQ(block->fileId, (std::vector<int>{12, 345}));
        EXPECT_EQ(block->fileName, "data.bin");
        EXPECT_EQ(block->checksum,
                  std::to_string(pdf417_macro_checksum(reinterpret_cast<const uint8_t*>(data.data()), data.size())));
        EXPECT_FALSE(block->timeStamp.has_value());  // -1 by default: none
    }
    EXPECT_TRUE(joined == data);
    pdf417_symbols_free(symbols, count);
}

TEST(CMacro, Failures) {
    pdf417_symbol** symbols = reinterpret_cast<pdf417_symbol**>(1);
    size_t count = 7;
    const uint8_t data[] = {'A', 'B', 'C'};
    pdf417_macro_options macro;
    pdf417_macro_options_init(&macro);
    macro.segments = 100000;
    EXPECT_EQ(pdf417_encode_macro(data, 3, nullptr, &macro, &symbols, &count), PDF417_TOO_MANY_SEGMENTS);
    EXPECT_EQ(symbols, nullptr);
    EXPECT_EQ(count, 0u);
    pdf417_macro_options_init(&macro);
    macro.sender = "\xff";
    EXPECT_EQ(pdf417_encode_macro(data, 3, nullptr, &macro, &symbols, &count), PDF417_INVALID_MACRO_FIELD);
    EXPECT_STRNE(pdf417_status_text(PDF417_INVALID_MACRO_FIELD), "unknown status");
    EXPECT_STRNE(pdf417_status_text(PDF417_TOO_MANY_SEGMENTS), "unknown status");
    EXPECT_EQ(pdf417_encode_macro(nullptr, 3, nullptr, nullptr, &symbols, &count), PDF417_INVALID_ARGUMENT);
    EXPECT_EQ(pdf417_encode_macro(data, 3, nullptr, nullptr, nullptr, &count), PDF417_INVALID_ARGUMENT);
    // Empty data with the defaults is one symbol holding only the control block.
    ASSERT_EQ(pdf417_encode_macro(nullptr, 0, nullptr, nullptr, &symbols, &count), PDF417_OK);
    EXPECT_EQ(count, 1u);
    pdf417_symbols_free(symbols, count);
    pdf417_symbols_free(nullptr, 0);
}

}  // namespace
}  // namespace pdf417::test
