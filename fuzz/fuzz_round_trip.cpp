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

// zxing-cpp 1.4 does not read MicroPDF417. Its symbol must be a Reed-Solomon
// code word of its size, and its data the codewords that the PDF417 symbol
// of the same bytes holds after its length descriptor (a text latch in front
// where the data begin in text), which then must decode to the bytes.
void CheckMicro(const std::string& text, const pdf417::Symbol& micro) {
    const int widths[] = {0, 38, 55, 82, 99};
    assert(micro.layout() == pdf417::Layout::MicroPdf417 && micro.level() == -1);
    assert(micro.columns() >= 1 && micro.columns() <= 4 && micro.width() == widths[micro.columns()]);
    const auto codewords = micro.codewords();
    assert(codewords.size() == static_cast<std::size_t>(micro.columns() * micro.rows()));
    const pdf417::MicroPdf417Size* size = nullptr;
    for (const auto& candidate : pdf417::MicroPdf417Sizes()) {
        if (candidate.columns == micro.columns() && candidate.rows == micro.rows()) size = &candidate;
    }
    assert(size != nullptr && micro.dataCodewords() <= size->dataCodewords);
    int root = 1;
    for (int i = 1; i <= size->checkCodewords; ++i) {
        root = root * 3 % 929;
        int value = 0;
        for (const std::uint16_t codeword : codewords) value = (value * root + codeword) % 929;
        assert(value == 0);
    }
    const pdf417::Result full = pdf417::Encode(text);
    assert(full);
    const auto fullData = full.symbol.codewords().subspan(1, static_cast<std::size_t>(full.symbol.dataCodewords() - 1));
    const bool startsInText = !fullData.empty() && (fullData[0] < 900 || fullData[0] == 913);
    const std::size_t latch = startsInText ? 1 : 0;
    assert(latch == 0 || codewords[0] == 900);
    assert(static_cast<std::size_t>(micro.dataCodewords()) == fullData.size() + latch);
    for (std::size_t i = 0; i < fullData.size(); ++i) assert(codewords[i + latch] == fullData[i]);
    assert(Decode(full.symbol, 2) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pdf417::fuzz::FuzzInput input(data, size);
    const std::uint8_t choices = input.Byte();
    if (choices & 8) {
        // MicroPDF417: free or given columns.
        pdf417::Options options;
        options.layout = pdf417::Layout::MicroPdf417;
        options.columns = choices & 4 ? 1 + input.Byte() % 4 : 0;
        std::string text(input.Remaining(), '\0');
        input.Bytes(text.data(), text.size());
        const pdf417::Result result = pdf417::Encode(text, options);
        if (result) CheckMicro(text, result.symbol);
        return 0;
    }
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
