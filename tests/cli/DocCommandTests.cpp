/*
 * Tests for the vellora-doc subcommands add, list, show, search, csv, check and merge, run
 * in-process through the fixture, plus the ArgumentList parser and the line-break helpers.
 * Documents are mostly built with add and then read back in two ways: through the commands' UTF-8
 * output, and directly with TQuorvexDataAccessSystem and DocumentKey to check the stored code page
 * 932 bytes. Several tests compare the document's bytes before and after a refused command to
 * prove it was not written. Tests that need real concurrency, another user or a memory cap run the
 * command in forked children.
 */
#include "cli/ArgumentList.h"
#include "cli/LineBreaks.h"
#include "cli/UsageError.h"
#include "store/Cp932Codec.h"
#include "store/FileDescriptor.h"
#include "store/MemoDocument.h"
#include "store/TextForms.h"
#include "tests/cli/DocCommandFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The date add stamps on a memo, formatted with the same default LocaleFormats that SetUp
// installs, so it matches the stored Update column.
std::string Today() { return FormatDateTime(TodaySerial(), LocaleFormats()); }

TEST_F(DocCommandTest, AddCreatesTheDocumentThenListShowAndSearchReadIt)
{
    // Titles and text go in as UTF-8 and are stored as code page 932, with each LF stored as CRLF,
    // as the expected bytes of ReadMemo show.
    Add("買い物", {"家", "a b"}, "牛乳\nパン\n");
    Add("仕事", {"会社", "家"}, "会議");

    TQuorvexDataAccessSystem store;
    store.LoadFromFile(document, DocumentKey);
    ASSERT_EQ(MemoCount(store), 2);
    EXPECT_EQ(ReadMemo(store, Utf8ToCp932("買い物")).Text, Utf8ToCp932("牛乳\r\nパン\r\n"));
    EXPECT_EQ(store.GetValueAsString("Memos", "Update", 0), Today());

    // list keeps the order the memos were added in, not alphabetical order.
    EXPECT_EQ(Run({"list", document}).out, "買い物\n仕事\n");
    EXPECT_EQ(Run({"show", document, "買い物"}).out, "牛乳\nパン\n");
    EXPECT_EQ(Run({"show", document, "買い物", "--keywords"}).out, "家\na b\n");
    // Several search keywords must all be present; "a" finds nothing because it is compared with
    // the whole keyword "a b", not with a part of it.
    EXPECT_EQ(Run({"search", document, "家"}).out, "買い物\n仕事\n");
    EXPECT_EQ(Run({"search", document, "家", "会社"}).out, "仕事\n");
    EXPECT_EQ(Run({"search", document, "a"}).out, "");
}

// A document shared by a hard link is written in place; the copy of old
// content an unfinished save left is noted on every run.
TEST_F(DocCommandTest, AHardLinkedDocumentIsWrittenInPlaceAndALeftCopyNoted)
{
    Add("a", {}, "x");
    fs::create_hard_link(document, folder / "shared.vlr");
    // This add goes through the original name, yet listing through the other link shows memo b, so
    // the save rewrote the shared file in place rather than making a new one.
    Add("b", {}, "y");
    EXPECT_EQ(Run({"list", (folder / "shared.vlr").string()}).out, "a\nb\n");

    std::string copyPath;
    {
        // Building a TBackupCopy by hand leaves the copy an interrupted save would leave; the
        // descriptor closes at the end of this block, before the next run.
        const TFileDescriptor file(::open(document.c_str(), O_RDONLY));
        copyPath = TBackupCopy("m", document, file.Get()).Path();
    }
    // The notice goes to error output while list still succeeds with status 0.
    EXPECT_EQ(Run({"list", document}), (Result{0, "a\nb\n",
                                               "vellora-doc: 注意: " + document +
                                                   " への保存が途中で終わりました。 元の内容のコピーが " + copyPath +
                                                   " に残っています\n"}));
}

// A link whose target is missing yet: add creates the target, the link stays.
TEST_F(DocCommandTest, AddThroughALinkToAMissingDocumentCreatesItsTarget)
{
    const fs::path link = folder / "link.vlr";
    // The relative target resolves against the link's own folder, so it names the fixture's
    // document, which does not exist yet.
    fs::create_symlink("memos.vlr", link);
    EXPECT_EQ(Run({"add", link.string(), "a"}, "x").status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Run({"list", document}).out, "a\n");
}

