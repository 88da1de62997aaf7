/*
 * Reads a memo's title, keyword and text cells from the store as code page 932 bytes and turns
 * each into UTF-8. Whenever a conversion yields U+FFFD, a message naming the memo by its converted
 * title, and naming the part, goes to the error output, while the cells themselves stay as they
 * were read.
 */
#include "cli/MemoDecoder.h"

#include "store/Cp932Codec.h"
#include "store/KeywordText.h"
#include "store/MemoDocument.h"

std::string TMemoDecoder::Title(int row) { return Decoded(Cell(MemoLayout::Title, row), row, "タイトル"); }

std::vector<std::string> TMemoDecoder::Keywords(int row)
{
    // The keyword cell is split first and each keyword is converted on its own, so every
    // undecodable keyword raises its own message.
    std::vector<std::string> keywords = DecodeKeywordText(Cell(MemoLayout::Keywords, row));
    for (std::string& keyword : keywords)
        keyword = Decoded(keyword, row, "キーワード");
    return keywords;
}

std::string TMemoDecoder::Text(int row) { return Decoded(Cell(MemoLayout::Text, row), row, "本文"); }

std::string TMemoDecoder::MessageTitle(int row) const { return Cp932ToUtf8(Cell(MemoLayout::Title, row)); }

// Code page 932 cannot hold U+FFFD: where it comes out, the bytes were not
// code page 932.
std::string TMemoDecoder::Decoded(std::string_view cp932, int row, const char* part)
{
    std::string utf8 = Cp932ToUtf8(cp932);
    if (utf8.find("\xEF\xBF\xBD") != std::string::npos)
        m_io.Message("メモ \"" + MessageTitle(row) + "\" の" + part +
                     "にコード ページ 932 として正しくないバイトがあるため、U+FFFD として出力します");
    return utf8;
}

std::string TMemoDecoder::Cell(const char* column, int row) const
{
    return m_store.GetValueAsString(MemoLayout::Table, column, row);
}
