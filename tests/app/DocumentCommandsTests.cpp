// New, open, save and save as of the document, with the save questions of
// the memo windows and of the document.
#include "store/DocumentLock.h"
#include "app/DocumentWatcher.h"
#include "app/StatusBar.h"
#include "manager/MemoListModel.h"
#include "store/Cp932Codec.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/QuorvexDataAccessSystem.h"
#include "tests/app/AppFixture.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>

namespace {
const QString NoFileQuestion = ChangedQuestion("ファイル");
}

TEST_F(AppTest, SaveOnAnUntitledDocumentAsksForAName)
{
    Start();
    AddMemo("a");
    // An empty answer from the scripted save dialog acts as a cancelled dialog, so the document
    // keeps no file name and stays modified.
    m_dialogs.ExpectSave(QString());
    Main().RunCommand("FileSave1");
    EXPECT_TRUE(Main().DocumentFileName().isEmpty());
    EXPECT_TRUE(Manager().DocumentModified());

    m_dialogs.ExpectSave(FilePath("work"));  // typed without an extension
    Main().RunCommand("FileSave1");
    // The dialog's default extension is added to a name typed without one, so "work" is saved as
    // work.vlr, and the caption shows the name without that extension.
    EXPECT_EQ(Main().DocumentFileName(), FilePath("work.vlr"));
    EXPECT_EQ(Main().windowTitle(), "Vellora - work");
    EXPECT_FALSE(Manager().DocumentModified());
    EXPECT_TRUE(QFile::exists(FilePath("work.vlr")));
    // Checks the request the save command handed to the dialog: "vlr" as default extension, the
    // overwrite prompt on, and a filter whose description and pattern pairs are joined by "|".
    const TFileDialogRequest& request = m_dialogs.LastFileRequest();
    EXPECT_EQ(request.defaultExt, "vlr");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.filter, "Velloraファイル (*.vlr)|*.vlr|すべてのファイル (*.*)|*.*");
}

TEST_F(AppTest, SaveAsRenamesTheDocumentAndTheNextStartReopensIt)
{
    Start();
    AddMemo("first");
    m_dialogs.ExpectSave(FilePath("one.vlr"));
    Main().RunCommand("FileSaveAs1");
    AddMemo("second");
    m_dialogs.ExpectSave(FilePath("two.vlr"));
    // The second Save As moves the document to two.vlr, while one.vlr stays on disk with only the
    // memo it held when it was written, as the load below shows.
    Main().RunCommand("FileSaveAs1");
    EXPECT_EQ(Main().windowTitle(), "Vellora - two");

    TQuorvexDataAccessSystem previous;
    previous.LoadFromFile(FilePath("one.vlr").toStdString(), DocumentKey);
    EXPECT_EQ(MemoCount(previous), 1);

    // Exit writes the current file name into the Manager section of the settings, and the next
    // Start reopens that file with both memos in the store and in the list model.
    Exit();
    EXPECT_EQ(IniString("Manager", "FileName"), FilePath("two.vlr"));
    Start();
    EXPECT_EQ(Main().DocumentFileName(), FilePath("two.vlr"));
    EXPECT_EQ(MemoRows(), 2);
    EXPECT_EQ(Manager().MemoList()->model()->rowCount(), 2);
    // The save dialog starts in the folder it last saved to.
    m_dialogs.ExpectSave(QString());
    Main().RunCommand("FileSaveAs1");
    EXPECT_EQ(m_dialogs.LastFileRequest().initialDir, m_dir.path() + "/");
}

TEST_F(AppTest, NewAnsweredCancelKeepsAndNoEmpties)
{
    Start();
    AddMemo("a");
    Main().SetDocumentFileName(FilePath("kept.vlr"));
    // When the document has a file, the question names it in quotes; Cancel leaves the memo, the
    // name and the caption as they were.
    m_dialogs.ExpectMessage(ChangedQuestion("\"" + FilePath("kept.vlr") + "\" "), TMsgButton::Cancel);
    Main().RunCommand("FileNew1");
    EXPECT_EQ(MemoRows(), 1);
    EXPECT_EQ(Main().windowTitle(), "Vellora - kept");

    // No discards the memo without saving, so kept.vlr, which was only named and never written,
    // still does not exist and the caption loses the file name.
    m_dialogs.ExpectMessage(ChangedQuestion("\"" + FilePath("kept.vlr") + "\" "), TMsgButton::No);
    Main().RunCommand("FileNew1");
    EXPECT_EQ(MemoRows(), 0);
    EXPECT_FALSE(Manager().DocumentModified());
    EXPECT_EQ(Main().windowTitle(), "Vellora");
    EXPECT_FALSE(QFile::exists(FilePath("kept.vlr")));
}

