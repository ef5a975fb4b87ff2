#include "zxing_shim.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <vector>

extern "C" long test_decode_pixels(const uint32_t* pixels, int width, int height, unsigned char* out,
                                   size_t capacity) {
    std::vector<unsigned char> grey(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const uint32_t p = pixels[i];
        grey[i] = static_cast<unsigned char>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3);
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(grey.data(), width, height, ZXing::ImageFormat::Lum), hints);
    if (!result.isValid()) return -1;
    const auto& bytes = result.bytes();
    std::copy_n(bytes.begin(), std::min(capacity, bytes.size()), out);
    return static_cast<long>(bytes.size());
}
