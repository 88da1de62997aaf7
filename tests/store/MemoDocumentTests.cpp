/*
 * Tests the memo layer over TQuorvexDataAccessSystem: a store with one Memos table of four
 * columns, and memos written, read, renamed, deleted and searched by keyword. It also covers CSV
 * export to a stream and to a file, and the layout check made when a document is opened. Each
 * fixture test gets a fresh store with the layout, and the current formats are first reset to the
 * locale ones so dates render the same way in every test. Save adds the row when the title is
 * missing, because WriteMemo refuses an unknown title.
 */
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/MemoDocument.h"
#include "store/TextForms.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

using Keywords = std::vector<std::string>;

// Every write here stamps this serial, so each Update cell reads back as the same text.
constexpr double kMay2 = 45048;  // 2023-05-02

std::string Numbered(const char* prefix, int number)
{
    std::string text = prefix;
    text += std::to_string(number);
    return text;
}

class MemoDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentFormats() = LocaleFormats();
        CreateMemoLayout(store);
    }

    void Save(const std::string& title, const Keywords& keywords, const std::string& text = "text")
    {
        if (FindMemoRow(store, title) < 0)
            AddMemoRow(store, title);
        WriteMemo(store, MemoRecord{title, keywords, text}, kMay2);
    }

    // Title cells by row index, in the order given.
    std::vector<std::string> Titles(const std::vector<int>& rows) const
    {
        std::vector<std::string> titles;
        for (int row : rows)
            titles.push_back(store.GetValueAsString("Memos", "Title", row));
        return titles;
    }

    std::vector<std::string> Found(const Keywords& wanted) const { return Titles(SearchMemos(store, wanted)); }

    std::string Csv() const
    {
        std::ostringstream out;
        ExportMemosCsv(store, out);
        return out.str();
    }

    TQuorvexDataAccessSystem store;
};

TEST_F(MemoDocumentTest, LayoutHasFourColumnsInOrder)
{
    ASSERT_EQ(store.TableCount(), 1);
    EXPECT_EQ(store.GetTableName(0), "Memos");
    ASSERT_EQ(store.ColCount("Memos"), 4);
    const char* names[] = {"Title", "Keywords", "Text", "Update"};
    const std::uint8_t types[] = {ctString, ctString, ctString, ctDateTime};
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(store.GetColName("Memos", col), names[col]);
        EXPECT_EQ(store.GetColType("Memos", col), types[col]);
    }
    // Titles are the row names under this rule; the empty-title and duplicate-rename tests below
    // depend on it.
    EXPECT_EQ(store.GetRowNameRule("Memos"), rnUniqueNonEmpty);
    EXPECT_EQ(MemoCount(store), 0);
}

TEST_F(MemoDocumentTest, WrittenMemoReadsBack)
{
    Save("買い物", {"a b", "家"}, "牛乳\r\nパン");
    EXPECT_EQ(store.GetValueAsString("Memos", "Title", "買い物"), "買い物");
    // The Keywords cell holds the encoded text, with "a b" quoted because of its blank.
    EXPECT_EQ(store.GetValueAsString("Memos", "Keywords", "買い物"), "\"a b\",家");
    EXPECT_EQ(store.GetValueAsString("Memos", "Update", "買い物"), "2023/05/02");
    const MemoRecord memo = ReadMemo(store, "買い物");
    EXPECT_EQ(memo.Title, "買い物");
    EXPECT_EQ(memo.Keywords, (Keywords{"a b", "家"}));
    EXPECT_EQ(memo.Text, "牛乳\r\nパン");

    // Saving again finds the row, so the memo is overwritten rather than added, and an empty list
    // reads back empty.
    Save("買い物", {}, "");
    EXPECT_EQ(MemoCount(store), 1);
    EXPECT_EQ(ReadMemo(store, "買い物").Keywords, Keywords{});
}

