// The keyword entry box and its rows, driven by typing.
#include "controls/InputPanel.h"
#include "controls/WordBox.h"
#include "tests/controls/Settle.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh TWordBox. The helpers re-query its rows on every call, so row indices
// stay valid after rows are added or removed. The tests treat the order findChildren returns as
// top to bottom, and the y checks below confirm that order.
class WordBoxTest : public ::testing::Test {
protected:
    // findChildren searches recursively, so it finds the panels wherever they sit under the box,
    // including inside its viewport.
    QList<TInputPanel*> Rows() const { return box.findChildren<TInputPanel*>(); }

    // Takes the first QLineEdit inside the panel at that index; an index past the last row makes
    // at() fail.
    QLineEdit* Edit(int row) const { return Rows().at(row)->findChild<QLineEdit*>(); }

    QStringList Labels() const
    {
        QStringList labels;
        for (const TInputPanel* row : Rows())
            labels.append(row->LabelCaption());
        return labels;
    }

    // keyClicks sends one key event per character, so every character goes through the box's
    // change handling just as real typing would.
    void Type(int row, const QString& text) { QTest::keyClicks(Edit(row), text); }

    // Selecting everything first lets a single Backspace empty the row in one edit, so the row
    // goes from text to empty in one change.
    void Erase(int row)
    {
        Edit(row)->selectAll();
        QTest::keyClick(Edit(row), Qt::Key_Backspace);
    }

    // Types each keyword into the empty row at the bottom.
    void TypeKeywords(int count)
    {
        // The row count is read again on each pass because typing into the empty bottom row adds a
        // new one. For a count of 3 this leaves k1, k2, k3 and an empty fourth row.
        for (int i = 1; i <= count; ++i)
            Type(static_cast<int>(Rows().size()) - 1, QStringLiteral("k%1").arg(i));
    }

    // The width stays at 200 and only the height varies between tests; ShowAndSettle's result must
    // be true.
    void ShowBox(int height)
    {
        box.resize(200, height);
        ASSERT_TRUE(ShowAndSettle(box));
    }

    TWordBox box;
};

