#include "support/zxing_decode.h"

#include "render/rasterize.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace pdf417::test {

namespace {

// Rows drawn by the library's one rasterizer: black bars on white.
GreyImage Render(const ModuleGrid& grid, int quietZone, int scale) {
    const PixelGeometry geometry = {scale, 2 * scale, quietZone};
    const ImageSize size = SizeOf(grid, geometry);
    GreyImage image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    image.pixels.resize(static_cast<std::size_t>(size.width * size.height));
    Rasterize(grid, geometry, Colours<std::uint8_t>{0, 255, 255}, image.pixels.data());
    return image;
}

}  // namespace

GreyImage RenderRows(const tagPDF417CONTEXT& record, int quietZone, int scale) {
    return Render({record.rows[0], sizeof record.rows[0], record.symbolWidth, record.symbolRows, kPdf417RowCapacity,
                   kPdf417MaxRows},
                  quietZone, scale);
}

GreyImage RenderRows(const Symbol& symbol, int quietZone, int scale) {
    return Render({symbol.modules().data(), static_cast<std::size_t>(symbol.width()), symbol.width(), symbol.rows(),
                   symbol.width(), symbol.rows()},
                  quietZone, scale);
}

std::optional<std::string> DecodeWithZxing(const Symbol& symbol, int scale) {
    const GreyImage image = RenderRows(symbol, 12, scale);
    return DecodeGreyWithZxing(image.pixels.data(), image.width, image.height);
}

std::optional<std::string> DecodeWithZxing(const tagPDF417CONTEXT& record, int scale) {
    const GreyImage image = RenderRows(record, 12, scale);
    return DecodeGreyWithZxing(image.pixels.data(), image.width, image.height);
}

std::optional<std::string> DecodeGreyWithZxing(const unsigned char* pixels, int width, int height) {
    const ZXing::ImageView view(pixels, width, height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

std::optional<DecodedSymbol> DecodeDetailsWithZxing(const Symbol& symbol, int scale) {
    const GreyImage image = RenderRows(symbol, 12, scale);
    const ZXing::ImageView view(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    DecodedSymbol decoded;
    decoded.bytes.assign(result.bytes().begin(), result.bytes().end());
    const ZXing::ByteArray eci = result.bytesECI();
    decoded.bytesEci.assign(eci.begin(), eci.end());
    decoded.hasEci = result.hasECI();
    decoded.readerInit = result.readerInit();
    return decoded;
}

}  // namespace pdf417::test
