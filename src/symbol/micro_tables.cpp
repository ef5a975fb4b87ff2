// MicroPDF417's tables parsed from the project's data files at compile time,
// in this one unit; a malformed or incomplete file stops the build.
#include "symbol/micro_tables.h"

#include "encode/data_reader.h"
#include "generated/micro_rap_data.h"
#include "generated/micro_size_data.h"
#include "symbol/error_correction.h"

namespace pdf417 {

namespace {

struct ParsedSizes {
    std::array<MicroPdf417Size, kMicroSizeCount> sizes{};
    std::array<MicroTopRow, kMicroSizeCount> topRows{};
    int entries = 0;
    bool valid = true;
};

constexpr bool IsRapNumber(int n) { return n >= 1 && n <= kRapCount; }

constexpr ParsedSizes ParseSizes(std::string_view text) {
    ParsedSizes parsed;
    for (DataReader reader(text); !reader.AtEnd(); reader.NextLine()) {
        const int columns = reader.Number();
        const int rows = reader.Number();
        const int data = reader.Number();
        const int check = reader.Number();
        const int left = reader.Number();
        const int centre = reader.Number();
        const int right = reader.Number();
        const int cluster = reader.Number();
        const bool hasCentre = columns >= 3;
        if (parsed.entries >= kMicroSizeCount || columns < 1 || columns > kMaxMicroColumns || rows < 1 ||
            data < 1 || check < 1 || check > kMaxGeneralCheckCodewords || data + check != columns * rows ||
            !IsRapNumber(left) || !IsRapNumber(right) || (hasCentre ? !IsRapNumber(centre) : centre != 0) ||
            (cluster != 0 && cluster != 3 && cluster != 6) || !reader.Field().empty()) {
            parsed.valid = false;
            return parsed;
        }
        parsed.sizes[parsed.entries] = {columns, rows, data, check};
        parsed.topRows[parsed.entries] = {left, centre, right, cluster / 3};
        ++parsed.entries;
    }
    return parsed;
}

struct ParsedRaps {
    std::array<RapModules, kRapCount> side{};
    std::array<RapModules, kRapCount> centre{};
    int entries = 0;
    bool valid = true;
};

// Six widths, bar first, of 10 modules in all.
constexpr bool ModulesFromWidths(std::string_view widths, RapModules& modules) {
    if (widths.size() != 6) return false;
    int position = 0;
    for (int w = 0; w < 6; ++w) {
        const int width = widths[w] - '0';
        if (width < 1 || position + width > kRapModules) return false;
        for (int m = 0; m < width; ++m) modules[position++] = (w % 2 == 0) ? '1' : '0';
    }
    return position == kRapModules;
}

constexpr ParsedRaps ParseRaps(std::string_view text) {
    ParsedRaps parsed;
    for (DataReader reader(text); !reader.AtEnd(); reader.NextLine()) {
        const int number = reader.Number();
        if (number != parsed.entries + 1 || number > kRapCount ||
            !ModulesFromWidths(reader.Field(), parsed.side[number - 1]) ||
            !ModulesFromWidths(reader.Field(), parsed.centre[number - 1])) {
            parsed.valid = false;
            return parsed;
        }
        ++parsed.entries;
    }
    return parsed;
}

constexpr ParsedSizes kParsedSizes = ParseSizes(data::kMicroSizeData);
static_assert(kParsedSizes.valid, "data/micropdf417-sizes.txt is malformed");
static_assert(kParsedSizes.entries == kMicroSizeCount, "data/micropdf417-sizes.txt is incomplete");
static_assert(kParsedSizes.sizes[kMicroSizeCount - 1].dataCodewords == kMaxMicroDataCodewords,
              "the largest size's data codewords are pdf417::kMaxMicroDataCodewords");

constexpr ParsedRaps kParsedRaps = ParseRaps(data::kMicroRapData);
static_assert(kParsedRaps.valid, "data/micropdf417-row-address-patterns.txt is malformed");
static_assert(kParsedRaps.entries == kRapCount, "data/micropdf417-row-address-patterns.txt is incomplete");

}  // namespace

constexpr std::array<MicroPdf417Size, kMicroSizeCount> kMicroSizes = kParsedSizes.sizes;
constexpr std::array<MicroTopRow, kMicroSizeCount> kMicroTopRows = kParsedSizes.topRows;
constexpr std::array<RapModules, kRapCount> kSideRaps = kParsedRaps.side;
constexpr std::array<RapModules, kRapCount> kCentreRaps = kParsedRaps.centre;

int FindMicroSize(int columns, int rows) {
    for (int i = 0; i < kMicroSizeCount; ++i) {
        if (kMicroSizes[i].columns == columns && kMicroSizes[i].rows == rows) return i;
    }
    return -1;
}

std::span<const MicroPdf417Size> MicroPdf417Sizes() noexcept { return kMicroSizes; }

}  // namespace pdf417
