#include "support/zxing_decode.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>

namespace pdf417::test {

GreyImage RenderRows(const tagPDF417CONTEXT& record, int quietZone, int scale) {
    GreyImage image;
    image.width = scale * record.symbolWidth + 2 * quietZone;
    image.height = 2 * scale * record.symbolRows + 2 * quietZone;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 255);
    for (int row = 0; row < record.symbolRows; ++row) {
        for (int module = 0; module < record.symbolWidth; ++module) {
            if (record.rows[row][module] != '1') continue;
            for (int dy = 0; dy < 2 * scale; ++dy) {
                unsigned char* line =
                    &image.pixels[static_cast<std::size_t>(quietZone + 2 * scale * row + dy) * image.width];
                std::fill_n(line + quietZone + scale * module, scale, 0);
            }
        }
    }
    return image;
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

}  // namespace pdf417::test
