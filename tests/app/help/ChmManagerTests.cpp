// The help module: what it hands the help viewer.
#include "app/help/ChmManager.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One recorded viewer call, holding the arguments exactly as passed.
struct TViewerCall {
    QString HelpFile;
    int Command;
    int Data;
};

// A viewer that only appends each Open call to a vector the fixture owns. TearDown clears the
// viewer before that vector is destroyed, so the reference stays valid.
class TRecordingViewer : public THelpViewer {
public:
    explicit TRecordingViewer(std::vector<TViewerCall>& calls)
        : Calls(calls)
    {
    }
    void Open(const QString& helpFile, int command, int data) override
    {
        Calls.push_back({helpFile, command, data});
    }

private:
    std::vector<TViewerCall>& Calls;
};

class ChmManagerTest : public ::testing::Test {
protected:
    void SetUp() override { SetHelpViewer(std::make_unique<TRecordingViewer>(Calls)); }
    // The help module's state is global, so the viewer, file and owner are all cleared to keep
    // each test from seeing the one before.
    void TearDown() override
    {
        SetHelpViewer(nullptr);
        SetHelpFile(nullptr, QString());
    }

    std::vector<TViewerCall> Calls;
};

}  // namespace

TEST_F(ChmManagerTest, ShowHelpOpensTheRegisteredFileOnItsContents)
{
    QWidget owner;
    const QString path = QStringLiteral("/opt/vellora/Vellora ヘルプ.CHM");
    SetHelpFile(&owner, path);
    ShowHelp();

    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].HelpFile, path);
    EXPECT_EQ(Calls[0].Command, 1);
    EXPECT_EQ(Calls[0].Data, 0);
    EXPECT_EQ(HelpFile(), path);
    EXPECT_EQ(HelpOwner(), &owner);
}

TEST_F(ChmManagerTest, EveryShowHelpCallsTheViewerAgain)
{
    // A path that does not exist is still handed to the viewer on every call.
    SetHelpFile(nullptr, "/nonexistent/help.chm");
    ShowHelp();
    ShowHelp();
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[1].HelpFile, "/nonexistent/help.chm");
}

TEST_F(ChmManagerTest, CloseHelpCallsNoViewerAndKeepsTheFile)
{
    SetHelpFile(nullptr, "/tmp/help.chm");
    CloseHelp();
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(HelpFile(), "/tmp/help.chm");
}

// Destroying the owner while it is still registered must leave HelpOwner reading null. ShowHelp
// must still reach the viewer afterwards.
TEST_F(ChmManagerTest, ForgetsAnOwnerThatIsDestroyed)
{
    auto owner = std::make_unique<QWidget>();
    SetHelpFile(owner.get(), "/tmp/help.chm");
    owner.reset();
    EXPECT_EQ(HelpOwner(), nullptr);
    ShowHelp();
    EXPECT_EQ(Calls.size(), 1u);
}

TEST(HelpFileName, IsTheShippedName)
{
    EXPECT_EQ(HelpFileName(), QStringLiteral("Vellora ヘルプ.CHM"));
}
