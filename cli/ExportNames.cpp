/*
 * SafeFileStem builds a stem one character at a time, replacing refused ones and stopping at the
 * byte limit. TExportNames::Next adds ".txt" and numbers the name until Taken finds it free. It
 * records each name in m_used, so later memos of the same export avoid it even before the file
 * exists.
 */
#include "cli/ExportNames.h"

#include "store/VisibleText.h"

#include <string_view>

namespace {

constexpr std::size_t kMaxStemBytes = 200;
constexpr std::string_view kRefused = "/\\:*?\"<>|";

}  // namespace

std::string SafeFileStem(const std::string& titleUtf8)
{
    std::string stem;
    std::string_view rest = titleUtf8;
    while (!rest.empty()) {
        char32_t code = 0;
        std::size_t length = DecodeUtf8Character(rest, code);
        // A byte that does not decode (length 0) is refused, replaced by "_" and skipped one byte
        // at a time.
        const bool refused = length == 0 || IsInvisibleCharacter(code) ||
                             (code < 0x80 && kRefused.find(static_cast<char>(code)) != std::string_view::npos);
        length = length == 0 ? 1 : length;
        const std::string_view piece = refused ? "_" : rest.substr(0, length);
        // The cut falls before a piece that would pass the limit. A 199-byte stem followed by a
        // 3-byte character stops at 199 bytes.
        if (stem.size() + piece.size() > kMaxStemBytes)
            break;
        stem += piece;
        rest.remove_prefix(length);
    }
    return stem;
}

std::filesystem::path TExportNames::Next(const std::string& titleUtf8)
{
    const std::string stem = SafeFileStem(titleUtf8);
    std::string name = stem + ".txt";
    // Numbering starts at 2: "a.txt", then "a (2).txt", then "a (3).txt".
    for (int number = 2; Taken(name); ++number)
        name = stem + " (" + std::to_string(number) + ").txt";
    m_used.insert(name);
    return m_folder / name;
}

bool TExportNames::Taken(const std::string& name) const
{
    std::error_code error;
    // symlink_status makes a link count as taken even when its target is missing.
    return m_used.count(name) > 0 || std::filesystem::exists(std::filesystem::symlink_status(m_folder / name, error));
}
