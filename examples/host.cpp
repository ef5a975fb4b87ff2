// A host program as a user writes one: it knows only the record and the
// exports, links only the shared library, encodes a text and writes a BMP.
//
//   host TEXT FILE.bmp
#include <pdf417/pdf417.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: host TEXT FILE.bmp\n");
        return 2;
    }
    static tagPDF417CONTEXT context;  // 97136 bytes: better not on the stack
    InitWorkSpace(&context);
    std::strncpy(context.text, argv[1], sizeof context.text - 1);

    const int written = PDF417Encode2File(&context, argv[2]);
    if (context.message[0] != '\0') std::fprintf(stderr, "%s\n", context.message);
    std::printf("%d rows of %d modules, %d columns, level %d\n", context.symbolRows, context.symbolWidth,
                context.columns, context.securityLevel);
    FreeWorkSpace();
    return written == 1 ? 0 : 1;
}