TEST_F(AppTest, YesWhoseSaveIsCancelledKeepsTheDocument)
{
    Start();
    AddMemo("a");
    // Yes on the document's question opens the save dialog; cancelling that dialog makes
    // CloseDocument return false with the memo and the modified flag kept.
    m_dialogs.ExpectMessage(NoFileQuestion, TMsgButton::Yes);
    m_dialogs.ExpectSave(QString());
    EXPECT_FALSE(Manager().CloseDocument());
    EXPECT_EQ(MemoRows(), 1);
    EXPECT_TRUE(Manager().DocumentModified());

    // This time the save dialog returns a name, so the save succeeds and the close goes on to
    // empty the document.
    m_dialogs.ExpectMessage(NoFileQuestion, TMsgButton::Yes);
    m_dialogs.ExpectSave(FilePath("saved.vlr"));
    EXPECT_TRUE(Manager().CloseDocument());
    EXPECT_EQ(MemoRows(), 0);
    EXPECT_TRUE(QFile::exists(FilePath("saved.vlr")));
}

TEST_F(AppTest, FailingSaveInsideCloseDocumentClearsTheClosingFlag)
{
    Start();
    AddMemo("a");
    // A path inside a folder that does not exist makes the save fail, so the close returns false
    // and exactly one error is reported.
    Main().SetDocumentFileName(FilePath("missing-folder/doc.vlr"));
    m_dialogs.ExpectMessage(ChangedQuestion("\"" + FilePath("missing-folder/doc.vlr") + "\" "), TMsgButton::Yes);
    EXPECT_FALSE(Manager().CloseDocument());
    // The closing flag must be cleared on this failed path too, not only when a close completes.
    EXPECT_FALSE(Manager().ClosingDocument());
    ASSERT_EQ(m_dialogs.TakeErrors().size(), 1);
    EXPECT_EQ(MemoRows(), 1);

    // A memo window asks its own question again afterwards.
    TfrmMemo* memo = NewMemo();
    memo->Editor()->insertPlainText("edit");
    // With the flag cleared, closing the memo window asks its own question; Cancel keeps the
    // window, so one memo window is still open.
    m_dialogs.ExpectMessage(ChangedQuestion("\"無題 - 1\" "), TMsgButton::Cancel);
    Main().RunCommand("MemoClose");
    EXPECT_EQ(Main().MemoWindowCount(), 1);
}

TEST_F(AppTest, OpenCancelledAfterClosingLeavesAnUntitledDocument)
{
    Start();
    AddMemo("a");
    m_dialogs.ExpectSave(FilePath("doc.vlr"));
    Main().RunCommand("FileSaveAs1");
    // The saved document closes without a question, then the open dialog returns no file, so an
    // empty untitled document is left instead of the previous one.
    m_dialogs.ExpectOpen({});
    Main().RunCommand("FileOpen1");
    EXPECT_EQ(MemoRows(), 0);
    EXPECT_TRUE(Main().DocumentFileName().isEmpty());
    EXPECT_EQ(Main().windowTitle(), "Vellora");
    // A later save asks for a name instead of replacing doc.vlr.
    m_dialogs.ExpectSave(QString());
    Main().RunCommand("FileSave1");
    // doc.vlr still holds the single memo, so the cancelled open did not write to it.
    TQuorvexDataAccessSystem onDisk;
    onDisk.LoadFromFile(FilePath("doc.vlr").toStdString(), DocumentKey);
    EXPECT_EQ(MemoCount(onDisk), 1);
}

TEST_F(AppTest, OpenLoadsTheChosenFileAndRemembersItsFolder)
{
    Start();
    AddMemo("a");
    AddMemo("b");
    m_dialogs.ExpectSave(FilePath("doc.vlr"));
    Main().RunCommand("FileSaveAs1");
    // FileNew asks nothing here: the document was just saved, so no message is expected.
    Main().RunCommand("FileNew1");
    ASSERT_EQ(MemoRows(), 0);
    m_dialogs.ExpectOpen({FilePath("doc.vlr")});
    Main().RunCommand("FileOpen1");
    EXPECT_EQ(MemoRows(), 2);
    EXPECT_EQ(Main().windowTitle(), "Vellora - doc");
    EXPECT_EQ(Manager().MemoList()->model()->rowCount(), 2);
    // The next open dialog starts in the folder of the file that was opened.
    m_dialogs.ExpectOpen({});
    Main().RunCommand("FileOpen1");
    EXPECT_EQ(m_dialogs.LastFileRequest().initialDir, m_dir.path() + "/");
}

