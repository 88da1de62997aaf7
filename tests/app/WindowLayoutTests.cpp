// The layout the user makes: bands moved to other rows, the status bar's
// document panel, minimised memo windows, the about box and the file
// manager's sizes, over a restart where they are kept.
#include "app/StatusBar.h"
#include "app/ToolBand.h"
#include "controls/DockTitleBar.h"
#include "controls/RsizDock.h"
#include "manager/MemoListModel.h"
#include "tests/app/AppFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

namespace {
TToolBand* Band(TfrmMain& main, const char* name)
{
    return main.findChild<TToolBand*>(QString::fromLatin1(name));
}
}  // namespace

TEST_F(AppTest, BandMovedToASecondRowComesBackThereAfterARestart)
{
    Start();
    TToolBand* edit = Band(Main(), "tlbEdit");
    Main().addToolBarBreak(Qt::TopToolBarArea);
    Main().addToolBar(Qt::TopToolBarArea, edit);
    edit->show();
    Idle();
    ASSERT_GT(edit->y(), Band(Main(), "tlbMain")->y());

    Restart();
    edit = Band(Main(), "tlbEdit");
    EXPECT_GT(edit->y(), Band(Main(), "tlbMain")->y());
    EXPECT_TRUE(Main().toolBarBreak(edit));
    EXPECT_EQ(Band(Main(), "tlbKeyWord")->y(), Band(Main(), "tlbMain")->y());
    EXPECT_EQ(IniInteger("tlbEdit", "Top"), edit->Top());
}

TEST_F(AppTest, ShortenedPathAndMemoCountFitTheDocumentPanel)
{
    Start();
    AddMemo("a");
    AddMemo("b");
    TStatusBar* bar = Main().StatusBar();
    for (const QString& name : {"/" + QString("folder/").repeated(40) + "memo.vlr", "/" + QString("n").repeated(400)}) {
        Main().SetDocumentFileName(name);
        Idle();
        Main().ApplicationIdle();
        const QLabel* panel = bar->Panel(2);
        EXPECT_TRUE(panel->text().endsWith(" (includes 2 memos)")) << panel->text().toStdString();
        EXPECT_LE(panel->sizeHint().width(), panel->width()) << panel->text().toStdString();
    }
}

TEST_F(AppTest, ArrangedIconsWrapIntoRowsInsideTheFrame)
{
    Start();
    Main().resize(400, 400);
    for (int i = 0; i < 7; ++i)
        NewMemo();
    Main().RunCommand("WindowMinimizeAll1");
    Idle();
    Main().RunCommand("WindowArrangeAll1");
    const QRect frame = Main().MdiArea()->viewport()->rect();
    QList<QRect> places;
    for (QMdiSubWindow* sub : Main().MdiArea()->subWindowList()) {
        ASSERT_TRUE(sub->isMinimized());
        EXPECT_TRUE(frame.contains(sub->geometry())) << sub->geometry().x() << "," << sub->geometry().y();
        for (const QRect& other : places)
            EXPECT_FALSE(other.intersects(sub->geometry()));
        places << sub->geometry();
    }
}

TEST_F(AppTest, KeywordPanelWidthIsKeptWhenTheManagerStartsFloating)
{
    WriteIni("Manager", "SplitterPos", 150);
    Start();
    Idle();
    ASSERT_TRUE(Manager().isFloating());
    ASSERT_TRUE(Manager().isVisible());
    EXPECT_EQ(Manager().KeywordPanel()->width(), 150);
    auto* splitter = Manager().findChild<QSplitter*>("Splitter1");
    splitter->setSizes({170, splitter->width() - 170 - splitter->handleWidth()});
    Exit();
    EXPECT_EQ(IniInteger("Manager", "SplitterPos"), 170);
}

TEST_F(AppTest, FloatingSizeIsKeptAfterDocking)
{
    Start();
    Idle();
    Manager().resize(500, 300);
    QTest::qWait(400);  // the size the user gave lasts
    // A drop on an edge shapes the floating window to the strip, then docks it.
    Manager().resize(180, 600);
    Idle();
    Main().DockSites().at(1)->Dock(&Manager());
    QTest::qWait(400);
    Manager().setFloating(true);
    Idle();
    EXPECT_EQ(Manager().size(), QSize(500, 300));

    Main().DockSites().at(1)->Dock(&Manager());
    Exit();
    EXPECT_EQ(IniInteger("Manager", "UndockWidth"), 500);
    EXPECT_EQ(IniInteger("Manager", "UndockHeight"), 300);
    Start();
    Idle();
    Manager().setFloating(true);
    Idle();
    EXPECT_EQ(Manager().size(), QSize(500, 300));
}

