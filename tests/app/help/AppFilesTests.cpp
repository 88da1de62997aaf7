// Where the files shipped with the program are found.
#include "app/help/AppFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary root holding bin and share/vellora, laid out like an install
// prefix. QTemporaryDir removes the whole tree when the fixture is destroyed.
class AppFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir(Root.path()).mkpath("bin"));
        ASSERT_TRUE(QDir(Root.path()).mkpath("share/vellora"));
    }

    // Both folders end in a slash because file names are joined straight onto them, as in Beside()
    // + Help.
    QString Beside() const { return Root.filePath("bin") + u'/'; }
    QString Data() const { return Root.filePath("share/vellora") + u'/'; }

    // Creates or truncates an empty file; only its existence matters to Locate.
    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir Root;
};

// The name mixes non-ASCII characters with an upper-case extension, so lookups must use it exactly
// as given.
const QString Help = QStringLiteral("Vellora ヘルプ.CHM");

}  // namespace

TEST_F(AppFilesTest, PrefersTheFileBesideTheExecutable)
{
    Touch(Beside() + Help);
    Touch(Data() + Help);
    EXPECT_EQ(TAppFiles::Locate(Help, Beside(), Data()), Beside() + Help);
}

TEST_F(AppFilesTest, FallsBackToTheInstalledDataFolder)
{
    Touch(Data() + Help);
    EXPECT_EQ(TAppFiles::Locate(Help, Beside(), Data()), Data() + Help);
}

// When the file is in neither folder, the path beside the executable is still returned, even when
// the data folder does not exist.
TEST_F(AppFilesTest, NamesThePathBesideTheExecutableWhenNeitherExists)
{
    EXPECT_EQ(TAppFiles::Locate(Help, Beside(), Data()), Beside() + Help);
    EXPECT_EQ(TAppFiles::Locate(Help, Beside(), Root.filePath("missing/")), Beside() + Help);
}

TEST_F(AppFilesTest, FilesFolderIsBesideAWritableExecutableElseInTheDocuments)
{
    const QString documents = Root.filePath("Documents");
    const QString beside = Beside() + "Vellora Files";
    QStringList asked;
    // writable(answer) builds a predicate that records every folder it is asked about and returns
    // the fixed answer. This lets the test see which folder FilesFolder checks.
    auto writable = [&](bool answer) {
        return [&asked, answer](const QString& folder) {
            asked << folder;
            return answer;
        };
    };
    EXPECT_EQ(TAppFiles::FilesFolder(Beside(), documents, false, writable(true)), beside);
    EXPECT_EQ(TAppFiles::FilesFolder(Beside(), documents, false, writable(false)), documents + "/Vellora Files");
    // While the files folder is absent, each call asks about the executable's folder itself, once.
    EXPECT_EQ(asked, QStringList({Beside(), Beside()}));
    // A folder that exists is asked about itself.
    ASSERT_TRUE(QDir(Beside()).mkdir("Vellora Files"));
    asked.clear();
    EXPECT_EQ(TAppFiles::FilesFolder(Beside(), documents, false, writable(false)), documents + "/Vellora Files");
    EXPECT_EQ(asked, QStringList({beside}));
    // Installed, the documents folder whoever may write beside the executable.
    EXPECT_EQ(TAppFiles::FilesFolder(Beside(), documents, true, writable(true)), documents + "/Vellora Files");
}

TEST(AppFiles, FoldersOfTheRunningProgram)
{
    // The expected value is applicationDirPath with a trailing slash, for example /usr/bin
    // becoming /usr/bin/.
    EXPECT_EQ(TAppFiles::ExecutableDir(), QCoreApplication::applicationDirPath() + u'/');
    // Installed, the executable's folder is <prefix>/bin.
    const QString prefix = QDir::cleanPath(TAppFiles::ExecutableDir() + "..");
    // Because ExecutableDir ends in a slash, cleanPath folds /usr/bin/.. into /usr, so DataDir is
    // expected at /usr/share/vellora/.
    EXPECT_EQ(TAppFiles::DataDir(), prefix + "/share/vellora/");
}
