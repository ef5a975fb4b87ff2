#include "render/png.h"

#include "render/scanline_deflate.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pdf417 {

namespace {

// CRC-32 eight bytes a step: table k gives the CRC of a byte followed by k
// zero bytes.
constexpr std::array<std::array<std::uint32_t, 256>, 8> MakeCrcTables() {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t n = 0; n < 256; ++n) tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
    }
    return tables;
}

constexpr auto kCrcTables = MakeCrcTables();

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto& t = kCrcTables;
    for (; size >= 8; size -= 8, data += 8) {
        const std::uint32_t low = crc ^ (static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                                         static_cast<std::uint32_t>(data[2]) << 16 |
                                         static_cast<std::uint32_t>(data[3]) << 24);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
    }
    for (; size > 0; --size, ++data) crc = t[0][(crc ^ *data) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Put32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// Opens a chunk: its length (set by EndChunk) and type. Returns where the
// type starts.
std::size_t BeginChunk(std::string& out, const char (&type)[5]) {
    Put32(out, 0);
    const std::size_t start = out.size();
    out.append(type, 4);
    return start;
}

// Sets the length of the chunk whose type starts at `start` and appends the
// CRC-32 of its type and data.
void EndChunk(std::string& out, std::size_t start) {
    const auto length = static_cast<std::uint32_t>(out.size() - start - 4);
    for (int i = 0; i < 4; ++i) out[start - 4 + static_cast<std::size_t>(i)] = static_cast<char>(length >> (24 - 8 * i));
    Put32(out, Crc32(reinterpret_cast<const std::uint8_t*>(out.data() + start), out.size() - start));
}

void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
    const std::size_t start = BeginChunk(out, type);
    out += data;
    EndChunk(out, start);
}

// Eight pixels of value 0 or 1, one a byte, as one byte with the first
// pixel in the most significant bit: read as one word with pixel i in byte
// i, the multiplication moves bit 0 of byte i to bit 63 - i, and no two
// partial products meet.
std::uint8_t PackEightPixels(const std::uint8_t* pixels) {
    std::uint64_t word;
    std::memcpy(&word, pixels, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return static_cast<std::uint8_t>((word * 0x8040201008040201ull) >> 56);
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
    // Room for eight pixels past the width, so that whole bytes pack at once.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) + 8, 0);
    std::vector<std::uint8_t> line(1 + lineBytes);
    line[0] = 0;  // filter None: the line's bytes as they are
    const std::size_t idat = BeginChunk(png, "IDAT");
    ScanlineDeflater zlib(png, line.size());
    const LinePalette<std::uint8_t> lineIndices(indices);
    for (std::int64_t y = 0; y < size.height;) {
        const std::int64_t bandEnd = BandEnd(grid, geometry, y);
        ComposeLine(grid, geometry, lineIndices, y, pixels.data());
        // Pixels go into bytes most significant bits first.
        if (bitDepth == 1) {
            for (std::size_t i = 0; i < lineBytes; ++i) line[1 + i] = PackEightPixels(&pixels[8 * i]);
        } else {
            for (std::size_t i = 0; i < lineBytes; ++i) {
                const std::uint8_t* p = &pixels[4 * i];
                line[1 + i] = static_cast<std::uint8_t>(p[0] << 6 | p[1] << 4 | p[2] << 2 | p[3]);
            }
        }
        zlib.AddBand(line.data(), static_cast<std::size_t>(bandEnd - y));
        y = bandEnd;
    }
    zlib.Finish();
    EndChunk(png, idat);
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace pdf417