TEST_F(MemoDocumentTest, FailedWriteChangesNothing)
{
    Save("m", {"old"}, "old text");
    EXPECT_THROW(WriteMemo(store, MemoRecord{"missing", {"k"}, "t"}, kMay2), EUnregisteredName);
    // Serial 0 does not fit the date column: the cells written before it
    // get their old values back.
    EXPECT_THROW(WriteMemo(store, MemoRecord{"m", {"new"}, "new text"}, 0.0), EIncompatibleTypes);
    const MemoRecord memo = ReadMemo(store, "m");
    EXPECT_EQ(memo.Keywords, Keywords{"old"});
    EXPECT_EQ(memo.Text, "old text");
    EXPECT_EQ(store.GetValueAsString("Memos", "Update", "m"), "2023/05/02");
}

TEST_F(MemoDocumentTest, EmptyTitlesAreRefused)
{
    EXPECT_THROW(AddMemoRow(store, ""), Exception);
    Save("m", {});
    // Renaming to an empty title is refused too; the count and the row name show that nothing
    // changed.
    EXPECT_THROW(RenameMemo(store, "m", ""), Exception);
    EXPECT_EQ(MemoCount(store), 1);
    EXPECT_EQ(store.GetRowName("Memos", 0), "m");
}

TEST_F(MemoDocumentTest, RenameKeepsCellsAndDate)
{
    Save("old", {"k"}, "body");
    Save("other", {});
    RenameMemo(store, "old", "new");
    EXPECT_EQ(store.GetRowName("Memos", 0), "new");
    EXPECT_EQ(store.GetValueAsString("Memos", "Title", 0), "new");
    EXPECT_EQ(store.GetValueAsString("Memos", "Update", 0), "2023/05/02");
    EXPECT_EQ(ReadMemo(store, "new").Text, "body");
    // A clash with an existing title throws and leaves the Title cell as it was.
    EXPECT_THROW(RenameMemo(store, "new", "other"), EDuplicateRowName);
    EXPECT_EQ(store.GetValueAsString("Memos", "Title", 0), "new");
    RenameMemo(store, "new", "Other");  // letter case makes a different title
    EXPECT_EQ(store.GetRowName("Memos", 0), "Other");
}

TEST_F(MemoDocumentTest, RenameWritesTheRenamedRowAmongEqualNames)
{
    // A loaded document may allow equal row names; the title cell written
    // must be the renamed row's, not the first row that has the new name.
    store.SetRowNameRule("Memos", 2);
    Save("x", {});
    store.AddRow("Memos", "y");
    // After this both rows are named x, so a lookup by name would find row 0; only row 1's cell
    // must change, and row 0 keeps its own x.
    RenameMemo(store, "y", "x");
    EXPECT_EQ(store.GetValueAsString("Memos", "Title", 1), "x");
    EXPECT_EQ(store.GetValueAsString("Memos", "Title", 0), "x");
}

TEST_F(MemoDocumentTest, DeleteFindClearAndTitleChecks)
{
    Save("one", {});
    Save("two", {});
    Save("Two", {});
    EXPECT_TRUE(MemoTitleExists(store, "Two"));
    EXPECT_FALSE(MemoTitleExists(store, "TWO"));
    EXPECT_EQ(FindMemoRow(store, "two"), 1);
    EXPECT_EQ(FindMemoRow(store, "three"), -1);
    DeleteMemo(store, "one");
    // Deleting shifts later rows up, so rows 0 and 1 now hold two and Two; deleting the same title
    // again throws.
    EXPECT_EQ(Titles({0, 1}), (std::vector<std::string>{"two", "Two"}));
    EXPECT_THROW(DeleteMemo(store, "one"), EUnregisteredName);
    ClearMemos(store);
    EXPECT_EQ(MemoCount(store), 0);
    // Clearing removes rows only; the four columns stay.
    EXPECT_EQ(store.ColCount("Memos"), 4);
}

