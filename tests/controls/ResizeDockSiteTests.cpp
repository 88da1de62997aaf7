// The dock-site facade over the four dock areas of a main window.
#include "controls/RsizDock.h"
#include "tests/controls/Settle.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Four sites on one main window, one per dock area with tags 1 to 4, each watching both dock
// widgets, so whichever area a client ends up in, that site can count it.
class ResizeDockSiteTest : public ::testing::Test {
protected:
    ResizeDockSiteTest()
        : left(new TResizeDockSite(&window, Qt::LeftDockWidgetArea, 1, &window)),
          right(new TResizeDockSite(&window, Qt::RightDockWidgetArea, 2, &window)),
          top(new TResizeDockSite(&window, Qt::TopDockWidgetArea, 3, &window)),
          bottom(new TResizeDockSite(&window, Qt::BottomDockWidgetArea, 4, &window))
    {
        window.setCentralWidget(new QTextEdit);
        window.resize(800, 600);
        for (TResizeDockSite* site : {left, right, top, bottom}) {
            site->Watch(tool);
            site->Watch(second);
        }
    }

    // Clients are made without a parent, so the window never owns one that was never docked; any
    // client still without a parent at the end is deleted here, and QPointer skips those a test
    // already deleted.
    ~ResizeDockSiteTest() override
    {
        for (QDockWidget* client : {tool.data(), second.data()}) {
            if (client && !client->parent())
                delete client;
        }
    }

    static QDockWidget* MakeClient(const QString& name)
    {
        auto* client = new QDockWidget(name);
        client->setObjectName(name);
        client->setWidget(new QLabel(name));
        return client;
    }

    void ShowWindow()
    {
        ASSERT_TRUE(ShowAndSettle(window));
    }

    QMainWindow window;
    TResizeDockSite* left;
    TResizeDockSite* right;
    TResizeDockSite* top;
    TResizeDockSite* bottom;
    QPointer<QDockWidget> tool = MakeClient("tool");
    QPointer<QDockWidget> second = MakeClient("second");
};

// Before any docking the strip has no thickness and reports the default minimum of 30.
TEST_F(ResizeDockSiteTest, StartsEmptyWithItsTagEdgeAndMinimum)
{
    ShowWindow();
    EXPECT_EQ(left->Tag(), 1);
    EXPECT_EQ(bottom->Tag(), 4);
    EXPECT_EQ(top->Align(), Qt::TopDockWidgetArea);
    EXPECT_EQ(left->MinSize(), 30);
    EXPECT_TRUE(left->IsEmpty());
    EXPECT_EQ(left->DockClientCount(), 0);
    EXPECT_EQ(left->Width(), 0);
    EXPECT_EQ(top->Height(), 0);
}

// Width and Height mirror the docked client, and the site pushes its minimum onto the client's
// width on a left edge.
TEST_F(ResizeDockSiteTest, DockedClientFillsTheStrip)
{
    left->Dock(tool);
    ShowWindow();
    EXPECT_EQ(left->DockClientCount(), 1);
    EXPECT_FALSE(left->IsEmpty());
    EXPECT_EQ(left->Width(), tool->width());
    EXPECT_EQ(left->Height(), tool->height());
    EXPECT_GT(left->Width(), 0);
    EXPECT_EQ(right->DockClientCount(), 0);
    EXPECT_EQ(tool->minimumWidth(), 30);
}

// Only the component across the edge is checked: width on the left and height at the bottom, so
// the 999s are never read back.
TEST_F(ResizeDockSiteTest, SetSizeGivesTheStripItsThickness)
{
    left->Dock(tool);
    bottom->Dock(second);
    ShowWindow();
    left->SetSize(150, 999);
    bottom->SetSize(999, 120); // read back at once, before the event loop runs
    EXPECT_EQ(left->Width(), 150);
    EXPECT_EQ(tool->width(), 150);
    EXPECT_EQ(bottom->Height(), 120);
    EXPECT_EQ(second->height(), 120);
}

