// Recovery of unsaved work: the journal a program leaves when it does not
// end normally, offered back at the next start; a running program's journal
// is never offered; the end of a session by a signal; the copies of old
// content that unfinished saves in place left.
#include "app/Recovery.h"
#include "app/SignalPipe.h"
#include "store/BackupCopy.h"
#include "store/Cp932Codec.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "tests/app/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <csignal>

namespace {
const QString Question = "前回は保存されていない変更を残したまま終了しました。 復元しますか？";
}  // namespace

class RecoveryTest : public AppTest {
protected:
    // A document with one saved memo "kept"; then, unsaved: a memo "added"
    // stored into the document and an untitled window being typed in.
    void LeaveUnsavedWork()
    {
        Start();
        AddMemo("kept", {}, "on disk");
        m_dialogs.ExpectSave(FilePath("doc.vlr"));
        ASSERT_TRUE(Main().SaveDocument());
        TfrmMemo* added = NewMemo();
        added->Editor()->insertPlainText("stored, not saved");
        m_dialogs.ExpectInputBox("メモの保存", "タイトルを入力してください｡", "added");
        ASSERT_TRUE(Main().SaveMemo(*added));
        TfrmMemo* typing = NewMemo();
        typing->AddKeyword("😀");
        typing->Editor()->insertPlainText("typed 😀");
        m_savedFile = ReadFile(FilePath("doc.vlr"));
    }

    // The program ends as a crash or a signal would end it: no question,
    // the journal left behind.
    void EndAbnormally()
    {
        m_app->Recovery().KeepForNextStart();
        m_app.reset();
    }

    QStringList Journals(const QString& subfolder = {}) const
    {
        return QDir(FilePath("recovery/" + subfolder)).entryList({"*.journal"}, QDir::Files);
    }

    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray m_savedFile;
};

TEST_F(RecoveryTest, UnsavedWorkComesBackAfterAnAbnormalEnd)
{
    LeaveUnsavedWork();
    EndAbnormally();
    ASSERT_EQ(Journals().size(), 1);

    m_dialogs.ExpectMessage(Question, TMsgButton::Yes);
    Start();
    EXPECT_EQ(m_dialogs.LastIcon(), TMsgIcon::Question);
    EXPECT_EQ(Main().DocumentFileName(), FilePath("doc.vlr"));
    EXPECT_TRUE(Manager().DocumentModified());
    EXPECT_EQ(MemoRows(), 2);
    EXPECT_EQ(ReadMemo(Manager().Store(), "added").Text, "stored, not saved");
    const QList<TfrmMemo*> windows = Main().MemoWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->Editor()->toPlainText(), "typed 😀");
    EXPECT_EQ(windows[0]->Keywords(), QStringList({"😀"}));
    EXPECT_TRUE(windows[0]->Modified());
    // Nothing went into the file by itself.
    EXPECT_EQ(ReadFile(FilePath("doc.vlr")), m_savedFile);

    // The old journal is gone once this program's own holds the work.
    m_app->Recovery().Flush();
    EXPECT_EQ(Journals().size(), 1);
    EXPECT_EQ(QFileInfo(m_app->Recovery().JournalPath()).fileName(), Journals().value(0));
}

TEST_F(RecoveryTest, ACopyLeftByAnUnfinishedSaveIsNamedAtStart)
{
    Start();
    m_app.reset();
    const QString document = FilePath("doc.vlr");
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.write("old") == 3 && file.flush());
    const QString copy =
        QString::fromStdString(TBackupCopy("doc.vlr", document.toStdString(), file.handle()).Path());
    EXPECT_TRUE(copy.startsWith(FilePath("recovery/backup/"))) << copy.toStdString();

    m_dialogs.ExpectMessage("保存が途中で終わったファイルがあります。 元の内容のコピーが残っています。\n\n" +
                                document + "\n元の内容: " + copy,
                            TMsgButton::Ok);
    Start();
    EXPECT_EQ(m_dialogs.LastIcon(), TMsgIcon::Warning);
}

TEST_F(RecoveryTest, ARunningProgramsJournalIsNotOffered)
{
    LeaveUnsavedWork();
    m_app->Recovery().Flush();
    ASSERT_EQ(Journals().size(), 1);
    // A second copy on the same settings asks nothing.
    TApplication second(m_dialogs, IniPath());
    second.Start();
    EXPECT_TRUE(second.Main().MemoWindows().isEmpty());
    EXPECT_EQ(Journals().size(), 1);
}

