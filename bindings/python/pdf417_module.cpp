// The Python module pdf417: encode bytes or text into a symbol, and the
// symbol into PNG, SVG or BMP bytes or RGB pixels.
#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>
#include <pdf417/render.hpp>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace py = pybind11;

namespace {

// Raised for every failure; `status` is the library's status name.
struct EncodeError {
    pdf417::Status status;
};

// The status's name in lower case, as Python spells it: "input_too_long".
std::string LowerCaseStatusName(pdf417::Status status) {
    std::string name = pdf417::StatusName(status);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

using Colour = std::variant<std::uint32_t, std::string>;

std::uint32_t ParseColour(const Colour& colour) {
    if (const auto* value = std::get_if<std::uint32_t>(&colour)) {
        if (*value > 0xFFFFFF) throw py::value_error("a colour is 0xRRGGBB");
        return *value;
    }
    std::string text = std::get<std::string>(colour);
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw py::value_error("a colour is 'RRGGBB' or '#RRGGBB', not '" + std::get<std::string>(colour) + "'");
    }
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

// Rows are drawn 3 modules tall unless asked otherwise, MicroPDF417's 2.
int RowHeightOf(const pdf417::Symbol& s, std::optional<int> rowHeight) {
    return rowHeight.value_or(s.layout() == pdf417::Layout::MicroPdf417 ? 2 : 3);
}

// The style in module units, as a user of barcode tools thinks of it: a
// scale in pixels a module, the row height and quiet zone in modules.
pdf417::Style MakeStyle(int scale, int rowHeight, int quietZone, const Colour& bar, const Colour& space,
                        const std::optional<Colour>& background) {
    pdf417::Style style;
    style.moduleWidth = scale;
    style.rowHeight = rowHeight * scale;
    style.quietZone = quietZone * scale;
    style.bar = ParseColour(bar);
    style.space = ParseColour(space);
    style.background = background ? ParseColour(*background) : style.space;
    return style;
}

template <class Result>
void Checked(const Result& result) {
    if (!result) throw EncodeError{result.status};
}

using Data = std::variant<py::bytes, std::string>;

// Text is sent as its UTF-8 bytes.
std::string BytesOf(const Data& data) {
    return std::holds_alternative<py::bytes>(data) ? std::string(std::get<py::bytes>(data))
                                                   : std::string(std::get<std::string>(data));
}

// A symbol and the warnings of the encode that made it.
struct Encoded {
    pdf417::Symbol symbol;
    unsigned warnings;
};

Encoded Encode(const std::variant<Data, std::vector<std::pair<int, Data>>>& data, std::optional<int> level,
               std::optional<int> columns, std::optional<int> rows, double aspect, double rowHeight, bool compact,
               std::optional<int> eci, bool readerInit, bool classic, bool micro) {
    pdf417::Options options;
    options.layout = micro ? pdf417::Layout::MicroPdf417 : pdf417::Layout::Pdf417;
    options.level = level.value_or(-1);
    options.columns = columns.value_or(0);
    options.rows = rows.value_or(0);
    options.aspect = aspect;
    options.rowHeight = rowHeight;
    options.compact = compact;
    options.eci = eci.value_or(-1);
    options.readerInit = readerInit;
    options.classic = classic;
    pdf417::Result result;
    if (const auto* single = std::get_if<Data>(&data)) {
        const std::string bytes = BytesOf(*single);
        py::gil_scoped_release release;
        result = pdf417::Encode(bytes, options);
    } else {
        // [(eci, data), ...]: one segment each.
        std::vector<std::string> pieces;
        std::vector<pdf417::Segment> segments;
        for (const auto& [segmentEci, piece] : std::get<std::vector<std::pair<int, Data>>>(data)) {
            pieces.push_back(BytesOf(piece));
            segments.push_back({{}, segmentEci});
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            segments[i].data = std::span(reinterpret_cast<const std::uint8_t*>(pieces[i].data()), pieces[i].size());
        }
        py::gil_scoped_release release;
        result = pdf417::Encode(std::span<const pdf417::Segment>(segments), options);
    }
    Checked(result);
    return {std::move(result.symbol), result.warnings};
}

py::bytes Bytes(const pdf417::BytesResult& result) {
    Checked(result);
    return py::bytes(result.bytes);
}

// A symbol's file bytes in one of the formats that take a whole style.
template <pdf417::BytesResult (*Make)(const pdf417::Symbol&, const pdf417::Style&)>
py::bytes StyledBytes(const pdf417::Symbol& s, int scale, std::optional<int> rowHeight, int quietZone,
                      const Colour& bar, const Colour& space, const std::optional<Colour>& background) {
    return Bytes(Make(s, MakeStyle(scale, RowHeightOf(s, rowHeight), quietZone, bar, space, background)));
}

}  // namespace

PYBIND11_MODULE(pdf417, m) {
    m.doc() = "PDF417 barcodes: encode(data) returns a Symbol; Symbol.png(), .svg() and .bmp() return file bytes.";

    static py::exception<EncodeError> error(m, "Error", PyExc_ValueError);
    py::register_exception_translator([](std::exception_ptr pointer) {
        try {
            if (pointer) std::rethrow_exception(pointer);
        } catch (const EncodeError& e) {
            py::object type = py::reinterpret_borrow<py::object>(error.ptr());
            py::object exception = type(pdf417::Describe(e.status));
            exception.attr("status") = LowerCaseStatusName(e.status);
            PyErr_SetObject(error.ptr(), exception.ptr());
        }
    });

    py::class_<pdf417::Symbol>(m, "Symbol", "A built PDF417 or MicroPDF417 symbol.")
        .def_property_readonly(
            "layout",
            [](const pdf417::Symbol& s) { return s.layout() == pdf417::Layout::MicroPdf417 ? "micro" : "pdf417"; },
            "'pdf417' or 'micro' (MicroPDF417)")
        .def_property_readonly(
            "micro", [](const pdf417::Symbol& s) { return s.layout() == pdf417::Layout::MicroPdf417; },
            "whether it is a MicroPDF417 symbol")
        .def_property_readonly("width", &pdf417::Symbol::width, "modules per row")
        .def_property_readonly("rows", &pdf417::Symbol::rows, "rows, 3 to 90 (MicroPDF417: 4 to 44)")
        .def_property_readonly("columns", &pdf417::Symbol::columns, "data columns, 1 to 30 (MicroPDF417: 1 to 4)")
        .def_property_readonly("level", &pdf417::Symbol::level,
                               "error correction level, 0 to 8; -1 for MicroPDF417 (its size fixes it)")
        .def_property_readonly("compact", &pdf417::Symbol::compact, "whether it is the truncated symbol")
        .def_property_readonly(
            "codewords",
            [](const pdf417::Symbol& s) { return std::vector<int>(s.codewords().begin(), s.codewords().end()); },
            "every codeword: length descriptor, data, padding, error correction")
        .def_property_readonly("data_codewords", &pdf417::Symbol::dataCodewords,
                               "how many codewords are the length descriptor and the data")
        .def(
            "row", [](const pdf417::Symbol& s, int r) {
                if (r < 0 || r >= s.rows()) throw py::index_error("no such row");
                return std::string(s.row(r));
            },
            py::arg("index"), "row `index` as a string of '1' (bar) and '0' (space)")
        .def_property_readonly(
            "matrix",
            [](const pdf417::Symbol& s) {
                std::vector<std::string> rows;
                for (int r = 0; r < s.rows(); ++r) rows.emplace_back(s.row(r));
                return rows;
            },
            "all rows as strings of '1' and '0'")
        .def(
            "png", &StyledBytes<pdf417::ToPng>,
            py::kw_only(), py::arg("scale") = 2, py::arg("row_height") = std::nullopt, py::arg("quiet_zone") = 2,
            py::arg("bar") = Colour(std::uint32_t{0}), py::arg("space") = Colour(std::uint32_t{0xFFFFFF}),
            py::arg("background") = std::nullopt, "PNG file bytes")
        .def(
            "svg", &StyledBytes<pdf417::ToSvg>,
            py::kw_only(), py::arg("scale") = 2, py::arg("row_height") = std::nullopt, py::arg("quiet_zone") = 2,
            py::arg("bar") = Colour(std::uint32_t{0}), py::arg("space") = Colour(std::uint32_t{0xFFFFFF}),
            py::arg("background") = std::nullopt, "SVG document bytes (UTF-8)")
        .def(
            "bmp",
            [](const pdf417::Symbol& s, int bitsPerPixel, int scale, std::optional<int> rowHeight, int quietZone,
               const Colour& bar, const Colour& space, const std::optional<Colour>& background) {
                return Bytes(pdf417::ToBmp(
                    s, MakeStyle(scale, RowHeightOf(s, rowHeight), quietZone, bar, space, background), bitsPerPixel));
            },
            py::kw_only(), py::arg("bits_per_pixel") = 24, py::arg("scale") = 2, py::arg("row_height") = std::nullopt,
            py::arg("quiet_zone") = 2, py::arg("bar") = Colour(std::uint32_t{0}),
            py::arg("space") = Colour(std::uint32_t{0xFFFFFF}), py::arg("background") = std::nullopt,
            "BMP file bytes at 1, 4, 8, 16, 24 or 32 bits a pixel")
        .def(
            "pixels",
            [](const pdf417::Symbol& s, int scale, std::optional<int> rowHeight, int quietZone) {
                const pdf417::ImageResult image =
                    pdf417::Render(s, MakeStyle(scale, RowHeightOf(s, rowHeight), quietZone, Colour(std::uint32_t{0}),
                                                Colour(std::uint32_t{0xFFFFFF}), std::nullopt));
                Checked(image);
                std::string grey(image.image.pixels.size(), '\0');
                for (std::size_t i = 0; i < grey.size(); ++i) {
                    grey[i] = static_cast<char>(image.image.pixels[i] & 0xFF);
                }
                return py::make_tuple(image.image.width, image.image.height, py::bytes(grey));
            },
            py::kw_only(), py::arg("scale") = 2, py::arg("row_height") = std::nullopt, py::arg("quiet_zone") = 2,
            "(width, height, bytes): 8-bit grey pixels, black bars on white, row 0 first")
        .def("__repr__", [](const pdf417::Symbol& s) {
            if (s.layout() == pdf417::Layout::MicroPdf417) {
                return "<pdf417.Symbol MicroPDF417 " + std::to_string(s.columns()) + " columns x " +
                       std::to_string(s.rows()) + " rows>";
            }
            return "<pdf417.Symbol " + std::to_string(s.columns()) + " columns x " + std::to_string(s.rows()) +
                   " rows, level " + std::to_string(s.level()) + (s.compact() ? ", compact>" : ">");
        });

    m.def(
        "encode",
        [](const std::variant<Data, std::vector<std::pair<int, Data>>>& data, std::optional<int> level,
           std::optional<int> columns, std::optional<int> rows, double aspect, double rowHeight, bool compact,
           std::optional<int> eci, bool readerInit, bool classic, bool micro) {
            Encoded encoded =
                Encode(data, level, columns, rows, aspect, rowHeight, compact, eci, readerInit, classic, micro);
            if (encoded.warnings != pdf417::kWarningNone) {
                const char* what = encoded.warnings & pdf417::kWarningColumnsChanged
                                       ? "the columns given could not hold the data and were changed"
                                       : "the rows given could not hold the data and were changed";
                if (PyErr_WarnEx(PyExc_UserWarning, what, 1) != 0) throw py::error_already_set();
            }
            return std::move(encoded.symbol);
        },
        py::arg("data"), py::kw_only(), py::arg("level") = std::nullopt, py::arg("columns") = std::nullopt,
        py::arg("rows") = std::nullopt, py::arg("aspect") = 0.0, py::arg("row_height") = 3.0,
        py::arg("compact") = false, py::arg("eci") = std::nullopt, py::arg("reader_init") = false,
        py::arg("classic") = false, py::arg("micro") = false,
        "Encodes bytes, or a str as UTF-8, into a Symbol with the fewest codewords. data may also be a list of "
        "(eci, bytes or str) segments. level: 0 to 8, None for the recommended one; columns 1 to 30 and rows 3 to "
        "90, None chooses (aiming at the printed `aspect`, width over height, with rows `row_height` modules tall; "
        "0 aims at square); compact: the truncated symbol; eci: the data's ECI number (26 is UTF-8); "
        "reader_init: mark for reader initialisation; classic: the record interface's encoding exactly; micro: a "
        "MicroPDF417 symbol, by default its smallest size that holds the data, columns 1 to 4 and rows from its "
        "size table to choose one (level, aspect and compact are errors with it). Raises "
        "pdf417.Error (a ValueError) when it does not fit; warns (UserWarning) when columns or rows had to change.");
    m.def(
        "encode_macro",
        [](const Data& data, std::optional<int> level, std::optional<int> columns, std::optional<int> rows,
           double aspect, double rowHeight, bool compact, std::optional<std::vector<int>> fileId,
           std::optional<std::string> fileName, bool segmentCount, std::optional<std::int64_t> timeStamp,
           std::optional<std::string> sender, std::optional<std::string> addressee, bool fileSize, bool checksum,
           std::optional<int> segments, std::optional<std::size_t> segmentSize) {
            pdf417::Options options;
            options.level = level.value_or(-1);
            options.columns = columns.value_or(0);
            options.rows = rows.value_or(0);
            options.aspect = aspect;
            options.rowHeight = rowHeight;
            options.compact = compact;
            pdf417::MacroOptions macro;
            if (fileId) {
                for (const int codeword : *fileId) {
                    if (codeword < 0 || codeword > 899) throw EncodeError{pdf417::Status::InvalidMacroField};
                    macro.fileId.push_back(static_cast<std::uint16_t>(codeword));
                }
            }
            macro.fileName = std::move(fileName);
            macro.segmentCount = segmentCount;
            macro.timeStamp = timeStamp;
            macro.sender = std::move(sender);
            macro.addressee = std::move(addressee);
            macro.fileSize = fileSize;
            macro.checksum = checksum;
            macro.segments = segments.value_or(0);
            macro.segmentSize = segmentSize.value_or(0);
            const std::string bytes = BytesOf(data);
            pdf417::MacroResult result;
            {
                py::gil_scoped_release release;
                result = pdf417::EncodeMacro(bytes, options, macro);
            }
            Checked(result);
            return std::move(result.symbols);
        },
        py::arg("data"), py::kw_only(), py::arg("level") = std::nullopt, py::arg("columns") = std::nullopt,
        py::arg("rows") = std::nullopt, py::arg("aspect") = 0.0, py::arg("row_height") = 3.0,
        py::arg("compact") = false, py::arg("file_id") = std::nullopt, py::arg("file_name") = std::nullopt,
        py::arg("segment_count") = true, py::arg("timestamp") = std::nullopt, py::arg("sender") = std::nullopt,
        py::arg("addressee") = std::nullopt, py::arg("file_size") = false, py::arg("checksum") = false,
        py::arg("segments") = std::nullopt, py::arg("segment_size") = std::nullopt,
        "Macro PDF417: cuts bytes (or a str as UTF-8) of any length into a list of Symbols, one segment each, "
        "with the segment index, the file ID (codewords 0 to 899; None makes one from the content) and the "
        "optional fields file_name, segment_count, timestamp (seconds since 1970 UTC), sender, addressee, "
        "file_size and checksum (the CRC-16 of the data). segments: exactly that many; segment_size: at most "
        "that many bytes each; by default the fewest that fit. Raises pdf417.Error (status too_many_segments "
        "beyond 99999, invalid_macro_field for text fields outside printable ASCII, tab, CR and LF).");
    m.def(
        "macro_checksum", [](const Data& data) {
            const std::string bytes = BytesOf(data);
            return pdf417::MacroChecksum(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        },
        py::arg("data"), "The CRC-16 that the checksum field holds (polynomial 0x1021, start 0xFFFF, MSB first).");
    // The limits and the status names, read from the library's own definitions.
    m.attr("MAX_DATA_BYTES") = pdf417::kMaxDataBytes;
    m.attr("MAX_CODEWORDS") = pdf417::kMaxCodewords;
    m.attr("MIN_ROWS") = pdf417::kMinRows;
    m.attr("MAX_ROWS") = pdf417::kMaxRows;
    m.attr("MIN_COLUMNS") = pdf417::kMinColumns;
    m.attr("MAX_COLUMNS") = pdf417::kMaxColumns;
    m.attr("MIN_LEVEL") = pdf417::kMinLevel;
    m.attr("MAX_LEVEL") = pdf417::kMaxLevel;
    m.attr("MAX_ECI") = pdf417::kMaxEci;
    m.attr("MAX_MACRO_SEGMENTS") = pdf417::kMaxMacroSegments;
    // STATUS maps each status number to its name ('input_too_long'), the
    // value of pdf417.Error.status.
    py::dict statuses;
    for (int code = 0; code < pdf417::kStatusCount; ++code) {
        statuses[py::int_(code)] = LowerCaseStatusName(static_cast<pdf417::Status>(code));
    }
    m.attr("STATUS") = statuses;
    // The project's version, from CMake's project() (the one place it is set).
    m.attr("__version__") = PDF417_VERSION;
}