// A hidden client still counts but collapses the strip to 0, letting the central widget start at x
// 0; showing it restores the settled thickness rather than a default.
TEST_F(ResizeDockSiteTest, HidingCollapsesAndShowingBringsTheThicknessBack)
{
    left->Dock(tool);
    ShowWindow();
    left->SetSize(170, 0);
    Settle();
    const int thickness = left->Width();

    tool->hide();
    Settle();
    EXPECT_TRUE(left->IsEmpty());
    EXPECT_EQ(left->DockClientCount(), 1);
    EXPECT_EQ(left->Width(), 0);
    EXPECT_EQ(window.centralWidget()->x(), 0);

    tool->show();
    Settle();
    EXPECT_FALSE(left->IsEmpty());
    EXPECT_EQ(left->Width(), thickness);
    EXPECT_EQ(tool->width(), thickness);
}

// A size set before the window shows, or while the client is hidden, is kept and applied once the
// client shows; Width reads 0 in the meantime only in the hidden case.
TEST_F(ResizeDockSiteTest, SizeSetWhileHiddenIsAppliedWhenShown)
{
    left->Dock(tool);
    left->SetSize(140, 0); // the window is not shown yet
    EXPECT_EQ(left->Width(), 140);
    ShowWindow();
    EXPECT_EQ(tool->width(), 140);

    tool->hide();
    Settle();
    left->SetSize(190, 0);
    EXPECT_EQ(left->Width(), 0); // still collapsed
    tool->show();
    Settle();
    EXPECT_EQ(left->Width(), 190);
    EXPECT_EQ(tool->width(), 190);
}

// Clients placed by QMainWindow directly are tracked too: floating removes them from the count,
// re-docking adds them back, and a move to the right area passes the count and the minimum width
// to that site. Dock on a floating client unfloats it.
TEST_F(ResizeDockSiteTest, FollowsClientsDockedByTheWindowFloatedAndMoved)
{
    window.addDockWidget(Qt::TopDockWidgetArea, tool);
    ShowWindow();
    EXPECT_EQ(top->DockClientCount(), 1);
    EXPECT_GT(top->Height(), 0);

    tool->setFloating(true);
    Settle();
    EXPECT_EQ(top->DockClientCount(), 0);
    EXPECT_TRUE(top->IsEmpty());
    EXPECT_EQ(top->Height(), 0);

    tool->setFloating(false);
    Settle();
    EXPECT_EQ(top->DockClientCount(), 1);

    window.addDockWidget(Qt::RightDockWidgetArea, tool);
    Settle();
    EXPECT_EQ(top->DockClientCount(), 0);
    EXPECT_EQ(top->Height(), 0);
    EXPECT_EQ(right->DockClientCount(), 1);
    EXPECT_GT(right->Width(), 0);
    EXPECT_EQ(tool->minimumWidth(), 30);

    tool->setFloating(true);
    left->Dock(tool);
    Settle();
    EXPECT_FALSE(tool->isFloating());
    EXPECT_EQ(left->DockClientCount(), 1);
    EXPECT_EQ(right->DockClientCount(), 0);
}

// With two clients the strip keeps its 160 thickness until the last one leaves, whether it floats
// or is removed.
TEST_F(ResizeDockSiteTest, TwoClientsKeepTheStripUntilTheLastLeaves)
{
    left->Dock(tool);
    left->Dock(second);
    ShowWindow();
    left->SetSize(160, 0);
    Settle();
    EXPECT_EQ(left->DockClientCount(), 2);
    EXPECT_EQ(left->Width(), 160);
    EXPECT_GT(left->Height(), tool->height()); // the two stack along the strip

    second->setFloating(true);
    Settle();
    EXPECT_EQ(left->DockClientCount(), 1);
    EXPECT_EQ(left->Width(), 160);

    window.removeDockWidget(tool);
    Settle();
    EXPECT_EQ(left->DockClientCount(), 0);
    EXPECT_TRUE(left->IsEmpty());
    EXPECT_EQ(left->Width(), 0);
}

