#include "python_input.h"

#include <cstdint>
#include <span>

namespace py = pybind11;

namespace pdf417::python {

namespace {

std::string TypeName(py::handle value) { return Py_TYPE(value.ptr())->tp_name; }

// Replaces the pending UnicodeEncodeError of a str with one whose reason
// names the argument, keeping the codec, the string and the position.
[[noreturn]] void RaiseUnencodable(py::handle text, const char* name) {
    py::error_already_set original;
    Py_ssize_t start = 0;
    Py_ssize_t end = 1;
    if (original.matches(PyExc_UnicodeEncodeError)) {
        PyUnicodeEncodeError_GetStart(original.value().ptr(), &start);
        PyUnicodeEncodeError_GetEnd(original.value().ptr(), &end);
    }
    const std::string reason = std::string(name) +
                               " is encoded as UTF-8, which has no lone surrogates; pass bytes to encode other data";
    py::object error = py::reinterpret_borrow<py::object>(PyExc_UnicodeEncodeError)("utf-8", text, start, end, reason);
    PyErr_SetObject(PyExc_UnicodeEncodeError, error.ptr());
    throw py::error_already_set();
}

}  // namespace

std::string BytesOf(py::handle data, const char* name) {
    if (PyUnicode_Check(data.ptr())) {
        Py_ssize_t size = 0;
        const char* utf8 = PyUnicode_AsUTF8AndSize(data.ptr(), &size);
        if (utf8 == nullptr) RaiseUnencodable(data, name);
        return std::string(utf8, static_cast<std::size_t>(size));
    }
    if (PyBytes_Check(data.ptr())) {
        return std::string(PyBytes_AS_STRING(data.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(data.ptr())));
    }
    if (PyObject_CheckBuffer(data.ptr())) {
        Py_buffer view;
        if (PyObject_GetBuffer(data.ptr(), &view, PyBUF_SIMPLE) == 0) {
            std::string bytes(static_cast<const char*>(view.buf), static_cast<std::size_t>(view.len));
            PyBuffer_Release(&view);
            return bytes;
        }
        // Not contiguous (a strided memoryview): bytes() gathers it.
        PyErr_Clear();
        return std::string(py::reinterpret_steal<py::bytes>(PyBytes_FromObject(data.ptr())));
    }
    throw py::type_error(std::string(name) + " must be bytes, a bytes-like object (bytearray, memoryview, array) or str, not " +
                         TypeName(data));
}

std::vector<Segment> Input::Segments() const {
    std::vector<Segment> segments;
    segments.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        segments.push_back({std::span(reinterpret_cast<const std::uint8_t*>(pieces[i].data()), pieces[i].size()), ecis[i]});
    }
    return segments;
}

Input InputOf(py::handle data, const char* name) {
    Input input;
    if (!PyList_Check(data.ptr()) && !PyTuple_Check(data.ptr())) {
        if (!PyUnicode_Check(data.ptr()) && !PyObject_CheckBuffer(data.ptr())) {
            throw py::type_error(std::string(name) +
                                 " must be bytes, a bytes-like object (bytearray, memoryview, array), str or a list "
                                 "of (eci, data) pairs, not " + TypeName(data));
        }
        input.pieces.push_back(BytesOf(data, name));
        return input;
    }
    // [(eci, data), ...]: one segment each.
    input.segmented = true;
    const std::string pieceName = std::string(name) + "'s segment data";
    for (const py::handle pair : data) {
        const bool isPair = (PyTuple_Check(pair.ptr()) || PyList_Check(pair.ptr())) && py::len(pair) == 2 &&
                            PyLong_Check(py::reinterpret_borrow<py::object>(pair)[py::int_(0)].ptr());
        if (!isPair) {
            throw py::type_error(std::string(name) + ": each segment is an (eci, data) pair with an int eci, not " +
                                 py::repr(pair).cast<std::string>());
        }
        const py::object sequence = py::reinterpret_borrow<py::object>(pair);
        input.ecis.push_back(sequence[py::int_(0)].cast<int>());
        input.pieces.push_back(BytesOf(sequence[py::int_(1)], pieceName.c_str()));
    }
    return input;
}

Result EncodeInput(const Input& input, const Options& options) {
    if (!input.segmented) return Encode(input.pieces.front(), options);
    const std::vector<Segment> segments = input.Segments();
    return Encode(std::span<const Segment>(segments), options);
}

}  // namespace pdf417::python