TEST_F(AppTest, OpenWhoseLoadFailsLeavesAnUntitledDocument)
{
    Start();
    AddMemo("a");
    m_dialogs.ExpectSave(FilePath("good.vlr"));
    Main().RunCommand("FileSaveAs1");
    QFile broken(FilePath("broken.vlr"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Three bytes that cannot load as a document, so opening this file fails.
    broken.write("\x01\x02\x03", 3);
    broken.close();
    m_dialogs.ExpectOpen({FilePath("broken.vlr")});
    Main().RunCommand("FileOpen1");
    const QStringList errors = m_dialogs.TakeErrors();
    ASSERT_EQ(errors.size(), 1);
    // The single error message names the file that failed to load.
    EXPECT_TRUE(errors[0].contains("broken.vlr")) << errors[0].toStdString();
    // After the failed load the document is untitled and empty rather than back on good.vlr.
    EXPECT_TRUE(Main().DocumentFileName().isEmpty());
    EXPECT_EQ(Main().windowTitle(), "Vellora");
    EXPECT_EQ(MemoRows(), 0);
}

TEST_F(AppTest, CloseDocumentCancelledOnTheFirstMemoKeepsEverything)
{
    Start();
    AddMemo("row");
    TfrmMemo* first = NewMemo();
    first->Editor()->insertPlainText("one");
    TfrmMemo* second = NewMemo();
    second->Editor()->insertPlainText("two");
    Idle();
    // The newest memo window is asked first; Cancel there stops the whole close, so no other
    // question follows and both windows, the memo row and the modified flag stay.
    m_dialogs.ExpectMessage(ChangedQuestion("\"無題 - 2\" "), TMsgButton::Cancel);
    EXPECT_FALSE(Manager().CloseDocument());
    EXPECT_EQ(Main().MemoWindowCount(), 2);
    EXPECT_EQ(MemoRows(), 1);
    EXPECT_TRUE(Manager().DocumentModified());
    EXPECT_FALSE(Manager().ClosingDocument());

    // Questions come in this order: the newer memo window, the older one, then the document
    // itself; No to each lets the close finish.
    m_dialogs.ExpectMessage(ChangedQuestion("\"無題 - 2\" "), TMsgButton::No);
    m_dialogs.ExpectMessage(ChangedQuestion("\"無題 - 1\" "), TMsgButton::No);
    m_dialogs.ExpectMessage(NoFileQuestion, TMsgButton::No);
    EXPECT_TRUE(Manager().CloseDocument());
    EXPECT_EQ(Main().MemoWindowCount(), 0);
    EXPECT_EQ(MemoRows(), 0);
}

TEST_F(AppTest, CloseDocumentWithNothingChangedAsksNothing)
{
    Start();
    AddMemo("a");
    // With the document marked unmodified and the new memo window unedited, no question is
    // expected and the close succeeds at once.
    Manager().SetDocumentModified(false);
    NewMemo();
    EXPECT_TRUE(Manager().CloseDocument());
    EXPECT_EQ(MemoRows(), 0);
    EXPECT_EQ(Main().MemoWindowCount(), 0);
}

TEST_F(AppTest, SavingTheDocumentLeavesMemoEditsInTheirWindows)
{
    Start();
    TfrmMemo* memo = NewMemo();
    memo->Editor()->insertPlainText("unsaved");
    m_dialogs.ExpectSave(FilePath("doc.vlr"));
    Main().RunCommand("FileSave1");
    // Saving the document does not take the unsaved text out of a memo window: the window keeps
    // its text and stays modified.
    EXPECT_TRUE(memo->Modified());
    EXPECT_EQ(memo->Editor()->toPlainText(), "unsaved");
}

// A save over a file another writer changed since: their memos and ours
// merged memo by memo, no question; a conflict keeps both and says so;
// only a file that cannot be read as a memo document is asked about.
TEST_F(AppTest, SavingOverAFileChangedOnDiskMergesBothWriters)
{
    const QString path = FilePath("doc.vlr");
    // Builds a separate store as another writer would, giving each memo a row and its text at
    // update serial 46000, and saves it over the document's file.
    const auto writeOnDisk = [&](std::initializer_list<std::pair<const char*, const char*>> memos) {
        TQuorvexDataAccessSystem other;
        CreateMemoLayout(other);
        for (const auto& [title, text] : memos) {
            AddMemoRow(other, title);
            WriteMemo(other, MemoRecord{title, {}, text}, 46000);
        }
        other.SaveToFile(path.toStdString(), DocumentKey);
    };
    // Reads the file back and returns its memo titles in row order, converted with Cp932ToUtf8.
    const auto titlesOnDisk = [&] {
        TQuorvexDataAccessSystem onDisk;
        onDisk.LoadFromFile(path.toStdString(), DocumentKey);
        QStringList titles;
        for (int row = 0; row < MemoCount(onDisk); ++row)
            titles << QString::fromStdString(Cp932ToUtf8(onDisk.GetRowName("Memos", row)));
        return titles;
    };
    writeOnDisk({{"first", ""}});
    Start();
    m_dialogs.ExpectOpen({path});
    Main().RunCommand("FileOpen1");
    // After the open, the file changes behind the document: a memo "theirs" is added.
    writeOnDisk({{"first", ""}, {"theirs", ""}});
    AddMemo("mine");
    // No message is expected: the save merges both sides, so the file ends with the other writer's
    // memo before ours and the document is no longer modified.
    Main().RunCommand("FileSave1");
    EXPECT_EQ(titlesOnDisk(), (QStringList{"first", "theirs", "mine"}));
    EXPECT_EQ(MemoRows(), 3);
    EXPECT_FALSE(Manager().DocumentModified());
    EXPECT_EQ(Main().StatusBar()->Panel(0)->text(), "他のプログラムによる変更と合わせて保存しました");

    // Both changed "mine": ours keeps the title, theirs is kept beside it.
    TMemoOperation edit;
    // Our change to "mine" is applied straight to the document as a Write at the same serial the
    // other writer uses.
    edit.kind = TMemoOperation::Kind::Write;
    edit.memo = {"mine", {}, "ours"};
    edit.updateSerial = 46000;
    m_app->Document().Apply(edit);
    writeOnDisk({{"first", ""}, {"theirs", ""}, {"mine", "theirs"}});
    // Both sides wrote "mine" with different texts, so an information message lists the title
    // under which their text was kept; Ok dismisses it.
    m_dialogs.ExpectMessage("他のプログラムでも変更されていたメモがあります。 相手の内容を次のタイトルで残しました:\nmine (競合 2)",
                            TMsgButton::Ok);
    Main().RunCommand("FileSave1");
    EXPECT_EQ(m_dialogs.LastIcon(), TMsgIcon::Information);
    // Ours keeps the title "mine" and their version is added as a fourth memo under the title
    // named in the message.
    EXPECT_EQ(titlesOnDisk(), (QStringList{"first", "theirs", "mine", "mine (競合 2)"}));

    // A file that is no memo document any more: the overwrite question.
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a document");
    garbage.close();
    AddMemo("more");
    const QString question = '"' + path + "\" は他のプログラムによって変更されています。 上書きしますか？";
    // No to the overwrite question writes nothing, so the document stays modified.
    m_dialogs.ExpectMessage(question, TMsgButton::No);
    Main().RunCommand("FileSave1");
    EXPECT_TRUE(Manager().DocumentModified());
    m_dialogs.ExpectMessage(question, TMsgButton::Yes);
    Main().RunCommand("FileSave1");
    // Yes writes our five memos over the unreadable file: first, theirs, mine, the conflict copy
    // and more.
    EXPECT_EQ(titlesOnDisk().size(), 5);
}

// Save As onto the document's own file, changed on disk since, merges the
// same way; another file is the save dialog's concern alone.
TEST_F(AppTest, SaveAsOntoTheDocumentsChangedFileMerges)
{
    const QString path = FilePath("doc.vlr");
    Start();
    AddMemo("mine");
    m_dialogs.ExpectSave(path);
    Main().RunCommand("FileSaveAs1");
    // Another writer rewrites the document's own file with "mine" and a new "theirs".
    TQuorvexDataAccessSystem other;
    CreateMemoLayout(other);
    AddMemoRow(other, "mine");
    AddMemoRow(other, "theirs");
    other.SaveToFile(path.toStdString(), DocumentKey);
    AddMemo("more");

    // Save As onto the same path merges like Save: mine, theirs and more give three memos on disk.
    m_dialogs.ExpectSave(path);
    Main().RunCommand("FileSaveAs1");
    EXPECT_FALSE(Manager().DocumentModified());
    TQuorvexDataAccessSystem onDisk;
    onDisk.LoadFromFile(path.toStdString(), DocumentKey);
    EXPECT_EQ(MemoCount(onDisk), 3);

    // A different path is simply saved to, and the document takes that name.
    m_dialogs.ExpectSave(FilePath("copy.vlr"));
    Main().RunCommand("FileSaveAs1");
    EXPECT_EQ(Main().DocumentFileName(), FilePath("copy.vlr"));
}

// Another writer holding the document: the save waits a moment, names the
// holder and offers to try again; a No leaves the document modified.
TEST_F(AppTest, SaveUnderAnotherWritersLockOffersToRetry)
{
    const QString path = FilePath("doc.vlr");
    Start();
    Main().SetDocumentFileName(path);
    AddMemo("mine");
    // The message names the program holding the lock and its PID; here the holder is this test
    // process, through the TDocumentLock below.
    const QString busy = "ファイル " + path + " を作成できません (他のプログラム app_tests (PID " +
                         QString::number(QCoreApplication::applicationPid()) +
                         ") が使用中です)\n\nもう一度保存しますか？";
    {
        // The lock lives only in this block; No to the retry question leaves the document
        // modified.
        const TDocumentLock other(path.toStdString());
        m_dialogs.ExpectMessage(busy, TMsgButton::No);
        Main().RunCommand("FileSave1");
        EXPECT_TRUE(Manager().DocumentModified());
    }
    // Once the lock is released at the end of the block, a plain save succeeds with no question.
    Main().RunCommand("FileSave1");
    EXPECT_FALSE(Manager().DocumentModified());
}

// An unmodified document follows its file; a file that does not read yet
// leaves the document as it is; unsaved work is never replaced.
TEST_F(AppTest, AnUnmodifiedDocumentFollowsItsFile)
{
    const QString path = FilePath("doc.vlr");
    const auto writeOnDisk = [&](std::initializer_list<const char*> titles) {
        TQuorvexDataAccessSystem other;
        CreateMemoLayout(other);
        for (const char* title : titles) {
            AddMemoRow(other, title);
            WriteMemo(other, MemoRecord{title, {}, {}}, 46000);
        }
        other.SaveToFile(path.toStdString(), DocumentKey);
    };
    writeOnDisk({"kept", "gone"});
    Start();
    m_dialogs.ExpectOpen({path});
    Main().RunCommand("FileOpen1");
    // Selects the second row on the list page and opens it, so a memo window shows "gone".
    Manager().PageControl()->setCurrentIndex(TfrmManager::ListPage);
    Manager().MemoList()->setCurrentIndex(Manager().MemoList()->model()->index(1, 0));
    Main().RunCommand("MemoOpen");
    TfrmMemo* window = Main().ActiveMemo();
    ASSERT_EQ(window->Title(), "gone");

    // The file now drops "gone" and adds "new"; the document is unmodified, so the reload takes
    // the file as it is.
    writeOnDisk({"kept", "new"});
    EXPECT_TRUE(m_app->DocumentWatcher().ReloadIfChanged());
    EXPECT_EQ(MemoRows(), 2);
    EXPECT_EQ(Manager().MemoListModel()->rowCount(), 2);
    EXPECT_FALSE(Manager().DocumentModified());
    // The window on the memo the other writer removed keeps its text, unsaved.
    EXPECT_TRUE(window->Modified());
    EXPECT_FALSE(window->Stored());

    // A file that does not read as a document is not loaded: the reload reports false and the two
    // rows stay.
    QFile half(path);
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    half.write("half");
    half.close();
    EXPECT_FALSE(m_app->DocumentWatcher().ReloadIfChanged());
    EXPECT_EQ(MemoRows(), 2);

    // Here the document is modified by the added memo; the reload still reports true but leaves
    // three rows, not the file's one, so the added memo is not lost.
    writeOnDisk({"theirs"});
    AddMemo("mine");
    EXPECT_TRUE(m_app->DocumentWatcher().ReloadIfChanged());
    EXPECT_EQ(MemoRows(), 3);
}
