// The spin edit driven by typing, pasting, its buttons and arrow keys, and
// by code: the numbers it ends with and the events it raises on the way.
#include "controls/QxUEEdit.h"
#include "controls/QxUpDownEdit.h"
#include "tests/controls/Settle.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Each case starts from 7, so rejected text must leave the number untouched; accepted text outside
// qint16 clamps to 32767 or -32768, nine significant digits still pass while ten fail, and leading
// zeros do not count toward that limit ("0000000000012" gives 12).
TEST(QxUpDownEditText, TextToValue)
{
    const struct {
        const char* text;
        bool ok;
        int number;
    } cases[] = {{"0", true, 0},          {"00", true, 0},           {"-00", true, 0},         {"", false, 7},
                 {"-", false, 7},         {"0100", true, 100},       {"-12", true, -12},       {"40000", true, 32767},
                 {"-40000", true, -32768}, {"123456789", true, 32767}, {"1234567890", false, 7},
                 {"0000000000012", true, 12}, {"12a", false, 7},    {"--1", false, 7},        {" 1", false, 7}};
    for (const auto& c : cases) {
        qint16 number = 7;
        EXPECT_EQ(TQxUpDownEdit::TextToValue(QString::fromLatin1(c.text), number), c.ok) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

TEST(QxUpDownEditText, InitialProperties)
{
    TQxUpDownEdit edit;
    EXPECT_TRUE(edit.property("AutoSelect").toBool());
    EXPECT_FALSE(edit.property("AutoHeight").toBool());
    EXPECT_EQ(edit.AlignButton(), udRight);
    EXPECT_TRUE(edit.ArrowKeys());
    EXPECT_EQ(edit.property("Increment").toInt(), 1);
    EXPECT_EQ(edit.property("Max").toInt(), 100);
    EXPECT_EQ(edit.property("Min").toInt(), 0);
    EXPECT_EQ(edit.Orientation(), udVertical);
    EXPECT_EQ(edit.UpDownWidth(), edit.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    EXPECT_EQ(edit.property("Value").toInt(), 0);
    EXPECT_EQ(edit.EditText(), "0");
    EXPECT_FALSE(edit.Wrap());
}

// The spin edit as the print dialog sets it up, beside a second edit that
// takes the focus away.
class QxUpDownEditTest : public ::testing::Test {
protected:
    // Range 0 to 1000 in steps of 10, starting at 100; the window must be active before key clicks
    // reach the edit, and the recorders are connected last so the setup's own changes leave events
    // empty.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(spin = new TQxUpDownEdit);
        layout->addWidget(other = new QLineEdit);
        spin->SetMin(0);
        spin->SetMax(1000);
        spin->SetIncrement(10);
        spin->SetValue(100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box().setFocus();
        connect(QStringLiteral("value"), &TQxUpDownEdit::OnValueChange);
        connect(QStringLiteral("edit"), &TQxUpDownEdit::OnEditChange);
    }

    TQxUEEdit& box() const { return spin->Edit(); }
    // Appends the name to events each time the signal fires, so tests can compare the exact order
    // of emissions.
    void connect(const QString& name, void (TQxUpDownEdit::*signal)())
    {
        QObject::connect(spin, signal, [this, name] { events << name; });
    }
    // Replaces the whole text by typing.
    void Type(const QString& text)
    {
        box().selectAll();
        QTest::keyClick(&box(), Qt::Key_Backspace);
        QTest::keyClicks(&box(), text);
    }
    void UpDownButton(TUDBtnType button)
    {
        const QList<QToolButton*> buttons = spin->UpDown().findChildren<QToolButton*>();  // up, down
        QTest::mouseClick(buttons.at(button == btNext ? 0 : 1), Qt::LeftButton);
    }
    // Moving focus to the other edit and letting events run is what makes the spin edit rewrite
    // its shown text from Value.
    void Leave()
    {
        other->setFocus();
        Settle();
    }

    QStringList events;  // outlives the window, which commits the text as it goes
    QWidget window;
    TQxUpDownEdit* spin = nullptr;
    QLineEdit* other = nullptr;
};

// Typed 5000 sets Value to the 1000 bound at once but stays on screen until focus leaves; the
// leading zero of "0100" is dropped the same way.
TEST_F(QxUpDownEditTest, TypedNumbersAreClampedAtOnceAndShownSoOnLeaving)
{
    Type("5000");
    EXPECT_EQ(spin->Value(), 1000);
    EXPECT_EQ(spin->EditText(), "5000");
    Leave();
    EXPECT_EQ(spin->EditText(), "1000");

    box().setFocus();
    Type("0100");
    Leave();
    EXPECT_EQ(spin->Value(), 100);
    EXPECT_EQ(spin->EditText(), "100");

    box().setFocus();
    Type("0");
    EXPECT_EQ(spin->Value(), 0);
}

// Text that does not parse, whether emptied or pasted, never changes Value, and leaving restores
// "40". Pasting shows the text as it is, while typed letters and dots are dropped, leaving just
// "7".
TEST_F(QxUpDownEditTest, NonNumbersKeepTheLastGoodValue)
{
    Type("40");
    box().selectAll();
    QTest::keyClick(&box(), Qt::Key_Backspace);
    EXPECT_EQ(spin->EditText(), "");
    EXPECT_EQ(spin->Value(), 40);
    Leave();
    EXPECT_EQ(spin->EditText(), "40");

    box().setFocus();
    for (const QString& pasted : {QStringLiteral("1234567890"), QStringLiteral("12ab")}) {
        QApplication::clipboard()->setText(pasted);
        box().selectAll();
        QTest::keyClick(&box(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(spin->EditText(), pasted);
        EXPECT_EQ(spin->Value(), 40);
    }
    Leave();
    EXPECT_EQ(spin->EditText(), "40");

    box().setFocus();
    Type("7x.");
    EXPECT_EQ(spin->EditText(), "7");
}

// The sign always goes at the front: from "5" with the cursor at 1, minus gives "-5" and moves the
// cursor to 2, and plus takes it back to 1.
TEST_F(QxUpDownEditTest, SignKeys)
{
    Type("5");
    QTest::keyClick(&box(), Qt::Key_Minus);
    EXPECT_EQ(spin->EditText(), "5");  // Min 0 refuses a sign

    spin->SetMin(-50);
    QTest::keyClick(&box(), Qt::Key_Minus);
    EXPECT_EQ(spin->EditText(), "-5");
    EXPECT_EQ(box().cursorPosition(), 2);
    EXPECT_EQ(spin->Value(), -5);
    box().setCursorPosition(0);
    QTest::keyClick(&box(), Qt::Key_3);
    EXPECT_EQ(spin->EditText(), "-5");  // a digit never lands before the sign
    box().setCursorPosition(2);
    QTest::keyClick(&box(), Qt::Key_Plus);
    EXPECT_EQ(spin->EditText(), "5");
    EXPECT_EQ(box().cursorPosition(), 1);

    spin->SetMax(-1);
    QTest::keyClick(&box(), Qt::Key_Minus);
    QTest::keyClick(&box(), Qt::Key_Plus);
    EXPECT_EQ(spin->EditText(), "-5");  // Max below 0 keeps the sign

    Type("0");
    events.clear();
    QTest::keyClick(&box(), Qt::Key_Minus);
    EXPECT_EQ(spin->EditText(), "-");
    EXPECT_EQ(box().cursorPosition(), 1);
    EXPECT_EQ(events, QStringList({"edit", "edit"}));  // "-0", then "-"; Value untouched
}

// Key handlers can rewrite the key by reference: OnKeyDown setting it to 0 swallows the 8, and
// OnKeyPress turns 'a' into '6', which lands after the 0 at cursor 1 to give "065", parsed as 65.
TEST_F(QxUpDownEditTest, EventsOfTypingInOrder)
{
    Type("5");
    QObject::connect(spin, &TQxUpDownEdit::OnKeyDown, [this](int& key, Qt::KeyboardModifiers) {
        events << "down";
        if (key == Qt::Key_8)
            key = 0;  // swallowed
    });
    QObject::connect(spin, &TQxUpDownEdit::OnKeyPress, [this](QChar& key) {
        events << "press";
        if (key == u'a')
            key = u'6';
    });
    QObject::connect(spin, &TQxUpDownEdit::OnKeyUp, [this](int&, Qt::KeyboardModifiers) { events << "up"; });
    events.clear();
    box().setCursorPosition(0);
    QTest::keyClick(&box(), Qt::Key_0);
    EXPECT_EQ(events, QStringList({"down", "press", "edit", "value", "up"}));  // "05" after "5" counts
    EXPECT_EQ(spin->Value(), 5);

    events.clear();
    QTest::keyClick(&box(), Qt::Key_8);
    QTest::keyClick(&box(), Qt::Key_A);
    EXPECT_EQ(spin->EditText(), "065");
    EXPECT_EQ(spin->Value(), 65);
}

// SetValue(2000) ends at the 1000 bound with events value, edit, value in that order; repeating
// SetValue(1000) still raises value once, so an equal value is not skipped.
TEST_F(QxUpDownEditTest, SettingValueByCode)
{
    events.clear();
    spin->SetValue(2000);
    EXPECT_EQ(spin->Value(), 1000);
    EXPECT_EQ(spin->EditText(), "1000");
    EXPECT_EQ(events, QStringList({"value", "edit", "value"}));
    events.clear();
    spin->SetValue(1000);
    EXPECT_EQ(events, QStringList({"value"}));
    spin->SetMax(500);
    EXPECT_EQ(spin->Value(), 1000);  // a new bound does not clamp
}

// OnUpDownChanging runs first and can veto through allow; OnUpDownChangingEX then sees the verdict
// with the proposed value and direction. An allowed step then emits edit, value and click, while a
// vetoed one stops after the two checks.
TEST_F(QxUpDownEditTest, SteppingWithKeysAndButtons)
{
    QList<int> directions;
    QList<int> proposed;
    bool veto = false;
    QObject::connect(spin, &TQxUpDownEdit::OnUpDownChanging, [&](bool& allow) {
        events << "changing";
        allow = !veto;
    });
    QObject::connect(spin, &TQxUpDownEdit::OnUpDownChangingEX, [&](bool& allow, qint16 value, TUpDownDirection dir) {
        events << (allow ? "ex allowed" : "ex vetoed");
        proposed << value;
        directions << dir;
    });
    QObject::connect(spin, &TQxUpDownEdit::OnUpDownClick, [&](TUDBtnType) { events << "click"; });

    Type("10");
    events.clear();
    QTest::keyClick(&box(), Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 0);
    EXPECT_EQ(spin->EditText(), "0");
    EXPECT_EQ(events, QStringList({"changing", "ex allowed", "edit", "value", "click"}));

    // From 0 a down step proposes 0 - 10 = -10, below Min, so the value stays and the direction is
    // reported as updNone.
    QTest::keyClick(&box(), Qt::Key_Down);  // past the bound: stays
    EXPECT_EQ(spin->Value(), 0);
    EXPECT_EQ(proposed.last(), -10);
    EXPECT_EQ(directions.last(), updNone);

    // With wrap on, stepping past Min lands on Max (0 to 1000) and stepping past Max lands back on
    // Min (1000 to 0).
    spin->SetWrap(true);
    QTest::keyClick(&box(), Qt::Key_Down);
    EXPECT_EQ(spin->EditText(), "1000");
    UpDownButton(btNext);
    EXPECT_EQ(spin->Value(), 0);

    // The shown 5000 counts as its clamped value 1000, so one down step gives 990.
    Type("5000");  // stepping starts from the shown number within the bounds
    UpDownButton(btPrev);
    EXPECT_EQ(spin->Value(), 990);
    EXPECT_EQ(directions.last(), updDown);

    veto = true;
    events.clear();
    QTest::keyClick(&box(), Qt::Key_Up);
    EXPECT_EQ(events, QStringList({"changing", "ex vetoed"}));
    EXPECT_EQ(spin->Value(), 990);

    veto = false;
    spin->SetArrowKeys(false);
    QTest::keyClick(&box(), Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 990);
}

// The up-down ends flush with the client's right edge, so its x is right() - 13 for a width of 14,
// and the edit takes the remaining width.
TEST(QxUpDownEditLayout, ArrangeControlsAndColours)
{
    TQxUpDownEdit spin;
    spin.resize(65, 18);
    spin.SetUpDownWidth(14);
    ASSERT_TRUE(ShowAndSettle(spin));
    const QRect client = spin.contentsRect();
    EXPECT_EQ(spin.UpDown().geometry(), QRect(client.right() - 13, client.top(), 14, client.height()));
    EXPECT_EQ(spin.Edit().geometry(), QRect(client.left(), client.top(), client.width() - 14, client.height()));

    spin.SetAlignButton(udLeft);
    EXPECT_EQ(spin.UpDown().x(), client.left());
    EXPECT_EQ(spin.Edit().x(), client.left() + 14);

    // A width beyond the client is cut to the client width, leaving the edit 0 wide.
    spin.SetUpDownWidth(500);
    EXPECT_EQ(spin.UpDownWidth(), client.width());
    EXPECT_EQ(spin.Edit().width(), 0);

    // SetColor shows only while enabled; when disabled, the edit's base takes the spin's button
    // colour.
    const QColor face = spin.palette().color(QPalette::Button);
    spin.SetColor(Qt::yellow);
    spin.setEnabled(false);
    EXPECT_EQ(spin.Edit().palette().color(QPalette::Base), face);
    spin.setEnabled(true);
    EXPECT_EQ(spin.Edit().palette().color(QPalette::Base), QColor(Qt::yellow));

    // AutoHeight sizes the control to the font's pixel height plus 4, and the edit fills the new
    // client height.
    spin.SetAutoHeight(true);
    EXPECT_EQ(spin.height(), QFontInfo(spin.font()).pixelSize() + 4);
    EXPECT_EQ(spin.Edit().height(), spin.contentsRect().height());
}

}  // namespace
