#include "cli/JsonText.h"

#include "store/VisibleText.h"

#include <cstdio>

namespace {

void AppendUnicodeEscape(std::string& out, char32_t unit)
{
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
    out += escape;
}

void AppendEscaped(std::string& out, char32_t code)
{
    switch (code) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    default: break;
    }
    if (code < 0x10000) {
        AppendUnicodeEscape(out, code);
        return;
    }
    // For example, code 0x1F600 gives offset 0xF600, a high unit of 0xD800 + 0x3D = 0xD83D and a
    // low unit of 0xDC00 + 0x200 = 0xDE00.
    const char32_t offset = code - 0x10000;
    AppendUnicodeEscape(out, 0xD800 + (offset >> 10));
    AppendUnicodeEscape(out, 0xDC00 + (offset & 0x3FF));
}

}  // namespace

std::string JsonString(std::string_view utf8)
{
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    while (!utf8.empty()) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8Character(utf8, code);
        // An undecodable byte becomes U+FFFD, and decoding resumes at the next byte.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            utf8.remove_prefix(1);
            continue;
        }
        if (code == '"' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (IsInvisibleCharacter(code)) {
            AppendEscaped(out, code);
        } else {
            out.append(utf8.substr(0, length));
        }
        utf8.remove_prefix(length);
    }
    out += '"';
    return out;
}
