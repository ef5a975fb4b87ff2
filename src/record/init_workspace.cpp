#include <pdf417/pdf417.h>

#include <cstring>

void InitWorkSpace(tagPDF417CONTEXT* context) {
    std::memset(context, 0, sizeof *context);
    context->symbolType = 55;
    context->securityLevel = -1;
    context->margin = 6;
    context->barColor = 0x000000;
    context->spaceColor = 0xFFFFFF;
}
