// The memo editor window: new windows, keywords and the save question.
#include "app/ClipboardText.h"
#include "controls/WordBox.h"
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>

// Untitled numbers are not reused: after the only window closes the window count is 0, yet the
// next memo is captioned with number 2 and UntitledCount reports 2.
TEST_F(AppTest, NewMemoWindowsCountUpInTheirCaptions)
{
    Start();
    TfrmMemo* first = NewMemo();
    EXPECT_EQ(first->Caption(), "無題 - 1");
    EXPECT_TRUE(first->Title().isEmpty());
    EXPECT_FALSE(first->Stored());
    Main().RunCommand("MemoClose");
    Idle();
    EXPECT_EQ(Main().MemoWindowCount(), 0);
    EXPECT_EQ(NewMemo()->Caption(), "無題 - 2");
    EXPECT_EQ(Main().UntitledCount(), 2);
}

// Duplicates are found case-sensitively while the list stays sorted, so beta, Alpha and alpha give
// three keywords with beta last.
TEST_F(AppTest, KeywordsAreSortedAndDuplicatesRefused)
{
    Start();
    TfrmMemo* memo = NewMemo();
    memo->AddKeyword("beta");
    memo->AddKeyword("Alpha");
    memo->AddKeyword("alpha");  // a case variant is another keyword
    EXPECT_EQ(memo->Keywords().size(), 3);
    EXPECT_EQ(memo->Keywords().last(), "beta");
    EXPECT_TRUE(memo->Modified());
    memo->SetModified(false);

    // Each expectation is queued before the call that raises its dialog; the refusal is answered
    // with Ok and changes neither the count nor the Modified flag cleared just above.
    m_dialogs.ExpectMessage("\"beta\" は既に登録されています。", TMsgButton::Ok);
    memo->AddKeyword("beta");
    EXPECT_EQ(memo->Keywords().size(), 3);
    EXPECT_FALSE(memo->Modified());

    m_dialogs.ExpectInputBox("キーワードの入力", "新たなキーワードを入力してください。", "gamma");
    Main().RunCommand("KeywordNew");
    m_dialogs.ExpectInputBox("キーワードの入力", "新たなキーワードを入力してください。", "");
    Main().RunCommand("KeywordNew");
    // Of the two KeywordNew runs only the one answered gamma adds a keyword; the blank answer adds
    // nothing, so the count goes from 3 to 4.
    EXPECT_EQ(memo->Keywords().size(), 4);

    QApplication::clipboard()->setText(" pasted \n");
    Main().RunCommand("KeywordPaste");
    // The clipboard text is added exactly as held, spaces and newline included, so pasting does no
    // trimming.
    EXPECT_TRUE(memo->Keywords().contains(" pasted \n"));
}

// The paste commands follow the clipboard without idle passes asking it:
// asked while another program owns it, each read would wake the loop again.
TEST_F(AppTest, IdlePassesDoNotReadTheClipboard)
{
    Start();
    NewMemo()->Editor()->setFocus();
    QApplication::clipboard()->setText("x");
    Idle();
    // The read count is taken after one Idle, so reads caused by setting the clipboard are already
    // counted and the three further passes must add none.
    const int reads = TClipboardText::Instance().Reads();
    for (int i = 0; i < 3; ++i)
        IdlePass();
    EXPECT_EQ(TClipboardText::Instance().Reads(), reads);
    EXPECT_TRUE(Main().Command(Cmd::EditPaste1)->isEnabled());
    EXPECT_TRUE(Main().Command(Cmd::KeywordPaste)->isEnabled());
    // One pass after the clear must disable both paste commands, even though the passes do not
    // read the clipboard.
    QApplication::clipboard()->clear();
    IdlePass();
    EXPECT_FALSE(Main().Command(Cmd::EditPaste1)->isEnabled());
    EXPECT_FALSE(Main().Command(Cmd::KeywordPaste)->isEnabled());
}

TEST_F(AppTest, KeywordsFollowTheLocalesOrder)
{
    // The saved default is put back right after SetKeywords, yet the order checked afterwards is
    // still the German one, so keywords are sorted when set, not when read.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Start();
    TfrmMemo* memo = NewMemo();
    memo->SetKeywords({"c", "Äpfel", "b", "Apfel", "Zug", "apfel2"});
    QLocale::setDefault(saved);
    // Under German collation Ä sorts with A and case is a lower-level difference, so Apfel, Äpfel
    // and apfel2 come before b, and Zug, despite its capital, follows c.
    EXPECT_EQ(memo->Keywords(), QStringList({"Apfel", "Äpfel", "apfel2", "b", "c", "Zug"}));
}

TEST_F(AppTest, DeletingSelectedKeywordsRemovesThemAll)
{
    Start();
    TfrmMemo* memo = NewMemo();
    memo->SetKeywords({"a", "b", "c", "d"});
    memo->SetModified(false);
    Main().ApplicationIdle();
    EXPECT_FALSE(Main().Command("KeywordDelete")->isEnabled());
    // Rows 0, 2 and 3 hold a, c and d, so one delete run leaves only b and sets Modified.
    for (int i : {0, 2, 3})
        memo->KeywordList()->item(i)->setSelected(true);
    Main().RunCommand("KeywordDelete");
    EXPECT_EQ(memo->Keywords(), QStringList({"b"}));
    EXPECT_TRUE(memo->Modified());
}

