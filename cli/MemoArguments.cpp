/*
 * Converts command-line arguments to code page 932. The functions used for storing raise on empty
 * or unmappable text. The lookup functions return none for unmappable text instead, since no
 * stored memo can hold it. RequireMemo combines a lookup with FindMemoRow.
 */
#include "cli/MemoArguments.h"

#include "cli/NothingFound.h"
#include "cli/UsageError.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/MemoDocument.h"

#include <algorithm>

std::string TitleArgument(const std::string& utf8)
{
    if (utf8.empty())
        throw UsageError("タイトルが空です");
    return Utf8ToCp932(utf8);
}

std::vector<std::string> KeywordArguments(const std::vector<std::string>& utf8)
{
    std::vector<std::string> keywords;
    for (const std::string& keyword : utf8) {
        if (keyword.empty())
            throw UsageError("空のキーワードは指定できません");
        std::string converted = Utf8ToCp932(keyword);
        // A keyword given twice is kept once, as the memo editor does.
        if (std::find(keywords.begin(), keywords.end(), converted) == keywords.end())
            keywords.push_back(std::move(converted));
    }
    return keywords;
}

std::optional<std::string> LookupArgument(const std::string& utf8)
{
    try {
        return Utf8ToCp932(utf8);
    } catch (const EUnmappableCharacter&) {
        return std::nullopt;
    }
}

int RequireMemo(const TQuorvexDataAccessSystem& store, const std::string& titleUtf8)
{
    if (titleUtf8.empty())
        throw UsageError("タイトルが空です");
    const std::optional<std::string> title = LookupArgument(titleUtf8);
    // An unmappable title is treated like an absent one, and the message quotes the argument as
    // given in UTF-8.
    const int row = title ? FindMemoRow(store, *title) : -1;
    if (row < 0)
        throw NothingFound("メモ \"" + titleUtf8 + "\" はありません");
    return row;
}

std::string TitleTakenMessage(const std::string& titleUtf8)
{
    return "\"" + titleUtf8 + "\" は既に登録されています。";
}
