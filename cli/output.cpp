#include "output.h"

#include <cstdio>
#include <string_view>

namespace pdf417::cli {

namespace {

std::string_view Row(const tagPDF417CONTEXT& record, int row) {
    return {record.rows[row], static_cast<std::size_t>(record.symbolWidth)};
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string HexColour(const Colour& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text;
}

}  // namespace

std::string RowsText(const tagPDF417CONTEXT& record) {
    std::string out;
    for (int row = 0; row < record.symbolRows; ++row) {
        out += Row(record, row);
        out += '\n';
    }
    return out;
}

std::string JsonText(const tagPDF417CONTEXT& record, bool built) {
    std::string out = "{\"securityLevel\": " + std::to_string(record.securityLevel) +
                      ", \"columns\": " + std::to_string(record.columns) +
                      ", \"symbolWidth\": " + std::to_string(record.symbolWidth) +
                      ", \"symbolRows\": " + std::to_string(record.symbolRows) + ", \"message\": ";
    AppendJsonString(out, record.message);
    out += ", \"rows\": [";
    for (int row = 0; built && row < record.symbolRows; ++row) {
        out += row == 0 ? "\n  " : ",\n  ";
        AppendJsonString(out, Row(record, row));
    }
    out += built && record.symbolRows > 0 ? "\n]}\n" : "]}\n";
    return out;
}

std::string TerminalText(const tagPDF417CONTEXT& record, const Options& options) {
    const int quiet = options.quietZone;
    const int width = record.symbolWidth + 2 * quiet;
    const int height = record.symbolRows * options.rowHeight + 2 * quiet;
    auto isBar = [&](int x, int y) {
        const int module = x - quiet;
        const int line = y - quiet;
        if (module < 0 || module >= record.symbolWidth || line < 0 || line >= record.symbolRows * options.rowHeight) {
            return false;
        }
        return record.rows[line / options.rowHeight][module] == '1';
    };
    // Each character shows two lines: the upper half block in the foreground
    // colour over the lower half in the background colour.
    static const char kUpperHalf[] = "\u2580";
    std::string out;
    for (int y = 0; y < height; y += 2) {
        int lastFg = -1;
        int lastBg = -1;
        for (int x = 0; x < width; ++x) {
            const int fg = isBar(x, y) ? 30 : 97;
            const int bg = y + 1 < height && isBar(x, y + 1) ? 40 : 107;
            if (fg != lastFg || bg != lastBg) {
                out += "\x1b[" + std::to_string(fg) + ";" + std::to_string(bg) + "m";
                lastFg = fg;
                lastBg = bg;
            }
            out += kUpperHalf;
        }
        out += "\x1b[0m\n";
    }
    return out;
}

std::string SvgText(const tagPDF417CONTEXT& record, const Options& options) {
    const int quiet = options.quietZone;
    const int width = record.symbolWidth + 2 * quiet;
    const int height = record.symbolRows * options.rowHeight + 2 * quiet;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           std::to_string(width * options.moduleWidth) + "\" height=\"" +
           std::to_string(height * options.moduleWidth) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\" shape-rendering=\"crispEdges\">\n";
    out += "<rect width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
           HexColour(options.space) + "\"/>\n";
    const std::string barFill = HexColour(options.bar);
    for (int row = 0; row < record.symbolRows; ++row) {
        std::string path;
        for (int module = 0; module < record.symbolWidth;) {
            if (record.rows[row][module] != '1') {
                ++module;
                continue;
            }
            int end = module;
            while (end < record.symbolWidth && record.rows[row][end] == '1') ++end;
            char segment[96];
            std::snprintf(segment, sizeof segment, "M%d %dh%dv%dh-%dz", quiet + module,
                          quiet + row * options.rowHeight, end - module, options.rowHeight, end - module);
            path += segment;
            module = end;
        }
        out += "<path fill=\"" + barFill + "\" d=\"" + path + "\"/>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace pdf417::cli