TEST_F(RecoveryTest, NoSetsTheJournalAsideAndAStoredWindowWithoutItsRowComesBackUntitled)
{
    LeaveUnsavedWork();
    m_app->Recovery().Flush();
    const QString journal = m_app->Recovery().JournalPath();
    EndAbnormally();
    m_dialogs.ExpectMessage(Question, TMsgButton::No);
    Start();
    EXPECT_TRUE(Main().MemoWindows().isEmpty());
    EXPECT_TRUE(Journals().isEmpty());
    EXPECT_EQ(Journals("discarded"), QStringList({QFileInfo(journal).fileName()}));
    m_app.reset();

    // The discarded journal holds everything: read back, a window stored as
    // "added" finds no such row in the saved file and opens untitled.
    TRecoveryJournal left = TRecoveryJournal::Decode(ReadFile(FilePath("recovery/discarded/" + QFileInfo(journal).fileName())).toStdString());
    EXPECT_EQ(left.operations.size(), 1u);
    TJournalWindow stored;
    stored.caption = stored.title = stored.documentTitle = "added";
    stored.stored = true;
    stored.text = "edited";
    left.operations.clear();
    left.windows = {stored};
    QDir().mkpath(FilePath("recovery"));
    QFile out(FilePath("recovery/left.journal"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(left.Encode()));
    out.close();
    m_dialogs.ExpectMessage(Question, TMsgButton::Yes);
    Start();
    ASSERT_EQ(Main().MemoWindows().size(), 1);
    TfrmMemo* window = Main().MemoWindows().first();
    EXPECT_TRUE(window->Title().isEmpty());
    EXPECT_EQ(window->Caption(), "無題 - 1");
    EXPECT_EQ(window->Editor()->toPlainText(), "edited");
}

TEST_F(RecoveryTest, SigtermWritesTheSettingsAndKeepsTheJournal)
{
    LeaveUnsavedWork();
    TSignalPipe pipe;
    QObject::connect(&pipe, &TSignalPipe::Received, m_app.get(), &TApplication::EndSession);
    WriteIni("View", "Manager", 7);
    std::raise(SIGTERM);
    QCoreApplication::processEvents();
    ASSERT_EQ(Journals().size(), 1);
    EXPECT_EQ(IniInteger("View", "Manager"), 1);
    m_app.reset();
    EXPECT_EQ(Journals().size(), 1);
    EXPECT_TRUE(IniHas("Manager", "FileName"));
}

// The file changed after the abnormal end: the journaled changes merge
// with the other writer's as a save would, a conflict kept and told.
TEST_F(RecoveryTest, ChangesMergeWithAFileChangedSince)
{
    LeaveUnsavedWork();
    TMemoOperation edit;
    edit.memo = {"kept", {}, "ours"};
    edit.updateSerial = 46000;
    m_app->Document().Apply(edit);
    EndAbnormally();
    TMemoFile other;
    other.Open(FilePath("doc.vlr").toStdString());
    TMemoOperation theirs = edit;
    theirs.memo.Text = "theirs";
    other.Apply(theirs);
    theirs.kind = TMemoOperation::Kind::Add;
    theirs.memo.Title = "new";
    other.Apply(theirs);
    other.Save(TMemoFile::OnChange::Overwrite);

    m_dialogs.ExpectMessage(Question, TMsgButton::Yes);
    m_dialogs.ExpectMessage("他のプログラムでも変更されていたメモがあります。 相手の内容を次のタイトルで残しました:\nkept (競合 2)",
                            TMsgButton::Ok);
    Start();
    EXPECT_EQ(ReadMemo(Manager().Store(), "kept").Text, "ours");
    EXPECT_EQ(ReadMemo(Manager().Store(), "kept (\x8B\xA3\x8D\x87 2)").Text, "theirs");
    EXPECT_EQ(ReadMemo(Manager().Store(), "added").Text, "stored, not saved");
    EXPECT_EQ(MemoRows(), 4);
    EXPECT_TRUE(Manager().DocumentModified());
    EXPECT_EQ(Main().MemoWindows().size(), 1);
    m_app->Recovery().Flush();
    EXPECT_EQ(Journals().size(), 1);
    EXPECT_TRUE(Journals("discarded").isEmpty());
}
