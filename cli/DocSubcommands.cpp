/*
 * Runs the reading subcommands plus add and merge. The reading ones open a TMemoFile, find rows
 * from the arguments converted to code page 932, and hand those rows to TMemoPrinter. add goes
 * through EditDocument. merge takes the writers' lock itself, swaps the merged store into the
 * locked document and saves it.
 */
#include "cli/DocSubcommands.h"

#include "cli/DocumentEdit.h"
#include "cli/LineBreaks.h"
#include "cli/MemoArguments.h"
#include "cli/MemoPrinter.h"
#include "cli/NothingFound.h"
#include "cli/OutputTarget.h"
#include "cli/UsageError.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/MemoMerge.h"

#include <iterator>
#include <optional>

namespace {

TMemoPrinter::Form OutputForm(const ArgumentList& args)
{
    return args.HasFlag("--json") ? TMemoPrinter::Form::Json : TMemoPrinter::Form::Text;
}

// The keywords to search for as the document holds them; none when one
// cannot be held, for then no memo carries it.
std::optional<std::vector<std::string>> SearchKeywords(const std::vector<std::string>& utf8)
{
    // Keywords are checked in order. ["x", ""] raises for the empty keyword, but when an
    // unmappable keyword comes first the function returns none before reaching the empty one.
    std::vector<std::string> keywords;
    for (const std::string& keyword : utf8) {
        if (keyword.empty())
            throw UsageError("空のキーワードは指定できません");
        std::optional<std::string> converted = LookupArgument(keyword);
        if (!converted)
            return std::nullopt;
        keywords.push_back(std::move(*converted));
    }
    return keywords;
}

// The input in UTF-8, without the byte-order mark some editors put first.
std::string ReadAllInput(std::istream& in)
{
    // Reads to the end of input. Reaching the end sets eof and fail; only bad, a real read error,
    // counts as a failure.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw Exception("標準入力を読み込めません");
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Only one leading byte-order mark is removed.
    if (text.starts_with(byteOrderMark))
        text.erase(0, byteOrderMark.size());
    return text;
}

}  // namespace

void ListCommand(const ArgumentList& args, CommandIo& io)
{
    TMemoFile document;
    document.Open(args.Positional(0));
    TMemoPrinter printer(document.Store(), io, OutputForm(args));
    for (int row = 0; row < MemoCount(document.Store()); ++row)
        printer.PrintSummary(row);
}

void ShowCommand(const ArgumentList& args, CommandIo& io)
{
    // Checked before the file is opened, so this usage error is reported even when the document is
    // missing.
    if (args.HasFlag("--keywords") && args.HasFlag("--json"))
        throw UsageError("--keywords と --json は同時に指定できません");
    TMemoFile document;
    document.Open(args.Positional(0));
    const int row = RequireMemo(document.Store(), args.Positional(1));
    TMemoPrinter printer(document.Store(), io, OutputForm(args));
    if (args.HasFlag("--keywords"))
        printer.PrintKeywords(row);
    else
        printer.PrintMemo(row);
}

void SearchCommand(const ArgumentList& args, CommandIo& io)
{
    const std::vector<std::string>& positional = args.Positional();
    const std::optional<std::vector<std::string>> keywords =
        SearchKeywords(std::vector<std::string>(positional.begin() + 1, positional.end()));
    TMemoFile document;
    document.Open(positional[0]);
    // An unmappable keyword gives no rows, which leads to NothingFound with an empty message, so
    // the command exits with status 3 and prints nothing.
    const std::vector<int> rows = keywords ? SearchMemos(document.Store(), *keywords) : std::vector<int>();
    if (rows.empty())
        throw NothingFound("");
    TMemoPrinter printer(document.Store(), io, OutputForm(args));
    for (int row : rows)
        printer.PrintSummary(row);
}

void CheckOutputIsNotDocument(const std::string& fileName, const std::string& out)
{
    if (IsSameFile(fileName, out))
        throw UsageError("OUT に文書ファイル自身は指定できません: " + out);
}

void CsvCommand(const ArgumentList& args, CommandIo& io)
{
    const std::string& fileName = args.Positional(0);
    // Without OUT, "-" is passed, just as if it had been named; only a file target is compared
    // with the document.
    const TOutputTarget target(args.Positional().size() > 1 ? args.Positional(1) : "-", io.out);
    if (target.IsFile())
        CheckOutputIsNotDocument(fileName, target.Path());
    TMemoFile document;
    document.Open(fileName);
    // The document is opened before Write, so an unreadable document fails before anything is
    // written to the target.
    target.Write([&document](TFileSink& sink) { ExportMemosCsv(document.Store(), sink); });
}

void AddCommand(const ArgumentList& args, CommandIo& io)
{
    MemoRecord memo;
    // The title and keywords are converted before the input is read, so a bad argument fails
    // without consuming standard input. The text loses its byte-order mark, is converted to code
    // page 932, and then has its line breaks made CR LF.
    memo.Title = TitleArgument(args.Positional(1));
    memo.Keywords = KeywordArguments(args.Values("--keyword"));
    memo.Text = ToCrLf(Utf8ToCp932(ReadAllInput(io.in)));
    // With Create, a missing FILE becomes a new document holding this memo.
    EditDocument(args.Positional(0), IfMissing::Create,
                 [&memo](TMemoFile& document) { StoreMemo(document, std::move(memo)); });
}

void CheckCommand(const ArgumentList& args, CommandIo& io)
{
    TMemoFile document;
    document.Open(args.Positional(0));
    const TQuorvexDataAccessSystem& store = document.Store();
    for (int table = 0; table < store.TableCount(); ++table)
        io.PrintLine(Cp932ToUtf8(store.GetTableName(table)) + ": " + std::to_string(store.RowCount(table)) + " 行, " +
                     std::to_string(store.ColCount(table)) + " 列");
}

void MergeCommand(const ArgumentList& args, CommandIo& io)
{
    const std::string& oursName = args.Positional(0);
    const std::optional<std::string> baseName = args.Value("--base");
    // Without -o, the result is written over OURS.
    const std::string out = args.Value("-o").value_or(oursName);

    // The copies are read under the lock of the file written, so that no
    // other writer's memo is written over.
    TMemoFile document;
    // The lock is taken before any copy is loaded, so nothing written by another writer in the
    // meantime is lost.
    document.Lock(out);
    TQuorvexDataAccessSystem ours, theirs;
    LoadMemoDocument(ours, oursName);
    LoadMemoDocument(theirs, args.Positional(1));
    TMergeOutcome outcome;
    if (baseName) {
        TQuorvexDataAccessSystem base;
        LoadMemoDocument(base, *baseName);
        // Ours' changes since BASE are applied onto theirs, so theirs holds the result and is the
        // store swapped in.
        outcome = MergeMemos(theirs, ours, TMemoChanges::Between(base, ours));
        document.Store().Swap(theirs);
    } else {
        outcome = MergeTwoWay(ours, theirs);
        // In the two-way case, ours holds the merged result.
        document.Store().Swap(ours);
    }
    document.SaveAs(out, TMemoFile::OnChange::Overwrite);
    // Conflict titles are reported only after the save has succeeded.
    for (const std::string& title : outcome.conflictTitles)
        io.ReportLine(Cp932ToUtf8(title));
}
