// The compiled help file: built beside the program, a CHM archive holding
// the contents and every page.
#include "app/help/AppFiles.h"
#include "app/help/ChmManager.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Both values come from build definitions. The folder gets a trailing slash to match the form that
// Locate joins names onto.
const QString HelpPath = QString::fromUtf8(VELLORA_HELP_FILE);
const QString ProgramDir = QString::fromUtf8(VELLORA_PROGRAM_DIR) + u'/';

}  // namespace

TEST(HelpFile, IsBuiltBesideTheProgram)
{
    EXPECT_EQ(HelpPath, ProgramDir + HelpFileName());
    EXPECT_TRUE(QFileInfo(HelpPath).isFile()) << HelpPath.toStdString();
    // With a data folder that does not exist, Locate must find the built file beside the program.
    EXPECT_EQ(TAppFiles::Locate(HelpFileName(), ProgramDir, "/nonexistent/"), HelpPath);
}

TEST(HelpFile, IsACompiledHelpArchive)
{
    QFile file(HelpPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the first four bytes are compared: the signature expected at the start of a compiled
    // help archive.
    EXPECT_EQ(file.read(4), QByteArray("ITSF"));
}

TEST(HelpFile, HoldsTheContentsAndEveryPage)
{
    const QString chmls = QStringLiteral(VELLORA_CHMLS);
    // An empty path or one ending in NOTFOUND is treated as the tool being absent, and the test is
    // skipped rather than failed.
    if (chmls.isEmpty() || chmls.endsWith("NOTFOUND"))
        GTEST_SKIP() << "chmls is not installed";
    QProcess list;
    list.start(chmls, {"--no-page", "--name-only", "list", HelpPath});
    ASSERT_TRUE(list.waitForFinished());
    // Each page is matched as a substring of the whole listing, so it only has to appear somewhere
    // in the output.
    const QString names = QString::fromUtf8(list.readAllStandardOutput());
    for (const char* page : {"/vellora.hhc", "/index.htm", "/file.htm", "/memo.htm", "/view.htm",
                             "/window.htm", "/help.htm", "/search.htm", "/list.htm", "/style.css"})
        EXPECT_TRUE(names.contains(QLatin1String(page))) << page;
}