TEST_F(WordBoxTest, StartsWithOneEmptyRowNumberedOne)
{
    // Labels have the form "&N: ", where the ampersand puts a keyboard accelerator on the digit
    // that follows it.
    EXPECT_EQ(Labels(), QStringList({"&1: "}));
    EXPECT_EQ(Rows().at(0)->EditText(), QString());
    EXPECT_TRUE(box.GetKeywords().isEmpty());
    EXPECT_EQ(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(WordBoxTest, TypingIntoTheEmptyRowAddsTheNextOne)
{
    Type(0, "a");
    EXPECT_EQ(Labels(), QStringList({"&1: ", "&2: "}));
    EXPECT_EQ(Rows().at(0)->EditText(), "a");
    Type(0, "bc"); // the row already has text: nothing is added
    EXPECT_EQ(Rows().size(), 2);
    // Typing into the new bottom row adds a third row.
    Type(1, "b");
    EXPECT_EQ(Labels(), QStringList({"&1: ", "&2: ", "&3: "}));
    // The empty bottom row is left out, and "abc" shows that later typing appends to the row's
    // existing text.
    EXPECT_EQ(box.GetKeywords(), QStringList({"abc", "b"}));
}

TEST_F(WordBoxTest, EmptyingARowKeepsItAndDropsTheOtherEmptyRow)
{
    Type(0, "a");
    Type(1, "b");
    // Before this the rows hold "a", "b" and an empty row. Emptying the top one keeps it in place
    // and removes the bottom empty row, so only one empty row is left.
    Erase(0);
    ASSERT_EQ(Rows().size(), 2);
    EXPECT_EQ(Rows().at(0)->EditText(), QString());
    EXPECT_EQ(Rows().at(1)->EditText(), "b");
    EXPECT_EQ(Labels(), QStringList({"&1: ", "&2: "}));
    EXPECT_EQ(box.GetKeywords(), QStringList({"b"}));

    Type(0, "c"); // the one empty row is the top one: a new one goes to the bottom
    ASSERT_EQ(Rows().size(), 3);
    EXPECT_EQ(Rows().at(2)->EditText(), QString());
    EXPECT_EQ(box.GetKeywords(), QStringList({"c", "b"}));
}

TEST_F(WordBoxTest, BackspaceToEmptyInTheMiddleRenumbersTheRows)
{
    // This leaves four rows: k1, k2, k3 and an empty one.
    TypeKeywords(3);
    // end(false) moves the cursor to the end without selecting, so two Backspaces delete "2" and
    // then "k".
    Edit(1)->end(false);
    QTest::keyClick(Edit(1), Qt::Key_Backspace);
    QTest::keyClick(Edit(1), Qt::Key_Backspace); // "k2" is empty now
    // Once the middle row is empty the empty bottom row goes away, so three rows remain with
    // labels 1 to 3.
    EXPECT_EQ(Labels(), QStringList({"&1: ", "&2: ", "&3: "}));
    EXPECT_EQ(box.GetKeywords(), QStringList({"k1", "k3"}));
    EXPECT_EQ(Rows().at(1)->EditText(), QString());
}

TEST_F(WordBoxTest, TenthRowCarriesZeroAndTheEleventhNoAccelerator)
{
    // Ten keywords give eleven rows: rows 1 to 9 put the accelerator on their only digit, row 10
    // puts it on its 0, and row 11 has none.
    TypeKeywords(10);
    const QStringList labels = Labels();
    ASSERT_EQ(labels.size(), 11);
    EXPECT_EQ(labels.at(0), "&1: ");
    EXPECT_EQ(labels.at(8), "&9: ");
    EXPECT_EQ(labels.at(9), "1&0: ");
    EXPECT_EQ(labels.at(10), "11: ");
    EXPECT_EQ(box.GetKeywords().size(), 10);
    EXPECT_EQ(box.GetKeywords().last(), "k10");
}

TEST_F(WordBoxTest, KeywordsComeBackExactlyAsTyped)
{
    // Each call types into the current empty bottom row; spaces, letter case and duplicates all
    // come back unchanged.
    Type(0, "a ");
    Type(1, " a");
    Type(2, "a ");
    Type(3, "A");
    EXPECT_EQ(box.GetKeywords(), QStringList({"a ", " a", "a ", "A"}));
}

TEST_F(WordBoxTest, ClearStartsAgainWithoutChangeEvents)
{
    TypeKeywords(4);
    // The spy watches the first row's OnChange signal, and Clear must not make it fire.
    QSignalSpy spy(Rows().at(0), &TInputPanel::OnChange);
    box.Clear();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(Labels(), QStringList({"&1: "}));
    EXPECT_TRUE(box.GetKeywords().isEmpty());
    Type(0, "x");
    EXPECT_EQ(Labels(), QStringList({"&1: ", "&2: "}));
}

TEST_F(WordBoxTest, ScrollPositionStaysWhileRowsComeAndGo)
{
    // At a height of 100, thirteen rows overflow. The check below that the maximum is over 60
    // ensures that a value of 40 is not clamped.
    ShowBox(100);
    TypeKeywords(12);
    Settle();
    QScrollBar* bar = box.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 60);
    bar->setValue(40);

    // After 12 keywords, row 12 is the empty bottom row; typing into it adds row 13 beneath it.
    Type(12, "new"); // adds a row below
    Settle();
    EXPECT_EQ(bar->value(), 40);
    // Emptying row 12 drops the empty row that was added below it, so the row count returns to 13.
    Erase(12); // removes that row again
    Settle();
    EXPECT_EQ(bar->value(), 40);

    // With one row the scroll range collapses, so the value is clamped to 0.
    box.Clear(); // the one row left fits: nothing to scroll
    Settle();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(WordBoxTest, RowsAreStackedFromTheTopAsWideAsTheBox)
{
    ShowBox(300);
    TypeKeywords(2);
    Settle();
    const QList<TInputPanel*> rows = Rows();
    // The second row starts exactly where the first one ends, with no gap between rows.
    EXPECT_EQ(rows.at(0)->y(), 0);
    EXPECT_EQ(rows.at(1)->y(), rows.at(0)->height());
    EXPECT_EQ(rows.at(0)->width(), box.viewport()->width());
    EXPECT_GE(rows.at(0)->height(), 24);

    const QLabel* label = rows.at(0)->findChild<QLabel*>();
    // The label has a fixed width of 28, is right-aligned, and uses the row's edit as its buddy;
    // the buddy is what lets the accelerator move the focus there.
    EXPECT_EQ(label->width(), 28);
    EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(label->buddy(), Edit(0));
    EXPECT_EQ(label->x(), rows.at(0)->frameWidth());
    // The edit reaches the right edge of the panel's contents, so it takes all the width the label
    // leaves.
    EXPECT_EQ(Edit(0)->geometry().right(), rows.at(0)->contentsRect().right());
}

TEST_F(WordBoxTest, LabelAcceleratorMovesTheFocusIntoItsRow)
{
    ShowBox(300);
    TypeKeywords(2);
    Settle(); // rows added to a shown box are shown by the next pass of the loop
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    Edit(0)->setFocus();
    // Alt+3 triggers the accelerator of the label "&3: ", whose buddy is the third row's edit.
    QTest::keyClick(Edit(0), Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Edit(2));
    QTest::keyClick(Edit(2), Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Edit(1));
}

TEST_F(WordBoxTest, RowsShowTheHintOfTheBox)
{
    ShowBox(300);
    box.setToolTip(QStringLiteral("検索キーワードを入力"));
    // The help event is sent straight to the first row's edit, at local point (5, 5) with the
    // matching global position, so the box's hint must come up from inside a row.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), Edit(0)->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Edit(0), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("検索キーワードを入力"));
    QToolTip::hideText();
}

// The box is followed by a line edit in a plain window, so the tests can check where Tab leaves
// the box.
TEST(WordBoxTab, RowsFollowEachOtherInTheTabChain)
{
    QWidget window;
    auto* box = new TWordBox(&window);
    auto* after = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(after);
    window.resize(200, 300);
    ASSERT_TRUE(ShowAndSettle(window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The lambda re-queries the rows each time, because typing adds a row.
    const auto edit = [box](int row) { return box->findChildren<TInputPanel*>().at(row)->findChild<QLineEdit*>(); };
    edit(0)->setFocus();
    QTest::keyClicks(edit(0), "a");  // adds row 2, made after the edit below
    Settle();
    // Tab from row 1 must reach row 2 even though row 2 was created after the edit below the box,
    // so the box has to place the new row in the tab order itself.
    QTest::keyClick(edit(0), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit(1));
    // Tab from the last row leaves the box for the line edit that follows it.
    QTest::keyClick(edit(1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

} // namespace
