#include "symbol/micro_layout.h"

#include "symbol/micro_tables.h"

#include <pdf417/limits.hpp>

namespace pdf417 {

namespace {

bool Matches(const MicroPdf417Size& size, int columns, int rows) {
    return (columns == 0 || size.columns == columns) && (rows == 0 || size.rows == rows);
}

int Modules(const MicroPdf417Size& size) { return MicroRowWidth(size.columns) * size.rows; }

}  // namespace

Status CheckMicroSize(int columns, int rows) {
    if (columns < 0 || columns > kMaxMicroColumns || rows < 0) return Status::InvalidMicroSize;
    for (const MicroPdf417Size& size : kMicroSizes) {
        if (Matches(size, columns, rows)) return Status::Ok;
    }
    return Status::InvalidMicroSize;
}

MicroShape ChooseMicroSize(int dataCodewords, int columns, int rows) {
    if (const Status status = CheckMicroSize(columns, rows); status != Status::Ok) return {status, -1};
    int best = -1;
    for (int i = 0; i < kMicroSizeCount; ++i) {
        const MicroPdf417Size& size = kMicroSizes[i];
        if (!Matches(size, columns, rows) || size.dataCodewords < dataCodewords) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const MicroPdf417Size& chosen = kMicroSizes[best];
        const int slots = size.columns * size.rows;
        const int chosenSlots = chosen.columns * chosen.rows;
        if (slots < chosenSlots || (slots == chosenSlots && Modules(size) < Modules(chosen))) best = i;
    }
    if (best >= 0) return {Status::Ok, best};
    if (dataCodewords <= kMaxMicroDataCodewords) return {Status::ShapeTooSmall, -1};
    return {Status::MicroInputTooLong, -1};
}

}  // namespace pdf417
