// The open document: open, close, save and save as, the change on disk a
// save must not write over, and the writers' lock.
#include "store/DocumentLock.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Fixture with a fresh scratch folder per test; WriteDocument and Titles each use their own
// TMemoFile, so the document under test meets the file only as another writer left it on disk.
class MemoFileTest : public ::testing::Test {
protected:
    // A document file holding memos with these titles, written by another writer.
    std::string WriteDocument(const std::string& name, std::initializer_list<const char*> titles)
    {
        // A separate TMemoFile saved with Overwrite never stops to ask about the disk, so calling
        // this again on the same name replaces the file, as another writer's save would.
        TMemoFile other;
        for (const char* title : titles)
            AddMemoRow(other.Store(), title);
        const std::string path = (folder / name).string();
        other.SaveAs(path, TMemoFile::OnChange::Overwrite);
        return path;
    }

    static std::vector<std::string> Titles(const std::string& path)
    {
        // Reopening in a new TMemoFile lists what is on disk, in table row order, not what any
        // open document holds.
        TMemoFile document;
        document.Open(path);
        std::vector<std::string> titles;
        for (int row = 0; row < MemoCount(document.Store()); ++row)
            titles.push_back(document.Store().GetRowName(MemoLayout::Table, row));
        return titles;
    }

    TScratchFolder scratch;
    // Members are initialised in declaration order, so scratch exists before its Path() is read
    // here; declaring folder first would read an unconstructed scratch folder.
    const fs::path folder = scratch.Path();
};

TEST_F(MemoFileTest, CloseForgetsNameIdentityAndMemos)
{
    const std::string path = WriteDocument("a.vlr", {"one"});
    TMemoFile document;
    document.Open(path);
    // The flag is set by hand so that the check after Close shows it being reset, not just left at
    // a fresh false.
    document.SetModified(true);
    EXPECT_TRUE(document.Identity().Exists());
    document.Close();
    EXPECT_EQ(document.FileName(), "");
    EXPECT_FALSE(document.Identity().Exists());
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(MemoCount(document.Store()), 0);
    EXPECT_EQ(MissingMemoLayout(document.Store()), "");
}

TEST_F(MemoFileTest, FailedOpenLeavesTheDocumentAsItWas)
{
    const std::string path = WriteDocument("a.vlr", {"one"});
    std::ofstream(folder / "junk.vlr") << "not a document";
    TMemoFile document;
    document.Open(path);
    document.SetModified(true);
    // The junk file does not read as a document; the checks below require the name, modified flag,
    // identity and the one memo to stay as they were.
    EXPECT_ANY_THROW(document.Open((folder / "junk.vlr").string()));
    EXPECT_EQ(document.FileName(), path);
    EXPECT_TRUE(document.Modified());
    EXPECT_FALSE(document.Identity().ChangedAt(path));
    EXPECT_EQ(MemoCount(document.Store()), 1);
}

TEST_F(MemoFileTest, SaveOverAFileChangedOnDiskMergesOrWaitsForTheAnswer)
{
    const std::string path = WriteDocument("a.vlr", {"one"});
    TMemoFile document;
    document.Open(path);
    TMemoOperation mine;
    mine.kind = TMemoOperation::Kind::Add;
    mine.memo.Title = "mine";
    mine.updateSerial = 46000;
    document.Apply(mine);
    // The file is rewritten after Open, so the identity the document remembers no longer matches
    // and Save must take the changed-on-disk path.
    WriteDocument("a.vlr", {"one", "theirs"});

    // With Ask, the document's changes are merged into the disk copy: their memo keeps its place
    // and "mine" follows it. The changes are then settled, so Modified is false and Changes is
    // empty.
    EXPECT_EQ(document.Save(TMemoFile::OnChange::Ask), TMemoFile::SaveResult::Merged);
    EXPECT_EQ(Titles(path), (std::vector<std::string>{"one", "theirs", "mine"}));
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.Changes().Empty());

    // Another file is no concern of the document's own: it is written at once.
    const std::string copy = (folder / "copy.vlr").string();
    EXPECT_EQ(document.SaveAs(copy, TMemoFile::OnChange::Ask), TMemoFile::SaveResult::Saved);
    EXPECT_EQ(document.FileName(), copy);

    // Back on a file that no longer reads as a document, through a link:
    // nothing is written until the caller says so.
    document.Open(path);
    { std::ofstream(path, std::ios::binary) << "damaged"; }
    // The damaged file is reached through a link; getting ChangedOnDisk rather than Saved, as the
    // copy did, shows the link is taken as the document's own file.
    fs::create_symlink(path, folder / "link.vlr");
    EXPECT_EQ(document.SaveAs((folder / "link.vlr").string(), TMemoFile::OnChange::Ask),
              TMemoFile::SaveResult::ChangedOnDisk);
    // The refused SaveAs left the document on path; Overwrite writes without merging the memos
    // reread at Open, over the damaged bytes.
    EXPECT_EQ(document.Save(TMemoFile::OnChange::Overwrite), TMemoFile::SaveResult::Saved);
    EXPECT_EQ(Titles(path), (std::vector<std::string>{"one", "theirs", "mine"}));
    // After that write the identity matches the file again, so an Ask save has no disk change to
    // report.
    EXPECT_EQ(document.Save(TMemoFile::OnChange::Ask), TMemoFile::SaveResult::Saved);
}

TEST_F(MemoFileTest, BusyLockNamesItsHolderAndWritesNothing)
{
    const std::string path = WriteDocument("a.vlr", {"one"});
    TMemoFile document;
    document.Open(path);
    AddMemoRow(document.Store(), "mine");
    {
        // The lock is taken by this same process, so the busy message must carry this process's
        // PID.
        const TDocumentLock other(path);
        try {
            // The timeout bounds how long Save waits for the lock before raising EDocumentBusy.
            document.Save(TMemoFile::OnChange::Ask, std::chrono::milliseconds(20));
            FAIL() << "saved under another writer's lock";
        } catch (const EDocumentBusy& busy) {
            EXPECT_NE(busy.Message().find("(PID " + std::to_string(::getpid()) + ")"), std::string::npos)
                << busy.Message();
        }
        // Nothing of the refused save reached the file.
        EXPECT_EQ(Titles(path), (std::vector<std::string>{"one"}));
    }
    // The other lock is released when its scope ends, so the same save now goes through.
    EXPECT_EQ(document.Save(TMemoFile::OnChange::Ask, std::chrono::milliseconds(20)), TMemoFile::SaveResult::Saved);
}

TEST_F(MemoFileTest, OpenOrCreateNamesANewDocumentAfterAMissingFile)
{
    const std::string path = (folder / "new.vlr").string();
    TMemoFile document;
    // The lock is taken on a path with no file yet; OpenOrCreate then names the document after it,
    // and the first Save creates the file Titles reads back.
    document.Lock(path);
    document.OpenOrCreate(path);
    AddMemoRow(document.Store(), "first");
    EXPECT_EQ(document.Save(TMemoFile::OnChange::Ask), TMemoFile::SaveResult::Saved);
    document.Unlock();
    EXPECT_EQ(Titles(path), (std::vector<std::string>{"first"}));
}

}  // namespace