TEST_F(MemoDocumentTest, SearchNeedsEveryKeywordExactly)
{
    Save("abc", {"A", "B", "C"});
    Save("a only", {"A"});
    Save("none", {});
    Save("cases", {"ABC", "abcd", "abc "});
    Save("blank", {"a b", "B"});
    Save("ab", {"B", "A"});
    Save("quoted", {"x\"y", "p,q", ""});
    // A memo matches when each wanted keyword equals one of its keywords exactly, in any order. So
    // abc and ab match {A, B}, but blank does not, since "a b" is one keyword. Results keep row
    // order.
    EXPECT_EQ(Found({"A", "B"}), (std::vector<std::string>{"abc", "ab"}));
    EXPECT_EQ(Found({"x\"y", "p,q"}), (std::vector<std::string>{"quoted"}));
    EXPECT_EQ(Found({"p"}), std::vector<std::string>{});  // inside a keyword, not one
    EXPECT_EQ(Found({"x"}), std::vector<std::string>{});
    // The empty keyword is a keyword like any other and matches the stored empty one in quoted.
    EXPECT_EQ(Found({"", "p,q"}), (std::vector<std::string>{"quoted"}));
    EXPECT_EQ(Found({"A"}), (std::vector<std::string>{"abc", "a only", "ab"}));
    EXPECT_EQ(Found({"A", "A"}), Found({"A"}));
    EXPECT_EQ(Found({"abc"}), std::vector<std::string>{});
    EXPECT_EQ(Found({"abc "}), (std::vector<std::string>{"cases"}));
    EXPECT_EQ(Found({"a b"}), (std::vector<std::string>{"blank"}));
    EXPECT_EQ(Found({"A", "missing"}), std::vector<std::string>{});
    // An empty wanted list finds nothing rather than everything.
    EXPECT_EQ(Found({}), std::vector<std::string>{});
}

TEST_F(MemoDocumentTest, SearchReadsCellsAsStored)
{
    store.AddRow("Memos", "hand");
    store.SetValue("Memos", "Keywords", "hand", "x,\"open");  // unclosed quote
    store.AddRow("Memos", "empty");                           // empty cell
    // Cells written directly are read as the decoder reads them: the unclosed quote gives x and
    // open. The empty cell holds no keywords, so the empty keyword finds no row.
    EXPECT_EQ(SearchMemos(store, {"open"}), std::vector<int>{0});
    EXPECT_EQ(SearchMemos(store, {"x"}), std::vector<int>{0});
    EXPECT_EQ(SearchMemos(store, {""}), std::vector<int>{});

    TQuorvexDataAccessSystem bare;
    // A store without the Memos table throws rather than returning no rows.
    EXPECT_THROW(SearchMemos(bare, {"x"}), EUnregisteredName);
}

TEST_F(MemoDocumentTest, SearchScalesToManyMemos)
{
    constexpr int count = 100000;
    for (int i = 0; i < count; ++i) {
        const std::string title = Numbered("memo", i);
        AddMemoRow(store, title);
        WriteMemo(store, MemoRecord{title, {Numbered("p", i % 7), "共通", Numbered("q", i % 11)}, "t"},
                  kMay2);
    }
    // Only rows with i % 7 == 3 and i % 11 == 5 match, that is i ≡ 38 mod 77: rows 38, 115, 192
    // and so on.
    const std::vector<int> rows = SearchMemos(store, {"p3", "共通", "q5"});
    std::vector<int> expected;
    for (int i = 0; i < count; ++i)
        if (i % 7 == 3 && i % 11 == 5)
            expected.push_back(i);
    EXPECT_EQ(rows, expected);
}

TEST_F(MemoDocumentTest, CsvRecordsQuoteWhereNeeded)
{
    Save("plain", {"a", "b"}, "one\r\ntwo");
    Save("say \"hi\"", {"x y"}, "");
    store.AddRow("Memos", "");  // a row with the empty name and empty cells
    store.SetValue("Memos", "Keywords", 2, "k");
    // Each record is Title, Keywords, Text and Update, ended by CRLF. The Keywords cell is quoted
    // once more as a CSV field, so the stored "x y" with its quotes becomes """x y""". The last
    // row has an empty title, k and two empty fields.
    EXPECT_EQ(Csv(),
              "plain,\"a,b\",\"one\r\ntwo\",2023/05/02\r\n"
              "\"say \"\"hi\"\"\",\"\"\"x y\"\"\",,2023/05/02\r\n"
              ",k,,\r\n");
}

TEST_F(MemoDocumentTest, CsvOfAnEmptyDocumentIsEmpty)
{
    // There is no header line: an empty store gives empty text, both before and after clearing.
    EXPECT_EQ(Csv(), "");
    ClearMemos(store);
    EXPECT_EQ(Csv(), "");
}

