/*
 * Implements delete, rename and keywords. Each writing command finds its memo inside
 * EditDocument's change, so the row comes from the file read under the lock, and a failed lookup
 * writes nothing. NamedOperation identifies the memo by the title stored in that row. keywords
 * with neither --add nor --remove only prints.
 */
#include "cli/MemoCommands.h"

#include "cli/DocumentEdit.h"
#include "cli/MemoArguments.h"
#include "cli/MemoPrinter.h"
#include "cli/UsageError.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/MemoDocument.h"

#include <algorithm>
#include <optional>

namespace {

TMemoOperation NamedOperation(TMemoOperation::Kind kind, const TQuorvexDataAccessSystem& store, int row)
{
    TMemoOperation operation;
    operation.kind = kind;
    // The title is read from the store in its stored code page 932 form, not taken from the
    // argument.
    operation.memo.Title = store.GetRowName(MemoLayout::Table, row);
    return operation;
}

// The keywords to remove as the document holds them; one code page 932
// cannot hold is on no memo.
std::vector<std::string> KeywordsToRemove(const std::vector<std::string>& utf8)
{
    std::vector<std::string> keywords;
    for (const std::string& keyword : utf8) {
        if (keyword.empty())
            throw UsageError("空のキーワードは指定できません");
        // An unmappable keyword is silently dropped here, whereas KeywordArguments raises for one.
        if (std::optional<std::string> converted = LookupArgument(keyword))
            keywords.push_back(std::move(*converted));
    }
    return keywords;
}

std::vector<std::string> ChangedKeywords(std::vector<std::string> keywords, const std::vector<std::string>& removed,
                                         const std::vector<std::string>& added)
{
    // Removal comes before adding, so a keyword both removed and added moves to the end: ["a",
    // "b"] with a removed and re-added becomes ["b", "a"].
    std::erase_if(keywords, [&](const std::string& keyword) {
        return std::find(removed.begin(), removed.end(), keyword) != removed.end();
    });
    for (const std::string& keyword : added)
        if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end())
            keywords.push_back(keyword);
    return keywords;
}

void PrintKeywords(const ArgumentList& args, CommandIo& io)
{
    TMemoFile document;
    document.Open(args.Positional(0));
    const int row = RequireMemo(document.Store(), args.Positional(1));
    // Always prints as text; this subcommand has no JSON form here.
    TMemoPrinter(document.Store(), io, TMemoPrinter::Form::Text).PrintKeywords(row);
}

}  // namespace

void DeleteCommand(const ArgumentList& args, CommandIo&)
{
    // With Refuse, a missing file is an error and is never created.
    EditDocument(args.Positional(0), IfMissing::Refuse, [&](TMemoFile& document) {
        const int row = RequireMemo(document.Store(), args.Positional(1));
        document.Apply(NamedOperation(TMemoOperation::Kind::Delete, document.Store(), row));
    });
}

void RenameCommand(const ArgumentList& args, CommandIo&)
{
    const std::string& newTitleUtf8 = args.Positional(2);
    EditDocument(args.Positional(0), IfMissing::Refuse, [&](TMemoFile& document) {
        TMemoOperation operation =
            NamedOperation(TMemoOperation::Kind::Rename, document.Store(), RequireMemo(document.Store(), args.Positional(1)));
        // The program's rules: an empty title is refused by the rename
        // itself, one that names a memo here.
        operation.newTitle = Utf8ToCp932(newTitleUtf8);
        // Renaming a memo to its own title finds the memo itself, so that is refused as a taken
        // title too.
        if (FindMemoRow(document.Store(), operation.newTitle) >= 0)
            throw Exception(TitleTakenMessage(newTitleUtf8));
        document.Apply(std::move(operation));
    });
}

void KeywordsCommand(const ArgumentList& args, CommandIo& io)
{
    // Reading the keywords takes neither the lock nor a save.
    if (args.Values("--add").empty() && args.Values("--remove").empty()) {
        PrintKeywords(args, io);
        return;
    }
    // Both lists are converted before the document is locked, so a bad argument fails without
    // touching the file.
    const std::vector<std::string> added = KeywordArguments(args.Values("--add"));
    const std::vector<std::string> removed = KeywordsToRemove(args.Values("--remove"));
    EditDocument(args.Positional(0), IfMissing::Refuse, [&](TMemoFile& document) {
        const int row = RequireMemo(document.Store(), args.Positional(1));
        MemoRecord memo = ReadMemo(document.Store(), document.Store().GetRowName(MemoLayout::Table, row));
        std::vector<std::string> keywords = ChangedKeywords(memo.Keywords, removed, added);
        // Returning here applies nothing, so the file is not rewritten. Removing a keyword the
        // memo does not carry is such a case.
        if (keywords == memo.Keywords)
            return;
        memo.Keywords = std::move(keywords);
        // StoreMemo finds the title present and so writes over the memo, which also sets its date
        // to today.
        StoreMemo(document, std::move(memo));
    });
}
