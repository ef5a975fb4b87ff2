// Readability: the symbol of any bytes that fit decodes with zxing-cpp to
// exactly those bytes. Built without sanitizers, with assertions on.
#undef NDEBUG
#include "fuzz_input.h"
#include "render/rasterize.h"

#include <pdf417/encoder.hpp>

#include <ZXing/ReadBarcode.h>

#include <cassert>
#include <string>
#include <vector>

namespace {

// The bytes zxing-cpp decodes from the symbol drawn by the library's
// rasterizer at `scale` pixels a module across and twice that down; empty
// when it finds no symbol.
std::string Decode(const pdf417::Symbol& symbol, int scale) {
    const pdf417::ModuleGrid grid = {symbol.modules().data(), static_cast<std::size_t>(symbol.width()),
                                     symbol.width(), symbol.rows(), symbol.width(), symbol.rows()};
    const pdf417::PixelGeometry geometry = {scale, 2 * scale, 8};
    const pdf417::ImageSize size = pdf417::SizeOf(grid, geometry);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width * size.height));
    pdf417::Rasterize(grid, geometry, pdf417::Colours<std::uint8_t>{0, 255, 255}, pixels.data());
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(pixels.data(), static_cast<int>(size.width), static_cast<int>(size.height),
                         ZXing::ImageFormat::Lum),
        hints);
    return result.isValid() ? std::string(result.bytes().begin(), result.bytes().end()) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pdf417::fuzz::FuzzInput input(data, size);
    const std::uint8_t choices = input.Byte();
    pdf417::Options options;
    options.compact = choices & 1;
    options.level = choices & 2 ? input.Byte() % 9 : -1;
    options.columns = choices & 4 ? 1 + input.Byte() % 30 : 0;
    std::string text(input.Remaining(), '\0');
    input.Bytes(text.data(), text.size());
    if (text.empty()) return 0;  // an empty symbol decodes to nothing

    const pdf417::Result result = pdf417::Encode(text, options);
    if (!result) return 0;  // does not fit one symbol

    // At 2 x 4 pixels a module, as the record interface draws, a full symbol
    // must decode to the bytes. zxing-cpp 1.4 fails to find some truncated
    // symbols at one scale that it reads at another, so a truncated symbol
    // must decode at one of a few scales, and the full symbol of the same
    // bytes and options (the same codewords) at 2 x 4. Whatever decodes must
    // be the bytes.
    if (!options.compact) {
        assert(Decode(result.symbol, 2) == text);
        return 0;
    }
    bool decodedOnce = false;
    for (const int scale : {2, 3, 1, 4}) {
        const std::string decoded = Decode(result.symbol, scale);
        if (decoded.empty()) continue;
        assert(decoded == text);
        decodedOnce = true;
        break;
    }
    assert(decodedOnce);
    options.compact = false;
    assert(Decode(pdf417::Encode(text, options).symbol, 2) == text);
    return 0;
}
