// The help window on a tiny help file made by the build: the contents as a
// tree, the first page, links, images; a missing or damaged file; the one
// window of the viewer. Then the program's own help file.
#include "app/help/ChmHelpViewer.h"
#include "app/help/HelpBrowser.h"
#include "app/help/HelpWindow.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString TinyHelp = QString::fromUtf8(VELLORA_TINY_HELP_FILE);

// Each test gets a new window and a new temporary folder for the missing and damaged files.
class HelpWindowTest : public ::testing::Test {
protected:
    QString PageText() const { return Window.Page()->toPlainText(); }
    // Topic(top) is a top-level contents entry and Topic(top, child) one of its children; for
    // example, Topic(1, 0) is the entry under the second heading. Nothing is bounds-checked, so
    // callers assert the counts first.
    QTreeWidgetItem* Topic(int top, int child = -1) const
    {
        QTreeWidgetItem* item = Window.Contents()->topLevelItem(top);
        return child < 0 ? item : item->child(child);
    }
    // A file of the given bytes in the temporary folder.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(Folder.filePath(name));
        // EXPECT is used rather than ASSERT because gtest's fatal assertions cannot be used in a
        // function that returns a value. The file name is returned either way.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }
    // A failed load must put the given words and the file's path into the page and hide the
    // contents tree.
    void ExpectFailure(const QString& file, const char* words)
    {
        Window.Load(file);
        EXPECT_TRUE(PageText().contains(QString::fromUtf8(words))) << PageText().toStdString();
        EXPECT_TRUE(PageText().contains(file)) << PageText().toStdString();
        EXPECT_TRUE(Window.Contents()->isHidden());
    }

    THelpWindow Window;
    QTemporaryDir Folder;
};

}  // namespace

TEST_F(HelpWindowTest, OpensOnTheFirstPageWithTheContentsAsATreeAndItsImages)
{
    Window.Load(TinyHelp);
    EXPECT_EQ(Window.windowTitle(), "Tiny Help");
    ASSERT_EQ(Window.Contents()->topLevelItemCount(), 2);
    // The entry's text keeps the ampersand as a literal character.
    EXPECT_EQ(Topic(0)->text(0), "First & foremost");
    EXPECT_EQ(Topic(1)->text(0), "Chapter");
    ASSERT_EQ(Topic(1)->childCount(), 1);
    EXPECT_EQ(Topic(1, 0)->text(0), "Second");
    // Pages inside the archive are addressed with the chm: scheme.
    EXPECT_EQ(Window.Page()->source(), QUrl("chm:/first.htm"));
    EXPECT_TRUE(PageText().contains("First page.")) << PageText().toStdString();
    EXPECT_EQ(Window.Contents()->currentItem(), Topic(0));

    // The image is looked up among the document's resources by the page's relative URL, with its
    // space percent-encoded. A 4x4 pixmap shows it was actually loaded.
    const QVariant image = Window.Page()->document()->resource(QTextDocument::ImageResource, QUrl("pictures/red%20dot.png"));
    EXPECT_EQ(image.value<QPixmap>().size(), QSize(4, 4));
}

TEST_F(HelpWindowTest, FollowsALinkAndMarksItsTopic)
{
    Window.Load(TinyHelp);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    QTextCursor link = Window.Page()->document()->find("Go on");
    ASSERT_FALSE(link.isNull());
    // The cursor is moved two characters into the found text, and its rectangle gives the click
    // point, so the click lands inside the link rather than on its edge.
    link.setPosition(link.selectionStart() + 2);
    QTest::mouseClick(Window.Page()->viewport(), Qt::LeftButton, {}, Window.Page()->cursorRect(link).center());
    EXPECT_EQ(Window.Page()->source(), QUrl("chm:/second.htm"));
    EXPECT_TRUE(PageText().contains("Second page.")) << PageText().toStdString();
    EXPECT_EQ(Window.Contents()->currentItem(), Topic(1, 0));

    // Choosing a contents entry also changes the page, so tree and page are kept in step in both
    // directions.
    Window.Contents()->setCurrentItem(Topic(0));
    EXPECT_EQ(Window.Page()->source(), QUrl("chm:/first.htm"));
}

TEST_F(HelpWindowTest, SaysSoWhenTheFileIsMissingOrDamagedAndShowsItOnceItCanBeRead)
{
    Window.Load(TinyHelp);
    // Loading over a good file shows that a failure replaces what was shown. The title then falls
    // back to the file name without its extension.
    ExpectFailure(Folder.filePath("Missing ヘルプ.CHM"), "見つかりません");
    EXPECT_EQ(Window.windowTitle(), "Missing ヘルプ");
    ExpectFailure(WriteFile("text.chm", "not a help file"), "壊れている");
    QFile tiny(TinyHelp);
    ASSERT_TRUE(tiny.open(QIODevice::ReadOnly));
    const QByteArray whole = tiny.readAll();
    // The file starts out valid but is cut in half, and it must still be reported as damaged.
    ExpectFailure(WriteFile("cut.chm", whole.left(whole.size() / 2)), "壊れている");

    // Loading the good file again must show its page and bring the contents tree back.
    Window.Load(TinyHelp);
    EXPECT_TRUE(PageText().contains("First page.")) << PageText().toStdString();
    EXPECT_FALSE(Window.Contents()->isHidden());
}