TEST_F(DocCommandTest, AddReplacesTheMemoOfThatTitle)
{
    Add("m", {"old"}, "old");
    Add("n", {}, "other");
    // The repeated keyword is kept once, and the lone CR and the CRLF in the text both become
    // CRLF.
    Add("m", {"new", "new"}, "new\r\ntext\rend");
    EXPECT_EQ(Run({"list", document}).out, "m\nn\n");
    EXPECT_EQ(Run({"show", document, "m", "--keywords"}).out, "new\n");
    TQuorvexDataAccessSystem store;
    store.LoadFromFile(document, DocumentKey);
    EXPECT_EQ(ReadMemo(store, "m").Text, "new\r\ntext\r\nend");
}

TEST_F(DocCommandTest, CsvIsTheExportByteForByte)
{
    Add("表", {"a", "b c"}, "1\n2");
    TQuorvexDataAccessSystem store;
    store.LoadFromFile(document, DocumentKey);
    std::ostringstream expected;
    ExportMemosCsv(store, expected);
    // Worked row: the keywords a and "b c" join as a,"b c"; that field has a comma and quotes, so
    // it is quoted with its quotes doubled. The text is quoted because of its line break, and the
    // row ends in CRLF.
    EXPECT_EQ(expected.str(), Utf8ToCp932("表,\"a,\"\"b c\"\"\",\"1\r\n2\"," + Today() + "\r\n"));

    EXPECT_EQ(Run({"csv", document}).out, expected.str());
    const std::string out = (folder / "out.csv").string();
    std::ofstream(out) << "previous content";
    // The output's owner-only permissions must survive being replaced, as the check two lines on
    // shows.
    fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(Run({"csv", document, out}).status, 0);
    EXPECT_EQ(FileBytes(out), expected.str());
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    // The document itself, by another spelling, is never replaced.
    const std::string before = FileBytes(document);
    // Status 2 means a usage refusal, given before anything is written.
    EXPECT_EQ(Run({"csv", document, (folder / "." / fs::path(document).filename()).string()}).status, 2);
    EXPECT_EQ(FileBytes(document), before);
}

TEST_F(DocCommandTest, CsvOfAnEmptyDocumentIsAnEmptyFile)
{
    TQuorvexDataAccessSystem store;
    // The memo layout with no rows: csv writes a file that exists but holds zero bytes.
    CreateMemoLayout(store);
    store.SaveToFile(document, DocumentKey);
    const std::string out = (folder / "empty.csv").string();
    ASSERT_EQ(Run({"csv", document, out}).status, 0);
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(fs::file_size(out), 0u);
}

TEST_F(DocCommandTest, FailedCsvLeavesTheOutputUntouched)
{
    const std::string out = (folder / "out.csv").string();
    std::ofstream(out) << "keep";
    const Result result = Run({"csv", (folder / "missing.vlr").string(), out});
    // Status 1 for an unreadable document; the message names the missing file and the existing
    // output keeps its bytes.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("missing.vlr"), std::string::npos) << result.err;
    EXPECT_EQ(FileBytes(out), "keep");
}

TEST_F(DocCommandTest, CheckPrintsTablesOrTheDamage)
{
    Add("m", {}, "");
    // A healthy document prints the Memos table's row and column counts and no error text.
    EXPECT_EQ(Run({"check", document}), (Result{0, "Memos: 1 行, 4 列\n", ""}));

    const std::string bytes = FileBytes(document);
    const std::string damaged = (folder / "damaged.vlr").string();
    // Cutting the last three bytes leaves a damaged file; check must fail with nothing on standard
    // output and an error that starts with the file's path.
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, bytes.size() - 3);
    const Result result = Run({"check", damaged});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("vellora-doc: ファイル " + damaged, 0), 0u) << result.err;

    // A device is no document: refused at once, never read without end.
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        const Result refused = Run({"check", device});
        EXPECT_EQ(refused.status, 1) << device;
        EXPECT_NE(refused.err.find(device), std::string::npos) << refused.err;
    }
}

