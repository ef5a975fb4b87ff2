// What the shared library shows a host: exactly the exports, under the
// compiler's decorated names for their signatures.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>

namespace {

std::set<std::string> DefinedDynamicSymbols(const std::string& library) {
    std::set<std::string> symbols;
    FILE* pipe = popen(("nm -D --defined-only --format=posix " + library).c_str(), "r");
    if (pipe == nullptr) return symbols;
    std::array<char, 1024> line;
    while (fgets(line.data(), line.size(), pipe) != nullptr) {
        const std::string text = line.data();
        symbols.insert(text.substr(0, text.find(' ')));
    }
    pclose(pipe);
    return symbols;
}

TEST(Exports, OnlyTheExportsAreVisible) {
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
    };
    EXPECT_EQ(DefinedDynamicSymbols(PDF417_SHARED_LIBRARY), expected);
}

}  // namespace
