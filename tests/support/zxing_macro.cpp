#include "support/zxing_macro.h"

#include "support/zxing_decode.h"

#include <ZXing/ReadBarcode.h>

namespace pdf417::test {

std::optional<DecodedSegment> DecodeSegmentWithZxing(const Symbol& symbol, int scale) {
    const GreyImage image = RenderRows(symbol, 12, scale);
    return DecodeGreySegmentWithZxing(image.pixels.data(), image.width, image.height);
}

std::optional<DecodedSegment> DecodeGreySegmentWithZxing(const unsigned char* pixels, int width, int height) {
    const ZXing::ImageView view(pixels, width, height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) return std::nullopt;
    DecodedSegment decoded;
    decoded.bytes.assign(result.bytes().begin(), result.bytes().end());
    decoded.index = result.sequenceIndex();
    decoded.count = result.sequenceSize();
    decoded.fileId = result.sequenceId();
    return decoded;
}

}  // namespace pdf417::test