TEST_F(DocCommandTest, BadInputFailsAndWritesNothing)
{
    Add("m", {}, "keep");
    const std::string before = FileBytes(document);

    // The emoji has no code page 932 form, so the message names its code point; the same holds
    // when it appears in a keyword.
    Result result = Run({"add", document, "x"}, "絵文字😀");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("U+1F600"), std::string::npos) << result.err;
    result = Run({"add", document, "x", "--keyword", "😀"}, "text");
    EXPECT_EQ(result.status, 1);
    // The length of 8 is needed so the string keeps its NUL byte instead of ending at it.
    result = Run({"add", document, "x"}, std::string("nul\0byte", 8));
    EXPECT_EQ(result.status, 1);
    // An empty title or an empty keyword is a usage error (status 2), while unencodable text is a
    // failure (status 1); neither writes the document.
    EXPECT_EQ(Run({"add", document, ""}, "text").status, 2);
    EXPECT_EQ(Run({"add", document, "x", "--keyword", ""}, "text").status, 2);
    EXPECT_EQ(FileBytes(document), before);

}

TEST_F(DocCommandTest, AddRefusesAFileThatIsNotADocument)
{
    const std::string other = (folder / "notes.txt").string();
    std::ofstream(other) << "just some text that is not a document";
    // A plain text file is refused with status 1 and keeps its content.
    EXPECT_EQ(Run({"add", other, "m"}, "x").status, 1);
    EXPECT_EQ(FileBytes(other), "just some text that is not a document");
}

// Each run in a process of its own, all at once: every add that reported
// success is in the document.
TEST_F(DocCommandTest, ConcurrentAddsLoseNoMemo)
{
    constexpr int kRuns = 16;
    std::vector<pid_t> children;
    for (int i = 0; i < kRuns; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(Run({"add", document, "memo" + std::to_string(i)}, "text").status);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    TQuorvexDataAccessSystem store;
    store.LoadFromFile(document, DocumentKey);
    // If two saves overlapped, one writer's load and save could drop another's memo; all 16 titles
    // must be present.
    EXPECT_EQ(MemoCount(store), kRuns);
    for (int i = 0; i < kRuns; ++i)
        EXPECT_GE(FindMemoRow(store, "memo" + std::to_string(i)), 0) << i;
}

// A folder the user may write but not list: the lock file beside the
// document still keeps the writers apart.
TEST_F(DocCommandTest, AddInAFolderThatCannotBeListedWorks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    ASSERT_EQ(Run({"add", document, "a"}, "x").status, 0);
    // The folder and document are handed to another user id. Mode 0311 gives the owner write and
    // search but no read, so the folder can be entered and written but not listed.
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(document.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0311), 0);
    // The group is changed before the user, because once setuid drops root the process may no
    // longer change its group.
    const Result result = RunInChild([] { return ::setgid(65534) == 0 && ::setuid(65534) == 0; },
                                     {"add", document, "b"}, "y");
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, (Result{0, "", ""}));
    EXPECT_EQ(Run({"list", document}).out, "a\nb\n");
}

#if !defined(__SANITIZE_ADDRESS__)
// A document needing more memory than there is ends with words, not a
// library's exception name. The child's address space is capped.
TEST_F(DocCommandTest, RunningOutOfMemorySaysSo)
{
    // 64 << 20 is 67,108,864 bytes of 'x'.
    std::ofstream(document, std::ios::binary) << std::string(64 << 20, 'x');
    const Result result = RunInChild(
        [] {
            std::ifstream statm("/proc/self/statm");
            unsigned long pages = 0;
            statm >> pages;
            // The first field of statm is the current size in pages. For example, 5,000 pages of
            // 4,096 bytes give 20,480,000 bytes, plus 16,777,216 makes a cap of 37,257,216 bytes.
            // That leaves 16 MiB of headroom, a quarter of the 64 MiB file.
            const rlim_t cap = pages * ::sysconf(_SC_PAGESIZE) + (16 << 20);
            const rlimit limit{cap, cap};
            return ::setrlimit(RLIMIT_AS, &limit) == 0;
        },
        {"check", document});
    // Status 1 and one readable message naming the file; standard output stays empty.
    EXPECT_EQ(result, (Result{1, "", "vellora-doc: メモリが足りません (ファイル " + document + ")\n"}));
}
#endif

TEST_F(DocCommandTest, EverySubcommandRefusesAStoreWithoutTheMemoLayout)
{
    TQuorvexDataAccessSystem other;
    // A valid store whose only table is Notes; every subcommand, writers included, gives the same
    // refusal and the file stays byte-identical.
    other.AddTable("Notes");
    other.SaveToFile(document, DocumentKey);
    const std::string before = FileBytes(document);
    const std::string message =
        "vellora-doc: ファイル " + document + " はメモの文書ではありません (表 \"Memos\" がありません)\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"list", document}, {"show", document, "m"}, {"search", document, "k"}, {"csv", document},
             {"check", document}, {"add", document, "m"}, {"merge", document, document}})
        EXPECT_EQ(Run(args, "x"), (Result{1, "", message})) << args[0];
    EXPECT_EQ(FileBytes(document), before);
}

