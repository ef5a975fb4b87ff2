// Readability: the symbol of any text that fits decodes with zxing-cpp to
// exactly that text. Built without sanitizers, with assertions on.
#undef NDEBUG
#include "api/encode_symbol.h"
#include "fuzz_input.h"

#include <pdf417/pdf417.h>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes zxing-cpp decodes from the record's rows drawn at `scale` pixels
// a module across and twice that down; empty when it finds no symbol.
std::string Decode(const tagPDF417CONTEXT& record, int scale) {
    const int quiet = 8;
    const int width = scale * record.symbolWidth + 2 * quiet;
    const int height = 2 * scale * record.symbolRows + 2 * quiet;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height, 255);
    for (int row = 0; row < record.symbolRows; ++row) {
        for (int module = 0; module < record.symbolWidth; ++module) {
            if (record.rows[row][module] != '1') continue;
            for (int dy = 0; dy < 2 * scale; ++dy) {
                unsigned char* line = &pixels[static_cast<std::size_t>(quiet + 2 * scale * row + dy) * width];
                std::fill_n(line + quiet + scale * module, scale, 0);
            }
        }
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(pixels.data(), width, height, ZXing::ImageFormat::Lum), hints);
    return result.isValid() ? std::string(result.bytes().begin(), result.bytes().end()) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pdf417::fuzz::FuzzInput input(data, size);
    auto record = std::make_unique<tagPDF417CONTEXT>();
    InitWorkSpace(record.get());
    const std::uint8_t options = input.Byte();
    record->symbolType = options & 1 ? 56 : 55;
    record->securityLevel = options & 2 ? input.Byte() % 9 : -1;
    record->columns = options & 4 ? 1 + input.Byte() % 30 : 0;
    input.Bytes(record->text, sizeof record->text - 1);
    const std::string text = record->text;  // up to the first NUL
    if (text.empty()) return 0;             // an empty symbol decodes to nothing

    pdf417::EncodeSymbol(*record, record->text);
    if (std::strncmp(record->message, "error:", 6) == 0) return 0;  // does not fit one symbol

    // At 2 x 4 pixels a module, as the library draws, a full symbol must
    // decode to the text. zxing-cpp 1.4 fails to find some truncated symbols
    // at one scale that it reads at another, so a truncated symbol must
    // decode at one of a few scales, and the full symbol of the same text and
    // options (the same codewords) at 2 x 4. Whatever decodes must be the text.
    if (record->symbolType == 55) {
        assert(Decode(*record, 2) == text);
        return 0;
    }
    bool decodedOnce = false;
    for (const int scale : {2, 3, 1, 4}) {
        const std::string decoded = Decode(*record, scale);
        if (decoded.empty()) continue;
        assert(decoded == text);
        decodedOnce = true;
        break;
    }
    assert(decodedOnce);
    record->symbolType = 55;
    pdf417::EncodeSymbol(*record, record->text);
    assert(Decode(*record, 2) == text);
    return 0;
}
