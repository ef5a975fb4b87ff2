// The Python module pdf417: encode bytes or text into a symbol, and the
// symbol into PNG, SVG or BMP bytes or RGB pixels; encode_many does both
// for a list of inputs on several threads.
#include "batch.h"
#include "python_input.h"

#include <pdf417/encoder.hpp>
#include <pdf417/macro.hpp>
#include <pdf417/render.hpp>

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace py = pybind11;

namespace {

using pdf417::python::BytesOf;
using pdf417::python::Input;
using pdf417::python::InputOf;

// Raised for every failure; `status` is the library's status name.
struct EncodeError {
    // Only the number travels with the exception. The lower-case name and the message are looked
    // up later, in ErrorObject, where the Python exception is built.
    pdf417::Status status;
};

// The status's name in lower case, as Python spells it: "input_too_long".
std::string LowerCaseStatusName(pdf417::Status status) {
    // A local string, because the loop below rewrites the characters in place.
    std::string name = pdf417::StatusName(status);
    // Plain ASCII arithmetic, so the result does not depend on the locale: 'T' becomes 'T' - 'A' +
    // 'a' = 't', while underscores and digits pass unchanged.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

using Colour = std::variant<std::uint32_t, std::string>;

// Takes a colour as a number or as six hex digits and gives 0xRRGGBB. '#FF8000' loses its '#', is
// read in base 16 and gives 16744448, the same as passing 0xFF8000. A bad value raises a plain
// ValueError, not pdf417.Error, so it has no `status`.
std::uint32_t ParseColour(const Colour& colour) {
    if (const auto* value = std::get_if<std::uint32_t>(&colour)) {
        // A set bit above the lowest 24 is refused rather than masked off: 0x1000000 is an error,
        // not black.
        if (*value > 0xFFFFFF) throw py::value_error("a colour is 0xRRGGBB");
        return *value;
    }
    // A copy, so that the error message below can still quote the colour just as the caller gave
    // it.
    std::string text = std::get<std::string>(colour);
    // Only one '#' is dropped. '##12345' becomes '#12345', which has six characters but fails the
    // digit test below.
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    // This test has to come before std::stoul, which by itself would accept leading spaces, a sign
    // or a '0x' prefix and would stop quietly at the first other character. '0x12AB' is six
    // characters long and is refused for its 'x'.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw py::value_error("a colour is 'RRGGBB' or '#RRGGBB', not '" + std::get<std::string>(colour) + "'");
    }
    // Six hex digits are at most 0xFFFFFF, so stoul cannot run out of range here and the cast
    // loses nothing.
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

// `modules` module units at `scale` pixels a module, as the Style's int
// pixels. Products beyond an int are beyond any image the library draws:
// refused here, before they could wrap into a small valid size.
int Pixels(std::int64_t modules, std::int64_t scale) {
    // The limits are held as 64-bit values so that the comparisons and the product below are all
    // done in 64 bits.
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    constexpr std::int64_t kSmallest = std::numeric_limits<int>::min();
    // Each factor is checked by itself before the multiplication, since two arbitrary 64-bit
    // values could overflow the product. A factor that is too large is reported as such even when
    // the other one is 0.
    if (modules > kLargest || scale > kLargest) throw EncodeError{pdf417::Status::ImageTooLarge};
    if (modules < kSmallest || scale < kSmallest) throw EncodeError{pdf417::Status::InvalidStyle};
    const std::int64_t pixels = modules * scale;  // below 2^62 in size
    // Two factors that fit can still give too large a product: 65536 modules at scale 65537 make
    // 4295032832 pixels, which cut to 32 bits would come out as 65536. Negative products within
    // the int range are passed on to the Style as they are.
    if (pixels > kLargest) throw EncodeError{pdf417::Status::ImageTooLarge};
    if (pixels < kSmallest) throw EncodeError{pdf417::Status::InvalidStyle};
    return static_cast<int>(pixels);
}

// The style in module units, as a user of barcode tools thinks of it: a
// scale in pixels a module, the row height and quiet zone in modules.
pdf417::Style MakeStyle(std::int64_t scale, std::int64_t rowHeight, std::int64_t quietZone, const Colour& bar,
                        const Colour& space, const std::optional<Colour>& background) {
    pdf417::Style style;
    // One module is `scale` pixels wide; going through Pixels gives the scale the same range check
    // as the other sizes. Scale 2, row height 3 and quiet zone 2 give 2, 6 and 4 pixels.
    style.moduleWidth = Pixels(1, scale);
    style.rowHeight = Pixels(rowHeight, scale);
    style.quietZone = Pixels(quietZone, scale);
    style.bar = ParseColour(bar);
    style.space = ParseColour(space);
    // Without a background the space colour is used, so a caller who changes only `space` changes
    // both. This line needs style.space to be set already.
    style.background = background ? ParseColour(*background) : style.space;
    return style;
}

using Inks = std::array<double, 4>;

// The print keywords: X-dimension in mm, dpi, CMYK inks in per cent, ink
// spread (pixels in PNG and BMP, mm in SVG, PDF and EPS) and rotation.
pdf417::Style WithPrint(pdf417::Style style, std::optional<double> xdim, int dpi, const std::optional<Inks>& barCmyk,
                        const std::optional<Inks>& spaceCmyk, double inkSpread, int rotate) {
    // 0 in the Style stands for "no X-dimension given".
    style.xDimension = xdim.value_or(0);
    // An explicit 0 would look the same as None after the line above, so 0 and negative values are
    // turned into -1 to keep the caller's mistake visible.
    if (xdim && *xdim <= 0) style.xDimension = -1;  // refused as an invalid style
    style.dpi = dpi;
    style.inkSpread = inkSpread;
    style.rotation = rotate;
    // The flag says whether the four inks count; without the keyword both flag and inks keep the
    // Style's defaults. The RGB bar colour set by MakeStyle stays in the Style either way.
    if (barCmyk) {
        style.useBarCmyk = true;
        style.barCmyk = {(*barCmyk)[0], (*barCmyk)[1], (*barCmyk)[2], (*barCmyk)[3]};
    }
    if (spaceCmyk) {
        style.useSpaceCmyk = true;
        style.spaceCmyk = {(*spaceCmyk)[0], (*spaceCmyk)[1], (*spaceCmyk)[2], (*spaceCmyk)[3]};
    }
    return style;
}

// A pdf417.Error (of `type`) for the status, as raised and as encode_many
// returns it.
py::object ErrorObject(py::handle type, pdf417::Status status) {
    // Calls the Python exception type with the description as its one argument, which makes an
    // instance without raising it. This creates Python objects, so the caller must hold the GIL.
    py::object exception = py::reinterpret_borrow<py::object>(type)(pdf417::Describe(status));
    // The attribute is set on this instance, not on the type, so several errors in one encode_many
    // list each keep their own status.
    exception.attr("status") = LowerCaseStatusName(status);
    return exception;
}

// A template because encode, render and macro results are different types; all it needs is a test
// as bool and a `status` member. The throw ends the binding's call, and the translator registered
// in the module turns it into pdf417.Error.
template <class Result>
void Checked(const Result& result) {
    if (!result) throw EncodeError{result.status};
}

pdf417::Options MakeOptions(std::optional<int> level, std::optional<int> columns, std::optional<int> rows,
                            double aspect, double rowHeight, bool compact, std::optional<int> eci, bool readerInit,
                            bool classic, bool micro = false) {
    // None is turned into a value outside the valid range. Level and ECI use -1 because 0 can be a
    // real value there, while columns and rows can use 0 because they start at 1 and 3. A caller
    // who passes columns=0 therefore gets the same as None.
    pdf417::Options options;
    // `micro` has a default because only encode() passes it; encode_many and encode_macro always
    // ask for the PDF417 layout.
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
    return options;
}

// Warns (UserWarning) of what the encode changed to fit the data.
void WarnOf(unsigned warnings, const std::string& prefix = "") {
    // Nothing changed is the usual case and leaves before any string is built.
    if (warnings == pdf417::kWarningNone) return;
    // `warnings` is a set of bits but one message is given: if the columns bit is set, the columns
    // are named, whatever other bits are set. Any other non-zero value is reported as a change of
    // rows.
    const char* what = warnings & pdf417::kWarningColumnsChanged
                           ? "the columns given could not hold the data and were changed"
                           : "the rows given could not hold the data and were changed";
    // A non-zero return means that the warning became an exception, as under Python's "error"
    // filter. The Python error is then already set, and error_already_set carries it through the
    // C++ frames, so the caller gets the exception and not the symbol.
    if (PyErr_WarnEx(PyExc_UserWarning, (prefix + what).c_str(), 1) != 0) throw py::error_already_set();
}

// Copies the file into a Python bytes object once the status is known to be good. It needs the
// GIL, so callers reach it after their release scope has closed.
py::bytes Bytes(const pdf417::BytesResult& result) {
    Checked(result);
    return py::bytes(result.bytes);
}

// Whether encode() lets other Python threads run while the library works.
// Giving the GIL up and taking it back costs a hand-over whenever another
// thread waits for it: on two threads here a C call of 4 us ran at 0.9 of
// one thread's rate and one of 11 us at 1.5, and encode() of a 75-byte
// label, which releasing made 0.24, keeps it. From this much data an encode
// takes 5 us or more. Every renderer's work is as long as that.
constexpr std::size_t kReleaseGilFromBytes = 512;

// Adds up all pieces, since a segmented input costs time for the whole of it: ten segments of 60
// bytes make 600 and release the GIL, one input of 511 bytes keeps it. Only sizes are read, so the
// test costs next to nothing.
bool WorthReleasingTheGil(const Input& input) {
    std::size_t bytes = 0;
    for (const std::string& piece : input.pieces) bytes += piece.size();
    return bytes >= kReleaseGilFromBytes;
}

// Rows are drawn 3 modules tall unless asked otherwise, MicroPDF417's 2.
std::int64_t RowHeightOf(const pdf417::Symbol& s, std::optional<std::int64_t> rowHeight) {
    // A height the caller gives wins for both layouts; the layout only picks the default. At scale
    // 2 the defaults come to 4 and 6 pixels.
    return rowHeight.value_or(s.layout() == pdf417::Layout::MicroPdf417 ? 2 : 3);
}

// A symbol's file bytes in one of the formats that take a whole style, made
// without the GIL (the symbol is immutable and the caller holds it).
template <pdf417::BytesResult (*Make)(const pdf417::Symbol&, const pdf417::Style&)>
py::bytes StyledBytes(const pdf417::Symbol& s, std::int64_t scale, std::optional<std::int64_t> rowHeight,
                      std::int64_t quietZone, const Colour& bar, const Colour& space,
                      const std::optional<Colour>& background, std::optional<double> xdim, int dpi,
                      const std::optional<Inks>& barCmyk, const std::optional<Inks>& spaceCmyk, double inkSpread,
                      int rotate) {
    // The style is finished first, so a bad colour or size raises before the GIL is given up and
    // before any drawing.
    const pdf417::Style style = WithPrint(MakeStyle(scale, RowHeightOf(s, rowHeight), quietZone, bar, space, background),
                                          xdim, dpi, barCmyk, spaceCmyk, inkSpread, rotate);
    // Declared outside the inner block so that it outlives the block, and the bytes object is made
    // only after the GIL is held again.
    pdf417::BytesResult result;
    {
        // The destructor takes the GIL back at the closing brace, also when Make throws. Nothing
        // inside this block may touch a Python object.
        py::gil_scoped_release release;
        result = Make(s, style);
    }
    return Bytes(result);
}

// The formats encode_many makes, by the name its `format` keyword takes.
pdf417::python::BatchFormat FormatNamed(const std::optional<std::string>& name) {
    using pdf417::python::BatchFormat;
    // None is the only way to ask for Symbols; the table below has no name for them.
    if (!name) return BatchFormat::Symbol;
    static constexpr std::pair<const char*, BatchFormat> kFormats[] = {
        {"png", BatchFormat::Png}, {"svg", BatchFormat::Svg}, {"bmp", BatchFormat::Bmp}};
    // The names are compared exactly, so 'PNG' is refused like any unknown format.
    for (const auto& [text, format] : kFormats) {
        if (*name == text) return format;
    }
    throw py::value_error("format is 'png', 'svg', 'bmp' or None, not '" + *name + "'");
}

// Shared by the five methods that draw with print settings: png, svg, pdf, eps and bmp. pybind11
// pairs these entries with the parameters by position, so their order must match the end of both
// StyledBytes' and the bmp lambda's parameter lists. `dpi` and `rotate` are both int, so swapping
// them here would still compile.
#define PDF417_PRINT_ARGS                                                                                      \
    py::arg("xdim") = std::nullopt, py::arg("dpi") = 300, py::arg("bar_cmyk") = std::nullopt,                  \
        py::arg("space_cmyk") = std::nullopt, py::arg("ink_spread") = 0.0, py::arg("rotate") = 0

}  // namespace

// The body runs when Python imports the module. The name given here becomes part of the init
// function Python looks for, so it has to match the name of the built extension.
PYBIND11_MODULE(pdf417, m) {
    m.doc() = "PDF417 barcodes: encode(data) returns a Symbol; Symbol.png(), .svg() and .bmp() return file bytes.";

    // Static because the translator below is a lambda without captures and encode_many uses the
    // type too; both need it long after this function has returned. With ValueError as its base,
    // `except ValueError` catches it as well.
    static py::exception<EncodeError> error(m, "Error", PyExc_ValueError);
    // pybind11 calls this for a C++ exception that leaves a bound function. Only EncodeError is
    // caught here; any other type escapes the rethrow and goes on to the next translator.
    py::register_exception_translator([](std::exception_ptr pointer) {
        try {
            if (pointer) std::rethrow_exception(pointer);
        } catch (const EncodeError& e) {
            // The finished instance is set, not just a message, so that the raised exception has
            // its `status` attribute. The temporary lives to the end of this statement, and
            // PyErr_SetObject takes a reference of its own.
            PyErr_SetObject(error.ptr(), ErrorObject(error, e.status).ptr());
        }
    });

    // No constructor is bound, so Python code cannot make a Symbol itself; it gets them from
    // encode, encode_many and encode_macro. All the properties are read-only.
    py::class_<pdf417::Symbol>(m, "Symbol", "A built PDF417 or MicroPDF417 symbol.")
        .def_property_readonly(
            "layout",
            [](const pdf417::Symbol& s) { return s.layout() == pdf417::Layout::MicroPdf417 ? "micro" : "pdf417"; },
            "'pdf417' or 'micro' (MicroPDF417)")
        .def_property_readonly(
            "micro", [](const pdf417::Symbol& s) { return s.layout() == pdf417::Layout::MicroPdf417; },
            "whether it is a MicroPDF417 symbol")
        .def_property_readonly("width", &pdf417::Symbol::width, "modules per row")
        .def_property_readonly("rows", &pdf417::Symbol::rows, "rows, 3 to 90")
        .def_property_readonly("columns", &pdf417::Symbol::columns, "data columns, 1 to 30")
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
                // Checked here so that Python gets an IndexError. Negative indexes do not count
                // from the end as in a list: with 10 rows, 0 to 9 are accepted and -1 is refused.
                if (r < 0 || r >= s.rows()) throw py::index_error("no such row");
                return std::string(s.row(r));
            },
            py::arg("index"), "row `index` as a string of '1' (bar) and '0' (space)")
        .def_property_readonly(
            "matrix",
            [](const pdf417::Symbol& s) {
                // The list is built anew at each access of the property, one string a row, so a
                // caller that loops over it should keep it in a variable.
                std::vector<std::string> rows;
                for (int r = 0; r < s.rows(); ++r) rows.emplace_back(s.row(r));
                return rows;
            },
            "all rows as strings of '1' and '0'")
        .def(
            "png", &StyledBytes<pdf417::ToPng>,
            py::kw_only(), py::arg("scale") = 2, py::arg("row_height") = std::nullopt, py::arg("quiet_zone") = 2,
            py::arg("bar") = Colour(std::uint32_t{0}), py::arg("space") = Colour(std::uint32_t{0xFFFFFF}),
            py::arg("background") = std::nullopt, PDF417_PRINT_ARGS, "PNG file bytes")
        .def(
            "svg", &StyledBytes<pdf417::ToSvg>,
            py::kw_only(), py::arg("scale") = 2, py::arg("row_height") = std::nullopt, py::arg("quiet_zone") = 2,
            py::arg("bar") = Colour(std::uint32_t{0}), py::arg("space") = Colour(std::uint32_t{0xFFFFFF}),
            py::arg("background") = std::nullopt, PDF417_PRINT_ARGS, "SVG document bytes (UTF-8)")
        .def(
            "pdf", &StyledBytes<pdf417::ToPdf>,
            py::kw_only(), py::arg("scale") = 2, py::arg("row_height") = std::nullopt, py::arg("quiet_zone") = 2,
            py::arg("bar") = Colour(std::uint32_t{0}), py::arg("space") = Colour(std::uint32_t{0xFFFFFF}),
            py::arg("background") = std::nullopt, PDF417_PRINT_ARGS,
            "PDF file bytes: one page of the symbol and its quiet zone, a module xdim mm wide (else scale pixels at "
            "dpi)")
        .def(
            "eps", &StyledBytes<pdf417::ToEps>,
            py::kw_only(), py::arg("scale") = 2, py::arg("row_height") = std::nullopt, py::arg("quiet_zone") = 2,
            py::arg("bar") = Colour(std::uint32_t{0}), py::arg("space") = Colour(std::uint32_t{0xFFFFFF}),
            py::arg("background") = std::nullopt, PDF417_PRINT_ARGS, "EPS file bytes, its bounding box in points")
        .def(
            "bmp",
            [](const pdf417::Symbol& s, int bitsPerPixel, std::int64_t scale, std::optional<std::int64_t> rowHeight,
               std::int64_t quietZone, const Colour& bar, const Colour& space, const std::optional<Colour>& background,
               std::optional<double> xdim, int dpi, const std::optional<Inks>& barCmyk,
               const std::optional<Inks>& spaceCmyk, double inkSpread, int rotate) {
                // ToBmp takes the bits per pixel as a third argument and so does not fit
                // StyledBytes' template parameter. This lambda repeats the same steps: style,
                // drawing without the GIL, then bytes. A change to one of the two belongs in the
                // other too.
                const pdf417::Style style =
                    WithPrint(MakeStyle(scale, RowHeightOf(s, rowHeight), quietZone, bar, space, background), xdim,
                              dpi, barCmyk, spaceCmyk, inkSpread, rotate);
                pdf417::BytesResult result;
                {
                    py::gil_scoped_release release;
                    result = pdf417::ToBmp(s, style, bitsPerPixel);
                }
                return Bytes(result);
            },
            py::kw_only(), py::arg("bits_per_pixel") = 24, py::arg("scale") = 2, py::arg("row_height") = std::nullopt,
            py::arg("quiet_zone") = 2, py::arg("bar") = Colour(std::uint32_t{0}),
            py::arg("space") = Colour(std::uint32_t{0xFFFFFF}), py::arg("background") = std::nullopt,
            PDF417_PRINT_ARGS,
            "BMP file bytes at 1, 4, 8, 16, 24 or 32 bits a pixel")
        .def(
            "pixels",
            [](const pdf417::Symbol& s, std::int64_t scale, std::optional<std::int64_t> rowHeight,
               std::int64_t quietZone) {
                // The colours are fixed to black and white because the reduction to grey below
                // relies on it. Without a background given, that is white too.
                const pdf417::Style style = MakeStyle(scale, RowHeightOf(s, rowHeight), quietZone, Colour(std::uint32_t{0}),
                                                      Colour(std::uint32_t{0xFFFFFF}), std::nullopt);
                pdf417::ImageResult image;
                // Filled inside the block without the GIL, which is possible because it is a plain
                // C++ string; the Python bytes object is made from it afterwards.
                std::string grey;
                {
                    py::gil_scoped_release release;
                    image = pdf417::Render(s, style);
                    grey.resize(image.image.pixels.size());
                    for (std::size_t i = 0; i < grey.size(); ++i) {
                        // Black is 0x000000 and white 0xFFFFFF, so the lowest byte alone is the
                        // grey value, 0 or 255. With other colours it would be just the blue part.
                        grey[i] = static_cast<char>(image.image.pixels[i] & 0xFF);
                    }
                }
                // The status is looked at only now, after the GIL is back. The loop above takes
                // its length from the pixels themselves, and whatever it made is dropped if this
                // throws.
                Checked(image);
                return py::make_tuple(image.image.width, image.image.height, py::bytes(grey));
            },
            py::kw_only(), py::arg("scale") = 2, py::arg("row_height") = std::nullopt, py::arg("quiet_zone") = 2,
            "(width, height, bytes): 8-bit grey pixels, black bars on white, row 0 first")
        .def("__repr__", [](const pdf417::Symbol& s) {
            // MicroPDF417 has no level of its own to show, so its text leaves it out.
            if (s.layout() == pdf417::Layout::MicroPdf417) {
                return "<pdf417.Symbol MicroPDF417 " + std::to_string(s.columns()) + " columns x " +
                       std::to_string(s.rows()) + " rows>";
            }
            // Gives for example "<pdf417.Symbol 4 columns x 12 rows, level 2, compact>". The
            // parentheses around the choice are needed, because + binds tighter than ?:.
            return "<pdf417.Symbol " + std::to_string(s.columns()) + " columns x " + std::to_string(s.rows()) +
                   " rows, level " + std::to_string(s.level()) + (s.compact() ? ", compact>" : ">");
        });

    m.def(
        "encode",
        [](const py::object& data, std::optional<int> level, std::optional<int> columns, std::optional<int> rows,
           double aspect, double rowHeight, bool compact, std::optional<int> eci, bool readerInit, bool classic,
           bool micro) {
            // Reads the Python object into C++ data while the GIL is held, so the encode below can
            // run without it.
            const Input input = InputOf(data, "data");
            const pdf417::Options options =
                MakeOptions(level, columns, rows, aspect, rowHeight, compact, eci, readerInit, classic, micro);
            pdf417::Result result;
            {
                // gil_scoped_release gives the GIL up in its constructor. Wrapped in an optional
                // it is constructed only for large inputs, and the end of the block takes the GIL
                // back in just that case.
                std::optional<py::gil_scoped_release> release;
                if (WorthReleasingTheGil(input)) release.emplace();
                result = pdf417::python::EncodeInput(input, options);
            }
            // A failure raises before any warning is given, so the caller sees one or the other
            // for a call.
            Checked(result);
            WarnOf(result.warnings);
            // Without std::move the symbol would be copied, since returning a member of a local
            // object does not move it by itself.
            return std::move(result.symbol);
        },
        py::arg("data"), py::kw_only(), py::arg("level") = std::nullopt, py::arg("columns") = std::nullopt,
        py::arg("rows") = std::nullopt, py::arg("aspect") = 0.0, py::arg("row_height") = 3.0,
        py::arg("compact") = false, py::arg("eci") = std::nullopt, py::arg("reader_init") = false,
        py::arg("classic") = false, py::arg("micro") = false,
        "Encodes bytes or any bytes-like object (bytearray, memoryview, array), or a str as UTF-8, into a Symbol "
        "with the fewest codewords. data may also be a list of (eci, data) segments. level: 0 to 8, None for the "
        "recommended one; columns 1 to 30 and rows 3 to 90, None chooses (aiming at the printed `aspect`, width "
        "over height, with rows `row_height` modules tall; 0 aims at square); compact: the truncated symbol; eci: "
        "the data's ECI number (26 is UTF-8); reader_init: mark for reader initialisation; classic: the record "
        "interface's encoding exactly; micro: a MicroPDF417 symbol, by default its smallest size that holds the "
        "data, columns 1 to 4 and rows from its size table to choose one (level, aspect and compact are errors "
        "with it). Raises pdf417.Error (a ValueError) when it does not fit, TypeError for "
        "data of another type; warns (UserWarning) when columns or rows had to change.");
    m.def(
        "encode_many",
        [](const py::iterable& items, const std::optional<std::string>& format, std::optional<int> threads,
           std::optional<int> level, std::optional<int> columns, std::optional<int> rows, double aspect,
           double rowHeight, bool compact, std::optional<int> eci, bool readerInit, bool classic,
           std::int64_t scale, std::int64_t quietZone, const Colour& bar, const Colour& space,
           const std::optional<Colour>& background, int bitsPerPixel) {
            pdf417::python::BatchRequest request;
            // A wrong format name is refused first, before the items are iterated.
            request.format = FormatNamed(format);
            request.options = MakeOptions(level, columns, rows, aspect, rowHeight, compact, eci, readerInit, classic);
            if (request.format != pdf417::python::BatchFormat::Symbol) {
                // One row height serves both: the encode aims the aspect with
                // it, the image draws rows that many modules tall.
                if (rowHeight != static_cast<double>(static_cast<std::int64_t>(rowHeight))) {
                    // The cast in the test drops the fraction, so 2.5 becomes 2, differs and ends
                    // here, while 3.0 passes.
                    throw py::value_error("row_height is a whole number of modules when a format is given");
                }
                // Made once for all items, so a bad colour or size raises for the whole call
                // instead of filling the list with errors. With format None this is skipped and
                // the drawing keywords are not looked at. The print settings are not offered here
                // and keep the Style's defaults.
                request.style = MakeStyle(scale, static_cast<std::int64_t>(rowHeight), quietZone, bar, space, background);
                request.bitsPerPixel = bitsPerPixel;
            }
            if (threads && *threads < 1) throw py::value_error("threads is at least 1");
            // hardware_concurrency may return 0 when the number is not known; RunBatch raises that
            // to 1, and it never uses more threads than there are inputs.
            const int threadCount = threads.value_or(static_cast<int>(std::thread::hardware_concurrency()));
            // One str or bytes object is one input, not a list of characters.
            if (PyUnicode_Check(items.ptr()) || PyObject_CheckBuffer(items.ptr())) {
                // These types are iterable too: a str would give its characters and a bytes object
                // its integers. The buffer test also covers bytearray, memoryview and array.
                throw py::type_error("items is a list (or other iterable) of inputs; for one input use encode()");
            }
            std::vector<Input> inputs;
            // All items are read before any is encoded, so a wrong type raises with no work done.
            // It also means that every input is in memory at once, even when the items come from a
            // generator.
            for (const py::handle item : items) inputs.push_back(InputOf(item, "each item"));
            std::vector<pdf417::python::BatchItem> done;
            {
                py::gil_scoped_release release;
                // The worker threads use `inputs` and `request` by reference. Both outlive them,
                // because RunBatch joins its threads before it returns.
                done = pdf417::python::RunBatch(inputs, request, threadCount);
            }
            // Made at its full length at once; entry i belongs to item i, whichever thread encoded
            // it.
            py::list results(done.size());
            for (std::size_t i = 0; i < done.size(); ++i) {
                pdf417::python::BatchItem& item = done[i];
                if (item.status != pdf417::Status::Ok) {
                    // Put into the list rather than raised. The `continue` also skips the item's
                    // warnings.
                    results[i] = ErrorObject(error, item.status);
                    continue;
                }
                // The number counts from 0, as the index into the returned list does. If the
                // caller's filter turns warnings into errors, this ends the whole call and no list
                // is returned.
                WarnOf(item.warnings, "item " + std::to_string(i) + ": ");
                if (request.format == pdf417::python::BatchFormat::Symbol) {
                    // Moved, so the Python object takes over the symbol's data instead of copying
                    // it.
                    results[i] = py::cast(std::move(item.symbol));
                } else {
                    results[i] = py::bytes(item.bytes);
                    // Freed at once, so that the next item's bytes object
                    // takes this memory instead of pages never touched.
                    std::string().swap(item.bytes);
                }
            }
            return results;
        },
        py::arg("items"), py::kw_only(), py::arg("format") = std::nullopt, py::arg("threads") = std::nullopt,
        py::arg("level") = std::nullopt, py::arg("columns") = std::nullopt, py::arg("rows") = std::nullopt,
        py::arg("aspect") = 0.0, py::arg("row_height") = 3.0, py::arg("compact") = false,
        py::arg("eci") = std::nullopt, py::arg("reader_init") = false, py::arg("classic") = false,
        py::arg("scale") = 2, py::arg("quiet_zone") = 2, py::arg("bar") = Colour(std::uint32_t{0}),
        py::arg("space") = Colour(std::uint32_t{0xFFFFFF}), py::arg("background") = std::nullopt,
        py::arg("bits_per_pixel") = 24,
        "Encodes every item (each what encode() takes) with the same options on `threads` threads (None: one a "
        "processor) without holding the GIL, and returns a list in the items' order. format None gives Symbols; "
        "'png', 'svg' or 'bmp' gives each symbol's file bytes drawn with scale, row_height (then a whole number), "
        "quiet_zone, bar, space, background and bits_per_pixel as Symbol.png() and .bmp() take them. An item that "
        "fails does not stop the others: its entry is the pdf417.Error instance that encode() would have raised "
        "(check with isinstance). Items of a wrong type raise TypeError before any is encoded.");
    m.def(
        "encode_macro",
        [](const py::object& data, std::optional<int> level, std::optional<int> columns, std::optional<int> rows,
           double aspect, double rowHeight, bool compact, std::optional<std::vector<int>> fileId,
           std::optional<std::string> fileName, bool segmentCount, std::optional<std::int64_t> timeStamp,
           std::optional<std::string> sender, std::optional<std::string> addressee, bool fileSize, bool checksum,
           std::optional<int> segments, std::optional<std::size_t> segmentSize) {
            // ECI, reader initialisation and classic are not keywords of this function, so they
            // are fixed to "not given" and off.
            const pdf417::Options options =
                MakeOptions(level, columns, rows, aspect, rowHeight, compact, std::nullopt, false, false);
            pdf417::MacroOptions macro;
            if (fileId) {
                for (const int codeword : *fileId) {
                    // The range is checked before the cast to 16 bits, which would turn 65537 into
                    // a valid-looking 1. Codewords from 900 up are PDF417's mode and control
                    // codes, not data values.
                    if (codeword < 0 || codeword > 899) throw EncodeError{pdf417::Status::InvalidMacroField};
                    macro.fileId.push_back(static_cast<std::uint16_t>(codeword));
                }
            }
            // The optional is passed on whole, so an absent name stays distinct from an empty one.
            macro.fileName = std::move(fileName);
            macro.segmentCount = segmentCount;
            macro.timeStamp = timeStamp;
            macro.sender = std::move(sender);
            macro.addressee = std::move(addressee);
            macro.fileSize = fileSize;
            macro.checksum = checksum;
            // 0 stands for "not given" in both fields, so passing 0 has the same effect as None.
            macro.segments = segments.value_or(0);
            macro.segmentSize = segmentSize.value_or(0);
            // Read with the GIL held, and through BytesOf rather than encode()'s InputOf: the data
            // is one run of bytes here.
            const std::string bytes = BytesOf(data, "data");
            pdf417::MacroResult result;
            {
                // Released for any length of data, without the size test that encode() makes.
                py::gil_scoped_release release;
                result = pdf417::EncodeMacro(bytes, options, macro);
            }
            Checked(result);
            // Moves the vector out of the local result; pybind11's stl.h then turns it into a
            // Python list of Symbols.
            return std::move(result.symbols);
        },
        py::arg("data"), py::kw_only(), py::arg("level") = std::nullopt, py::arg("columns") = std::nullopt,
        py::arg("rows") = std::nullopt, py::arg("aspect") = 0.0, py::arg("row_height") = 3.0,
        py::arg("compact") = false, py::arg("file_id") = std::nullopt, py::arg("file_name") = std::nullopt,
        py::arg("segment_count") = true, py::arg("timestamp") = std::nullopt, py::arg("sender") = std::nullopt,
        py::arg("addressee") = std::nullopt, py::arg("file_size") = false, py::arg("checksum") = false,
        py::arg("segments") = std::nullopt, py::arg("segment_size") = std::nullopt,
        "Macro PDF417: cuts bytes (any bytes-like object, or a str as UTF-8) of any length into a list of Symbols, one segment each, "
        "with the segment index, the file ID (codewords 0 to 899; None makes one from the content) and the "
        "optional fields file_name, segment_count, timestamp (seconds since 1970 UTC), sender, addressee, "
        "file_size and checksum (the CRC-16 of the data). segments: exactly that many; segment_size: at most "
        "that many bytes each; by default the fewest that fit. Raises pdf417.Error (status too_many_segments "
        "beyond 99999, invalid_macro_field for text fields outside printable ASCII, tab, CR and LF).");
    m.def(
        "macro_checksum", [](const py::object& data) {
            // Kept in a named variable because the span below only views its memory, which has to
            // last until the checksum is returned.
            const std::string bytes = BytesOf(data, "data");
            return pdf417::MacroChecksum(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        },
        py::arg("data"), "The CRC-16 that the checksum field holds (polynomial 0x1021, start 0xFFFF, MSB first).");
    // The limits and the status names, read from the library's own definitions.
    m.attr("MAX_DATA_BYTES") = pdf417::kMaxDataBytes;
    // These are copies made at import, so assigning to them from Python does not change what the
    // library accepts.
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
    // Relies on the status numbers running from 0 to kStatusCount - 1 without gaps, since each one
    // is cast straight to a Status.
    for (int code = 0; code < pdf417::kStatusCount; ++code) {
        // Uses the same function as ErrorObject, so the names here match Error.status letter for
        // letter.
        statuses[py::int_(code)] = LowerCaseStatusName(static_cast<pdf417::Status>(code));
    }
    m.attr("STATUS") = statuses;
    // The project's version, from CMake's project() (the one place it is set).
    m.attr("__version__") = PDF417_VERSION;
}