TEST_F(DocCommandTest, UsageErrorsGiveStatusTwo)
{
    // Covered cases: no arguments, an unknown subcommand, a missing or extra positional, an option
    // the subcommand does not take, an option missing its value, and -o given twice. Each error
    // message points to --help.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {},
             {"frobnicate", document},
             {"list"},
             {"list", document, "extra"},
             {"show", document},
             {"search", document},
             {"csv", document, "a", "b"},
             {"show", document, "m", "--keyword", "k"},
             {"add", document, "m", "--keyword"},
             {"list", document, "--keywords"},
             {"merge", document},
             {"merge", document, document, "-o", "a", "-o", "b"},
         }) {
        const Result result = Run(args);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
    }
}

TEST_F(DocCommandTest, HelpListsEverySubcommand)
{
    const Result result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* name : {"list FILE", "show FILE TITLE", "search FILE", "csv FILE", "add FILE TITLE", "check FILE",
                             "merge OURS THEIRS"})
        EXPECT_NE(result.out.find(name), std::string::npos) << name;
    // --help after a subcommand's arguments prints that subcommand's usage and succeeds without
    // running it, so no document is created.
    const Result add = Run({"add", document, "m", "--help"});
    EXPECT_EQ(add.status, 0);
    EXPECT_EQ(add.out.rfind("使い方: vellora-doc add FILE TITLE", 0), 0u) << add.out;
    EXPECT_FALSE(fs::exists(document));
}

TEST_F(DocCommandTest, DoubleDashLetsTitlesStartWithADash)
{
    Add("k", {"--keyword"}, "x");  // a value may start with dashes
    // After "--" every word is positional, so "--keyword" is the search term; in Add above it was
    // taken as the value of --keyword.
    EXPECT_EQ(Run({"search", document, "--", "--keyword"}).out, "k\n");
    const Result added = Run({"add", document, "--", "-dash"}, "body");
    ASSERT_EQ(added.status, 0) << added.err;
    // show prints the text as stored, adding no final newline.
    EXPECT_EQ(Run({"show", document, "--", "-dash"}).out, "body");
}

TEST(ArgumentList, SplitsPositionalsFlagsAndValues)
{
    // The constructor takes the words, the flag names and the names of options that take values.
    // Trace: "f" is positional, "1" and "=2" are values of --k, --flag is a flag, and after "--"
    // the word "--k" is positional.
    const ArgumentList args({"f", "--k", "1", "--k=2", "--flag", "--", "--k"}, {"--flag"}, {"--k"});
    EXPECT_EQ(args.Positional(), (std::vector<std::string>{"f", "--k"}));
    EXPECT_EQ(args.Values("--k"), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(args.HasFlag("--flag"));
    EXPECT_THROW(ArgumentList({"--flag=1"}, {"--flag"}, {}), UsageError);
    EXPECT_THROW(ArgumentList({"-x"}, {}, {}), UsageError);
    // Value throws when an option was given more than once and returns nullopt when it was not
    // given.
    EXPECT_THROW(args.Value("--k"), UsageError);
    EXPECT_EQ(ArgumentList({"-o", "x"}, {}, {"-o", "--k"}).Value("-o"), "x");
    EXPECT_EQ(args.Value("--none"), std::nullopt);
    // A lone "-" is positional, not an option.
    EXPECT_EQ(ArgumentList({"-"}, {}, {}).Positional(), std::vector<std::string>{"-"});
}

TEST(LineBreaks, NormaliseBothWays)
{
    // ToCrLf turns LF, lone CR and CRLF each into CRLF; "\r\r\n" is a lone CR followed by a CRLF,
    // giving two line breaks.
    EXPECT_EQ(ToCrLf("a\nb\rc\r\nd\n\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_EQ(ToCrLf("\r\r\n"), "\r\n\r\n");
    // CrLfToLf changes only CRLF pairs; a lone CR is kept.
    EXPECT_EQ(CrLfToLf("a\r\nb\rc\n"), "a\nb\rc\n");
}

}  // namespace