TEST_F(MemoDocumentTest, LargeCsvIsWrittenWhole)
{
    const std::string text(3000, 'x');
    std::string expected;
    // 1000 memos of over 3000 bytes each give about 3 MB of CSV.
    for (int i = 0; i < 1000; ++i) {
        const std::string title = Numbered("m", i);
        Save(title, {"k"}, text);
        expected += title + ",k," + text + ",2023/05/02\r\n";
    }
    EXPECT_EQ(Csv(), expected);

    // To a file: the same bytes; a write failing after the first piece of
    // the file leaves no file at all, nor a hidden one.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "csv-export";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string file = (folder / "memos.csv").string();
    ExportMemosCsvFile(store, file);
    EXPECT_TRUE(ReadWholeFile(file) == expected);
    std::filesystem::remove(file);
    // A named hidden temporary is forced so that the empty-folder check can see whether it was
    // removed. The fault lets the first write through and fails every later one with ENOSPC.
    FileWriteFaultsForTesting().noUnnamedTemporary = true;
    FileWriteFaultsForTesting().beforeWrite = [](std::size_t written) { return written > 0 ? ENOSPC : 0; };
    EXPECT_THROW(ExportMemosCsvFile(store, file), EFCreateError);
    FileWriteFaultsForTesting() = {};
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

// A stream buffer that accepts nothing.
class FullDisk : public std::streambuf {
protected:
    // Every write fails: overflow returns eof and xsputn accepts no characters. The stream goes
    // bad, and the export must notice this and throw.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(MemoDocumentTest, CsvStreamFailureIsReported)
{
    Save("m", {});
    FullDisk disk;
    std::ostream out(&disk);
    try {
        ExportMemosCsv(store, out);
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "CSV ファイルへの書き込みに失敗しました");
    }
}

}  // namespace

TEST(MemoLayoutCheck, NamesTheFirstGapAndAcceptsTheLayout)
{
    TQuorvexDataAccessSystem store;
    // Only the first gap is reported: a missing table, then each missing column by name, then a
    // wrong type for Update. The empty string means the layout is there.
    EXPECT_EQ(MissingMemoLayout(store), "表 \"Memos\" がありません");
    store.AddTable("Other");
    EXPECT_NE(MissingMemoLayout(store), "");
    store.AddTable("Memos");
    store.AddCol("Memos", "Title", ctString);
    store.AddCol("Memos", "Keywords", ctString);
    store.AddCol("Memos", "Text", ctString);
    EXPECT_EQ(MissingMemoLayout(store), "表 \"Memos\" に列 \"Update\" がありません");
    store.AddCol("Memos", "Update", ctInteger);
    EXPECT_EQ(MissingMemoLayout(store), "列 \"Update\" の型が日付ではありません");
    EXPECT_THROW(CheckMemoLayout(store, "/tmp/a.vlr"), ENotMemoDocument);

    TQuorvexDataAccessSystem memo;
    CreateMemoLayout(memo);
    memo.AddCol("Memos", "Extra", ctInteger);  // more columns are kept and allowed
    EXPECT_EQ(MissingMemoLayout(memo), "");
    EXPECT_NO_THROW(CheckMemoLayout(memo, "x.vlr"));
}

// A store without the layout is refused and the store opened into stays as
// it was; a memo document replaces it. (The window tests try each kind of
// layout-less file.)
TEST(MemoLayoutCheck, OpeningTakesOnlyAStoreWithTheLayout)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vellora-layout-" + std::to_string(::getpid()) + ".vlr")).string();
    TQuorvexDataAccessSystem open;
    CreateMemoLayout(open);
    AddMemoRow(open, "kept");
    TQuorvexDataAccessSystem other;
    other.AddTable("Notes");
    other.SaveToFile(path, DocumentKey);
    // A refused load leaves the open store as it was, with its one memo still there.
    EXPECT_THROW(LoadMemoDocument(open, path), ENotMemoDocument);
    EXPECT_EQ(MemoCount(open), 1);

    TQuorvexDataAccessSystem memo;
    CreateMemoLayout(memo);
    memo.SaveToFile(path, DocumentKey);
    // A document with the layout replaces the store's content, so the memo kept before is gone.
    LoadMemoDocument(open, path);
    EXPECT_EQ(MemoCount(open), 0);
    std::filesystem::remove(path);
}
