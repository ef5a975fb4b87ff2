// A host program as a user writes one: it knows only the record and the
// exports, links only the shared library, encodes texts and writes BMP files.
//
//   host TEXT FILE.bmp     one symbol
//   host - FOLDER          one symbol per line of standard input, written to
//                          FOLDER/symbol-1.bmp, FOLDER/symbol-2.bmp, ...
#include <pdf417/pdf417.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

tagPDF417CONTEXT context;  // 97136 bytes: better not on the stack

// Encodes one text with fresh automatic choices and writes it; prints the size.
bool EncodeToFile(const char* text, const std::string& path) {
    context.securityLevel = -1;
    context.columns = 0;
    context.message[0] = '\0';
    std::memset(context.text, 0, sizeof context.text);
    std::strncpy(context.text, text, sizeof context.text - 1);

    const int written = PDF417Encode2File(&context, path.c_str());
    if (context.message[0] != '\0') std::fprintf(stderr, "%s\n", context.message);
    std::printf("%d rows of %d modules, %d columns, level %d\n", context.symbolRows, context.symbolWidth,
                context.columns, context.securityLevel);
    return written == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: host TEXT FILE.bmp | host - FOLDER\n");
        return 2;
    }
    InitWorkSpace(&context);
    bool ok = true;
    if (std::strcmp(argv[1], "-") != 0) {
        ok = EncodeToFile(argv[1], argv[2]);
    } else {
        static char line[8192];
        for (int n = 1; std::fgets(line, sizeof line, stdin) != nullptr; ++n) {
            line[std::strcspn(line, "\n")] = '\0';
            EncodeToFile(line, std::string(argv[2]) + "/symbol-" + std::to_string(n) + ".bmp");
        }
    }
    FreeWorkSpace();
    return ok ? 0 : 1;
}
