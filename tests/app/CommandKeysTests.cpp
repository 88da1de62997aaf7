// Keys in an active main window: the focus of new memo windows, which of a
// command's shortcut and a text field's own key wins, F6 between the panes
// and Return in the file manager.
#include "controls/WordBox.h"
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

// Keys reach the focus widget only in an active window. This fixture therefore adds a start that
// waits for the main window to become active.
class CommandKeysTest : public AppTest {
protected:
    void StartActive()
    {
        Start();
        Main().activateWindow();
        // If the window system never activates the window, the test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }

    // A key as the user presses it: to the widget that has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        // With no focus widget, the key goes to the main window so that its shortcuts still see
        // it.
        QTest::keyClick(focus ? focus : &Main(), key, modifiers);
    }
};

TEST_F(CommandKeysTest, TypingRightAfterANewOrOpenedMemoGoesIntoItsText)
{
    StartActive();
    Press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(Main().ActiveMemo(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    EXPECT_EQ(Main().ActiveMemo()->Editor()->toPlainText(), "typed");

    AddMemo("stored");
    Manager().RefreshList();
    Manager().PageControl()->setCurrentIndex(1);
    // The memo list page is index 1. Its first row is made current so MemoOpen has a memo to open.
    Manager().MemoList()->setCurrentIndex(Manager().MemoList()->model()->index(0, 0));
    Main().RunCommand("MemoOpen");
    EXPECT_EQ(QApplication::focusWidget(), Main().ActiveMemo()->Editor());
}

TEST_F(CommandKeysTest, CtrlNInTheFloatingManagerGivesTheNewMemoTheKeyboard)
{
    StartActive();
    ASSERT_TRUE(Manager().isFloating());
    Manager().activateWindow();
    // The floating manager must be the active window before Ctrl+N is pressed in it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &Manager(); }));
    Manager().WordBox()->setFocus();
    Press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(Main().ActiveMemo(), nullptr);
    // The new memo's window is inside the main window, so the main window must become active for
    // the typed text to reach the editor.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &Main(); }));
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    EXPECT_EQ(Main().ActiveMemo()->Editor()->toPlainText(), "typed");
}

TEST_F(CommandKeysTest, KeywordShortcutsWinInTheEditor)
{
    StartActive();
    TfrmMemo* memo = NewMemo();
    // Ctrl+W asks for a keyword, and the script answers the box with "by key".
    m_dialogs.ExpectInputBox("キーワードの入力", "新たなキーワードを入力してください。", "by key");
    Press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(memo->Keywords(), QStringList({"by key"}));

    QTest::keyClicks(memo->Editor(), "text");
    memo->Editor()->selectAll();
    memo->KeywordList()->item(0)->setSelected(true);
    // Shift+Delete would cut the selected editor text. Here the keyword command takes it and
    // removes the selected keyword instead.
    Press(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(memo->Keywords().isEmpty());
    EXPECT_EQ(memo->Editor()->toPlainText(), "text");  // not cut
}

TEST_F(CommandKeysTest, ControlDeleteDeletesAWordInATextFieldAndTheMemoElsewhere)
{
    StartActive();
    AddMemo("victim");
    Manager().RefreshList();
    Manager().PageControl()->setCurrentIndex(1);
    Manager().MemoList()->setCurrentIndex(Manager().MemoList()->model()->index(0, 0));
    TfrmMemo* memo = NewMemo();
    QTest::keyClicks(memo->Editor(), "one two");
    memo->Editor()->moveCursor(QTextCursor::Start);
    // With the cursor at the start of "one two", Ctrl+Delete removes the word "one " and leaves
    // "two". The stored memo is not touched.
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(memo->Editor()->toPlainText(), "two");
    EXPECT_EQ(MemoRows(), 1);

    memo->KeywordList()->setFocus();
    // In the keyword list, which is not a text field, Ctrl+Delete deletes the memo selected in the
    // manager's list.
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(MemoRows(), 0);
}

TEST_F(CommandKeysTest, F6AndShiftF6MoveTheFocusBetweenTheMemoWindowAndTheManager)
{
    StartActive();
    ASSERT_TRUE(Manager().isFloating());
    TfrmMemo* memo = NewMemo();
    ASSERT_EQ(QApplication::focusWidget(), memo->Editor());
    const auto focusIn = [](QWidget* window, QWidget* widget) {
        return QTest::qWaitFor([=] { return QApplication::activeWindow() == window && QApplication::focusWidget() == widget; });
    };
    // F6 moves from the editor to the floating manager's first keyword row, and Shift+F6 returns
    // to the editor.
    Press(Qt::Key_F6);
    EXPECT_TRUE(focusIn(&Manager(), Manager().WordBox()->findChild<QLineEdit*>()));
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(focusIn(&Main(), memo->Editor()));

    // Docked, on the memo list page.
    DockManagerRight();
    Manager().PageControl()->setCurrentIndex(1);
    // Once docked, F6 goes to the memo list of the current page and then back to the editor, all
    // within the main window.
    Press(Qt::Key_F6);
    EXPECT_TRUE(focusIn(&Main(), Manager().MemoList()));
    Press(Qt::Key_F6);
    EXPECT_TRUE(focusIn(&Main(), memo->Editor()));

    // A hidden manager takes no focus; Tab stays a character of the text.
    Main().RunCommand("ViewManager");
    // With the manager hidden, F6 leaves the focus in the editor, and the following Tab is typed
    // as a character.
    Press(Qt::Key_F6);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), memo->Editor());
    EXPECT_EQ(memo->Editor()->toPlainText(), "\t");
}

TEST_F(CommandKeysTest, ReturnRunsTheSearchInAKeywordRowAndOpensTheMemoSelectedInAList)
{
    StartActive();
    AddMemo("a", {"k"});
    AddMemo("b");
    Manager().RefreshList();
    QLineEdit* row = Manager().WordBox()->findChild<QLineEdit*>();
    QTest::keyClicks(row, "k");
    QTest::keyClick(row, Qt::Key_Return);
    ASSERT_EQ(Manager().ResultList()->count(), 1);

    // Return with no current row opens nothing.
    QTest::keyClick(Manager().ResultList(), Qt::Key_Return);  // nothing selected
    EXPECT_EQ(Main().MemoWindowCount(), 0);
    Manager().ResultList()->setCurrentRow(0);
    QTest::keyClick(Manager().ResultList(), Qt::Key_Return);
    ASSERT_NE(Main().ActiveMemo(), nullptr);
    EXPECT_EQ(Main().ActiveMemo()->Title(), "a");

    Manager().PageControl()->setCurrentIndex(1);
    Manager().MemoList()->setCurrentIndex(Manager().MemoList()->model()->index(1, 0));
    // Keypad Enter opens the current row as Return does. The second memo opens in its own window,
    // which makes two.
    QTest::keyClick(Manager().MemoList(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Main().ActiveMemo()->Title(), "b");
    EXPECT_EQ(Main().MemoWindowCount(), 2);
}
