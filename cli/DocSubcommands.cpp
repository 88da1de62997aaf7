#include "cli/DocSubcommands.h"

#include "cli/LineBreaks.h"
#include "cli/UsageError.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/MemoMerge.h"
#include "store/TextForms.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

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

void PrintTitles(const TQuorvexDataAccessSystem& store, const std::vector<int>& rows, std::ostream& out)
{
    for (int row : rows)
        out << Cp932ToUtf8(store.GetValueAsString(MemoLayout::Table, MemoLayout::Title, row)) << '\n';
}

int RequireMemo(const TQuorvexDataAccessSystem& store, const std::string& title, const std::string& titleUtf8)
{
    const int row = FindMemoRow(store, title);
    if (row < 0)
        throw Exception("メモ \"" + titleUtf8 + "\" はありません");
    return row;
}

std::string ReadAllInput(std::istream& in)
{
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw Exception("標準入力を読み込めません");
    return text;
}

}  // namespace

void ListCommand(const ArgumentList& args, CommandIo& io)
{
    TMemoFile document;
    document.Open(args.Positional(0));
    const TQuorvexDataAccessSystem& store = document.Store();
    std::vector<int> rows(static_cast<std::size_t>(MemoCount(store)));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i);
    PrintTitles(store, rows, io.out);
}

void ShowCommand(const ArgumentList& args, CommandIo& io)
{
    const std::string title = TitleArgument(args.Positional(1));
    TMemoFile document;
    document.Open(args.Positional(0));
    const TQuorvexDataAccessSystem& store = document.Store();
    RequireMemo(store, title, args.Positional(1));
    const MemoRecord memo = ReadMemo(store, title);
    if (args.HasFlag("--keywords")) {
        for (const std::string& keyword : memo.Keywords)
            io.out << Cp932ToUtf8(keyword) << '\n';
        return;
    }
    io.out << CrLfToLf(Cp932ToUtf8(memo.Text));
}

void SearchCommand(const ArgumentList& args, CommandIo& io)
{
    const std::vector<std::string>& positional = args.Positional();
    const std::vector<std::string> keywords =
        KeywordArguments(std::vector<std::string>(positional.begin() + 1, positional.end()));
    TMemoFile document;
    document.Open(positional[0]);
    const TQuorvexDataAccessSystem& store = document.Store();
    PrintTitles(store, SearchMemos(store, keywords), io.out);
}

void CheckOutputIsNotDocument(const std::string& fileName, const std::string& out)
{
    if (IsSameFile(fileName, out))
        throw UsageError("OUT に文書ファイル自身は指定できません: " + out);
}

void CsvCommand(const ArgumentList& args, CommandIo& io)
{
    if (args.Positional().size() > 1)
        CheckOutputIsNotDocument(args.Positional(0), args.Positional(1));
    TMemoFile document;
    document.Open(args.Positional(0));
    const TQuorvexDataAccessSystem& store = document.Store();
    if (args.Positional().size() > 1)
        ExportMemosCsvFile(store, args.Positional(1));
    else
        ExportMemosCsv(store, io.out);
}

void AddCommand(const ArgumentList& args, CommandIo& io)
{
    const std::string& fileName = args.Positional(0);
    MemoRecord memo;
    memo.Title = TitleArgument(args.Positional(1));
    memo.Keywords = KeywordArguments(args.Values("--keyword"));
    memo.Text = ToCrLf(Utf8ToCp932(ReadAllInput(io.in)));

    // Read, change and write under the lock, so that no other writer's
    // memo is written over.
    TMemoFile document;
    document.Lock(fileName);
    // A missing file (also behind a link, whose target the save creates)
    // starts a new document.
    document.OpenOrCreate(fileName);
    TQuorvexDataAccessSystem& store = document.Store();
    if (FindMemoRow(store, memo.Title) < 0)
        AddMemoRow(store, memo.Title);
    WriteMemo(store, memo, TodaySerial());
    document.Save(TMemoFile::OnChange::Overwrite);
}

void CheckCommand(const ArgumentList& args, CommandIo& io)
{
    TMemoFile document;
    document.Open(args.Positional(0));
    const TQuorvexDataAccessSystem& store = document.Store();
    for (int table = 0; table < store.TableCount(); ++table)
        io.out << Cp932ToUtf8(store.GetTableName(table)) << ": " << store.RowCount(table) << " 行, "
               << store.ColCount(table) << " 列\n";
}

void MergeCommand(const ArgumentList& args, CommandIo& io)
{
    const std::string& oursName = args.Positional(0);
    const std::optional<std::string> baseName = args.Value("--base");
    const std::string out = args.Value("-o").value_or(oursName);

    // The copies are read under the lock of the file written, so that no
    // other writer's memo is written over.
    TMemoFile document;
    document.Lock(out);
    TQuorvexDataAccessSystem ours, theirs;
    LoadMemoDocument(ours, oursName);
    LoadMemoDocument(theirs, args.Positional(1));
    TMergeOutcome outcome;
    if (baseName) {
        TQuorvexDataAccessSystem base;
        LoadMemoDocument(base, *baseName);
        outcome = MergeMemos(theirs, ours, TMemoChanges::Between(base, ours));
        document.Store().Swap(theirs);
    } else {
        outcome = MergeTwoWay(ours, theirs);
        document.Store().Swap(ours);
    }
    document.SaveAs(out, TMemoFile::OnChange::Overwrite);
    for (const std::string& title : outcome.conflictTitles)
        io.err << Cp932ToUtf8(title) << '\n';
}
