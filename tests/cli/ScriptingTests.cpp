// vellora-doc as scripts drive it: titles no line format can carry, JSON
// Lines, exit statuses, the memo life cycle and files in and out.
#include "cli/ExportNames.h"
#include "cli/JsonText.h"
#include "store/Cp932Codec.h"
#include "store/MemoDocument.h"
#include "store/TextForms.h"
#include "store/VisibleText.h"
#include "tests/cli/DocCommandFixture.h"

#include <gtest/gtest.h>

#include <future>
#include <sys/stat.h>

namespace {

const std::string kBadBytes = "bad\xFD";  // 0xFD is no code page 932 character

// Memos are written straight through the store functions, not through add, so titles can hold a
// line break, a tab, commas and quotes, a leading dash, an escape sequence and a byte invalid in
// code page 932.
class AwkwardTitlesTest : public DocCommandTest {
protected:
    void SetUp() override
    {
        DocCommandTest::SetUp();
        TQuorvexDataAccessSystem store;
        CreateMemoLayout(store);
        const double day = EncodeDate(2023, 3, 15);
        Put(store, {"multi\nline", {"a\tb"}, "x\r\ny"}, day);
        Put(store, {"tab\there", {"k,1", "q\"uote"}, ""}, day);
        Put(store, {"comma,\"quote\"", {}, "c"}, day);
        Put(store, {"-dash", {}, "d"}, day);
        Put(store, {"esc\x1B[2J", {}, "e\x1B[2J"}, day);
        Put(store, {kBadBytes, {"k\xFD"}, "b"}, day);
        // 13 * 3600 + 2 * 60 + 3 = 46,923 seconds, 46,923 / 86,400 ≈ 0.5431 of a day, so this
        // memo's date carries the time 13:02:03, which JSON prints while the midnight dates print
        // as dates only.
        Put(store, {Utf8ToCp932("日本語"), {}, Utf8ToCp932("本文")}, day + (13 * 3600 + 2 * 60 + 3) / 86400.0);
        store.SaveToFile(document, DocumentKey);
    }

