// The recovery journal's file format, and the unsaved changes the open
// document keeps for it.
#include "store/Exceptions.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/RecoveryJournal.h"

#include <gtest/gtest.h>

namespace {

// Every operation carries two keywords, so the round trip also covers the keyword list.
TMemoOperation Operation(TMemoOperation::Kind kind, const std::string& title, const std::string& text = {})
{
    TMemoOperation operation;
    operation.kind = kind;
    operation.memo = {title, {"k1", "k2"}, text};
    operation.updateSerial = 46000;
    return operation;
}

// The sample covers a non-ASCII path, CRLF text, empty cells, a NUL inside a cell and inside
// editor text, a fractional date and two kinds of window.
TRecoveryJournal SampleJournal()
{
    TRecoveryJournal journal;
    journal.documentFile = "/home/u/メモ.vlr";
    journal.identity = TFileIdentity::FromParts({true, 2049, 77, 1234, 1'700'000'000'123'456'789});
    journal.documentModified = true;
    journal.operations.push_back(std::make_shared<TMemoOperation>(Operation(TMemoOperation::Kind::Add, "a", "x\r\ny")));
    TMemoOperation rename = Operation(TMemoOperation::Kind::Rename, "a");
    rename.newTitle = "b";
    journal.operations.push_back(std::make_shared<TMemoOperation>(rename));
    journal.baseMemos.push_back({"base", {CellValue("base"), CellValue(), CellValue(std::string("x\0y", 3)),
                                          CellValue::DateTime(46000.5)}});
    // The editor's text exactly, also what the document could not hold.
    journal.windows.push_back({"無題 - 1", "", "", false, {"😀"}, std::string("emoji 😀 and \0 nul", 17)});
    journal.windows.push_back({"b", "b", "b", true, {}, ""});
    return journal;
}

TEST(RecoveryJournalTest, ReadsBackWhatWasWritten)
{
    const TRecoveryJournal journal = SampleJournal();
    // Everything read back must equal what Encode wrote, field by field.
    const TRecoveryJournal read = TRecoveryJournal::Decode(journal.Encode());
    EXPECT_EQ(read.documentFile, journal.documentFile);
    EXPECT_EQ(read.identity, journal.identity);
    EXPECT_TRUE(read.documentModified);
    ASSERT_EQ(read.operations.size(), 2u);
    EXPECT_EQ(read.operations[0]->memo.Text, "x\r\ny");
    EXPECT_EQ(read.operations[0]->memo.Keywords, (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(read.operations[1]->kind, TMemoOperation::Kind::Rename);
    EXPECT_EQ(read.operations[1]->newTitle, "b");
    EXPECT_EQ(read.windows, journal.windows);
    ASSERT_EQ(read.baseMemos.size(), 1u);
    EXPECT_EQ(read.baseMemos[0].cells, journal.baseMemos[0].cells);
}

TEST(RecoveryJournalTest, RefusesTornDamagedAndNewerJournals)
{
    const std::string bytes = SampleJournal().Encode();
    // Every shorter write, as a power cut during the write could leave it.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(TRecoveryJournal::Decode(bytes.substr(0, size)), EJournalDamaged) << size;
    // Flipping one bit at three spread offsets must each be caught as damage.
    for (std::size_t at : {std::size_t{30}, bytes.size() / 2, bytes.size() - 1}) {
        std::string damaged = bytes;
        damaged[at] ^= 0x20;
        EXPECT_THROW(TRecoveryJournal::Decode(damaged), EJournalDamaged) << at;
    }
    std::string newer = bytes;
    // Setting byte 8 to 2 must be reported as EJournalVersion, a newer journal, rather than as
    // damage.
    newer[8] = 2;
    try {
        TRecoveryJournal::Decode(newer);
        ADD_FAILURE() << "a newer journal was read";
    } catch (const EJournalVersion& error) {
        EXPECT_NE(error.Message().find("新しい版"), std::string::npos);
    }
}

TEST(RecoveryJournalTest, UnsavedChangesReplayOntoTheSavedDocument)
{
    TMemoFile document;
    document.Apply(Operation(TMemoOperation::Kind::Add, "keep", "1"));
    document.Apply(Operation(TMemoOperation::Kind::Add, "gone"));
    // A copy of the list at this point; the later loop starts at index 2 to skip what was already
    // replayed.
    const TMemoFile::TOperations saved = document.UnsavedOperations();
    TMemoFile replayed;
    for (const auto& operation : saved)
        replayed.Apply(*operation);
    document.Apply(Operation(TMemoOperation::Kind::Write, "keep", "2"));
    document.Apply(Operation(TMemoOperation::Kind::Delete, "gone"));
    // Each call to UnsavedOperations is made on the same document, whose list only grows here, so
    // begin and end belong to one list.
    for (auto it = document.UnsavedOperations().begin() + 2; it != document.UnsavedOperations().end(); ++it)
        replayed.Apply(**it);
    EXPECT_EQ(MemoCount(replayed.Store()), 1);
    EXPECT_EQ(ReadMemo(replayed.Store(), "keep").Text, "2");
    // Replayed operations leave the document marked modified, as a save would otherwise clear.
    EXPECT_TRUE(replayed.Modified());

    // A change that fails is neither made nor kept.
    EXPECT_THROW(document.Apply(Operation(TMemoOperation::Kind::Write, "missing")), Exception);
    // The failed Write on a missing memo is neither made nor recorded: the count stays at the four
    // successful operations.
    EXPECT_EQ(document.UnsavedOperations().size(), 4u);
    document.Clear();
    EXPECT_TRUE(document.UnsavedOperations().empty());
}

}  // namespace
