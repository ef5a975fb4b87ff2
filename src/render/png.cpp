#include "render/png.h"

#include "render/deflate.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pdf417 {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// A chunk: length, type, data and the CRC-32 of type and data.
void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = start; i < out.size(); ++i) {
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(out[i])) & 0xFF] ^ (crc >> 8);
    }
    Put32(out, crc ^ 0xFFFFFFFFu);
}

enum PngColourType : char { kGrey = 0, kIndexed = 3 };

}  // namespace

std::string EncodePng(const ModuleGrid& grid, const PixelGeometry& geometry, const Colours<Rgb>& colours) {
    const ImageSize size = SizeOf(grid, geometry);
    const bool blackOnWhite = colours.bar == 0 && colours.space == kWhite && colours.background == kWhite;
    // Grey: 0 black, 1 white. Palette: space, bar, then the background if it differs.
    std::vector<Rgb> palette;
    Colours<std::uint8_t> indices{0, 1, 1};
    int bitDepth = 1;
    if (!blackOnWhite) {
        palette = {colours.space, colours.bar};
        indices = {1, 0, 0};
        if (colours.background != colours.space) {
            palette.push_back(colours.background);
            indices.background = 2;
            bitDepth = 2;
        }
    }

    std::string header;
    Put32(header, static_cast<std::uint32_t>(size.width));
    Put32(header, static_cast<std::uint32_t>(size.height));
    header += static_cast<char>(bitDepth);
    header += blackOnWhite ? kGrey : kIndexed;
    header.append(3, '\0');  // deflate, adaptive filtering, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    if (!blackOnWhite) {
        std::string entries;
        for (const Rgb colour : palette) {
            entries += static_cast<char>(colour >> 16);
            entries += static_cast<char>(colour >> 8);
            entries += static_cast<char>(colour);
        }
        PutChunk(png, "PLTE", entries);
    }

    const std::size_t lineBytes = static_cast<std::size_t>((size.width * bitDepth + 7) / 8);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width));
    std::vector<std::uint8_t> line(1 + lineBytes);
    const std::vector<std::uint8_t> repeat = [&] {
        std::vector<std::uint8_t> up(1 + lineBytes, 0);
        up[0] = 2;  // filter Up: every byte equals the one above
        return up;
    }();
    std::string data;
    ZlibWriter zlib(data);
    // Pixels go into bytes most significant bits first: shifts only, for
    // one or two bits a pixel.
    const LinePalette<std::uint8_t> lineIndices(indices);
    const int pixelShift = bitDepth == 1 ? 3 : 2;  // log2 of pixels a byte
    const int lastSlot = (1 << pixelShift) - 1;
    for (std::int64_t y = 0; y < size.height;) {
        const std::int64_t bandEnd = BandEnd(grid, geometry, y);
        ComposeLine(grid, geometry, lineIndices, y, pixels.data());
        std::fill(line.begin(), line.end(), 0);
        for (std::int64_t x = 0; x < size.width; ++x) {
            const int shift = bitDepth * (lastSlot - static_cast<int>(x & lastSlot));
            line[1 + static_cast<std::size_t>(x >> pixelShift)] |= static_cast<std::uint8_t>(pixels[x] << shift);
        }
        zlib.Add(line.data(), line.size());
        for (std::int64_t copy = y + 1; copy < bandEnd; ++copy) zlib.Add(repeat.data(), repeat.size());
        y = bandEnd;
    }
    zlib.Finish();
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace pdf417