    static void Put(TQuorvexDataAccessSystem& store, const MemoRecord& memo, double day)
    {
        // The row is created by title first, then WriteMemo fills its keywords, text and date.
        AddMemoRow(store, memo.Title);
        WriteMemo(store, memo, day);
    }
};

TEST_F(AwkwardTitlesTest, JsonLinesCarryEveryTitleAndSayWhereBytesWereReplaced)
{
    const Result result = Run({"list", document, "--json"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "{\"title\":\"multi\\nline\",\"keywords\":[\"a\\tb\"],\"updated\":\"2023-03-15\"}\n"
              "{\"title\":\"tab\\there\",\"keywords\":[\"k,1\",\"q\\\"uote\"],\"updated\":\"2023-03-15\"}\n"
              "{\"title\":\"comma,\\\"quote\\\"\",\"keywords\":[],\"updated\":\"2023-03-15\"}\n"
              "{\"title\":\"-dash\",\"keywords\":[],\"updated\":\"2023-03-15\"}\n"
              "{\"title\":\"esc\\u001b[2J\",\"keywords\":[],\"updated\":\"2023-03-15\"}\n"
              "{\"title\":\"bad\xEF\xBF\xBD\",\"keywords\":[\"k\xEF\xBF\xBD\"],\"updated\":\"2023-03-15\"}\n"
              "{\"title\":\"日本語\",\"keywords\":[],\"updated\":\"2023-03-15T13:02:03\"}\n");
    EXPECT_EQ(result.err,
              "vellora-doc: メモ \"bad\xEF\xBF\xBD\" のタイトルにコード ページ 932 として正しくないバイトがあるため、"
              "U+FFFD として出力します\n"
              "vellora-doc: メモ \"bad\xEF\xBF\xBD\" のキーワードにコード ページ 932 として正しくないバイトがあるため、"
              "U+FFFD として出力します\n");
    // show --json adds the text, with its CRLF kept as stored.
    EXPECT_EQ(Run({"show", document, "multi\nline", "--json"}).out,
              "{\"title\":\"multi\\nline\",\"keywords\":[\"a\\tb\"],\"updated\":\"2023-03-15\",\"text\":\"x\\r\\ny\"}\n");
    EXPECT_EQ(Run({"search", document, "q\"uote", "--json"}).out,
              "{\"title\":\"tab\\there\",\"keywords\":[\"k,1\",\"q\\\"uote\"],\"updated\":\"2023-03-15\"}\n");
}

TEST_F(AwkwardTitlesTest, ATerminalAndEveryMessageShowInvisibleCharactersByCode)
{
    // Both outputs are treated as terminals, so invisible characters in titles print as <U+XXXX>.
    // Worked length: "multi<U+000A>line\n" is 18 characters, "tab<U+0009>here\n" is 16, and
    // "comma" is 5, making 39.
    const OutputTerminals terminals{true, true};
    EXPECT_EQ(Run({"list", document}, "", terminals).out.substr(0, 39),
              "multi<U+000A>line\ntab<U+0009>here\ncomma");
    EXPECT_EQ(Run({"list", document}).out.substr(0, 20), "multi\nline\ntab\there\n");  // a pipe gets the bytes
    EXPECT_EQ(Run({"show", document, "esc\x1B[2J"}, "", terminals).out, "e<U+001B>[2J");
    // Line breaks in a memo's text stay line breaks even on a terminal, and the stored CRLF prints
    // as LF.
    EXPECT_EQ(Run({"show", document, "multi\nline"}, "", terminals).out, "x\ny");
    // Error messages mark the escape character even when the output is not a terminal.
    EXPECT_EQ(Run({"show", document, "esc\x1B[2Jx"}).err, "vellora-doc: メモ \"esc<U+001B>[2Jx\" はありません\n");
}

TEST_F(AwkwardTitlesTest, TheLifeCycleTakesEveryTitle)
{
    // --add and --remove work in one run; the remaining keyword keeps its place and the new one
    // goes after it.
    ASSERT_EQ(Run({"keywords", document, "tab\there", "--add", "new", "--remove", "k,1"}).status, 0);
    EXPECT_EQ(Run({"keywords", document, "tab\there"}).out, "q\"uote\nnew\n");
    ASSERT_EQ(Run({"rename", document, "multi\nline", "one\tline"}).status, 0);
    ASSERT_EQ(Run({"delete", document, "--", "-dash"}).status, 0);
    // The renamed memo keeps its keywords and its first place in the list.
    EXPECT_EQ(Run({"search", document, "a\tb"}).out, "one\tline\n");
    EXPECT_EQ(Run({"show", document, "one\tline"}).out, "x\ny");
    EXPECT_EQ(Run({"list", document}).out, "one\tline\ntab\there\ncomma,\"quote\"\nesc\x1B[2J\nbad\xEF\xBF\xBD\n日本語\n");
    // The deleted title now gives the not-found status 3.
    EXPECT_EQ(Run({"show", document, "--", "-dash"}).status, 3);
}

TEST_F(AwkwardTitlesTest, ExportNamesFilesSafelyAndImportReadsThemBack)
{
    const fs::path out = folder / "out";
    const Result exported = Run({"export", document, out.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // Line breaks, tabs, quotes and ESC in file names become underscores, printable text such as
    // "[2J" and commas stay, and the invalid byte appears as U+FFFD. Each written path goes on its
    // own output line.
    EXPECT_EQ(exported.out, (out / "multi_line.txt").string() + "\n" + (out / "tab_here.txt").string() + "\n" +
                                (out / "comma,_quote_.txt").string() + "\n" + (out / "-dash.txt").string() + "\n" +
                                (out / "esc_[2J.txt").string() + "\n" + (out / "bad\xEF\xBF\xBD.txt").string() +
                                "\n" + (out / "日本語.txt").string() + "\n");
    // A default export writes the stored bytes: code page 932 with CRLF.
    EXPECT_EQ(FileBytes((out / "multi_line.txt").string()), "x\r\ny");
    EXPECT_EQ(FileBytes((out / "日本語.txt").string()), Utf8ToCp932("本文"));
    // A second export never replaces the first.
    ASSERT_EQ(Run({"export", document, out.string(), "--utf8"}).status, 0);
    // --utf8 writes UTF-8, and the name already taken gets " (2)" rather than being replaced.
    EXPECT_EQ(FileBytes((out / "日本語 (2).txt").string()), "本文");

    const std::string copy = (folder / "copy.vlr").string();
    // Importing into a document that does not exist creates it, and each file's stem becomes the
    // title.
    const Result imported =
        Run({"import", copy, (out / "multi_line.txt").string(), (out / "日本語 (2).txt").string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(Run({"list", copy}).out, "multi_line\n日本語 (2)\n");
    EXPECT_EQ(Run({"show", copy, "multi_line"}).out, "x\ny");
    EXPECT_EQ(Run({"show", copy, "日本語 (2)"}).out, "本文");
}

TEST_F(DocCommandTest, ImportReadsEitherEncodingAndReplacesOnlyWhenAsked)
{
    Add("a", {"keep"}, "old");
    const std::string before = FileBytes(document);
    const auto file = [&](const std::string& name, const std::string& bytes) {
        std::ofstream((folder / name).string(), std::ios::binary) << bytes;
        return (folder / name).string();
    };
    const std::string a = file("a.txt", "\xEF\xBB\xBFnew\n");
    const std::string b = file("b.txt", Utf8ToCp932("シフト\r\nJIS"));
    const std::string binary = file("c.txt", std::string("\x89PNG\0", 5));
    // Any refusal changes nothing, not even for the files that could be read.
    EXPECT_EQ(Run({"import", document, b, a}), (Result{1, "", "vellora-doc: \"a\" は既に登録されています。\n"}));
    // The PNG-like bytes with a NUL are refused as text.
    EXPECT_EQ(Run({"import", document, b, binary}).status, 1);
    EXPECT_EQ(Run({"import", document, a, (folder / "sub" / "a.txt").string()}).status, 1);
    fs::create_directory(folder / "sub");
    file("sub/b.txt", "x");
    // sub/b.txt and b.txt share the stem "b", so one import would bring the same title twice; that
    // is refused even with --replace.
    EXPECT_EQ(Run({"import", document, b, (folder / "sub" / "b.txt").string(), "--replace"}).status, 1);
    EXPECT_EQ(FileBytes(document), before);

    // With --replace, a's text is replaced but its keyword "keep" stays. The BOM is dropped and
    // the LF is stored as CRLF, as the JSON shows.
    ASSERT_EQ(Run({"import", document, a, b, "--replace"}).status, 0);
    EXPECT_EQ(Run({"show", document, "a", "--json"}).out,
              "{\"title\":\"a\",\"keywords\":[\"keep\"],\"updated\":\"" +
                  FormatDateTime(TodaySerial(), LocaleFormats{"yyyy-MM-dd"}) + "\",\"text\":\"new\\r\\n\"}\n");
    EXPECT_EQ(Run({"show", document, "b"}).out, "シフト\nJIS");
}

TEST_F(DocCommandTest, ExitStatusSaysWhatHappened)
{
    Add("m", {"k"}, "text");
    Add("n", {}, "");
    const std::string before = FileBytes(document);
    const std::string missing = (folder / "missing.vlr").string();
    // Status 3 is a missing memo, including a search with no hits, which prints nothing. Status 1
    // is a refused change or a missing file. Removing absent keywords or adding one already
    // present succeeds with 0.
    const std::vector<std::pair<std::vector<std::string>, Result>> cases = {
        {{"show", document, "nobody"}, {3, "", "vellora-doc: メモ \"nobody\" はありません\n"}},
        {{"show", document, "😀"}, {3, "", "vellora-doc: メモ \"😀\" はありません\n"}},
        {{"search", document, "none"}, {3, "", ""}},
        {{"search", document, "k", "😀"}, {3, "", ""}},
        {{"delete", document, "nobody"}, {3, "", "vellora-doc: メモ \"nobody\" はありません\n"}},
        {{"rename", document, "nobody", "x"}, {3, "", "vellora-doc: メモ \"nobody\" はありません\n"}},
        {{"keywords", document, "nobody", "--add", "x"}, {3, "", "vellora-doc: メモ \"nobody\" はありません\n"}},
        {{"rename", document, "m", "n"}, {1, "", "vellora-doc: \"n\" は既に登録されています。\n"}},
        {{"rename", document, "m", "m"}, {1, "", "vellora-doc: \"m\" は既に登録されています。\n"}},
        {{"rename", document, "m", ""}, {1, "", "vellora-doc: 空の文字列は無効です\n"}},
        {{"keywords", document, "m", "--add", "😀"}, {1, "", ""}},
        {{"keywords", document, "m", "--remove", "😀", "--remove", "other"}, {0, "", ""}},
        {{"keywords", document, "m", "--add", "k"}, {0, "", ""}},
        {{"delete", missing, "m"}, {1, "", ""}},
        {{"list", missing}, {1, "", ""}},
    };
    for (const auto& [args, expected] : cases) {
        Result result = Run(args);
        // Where a status-1 case has no fixed message, the test only requires that some error text
        // was written.
        if (expected.err.empty() && expected.status == 1)
            EXPECT_FALSE(result.err.empty()) << args[0];
        else
            EXPECT_EQ(result.err, expected.err) << ::testing::PrintToString(args);
        EXPECT_EQ(result.status, expected.status) << ::testing::PrintToString(args);
    }
    EXPECT_EQ(FileBytes(document), before);  // an unchanged keyword list is not written either
    // A failed delete on a missing document does not create it.
    EXPECT_FALSE(fs::exists(missing));
    // Each is a usage error: a missing title, an empty keyword, --json with --keywords, a missing
    // folder or file list, and an option list does not take.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"delete", document}, {"keywords", document, "m", "--add", ""}, {"show", document, "m", "--json", "--keywords"},
             {"export", document}, {"import", document}, {"list", document, "--utf8"}})
        EXPECT_EQ(Run(args).status, 2) << ::testing::PrintToString(args);
}

// Each writer in a process of its own, all at once: every change that
// reported success is in the document.
TEST_F(DocCommandTest, ConcurrentLifeCycleCommandsLoseNoChange)
{
    constexpr int kRuns = 16;
    for (int i = 0; i < kRuns; ++i)
        Add("m" + std::to_string(i), {}, "text");
    std::vector<pid_t> children;
    for (int i = 0; i < kRuns; ++i) {
        const std::string title = "m" + std::to_string(i), n = std::to_string(i);
        const std::string imported = (folder / ("new" + n + ".txt")).string();
        std::ofstream(imported) << n;
        // The command is picked by i % 4 (delete, rename, add keyword, import), so each child
        // changes a different memo and all 16 changes can be checked afterwards.
        const std::vector<std::vector<std::string>> commands = {{"delete", document, title},
                                                                {"rename", document, title, "r" + n},
                                                                {"keywords", document, title, "--add", "k" + n},
                                                                {"import", document, imported}};
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(Run(commands[i % 4]).status);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int i = 0; i < kRuns; ++i) {
        const std::string n = std::to_string(i);
        const std::string title = "m" + n;
        switch (i % 4) {
        case 0: EXPECT_EQ(Run({"show", document, title}).status, 3) << title; break;
        case 1: EXPECT_EQ(Run({"show", document, "r" + n}).out, "text") << title; break;
        case 2: EXPECT_EQ(Run({"keywords", document, title}).out, "k" + n + "\n"); break;
        // An imported newN.txt becomes the memo newN with the text N.
        default: EXPECT_EQ(Run({"show", document, "new" + n}).out, n); break;
        }
    }
}

TEST_F(DocCommandTest, CsvGoesToTheOutputADeviceOrAPipe)
{
    Add("m", {}, "text");
    const std::string csv = Run({"csv", document}).out;
    ASSERT_FALSE(csv.empty());
    // "-" and /dev/stdout both go to the command's own output, and /dev/null is accepted as
    // written to.
    EXPECT_EQ(Run({"csv", document, "-"}).out, csv);
    EXPECT_EQ(Run({"csv", document, "/dev/stdout"}).out, csv);
    EXPECT_EQ(Run({"csv", document, "/dev/null"}).status, 0);
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader opens it, so the reader must already run on
    // another thread.
    auto reader = std::async(std::launch::async, [&] { return FileBytes(fifo); });
    EXPECT_EQ(Run({"csv", document, fifo}).status, 0);
    EXPECT_EQ(reader.get(), csv);
    // "-" was taken as standard output, not as a file name in the working folder.
    EXPECT_FALSE(fs::exists("-"));
    // Only memos.vlr and the FIFO remain: writing to the FIFO made no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(DocCommandTest, AddDropsALeadingByteOrderMarkAndNamesOneElsewhere)
{
    // A leading byte order mark is dropped; the same mark later in the text has no code page 932
    // form, so the add fails naming U+FEFF.
    Add("m", {}, "\xEF\xBB\xBFtext");
    EXPECT_EQ(Run({"show", document, "m"}).out, "text");
    EXPECT_EQ(Run({"add", document, "m"}, "a\xEF\xBB\xBF"),
              (Result{1, "", "vellora-doc: 文字 U+FEFF はシフト JIS (コード ページ 932) で表せないため保存できません\n"}));
}

TEST_F(DocCommandTest, VersionAndHelpPerSubcommand)
{
    EXPECT_EQ(Run({"--version"}).out.rfind("vellora-doc 1.", 0), 0u);
    // Each subcommand's own help starts with its usage line and lists exit status 3, and the
    // general help names every one of them.
    for (const char* name : {"list", "show", "search", "delete", "rename", "keywords", "export", "import"}) {
        const Result help = Run({name, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(std::string("使い方: vellora-doc ") + name + " FILE", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("3 見つからない"), std::string::npos) << name;
        EXPECT_NE(Run({"--help"}).out.find(std::string("vellora-doc ") + name + " FILE"), std::string::npos);
    }
}

TEST(CliText, JsonStringsAndFileNamesHoldNoRawControlCode)
{
    EXPECT_EQ(JsonString("a\"\\\n\r\t\x1B\x7F/é"), "\"a\\\"\\\\\\n\\r\\t\\u001b\\u007f/é\"");
    // Characters beyond U+FFFF become surrogate pairs. F3 A0 80 81 is U+E0001; subtracting 0x10000
    // leaves 0xD0001, giving a high half of 0xD800 + 0x340 = 0xDB40 and a low half of 0xDC00 +
    // 0x001 = 0xDC01. The invalid 0xFF becomes U+FFFD.
    EXPECT_EQ(JsonString("\xEF\xBB\xBF\xF3\xA0\x80\x81\xFF"), "\"\\ufeff\\udb40\\udc01\xEF\xBF\xBD\"");
    // Escape and U+202E are shown by code point, a byte that is not valid UTF-8 as <0xFF>, and
    // characters listed in the second argument, here the line break, are kept.
    EXPECT_EQ(ShowInvisible("a\x1B\xE2\x80\xAE\xFF\n", U"\n"), "a<U+001B><U+202E><0xFF>\n");
    EXPECT_EQ(SafeFileStem("a/b\\c:*?\"<>|\x01."), "a_b_c________.");
    // 199 x's plus the three-byte あ make 202 bytes; the length limit falls inside the character,
    // so it is dropped whole rather than cut.
    EXPECT_EQ(SafeFileStem(std::string(199, 'x') + "あ"), std::string(199, 'x'));  // never half a character
}

}  // namespace