TEST_F(AppTest, SendingTheSelectionAddsItOnce)
{
    Start();
    TfrmMemo* memo = NewMemo();
    memo->SetText("hello world");
    QTextCursor cursor = memo->Editor()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    memo->Editor()->setTextCursor(cursor);
    Main().RunCommand("EditSendKeyWord");
    EXPECT_EQ(memo->Keywords(), QStringList({"hello"}));
    memo->SetModified(false);
    // The second send is a duplicate: the count stays 1 and Modified stays false.
    Main().RunCommand("EditSendKeyWord");
    EXPECT_EQ(memo->Keywords().size(), 1);
    EXPECT_FALSE(memo->Modified());
}

TEST_F(AppTest, DoubleClickOnTheKeywordListAsksForAKeyword)
{
    Start();
    TfrmMemo* memo = NewMemo();
    m_dialogs.ExpectInputBox("キーワードの入力", "新たなキーワードを入力してください。", "clicked");
    // With the list empty, the point (20, 60) in its viewport hits no item; the double-click opens
    // the same input box as KeywordNew and adds the answer.
    QTest::mouseDClick(memo->KeywordList()->viewport(), Qt::LeftButton, {}, QPoint(20, 60));
    EXPECT_EQ(memo->Keywords(), QStringList({"clicked"}));
}

TEST_F(AppTest, SaveQuestionOfAMemoWindow)
{
    Start();
    TfrmMemo* memo = NewMemo();
    memo->Editor()->insertPlainText("draft");
    // ChangedQuestion builds the expected question around the quoted caption of the untitled
    // window, trailing space included; Cancel must keep the window, and the box must be a warning
    // offering Yes, No and Cancel.
    const QString question = ChangedQuestion("\"無題 - 1\" ");
    m_dialogs.ExpectMessage(question, TMsgButton::Cancel);
    Main().RunCommand("MemoClose");
    Idle();
    EXPECT_EQ(Main().MemoWindowCount(), 1);
    EXPECT_EQ(m_dialogs.LastIcon(), TMsgIcon::Warning);
    EXPECT_EQ(m_dialogs.LastButtons(), TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);

    // Yes with nothing stored keeps the window and its edits.
    m_dialogs.ExpectMessage(question, TMsgButton::Yes);
    m_dialogs.ExpectInputBox("メモの保存", "タイトルを入力してください｡", "");
    EXPECT_FALSE(memo->AskSave());
    EXPECT_EQ(Main().MemoWindowCount(), 1);

    m_dialogs.ExpectMessage(question, TMsgButton::No);
    // No discards the edits, so the close goes through and the window count falls to 0.
    Main().RunCommand("MemoClose");
    Idle();
    EXPECT_EQ(Main().MemoWindowCount(), 0);
}

// Closing a window that is not the active one stores that window's memo.
TEST_F(AppTest, YesOnClosingAnInactiveWindowStoresThatWindow)
{
    Start();
    TfrmMemo* first = NewMemo();
    first->Editor()->insertPlainText("first");
    TfrmMemo* second = NewMemo();
    second->Editor()->insertPlainText("second");
    // The second window is active, yet AskSave on the first asks about caption number 1 and stores
    // under the title typed; the second keeps its Modified flag and exactly one row is stored.
    ASSERT_EQ(Main().ActiveMemo(), second);
    m_dialogs.ExpectMessage(ChangedQuestion("\"無題 - 1\" "), TMsgButton::Yes);
    m_dialogs.ExpectInputBox("メモの保存", "タイトルを入力してください｡", "kept");
    EXPECT_TRUE(first->AskSave());
    EXPECT_EQ(first->Title(), "kept");
    EXPECT_TRUE(second->Modified());
    EXPECT_EQ(MemoRows(), 1);
}

// A NUL character never gets into a memo: typed or pasted it goes at once,
// as a keyword it is dropped, and a memo still holding one is refused by
// name and place before anything is stored.
TEST_F(AppTest, NulCharactersAreDroppedOrRefusedByName)
{
    Start();
    TfrmMemo* memo = NewMemo();
    memo->Editor()->insertPlainText(QString("a") + QChar(0) + "b");
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->Editor()->toPlainText(), "ab");
    memo->AddKeyword(QString("k") + QChar(0));
    EXPECT_EQ(memo->Keywords(), QStringList({"k"}));
    // The word box's entry field is found as its QLineEdit child; a NUL inserted there is dropped
    // as well.
    auto* keywordBox = Manager().WordBox()->findChild<QLineEdit*>();
    ASSERT_NE(keywordBox, nullptr);
    keywordBox->insert(QString("x") + QChar(0) + "y");
    EXPECT_EQ(keywordBox->text(), "xy");

    memo->SetText(QString("line\r\nx") + QChar(0));
    m_dialogs.ExpectInputBox("メモの保存", "タイトルを入力してください｡", "t");
    EXPECT_FALSE(Main().SaveMemo(*memo));
    EXPECT_EQ(m_dialogs.TakeErrors(),
              QStringList({"メモ \"無題 - 1\" の本文の 2 行 2 桁目に NUL 文字 (U+0000) が含まれているため保存できません。"}));
    EXPECT_EQ(MemoRows(), 0);
}
