// The about box: its parts, the version at every showing, closing with Enter.
#include "app/help/About.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AboutBoxTest : public ::testing::Test {
protected:
    // Opens the box with open(), which returns at once, then waits until the box is the active
    // window so that key clicks sent to the focus widget reach it. A failed ASSERT here returns
    // only from this helper, not from the calling test.
    void Open()
    {
        Box.open();
        Box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Box));
    }

    // Finds a child label by object name and returns null when there is none, so callers assert
    // before using the result.
    QLabel* Label(const char* name) { return Box.findChild<QLabel*>(name); }
    QPushButton* OKButton() { return Box.findChild<QPushButton*>("OKButton"); }

    // Built with the fixture, so each test starts with a box that has never been shown.
    TAboutBox Box;
};

}  // namespace

// The object names checked here are the ones the other tests use to find children. OK being the
// default button is what lets Enter close the box.
TEST_F(AboutBoxTest, CarriesItsNamesAndTexts)
{
    EXPECT_EQ(Box.objectName(), "AboutBox");
    EXPECT_EQ(Box.windowTitle(), QStringLiteral("Velloraのバージョン情報"));
    EXPECT_TRUE(Box.isModal());
    ASSERT_NE(Box.findChild<QFrame*>("Panel1"), nullptr);
    ASSERT_NE(Label("ProductName"), nullptr);
    EXPECT_EQ(Label("ProductName")->text(), "Vellora");
    ASSERT_NE(OKButton(), nullptr);
    EXPECT_EQ(OKButton()->text(), "OK");
    EXPECT_TRUE(OKButton()->isDefault());
}

TEST_F(AboutBoxTest, ShowsTheVersionAtEveryShowing)
{
    QLabel* version = Label("Version");
    ASSERT_NE(version, nullptr);
    // The text is reset before each show, so the second pass succeeds only if showing writes the
    // version again rather than once at construction.
    for (int showing = 0; showing < 2; ++showing) {
        version->setText("Version");
        Box.show();
        EXPECT_EQ(version->text(), QStringLiteral("1.0.0.16")) << "showing " << showing;
        Box.hide();
    }
}

TEST_F(AboutBoxTest, OpensWithTheFocusOnOKAndEnterClosesIt)
{
    Open();
    EXPECT_EQ(QApplication::focusWidget(), OKButton());
    // The key goes to whatever widget holds focus, so this also depends on OK having the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(Box.isVisible());
    EXPECT_EQ(Box.result(), QDialog::Accepted);
}

TEST_F(AboutBoxTest, EnterClosesItAgainAtTheNextOpening)
{
    Open();
    // Key_Enter closes the first opening and Return the second, so both keys are covered.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    ASSERT_FALSE(Box.isVisible());
    // The result is forced back to Rejected so the final Accepted can only come from the second
    // key press, not linger from the first.
    Box.setResult(QDialog::Rejected);
    Open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(Box.isVisible());
    EXPECT_EQ(Box.result(), QDialog::Accepted);
}

TEST_F(AboutBoxTest, ShowsTheApplicationIcon)
{
    // A solid red 32x32 icon is installed so that its centre pixel identifies it in the label. The
    // previous icon is restored before any assertion can return early, which keeps later tests on
    // the original icon.
    const QIcon previous = QApplication::windowIcon();
    QPixmap red(32, 32);
    red.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(red));
    Box.show();
    const QPixmap shown = Label("ProgramIcon")->pixmap();
    QApplication::setWindowIcon(previous);

    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(32, 32));
    EXPECT_EQ(shown.toImage().pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(Label("ProgramIcon")->size(), QSize(32, 32));
}

TEST_F(AboutBoxTest, HasItsDesignSizeOnTheScreensCentreAndClipsNoText)
{
    Box.show();
    EXPECT_EQ(Box.size(), QSize(298, 94));
    // frameGeometry includes the window frame, so the box is centred as a whole on the available
    // area.
    EXPECT_EQ(Box.frameGeometry().center(), Box.screen()->availableGeometry().center());
    const QFrame* panel = Box.findChild<QFrame*>("Panel1");
    for (const QLabel* label : Box.findChildren<QLabel*>()) {
        // The icon label holds a pixmap, not text, so the clipping check does not apply to it.
        if (label->objectName() == "ProgramIcon")
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        EXPECT_TRUE(panel->contentsRect().contains(label->geometry())) << label->objectName().toStdString();
    }
    // The OK button's design position and size in pixels, inside the 298x94 box.
    EXPECT_EQ(OKButton()->geometry(), QRect(96, 66, 105, 21));
}