// Opening an open file again reuses the window and keeps its current page. After the window is
// closed, the same window object returns, starting on the first page.
TEST(ChmHelpViewer, KeepsOneWindowAndStartsAgainOnTheFirstPageAfterItWasClosed)
{
    TChmHelpViewer viewer;
    viewer.Open(TinyHelp, THelpViewer::DisplayContents, 0);
    THelpWindow* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->Page()->setSource(QUrl("chm:/second.htm"));

    viewer.Open(TinyHelp, THelpViewer::DisplayContents, 0);
    EXPECT_EQ(viewer.Window(), window);
    EXPECT_EQ(window->Page()->source(), QUrl("chm:/second.htm"));

    window->close();
    viewer.Open(TinyHelp, THelpViewer::DisplayContents, 0);
    EXPECT_EQ(viewer.Window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Page()->source(), QUrl("chm:/first.htm"));
}

// The viewer opens a window even when the file is absent, and IsShowingFile tells the two states
// apart. A later Open must read the file once it exists.
TEST_F(HelpWindowTest, AnOpenWindowThatCouldNotReadItsFileReadsItOnceItIsThere)
{
    TChmHelpViewer viewer;
    const QString file = Folder.filePath("Later ヘルプ.CHM");
    viewer.Open(file, THelpViewer::DisplayContents, 0);
    ASSERT_FALSE(viewer.Window()->IsShowingFile());
    ASSERT_TRUE(QFile::copy(TinyHelp, file));
    viewer.Open(file, THelpViewer::DisplayContents, 0);
    EXPECT_TRUE(viewer.Window()->IsShowingFile());
    EXPECT_EQ(viewer.Window()->Page()->source(), QUrl("chm:/first.htm"));
}

TEST_F(HelpWindowTest, ShowsTheProgramsHelpFileWithItsJapaneseTitleAndContents)
{
    Window.Load(QString::fromUtf8(VELLORA_HELP_FILE));
    EXPECT_EQ(Window.windowTitle(), "Vellora ヘルプ");
    ASSERT_GT(Window.Contents()->topLevelItemCount(), 1);
    EXPECT_EQ(Topic(0)->text(0), "Vellora ヘルプ");
    EXPECT_EQ(Topic(1)->child(0)->text(0), "ファイル メニュー");
    EXPECT_TRUE(PageText().contains("Vellora は短いメモ")) << PageText().toStdString();
}

TEST_F(HelpWindowTest, TableHeadersTakeTheColourSchemesColours)
{
    // The dark palette is set before loading, so the page's table header must take these button
    // colours.
    QPalette dark = Window.palette();
    dark.setColor(QPalette::Button, QColor(0x353535));
    dark.setColor(QPalette::ButtonText, QColor(0xffffff));
    Window.setPalette(dark);
    Window.Load(QString::fromUtf8(VELLORA_HELP_FILE));
    Window.Page()->setSource(THelpBrowser::ArchiveUrl("file.htm"));
    QTextTable* table = nullptr;
    for (QTextFrame* frame : Window.Page()->document()->rootFrame()->childFrames()) {
        // The assignment inside the condition keeps the first frame that is a table. Frames that
        // are not tables cast to null, and the loop goes on.
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    }
    ASSERT_NE(table, nullptr);
    const QTextTableCell head = table->cellAt(0, 0);
    EXPECT_EQ(head.format().background().color(), QColor(0x353535));
    // The text colour is read from the first fragment of the header cell's first block.
    EXPECT_EQ(head.firstCursorPosition().block().begin().fragment().charFormat().foreground().color(), QColor(0xffffff));
}

TEST_F(HelpWindowTest, EscClosesTheWindow)
{
    Window.Load(TinyHelp);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    // Escape is sent to the contents tree rather than the window, so it must close the window even
    // while the tree has focus.
    QTest::keyClick(Window.Contents(), Qt::Key_Escape);
    EXPECT_FALSE(Window.isVisible());
}

namespace {
// A crafted page: nothing outside the help file is read, and a link out of
// it opens only for the web and mail, after a yes to the address shown.
TEST(HelpBrowserTest, ReadsNothingLocalAndOpensOnlyConfirmedWebLinks)
{
    // The local image really exists, so a null resource below means it was refused, not missing.
    QTemporaryDir folder;
    QPixmap(4, 4).save(folder.filePath("local.png"));
    const QUrl local = QUrl::fromLocalFile(folder.filePath("local.png"));
    THelpBrowser browser;
    browser.setHtml("<img src=\"" + local.toString() + "\">");
    EXPECT_TRUE(browser.document()->resource(QTextDocument::ImageResource, local).value<QImage>().isNull());

    QList<QUrl> asked, opened;
    bool answer = false;
    browser.SetConfirmLink([&](const QUrl& url) {
        asked << url;
        return answer;
    });
    browser.SetOpenLink([&](const QUrl& url) { opened << url; });
    // Links with the file, ftp and javascript schemes must be dropped without the confirmation
    // being asked.
    for (const char* link : {"file:///etc/passwd", "file:///usr/share/applications/x.desktop", "ftp://host/x", "javascript:x"})
        emit browser.anchorClicked(QUrl(link));
    EXPECT_TRUE(asked.isEmpty());
    // The first web link is asked about while the answer is no, so it is not opened. The mail link
    // is asked about after the answer turns yes, and only it is opened.
    emit browser.anchorClicked(QUrl("https://example.org/"));
    answer = true;
    emit browser.anchorClicked(QUrl("mailto:someone@example.org"));
    EXPECT_EQ(asked, (QList<QUrl>{QUrl("https://example.org/"), QUrl("mailto:someone@example.org")}));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl("mailto:someone@example.org")}));
}
}  // namespace
