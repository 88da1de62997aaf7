// The program's command line: a document to open, --help and --version,
// the toolkit's options left to the toolkit, a wrong line refused.
#include "app/CommandLine.h"
#include "tests/app/AppFixture.h"

#include <QDir>
#include <sstream>

TEST(CommandLine, ReadsAFileHelpVersionAndWrongLines)
{
    using Kind = TCommandLine::Kind;
    const struct {
        QStringList arguments;
        Kind kind;
        QString file;
    } cases[] = {
        {{}, Kind::Run, ""},
        {{"メモ.vlr"}, Kind::Run, "メモ.vlr"},
        {{"--", "-odd.vlr"}, Kind::Run, "-odd.vlr"},
        {{"--", "--help"}, Kind::Run, "--help"},
        {{"--help"}, Kind::Help, ""},
        {{"-h", "a.vlr"}, Kind::Help, "a.vlr"},
        {{"--version"}, Kind::Version, ""},
        {{"--version", "--help"}, Kind::Help, ""},
        // Before the toolkit has taken its options out, they hide neither.
        {{"-platform", "offscreen", "--version"}, Kind::Version, "offscreen"},
        {{"-x", "a.vlr"}, Kind::Error, "a.vlr"},
        {{"a.vlr", "b.vlr"}, Kind::Error, "a.vlr"},
    };
    for (const auto& expected : cases) {
        const TCommandLine line = TCommandLine::Parse(expected.arguments);
        EXPECT_EQ(line.kind, expected.kind) << expected.arguments.join(' ').toStdString();
        EXPECT_EQ(line.file, expected.file) << expected.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, AnswersOnTheRightStreamWithTheExitStatus)
{
    const auto answer = [](const QStringList& arguments) {
        std::ostringstream out, err;
        const std::optional<int> status = TCommandLine::Parse(arguments).Answer(out, err);
        return std::tuple(status, out.str(), err.str());
    };
    EXPECT_EQ(answer({"a.vlr"}), std::tuple(std::optional<int>(), std::string(), std::string()));
    EXPECT_EQ(answer({"--version"}), std::tuple(std::optional<int>(0), "vellora " VELLORA_PROJECT_VERSION "\n", std::string()));
    const auto [helpStatus, help, helpErr] = answer({"--help"});
    EXPECT_EQ(helpStatus, 0);
    EXPECT_TRUE(help.starts_with("使い方: vellora [ファイル]\n")) << help;
    const auto [status, out, err] = answer({"--bogus"});
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "vellora: 不明なオプションです: --bogus\n使い方は vellora --help で表示できます\n");
}

// After the start, as the open command opens a file the user chose: the
// open document's question first, a name relative to the working folder;
// a file that cannot be read is reported and the program goes on.
TEST_F(AppTest, ADocumentNamedOnTheCommandLineOpensAsTheOpenCommandWould)
{
    Start();
    AddMemo("a");
    m_dialogs.ExpectSave(FilePath("doc.vlr"));
    Main().RunCommand("FileSaveAs1");
    AddMemo("b");
    m_dialogs.ExpectMessage(ChangedQuestion('"' + FilePath("doc.vlr") + "\" "), TMsgButton::No);
    const QString working = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    Main().OpenDocument("doc.vlr");
    QDir::setCurrent(working);
    EXPECT_EQ(Main().DocumentFileName(), FilePath("doc.vlr"));
    EXPECT_EQ(MemoRows(), 1);

    Main().OpenDocument(FilePath("missing.vlr"));
    const QStringList errors = m_dialogs.TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("missing.vlr")) << errors[0].toStdString();
    EXPECT_TRUE(Main().isVisible());
}