// Hiding one of two leaves the strip open at the other's size.
TEST_F(ResizeDockSiteTest, HiddenClientOfTwoLeavesTheOtherShowing)
{
    bottom->Dock(tool);
    bottom->Dock(second);
    ShowWindow();
    second->hide();
    Settle();
    EXPECT_FALSE(bottom->IsEmpty());
    EXPECT_EQ(bottom->DockClientCount(), 2);
    EXPECT_EQ(bottom->Width(), tool->width());
}

// Closing the window hides the client without collapsing the strip, and deleting the client
// afterwards keeps its count, thickness and length as a record while the other sites stay at 0.
TEST_F(ResizeDockSiteTest, ShutdownKeepsTheDockingRecord)
{
    right->Dock(tool);
    ShowWindow();
    right->SetSize(180, 0);
    Settle();
    const int length = right->Height();

    window.close(); // hides the client with the window: it still counts as shown
    Settle();
    EXPECT_FALSE(right->IsEmpty());
    EXPECT_EQ(right->Width(), 180);

    delete tool;
    EXPECT_EQ(right->DockClientCount(), 1);
    EXPECT_EQ(right->Width(), 180);
    EXPECT_EQ(right->Height(), length);
    EXPECT_EQ(left->DockClientCount(), 0);
}

// Deletion while the window shows keeps the record as well.
TEST_F(ResizeDockSiteTest, DestroyedClientKeepsTheRecordWhileTheWindowShows)
{
    left->Dock(tool);
    ShowWindow();
    left->SetSize(150, 0);
    Settle();
    delete tool;
    Settle();
    EXPECT_EQ(left->DockClientCount(), 1);
    EXPECT_EQ(left->Width(), 150);
}

// A client hidden before shutdown is recorded as collapsed.
TEST_F(ResizeDockSiteTest, HiddenClientStaysCollapsedAfterShutdown)
{
    left->Dock(tool);
    ShowWindow();
    tool->hide();
    Settle();
    window.close();
    delete tool;
    EXPECT_EQ(left->DockClientCount(), 1);
    EXPECT_TRUE(left->IsEmpty());
    EXPECT_EQ(left->Width(), 0);
}

// No area, all areas and the current edge each leave both the site and the client where they were.
TEST_F(ResizeDockSiteTest, SetAlignIgnoresNoneClientAndTheCurrentEdge)
{
    left->Dock(tool);
    ShowWindow();
    for (Qt::DockWidgetArea area : {Qt::NoDockWidgetArea, Qt::AllDockWidgetAreas, Qt::LeftDockWidgetArea}) {
        left->SetAlign(area);
        EXPECT_EQ(left->Align(), Qt::LeftDockWidgetArea);
    }
    EXPECT_EQ(window.dockWidgetArea(tool), Qt::LeftDockWidgetArea);
}

// Moving to the bottom carries the client along, and the minimum now binds its height, the
// thickness across that edge.
TEST_F(ResizeDockSiteTest, SetAlignTakesTheDockedClientsToTheNewEdge)
{
    left->Dock(tool);
    ShowWindow();
    left->SetAlign(Qt::BottomDockWidgetArea);
    Settle();
    EXPECT_EQ(left->Align(), Qt::BottomDockWidgetArea);
    EXPECT_EQ(window.dockWidgetArea(tool), Qt::BottomDockWidgetArea);
    EXPECT_EQ(left->DockClientCount(), 1);
    EXPECT_EQ(left->Width(), tool->width());
    EXPECT_EQ(tool->minimumHeight(), 30);
}

// A raised minimum reaches the client and clamps a smaller SetSize: 10 becomes 60.
TEST_F(ResizeDockSiteTest, MinSizeBoundsTheThickness)
{
    left->SetMinSize(60);
    left->Dock(tool);
    ShowWindow();
    EXPECT_EQ(left->MinSize(), 60);
    EXPECT_EQ(tool->minimumWidth(), 60);
    left->SetSize(10, 0);
    EXPECT_EQ(left->Width(), 60);
    EXPECT_EQ(tool->width(), 60);
}

} // namespace