// The manager's own title bar docks it on every platform: a double-click on
// the caption or the float button takes it back to the site it last left,
// the left one when it has never docked.
TEST_F(AppTest, ManagersTitleBarDocksItWhereItLastDocked)
{
    Start();
    Idle();
    auto* bar = qobject_cast<TDockTitleBar*>(Manager().titleBarWidget());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Caption()->text(), QStringLiteral("ファイルマネージャ"));
    const QPoint caption = bar->Caption()->geometry().center();
    const auto doubleClick = [&] {
        QTest::mouseDClick(bar, Qt::LeftButton, {}, caption);
        Idle();
    };
    ASSERT_TRUE(Manager().isFloating());
    // A window system frame would take the double-click from the window.
    EXPECT_TRUE(Manager().windowFlags().testFlag(Qt::FramelessWindowHint));

    doubleClick();
    EXPECT_FALSE(Manager().isFloating());
    EXPECT_EQ(Main().DockSites().at(0)->DockClientCount(), 1);
    doubleClick();
    EXPECT_TRUE(Manager().isFloating());
    EXPECT_EQ(Main().DockSites().at(0)->DockClientCount(), 0);

    DockManagerRight();
    bar->FloatButton()->click();
    Idle();
    ASSERT_TRUE(Manager().isFloating());
    doubleClick();
    EXPECT_FALSE(Manager().isFloating());
    EXPECT_TRUE(Manager().isVisible());
    EXPECT_EQ(Main().DockSites().at(1)->DockClientCount(), 1);
    Exit();
    EXPECT_EQ(IniInteger("Manager", "DockStatus"), 2);
}

TEST_F(AppTest, ManagersCloseButtonHidesItAndUnchecksItsCommand)
{
    Start();
    Idle();
    qobject_cast<TDockTitleBar*>(Manager().titleBarWidget())->CloseButton()->click();
    Idle();
    EXPECT_FALSE(Manager().isVisible());
    EXPECT_FALSE(Main().Command(QStringLiteral("ViewManager"))->isChecked());
}

TEST_F(AppTest, HiddenDockedManagerKeepsItsSiteSize)
{
    Start();
    const int width = DockManagerRight();
    Main().RunCommand("ViewManager");
    Idle();
    ASSERT_EQ(Main().DockSites().at(1)->Width(), 0);
    Restart();  // hidden at exit
    EXPECT_EQ(IniInteger("Manager", "DockStatus"), 2);
    EXPECT_EQ(IniInteger("Manager", "SiteWidth"), width);
    Exit();  // started hidden, never shown
    EXPECT_EQ(IniInteger("Manager", "SiteWidth"), width);
    EXPECT_GT(IniInteger("Manager", "SiteHeight"), 0);

    Start();
    Main().RunCommand("ViewManager");
    Idle();
    EXPECT_NEAR(Main().DockSites().at(1)->Width(), width, 4);
}

std::vector<QToolButton*> SearchButtons(const QWidget& manager)
{
    std::vector<QToolButton*> buttons;
    for (const char* name : {"ToolButton5", "ToolButton6"})
        buttons.push_back(manager.findChild<QToolButton*>(QString::fromLatin1(name)));
    return buttons;
}

// Without stored widths, a column is at least as wide as its design content
// in the font used: a large font cuts neither the date nor a button's caption.
TEST_F(AppTest, DateColumnAndSearchButtonsFitTheFontUsed)
{
    const QFont saved = QApplication::font();
    QFont large = saved;
    large.setPointSize(24);
    QApplication::setFont(large);
    Start();
    const QTreeView& list = *Manager().MemoList();
    const int date = list.fontMetrics().horizontalAdvance(QStringLiteral("2000/12/28"));
    EXPECT_GT(list.columnWidth(TMemoListModel::ColUpdate), date);
    EXPECT_GE(list.columnWidth(TMemoListModel::ColTitle), 120);
    for (const QToolButton* button : SearchButtons(Manager())) {
        ASSERT_NE(button, nullptr);
        const int caption = button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&')));
        EXPECT_GE(button->width(), button->iconSize().width() + caption) << button->objectName().toStdString();
    }
    Exit();
    QApplication::setFont(saved);
}

// In the design font the two search buttons keep their design width, side by side.
TEST_F(AppTest, SearchButtonsShareOneRowInTheDesignFont)
{
    Start();
    Manager().show();
    Idle();
    const std::vector<QToolButton*> buttons = SearchButtons(Manager());
    ASSERT_TRUE(buttons[0] && buttons[1]);
    EXPECT_EQ(buttons.at(0)->width(), 97);
    EXPECT_EQ(buttons.at(0)->y(), buttons.at(1)->y());
    Exit();
}
