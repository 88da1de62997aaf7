/*
 * Decodes UTF-8 one character at a time and rewrites the characters that draw nothing, and the
 * bytes that are not well-formed UTF-8, as visible names. ShowInvisible drives the loop. Each step
 * asks DecodeUtf8Character for the next character's length. A length of 0 makes it write the first
 * byte as "<0xNN>" and move on by one byte, so it finds its place again at the next byte.
 * Otherwise IsInvisibleCharacter and the keep set choose between "<U+XXXX>" from CodePointName and
 * the character's own bytes.
 */
#include "store/VisibleText.h"

#include <cstdio>

std::size_t DecodeUtf8Character(std::string_view text, char32_t& code)
{
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 can only start overlong two-byte forms, and 0xF5 to 0xFF would
    // exceed 0x10FFFF, so these ranges leave them out and they fall to the final else.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of text yields 0, so the caller writes only its lead byte.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits. For E2 80 8B the lead gives 2, then (2<<6)|0 =
        // 0x80, then (0x80<<6)|0x0B = 0x200B.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // The lead byte ranges already exclude two-byte overlongs, so only three- and four-byte forms
    // are checked here. E0 80 80 decodes to 0, which is below 0x800, and is refused.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return 0;
    return length;
}

bool IsInvisibleCharacter(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0xAD || code == 0x61C || code == 0x180E ||
           (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF || (code >= 0xFFF9 && code <= 0xFFFB) ||
           (code >= 0xE0000 && code <= 0xE007F);
}

std::string CodePointName(char32_t code)
{
    char name[16];
    // %04lX pads to at least four uppercase digits: 0x1B gives "U+001B" and 0xE0001 gives
    // "U+E0001".
    std::snprintf(name, sizeof name, "U+%04lX", static_cast<unsigned long>(code));
    return name;
}

std::string ShowInvisible(std::string_view utf8, std::u32string_view keep)
{
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8Character(utf8, code);
        if (length == 0) {
            // The longest form, "<0xFF>", is six characters plus the terminator, so it fits in
            // eight bytes.
            char name[8];
            std::snprintf(name, sizeof name, "<0x%02X>", static_cast<unsigned char>(utf8[0]));
            out += name;
            utf8.remove_prefix(1);
            continue;
        }
        if (IsInvisibleCharacter(code) && keep.find(code) == std::u32string_view::npos) {
            out += '<';
            out += CodePointName(code);
            out += '>';
        } else
            out.append(utf8.substr(0, length));
        utf8.remove_prefix(length);
    }
    return out;
}
