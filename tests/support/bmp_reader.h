// Reads BMP files back field by field, for the file and round-trip tests.
#ifndef PDF417_TESTS_BMP_READER_H
#define PDF417_TESTS_BMP_READER_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdf417::test {

struct BmpFile {
    std::vector<unsigned char> bytes;  // the whole file
    // File header.
    std::string type;
    std::uint32_t size = 0;
    std::uint16_t reserved1 = 0, reserved2 = 0;
    std::uint32_t offBits = 0;
    // Info header.
    std::uint32_t infoSize = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0, sizeImage = 0;
    std::int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0, clrImportant = 0;
    // Colour table entries as 0x00RRGGBB; empty above 8 bits per pixel.
    std::vector<std::uint32_t> colourTable;
    std::size_t rowBytes = 0;

    // The pixel at (x, y), y counted from the top, as 0x00RRGGBB.
    std::uint32_t Pixel(int x, int y) const;
    // The padding bytes of row y (from the top), which must be zero.
    std::vector<unsigned char> Padding(int y) const;
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path);

// Parses a BMP of 1, 4, 8, 24 or 32 bits per pixel, bottom row first;
// nothing when it is too short for what its headers announce.
std::optional<BmpFile> ParseBmp(std::vector<unsigned char> bytes);

// The pixels as 8-bit grey values, row 0 at the top, for the decoder.
std::vector<unsigned char> GreyPixels(const BmpFile& bmp);

// The bytes zxing-cpp decodes from the BMP's pixels.
std::optional<std::string> DecodeBmpWithZxing(const BmpFile& bmp);

}  // namespace pdf417::test

#endif
