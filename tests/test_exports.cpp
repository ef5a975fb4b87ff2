// What the shared library shows a host: exactly the exports, under the
// compiler's decorated names for their signatures.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <set>
#include <string>

namespace {

// Runs nm on the built shared library and compares the names in its dynamic symbol table with a
// fixed list. The helper turns the command's output into a set, so the order of the lines and
// repeated names do not matter, and the single test compares that set with the expected one. If
// the pipe cannot be opened or nm prints nothing, the set is empty and the comparison fails, so a
// missing tool cannot pass as a good result.
std::set<std::string> DefinedDynamicSymbols(const std::string& library) {
    std::set<std::string> symbols;
    // --defined-only leaves out the symbols the library merely imports, such as those of the C++
    // runtime. Without a demangling option, nm prints the names as they are stored, which is the
    // form the expected list uses.
    FILE* pipe = popen(("nm -D --defined-only --format=posix " + library).c_str(), "r");
    if (pipe == nullptr) return symbols;
    std::array<char, 1024> line;
    // fgets takes at most 1023 characters at a time, so a symbol's line has to fit in that to be
    // read as one entry.
    while (fgets(line.data(), line.size(), pipe) != nullptr) {
        const std::string text = line.data();
        // The posix format puts the name first, then type, value and size separated by spaces, so
        // the text before the first space is the name.
        symbols.insert(text.substr(0, text.find(' ')));
    }
    pclose(pipe);
    return symbols;
}

// Equality works both ways: a lost export fails, and so does an extra visible symbol. A deliberate
// new export therefore needs its entry here.
TEST(Exports, OnlyTheExportsAreVisible) {
    // A decorated name holds the length of each identifier and the parameter types: in
    // _Z13InitWorkSpaceP16tagPDF417CONTEXT, 13 and 16 are lengths and P marks a pointer. Changing
    // a parameter type thus changes the entry, while the plain C names stay the same whatever
    // their signature.
    const std::set<std::string> expected = {
        // InitWorkSpace(tagPDF417CONTEXT*)
        "_Z13InitWorkSpaceP16tagPDF417CONTEXT",
        // FreeWorkSpace()
        "_Z13FreeWorkSpacev",
        // PDF417Encode2Bitmap(tagPDF417CONTEXT*) returning HBITMAP
        "_Z19PDF417Encode2BitmapP16tagPDF417CONTEXT",
        // PDF417Encode2File(tagPDF417CONTEXT*, const char*)
        "_Z17PDF417Encode2FileP16tagPDF417CONTEXTPKc",
        // The display setting and the bitmap accessors.
        "_Z22SetDisplayBitsPerPixeli",
        "_Z22GetDisplayBitsPerPixelv",
        "_Z14GetBitmapWidthP9HBITMAP__",
        "_Z15GetBitmapHeightP9HBITMAP__",
        "_Z15GetBitmapPixelsP9HBITMAP__Pji",
        // The C++ interface.
        // Encode(std::span<const std::uint8_t>, const Options&): the span's
        // extent is the largest size_t, spelled per the platform's size_t.
        sizeof(std::size_t) == 8 ? "_ZN6pdf4176EncodeESt4spanIKhLm18446744073709551615EERKNS_7OptionsE"
                                 : "_ZN6pdf4176EncodeESt4spanIKhLj4294967295EERKNS_7OptionsE",
        sizeof(std::size_t) == 8 ? "_ZN6pdf4176EncodeESt4spanIKNS_7SegmentELm18446744073709551615EERKNS_7OptionsE"
                                 : "_ZN6pdf4176EncodeESt4spanIKNS_7SegmentELj4294967295EERKNS_7OptionsE",
        "_ZN6pdf4178DescribeENS_6StatusE",
        "_ZN6pdf41710StatusNameENS_6StatusE",
        "_ZN6pdf4176RenderERKNS_6SymbolERKNS_5StyleE",
        "_ZN6pdf4175ToPngERKNS_6SymbolERKNS_5StyleE",
        "_ZN6pdf4175ToSvgERKNS_6SymbolERKNS_5StyleE",
        "_ZN6pdf4175ToBmpERKNS_6SymbolERKNS_5StyleEi",
        "_ZN6pdf4175ToPdfERKNS_6SymbolERKNS_5StyleE",
        "_ZN6pdf4175ToEpsERKNS_6SymbolERKNS_5StyleE",
        "_ZN6pdf4179CmykToRgbERKNS_4CmykE",
        "_ZN6pdf4179BmpColourEji",
        "_ZN6pdf41716MicroPdf417SizesEv",
        "_ZN6pdf41714SymbolContrastEjj",
        "_ZN6pdf41715WriteOutputFileEPKcPKNS_10OutputSpanEiRKNS_13OutputOptionsE",
        // The C interface.
        "pdf417_options_init", "pdf417_style_init", "pdf417_status_text", "pdf417_status_name", "pdf417_encode", "pdf417_symbol_free", "pdf417_encode_segments", "pdf417_symbol_warnings",
        "pdf417_symbol_width", "pdf417_symbol_rows", "pdf417_symbol_columns", "pdf417_symbol_level",
        "pdf417_symbol_layout",        "pdf417_symbol_row", "pdf417_symbol_codewords", "pdf417_symbol_data_codewords", "pdf417_to_png",
        "pdf417_to_svg", "pdf417_to_bmp", "pdf417_render", "pdf417_free",
        // Print.
        "pdf417_print_style_init", "pdf417_to_pdf", "pdf417_to_eps", "pdf417_to_image_printed",
        // Macro PDF417.
        "pdf417_macro_options_init", "pdf417_encode_macro", "pdf417_symbols_free", "pdf417_macro_checksum",
        sizeof(std::size_t) == 8
            ? "_ZN6pdf41711EncodeMacroESt4spanIKhLm18446744073709551615EERKNS_7OptionsERKNS_12MacroOptionsE"
            : "_ZN6pdf41711EncodeMacroESt4spanIKhLj4294967295EERKNS_7OptionsERKNS_12MacroOptionsE",
        // EncodeMacroEach(span, const Options&, const MacroOptions&, MacroSegmentSink)
        sizeof(std::size_t) == 8
            ? "_ZN6pdf41715EncodeMacroEachESt4spanIKhLm18446744073709551615EERKNS_7OptionsERKNS_12MacroOptionsENS_16MacroSegmentSinkE"
            : "_ZN6pdf41715EncodeMacroEachESt4spanIKhLj4294967295EERKNS_7OptionsERKNS_12MacroOptionsENS_16MacroSegmentSinkE",
        sizeof(std::size_t) == 8 ? "_ZN6pdf41713MacroChecksumESt4spanIKhLm18446744073709551615EE"
                                 : "_ZN6pdf41713MacroChecksumESt4spanIKhLj4294967295EE",
    };
    EXPECT_EQ(DefinedDynamicSymbols(PDF417_SHARED_LIBRARY), expected);
}

}  // namespace
