// Reads PNG files back through libpng, for the tool's tests.
#ifndef PDF417_TESTS_PNG_READER_H
#define PDF417_TESTS_PNG_READER_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdf417::test {

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // 8-bit grey, row 0 at the top
};

// The PNG at `path` as 8-bit grey; nothing when libpng cannot read it.
std::optional<GreyPicture> ReadPngAsGrey(const std::string& path);

// PNG bytes in memory as 8-bit grey, or as 0xRRGGBB pixels.
std::optional<GreyPicture> ReadPngBytesAsGrey(const std::string& bytes);
std::optional<std::vector<std::uint32_t>> ReadPngBytesAsRgb(const std::string& bytes, int& width, int& height);

// The bytes zxing-cpp decodes from the picture, restricted to PDF417.
std::optional<std::string> DecodePictureWithZxing(const GreyPicture& picture);

}  // namespace pdf417::test

#endif
