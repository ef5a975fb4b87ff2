// The module's inputs as C++ values, copied while the GIL is held so that the
// encode itself can run without it.
#ifndef PDF417_PYTHON_INPUT_H
#define PDF417_PYTHON_INPUT_H

#include <pdf417/encoder.hpp>

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace pdf417::python {

// The bytes of `data`: a str as its UTF-8, anything that exports a buffer
// (bytes, bytearray, memoryview, array.array, numpy arrays) as its bytes.
// Raises TypeError for other types and UnicodeEncodeError (a ValueError) for
// a str that UTF-8 cannot hold; both messages name the argument `name`.
std::string BytesOf(pybind11::handle data, const char* name);

// One encode's data: a single run of bytes, or (eci, bytes) segments.
struct Input {
    std::vector<std::string> pieces;
    std::vector<int> ecis;  // empty for a single run
    bool segmented = false;

    // The segments over `pieces`; valid while this Input lives.
    std::vector<Segment> Segments() const;
};

// `data` as encode() takes it: bytes-like or str, or a list or tuple of
// (eci, bytes-like or str) pairs.
Input InputOf(pybind11::handle data, const char* name);

// Encodes an input (no Python calls; runs without the GIL).
Result EncodeInput(const Input& input, const Options& options);

}  // namespace pdf417::python

#endif
