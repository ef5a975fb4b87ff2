#include "render/palette.h"

#include <cmath>
#include <initializer_list>

namespace pdf417 {

namespace {

constexpr Rgb kMonochrome[2] = {0x000000, 0xFFFFFF};
constexpr Rgb kSixteenColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The 20 static colours: entries 0-9 and 246-255 of 256.
constexpr int kStaticColours = 10;
constexpr Rgb kStaticLow[kStaticColours] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
};
constexpr Rgb kStaticHigh[kStaticColours] = {
    0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

struct Palette256 {
    Rgb entries[256];
};

constexpr Palette256 MakePalette256() {
    Palette256 palette{};
    for (int i = 0; i < kStaticColours; ++i) {
        palette.entries[i] = kStaticLow[i];
        palette.entries[256 - kStaticColours + i] = kStaticHigh[i];
    }
    return palette;
}

constexpr Palette256 kPalette256 = MakePalette256();

constexpr int Channel(Rgb colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

constexpr int DistanceSquared(Rgb a, Rgb b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        const int d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

// Keeps the top `bits` bits of a channel and spreads them over eight again,
// so that 0 and 255 stay 0 and 255.
constexpr int Quantize(int value, int bits) {
    const int kept = value >> (8 - bits);
    return (kept << (8 - bits)) | (kept >> (2 * bits - 8));
}

int PaletteBits(int depth) { return depth <= 1 ? 1 : depth <= 4 ? 4 : 8; }

}  // namespace

const Rgb* Palette(int bitsPerPixel) {
    if (bitsPerPixel == 1) return kMonochrome;
    if (bitsPerPixel == 4) return kSixteenColours;
    return kPalette256.entries;
}

int NearestPaletteIndex(int bitsPerPixel, Rgb colour) {
    const Rgb* palette = Palette(bitsPerPixel);
    const int size = 1 << bitsPerPixel;
    int best = 0;
    int bestDistance = DistanceSquared(colour, palette[0]);
    for (int i = 1; i < size; ++i) {
        if (bitsPerPixel == 8 && i == kStaticColours) i = 256 - kStaticColours;
        const int distance = DistanceSquared(colour, palette[i]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

Rgb DisplayColour(Rgb colour, int depth) {
    if (depth <= 8) {
        const int bits = PaletteBits(depth);
        return Palette(bits)[NearestPaletteIndex(bits, colour)];
    }
    if (depth == 16) {
        return static_cast<Rgb>(Quantize(Channel(colour, 16), 5) << 16 | Quantize(Channel(colour, 8), 6) << 8 |
                                Quantize(Channel(colour, 0), 5));
    }
    return colour & 0xFFFFFF;
}

double RelativeLuminance(Rgb colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(Channel(colour, 16)) + 0.7152 * linear(Channel(colour, 8)) +
           0.0722 * linear(Channel(colour, 0));
}

}  // namespace pdf417
