// encode_many's work: many inputs encoded (and rendered) on a pool of
// threads, in plain C++ so that it runs without the GIL.
#ifndef PDF417_PYTHON_BATCH_H
#define PDF417_PYTHON_BATCH_H

#include "python_input.h"

#include <pdf417/encoder.hpp>
#include <pdf417/render.hpp>

#include <string>
#include <vector>

namespace pdf417::python {

// What each input becomes.
enum class BatchFormat { Symbol, Png, Svg, Bmp };

struct BatchRequest {
    Options options;
    BatchFormat format = BatchFormat::Symbol;
    Style style;             // for the image formats
    int bitsPerPixel = 24;  // for BMP
};

// One input's outcome: status Ok with the symbol (and, for an image format,
// the file's bytes), or the status that stopped it.
struct BatchItem {
    Status status = Status::Ok;
    unsigned warnings = kWarningNone;
    Symbol symbol;
    std::string bytes;
};

// Every input's outcome, in the inputs' order, on up to `threads` threads
// (at least one; the calling thread is one of them).
std::vector<BatchItem> RunBatch(const std::vector<Input>& inputs, const BatchRequest& request, int threads);

}  // namespace pdf417::python

#endif
