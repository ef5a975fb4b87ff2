#include "support/bmp_reader.h"

#include "support/zxing_decode.h"

#include <fstream>
#include <iterator>

namespace pdf417::test {

namespace {

std::uint32_t Get16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t Get32(const std::vector<unsigned char>& b, std::size_t at) {
    return Get16(b, at) | Get16(b, at + 2) << 16;
}

}  // namespace

std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<BmpFile> ParseBmp(std::vector<unsigned char> bytes) {
    if (bytes.size() < 54) return std::nullopt;
    BmpFile bmp;
    const auto& b = bytes;
    bmp.type = std::string(b.begin(), b.begin() + 2);
    bmp.size = Get32(b, 2);
    bmp.reserved1 = static_cast<std::uint16_t>(Get16(b, 6));
    bmp.reserved2 = static_cast<std::uint16_t>(Get16(b, 8));
    bmp.offBits = Get32(b, 10);
    bmp.infoSize = Get32(b, 14);
    bmp.width = static_cast<std::int32_t>(Get32(b, 18));
    bmp.height = static_cast<std::int32_t>(Get32(b, 22));
    bmp.planes = static_cast<std::uint16_t>(Get16(b, 26));
    bmp.bitCount = static_cast<std::uint16_t>(Get16(b, 28));
    bmp.compression = Get32(b, 30);
    bmp.sizeImage = Get32(b, 34);
    bmp.xPelsPerMeter = static_cast<std::int32_t>(Get32(b, 38));
    bmp.yPelsPerMeter = static_cast<std::int32_t>(Get32(b, 42));
    bmp.clrUsed = Get32(b, 46);
    bmp.clrImportant = Get32(b, 50);
    if (bmp.width <= 0 || bmp.height <= 0) return std::nullopt;
    if (bmp.bitCount <= 8) {
        const std::size_t entries = std::size_t{1} << bmp.bitCount;
        if (b.size() < 54 + 4 * entries) return std::nullopt;
        for (std::size_t i = 0; i < entries; ++i) {
            const std::size_t at = 54 + 4 * i;
            bmp.colourTable.push_back(b[at + 2] << 16 | b[at + 1] << 8 | b[at]);
        }
    }
    bmp.rowBytes = (static_cast<std::size_t>(bmp.bitCount) * bmp.width + 31) / 32 * 4;
    if (b.size() < bmp.offBits + bmp.rowBytes * bmp.height) return std::nullopt;
    bmp.bytes = std::move(bytes);
    return bmp;
}

std::uint32_t BmpFile::Pixel(int x, int y) const {
    const std::size_t row = offBits + rowBytes * static_cast<std::size_t>(height - 1 - y);
    if (bitCount <= 8) {
        const int perByte = 8 / bitCount;
        const unsigned char byte = bytes[row + x / perByte];
        const int shift = bitCount * (perByte - 1 - x % perByte);
        return colourTable.at((byte >> shift) & ((1 << bitCount) - 1));
    }
    const std::size_t at = row + static_cast<std::size_t>(x) * (bitCount / 8);
    return bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at];
}

std::vector<unsigned char> BmpFile::Padding(int y) const {
    const std::size_t row = offBits + rowBytes * static_cast<std::size_t>(height - 1 - y);
    const std::size_t used = (static_cast<std::size_t>(bitCount) * width + 7) / 8;
    return {bytes.begin() + row + used, bytes.begin() + row + rowBytes};
}

std::vector<unsigned char> GreyPixels(const BmpFile& bmp) {
    std::vector<unsigned char> grey;
    grey.reserve(static_cast<std::size_t>(bmp.width) * bmp.height);
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            const std::uint32_t rgb = bmp.Pixel(x, y);
            grey.push_back(static_cast<unsigned char>(((rgb >> 16 & 255) + (rgb >> 8 & 255) + (rgb & 255)) / 3));
        }
    }
    return grey;
}

std::optional<std::string> DecodeBmpWithZxing(const BmpFile& bmp) {
    const std::vector<unsigned char> grey = GreyPixels(bmp);
    return DecodeGreyWithZxing(grey.data(), bmp.width, bmp.height);
}

}  // namespace pdf417::test
