// Two writers' work on one document merged memo by memo against the state
// both started from, and a random check that no memo of either side is lost;
// the changes found by comparing two copies; two copies merged without a
// common state.
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/MemoMerge.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <tuple>

namespace {

// Infix of conflict titles: every expectation builds them as title + Conflict + number + ")", with
// numbering starting at 2.
const std::string Conflict = " (\x8B\xA3\x8D\x87 ";  // " (競合 " in the document's code page

using TTexts = std::vector<std::pair<std::string, std::string>>;  // title, text, in row order

// theirs stands for the disk side and ours for the open document. Merged hands ours' changes since
// its last save to MergeMemos, which edits theirs' store in place.
class MemoMergeTest : public ::testing::Test {
protected:
    // Base: memos a, b, c, d with text "0".
    void SetUp() override
    {
        for (const char* title : {"a", "b", "c", "d"})
            Add(theirs, title, "0");
        oursBase();
    }
    // Clearing ours and re-adding the same four memos, then saving, leaves both sides equal and
    // ours' change list empty, so only what a test does afterwards counts as ours.
    void oursBase()
    {
        // The base is where both start: ours forgets its history.
        ours.Clear();
        for (const char* title : {"a", "b", "c", "d"})
            Add(ours, title, "0");
        ResetChanges();
    }
    // The save only settles the changes; every call overwrites the same temporary file.
    void ResetChanges()
    {
        // A save settles the changes; a scratch file is enough.
        ours.SaveAs(::testing::TempDir() + "merge-base.vlr", TMemoFile::OnChange::Overwrite);
    }

    static void Add(TMemoFile& document, const std::string& title, const std::string& text)
    {
        Do(document, TMemoOperation::Kind::Add, title, text);
    }
    // Every edit goes through Apply, so it is recorded in the document's changes. newTitle is used
    // only by Rename, and keywords are always empty.
    static void Do(TMemoFile& document, TMemoOperation::Kind kind, const std::string& title,
                   const std::string& text = {}, const std::string& newTitle = {})
    {
        TMemoOperation operation;
        operation.kind = kind;
        operation.memo = {title, {}, text};
        operation.updateSerial = 46000;
        operation.newTitle = newTitle;
        document.Apply(operation);
    }
    TTexts Merged()
    {
        // The result is read in theirs' row order, so the expectations also show where merged
        // memos land.
        outcome = MergeMemos(theirs.Store(), ours.Store(), ours.Changes());
        TTexts result;
        for (int row = 0; row < MemoCount(theirs.Store()); ++row) {
            const std::string title = theirs.Store().GetRowName(MemoLayout::Table, row);
            result.emplace_back(title, ReadMemo(theirs.Store(), title).Text);
        }
        return result;
    }

    TMemoFile ours;
    TMemoFile theirs;
    TMergeOutcome outcome;
};

TEST_F(MemoMergeTest, OneSidedChangesFromEitherSide)
{
    Do(ours, TMemoOperation::Kind::Write, "a", "ours");
    Do(ours, TMemoOperation::Kind::Delete, "b");
    Do(ours, TMemoOperation::Kind::Rename, "c", {}, "c2");
    Add(ours, "new-ours", "1");
    Do(theirs, TMemoOperation::Kind::Write, "d", "theirs");
    Add(theirs, "new-theirs", "1");
    // Trace: theirs keeps its order. Ours' delete removes b, the rename puts c2 in c's place with
    // c's text, and ours' write lands on a. Theirs' own edit of d and its new memo stay. Ours' new
    // memo is appended last.
    EXPECT_EQ(Merged(), (TTexts{{"a", "ours"}, {"c2", "0"}, {"d", "theirs"}, {"new-theirs", "1"}, {"new-ours", "1"}}));
    EXPECT_TRUE(outcome.conflictTitles.empty());
    // Cell 0 holds the memo's title, so the rename must rewrite it along with the row name.
    EXPECT_EQ(ReadMemoCells(theirs.Store(), "c2")[0].ToText(), "c2");
}

TEST_F(MemoMergeTest, BothSidesChangingOneMemo)
{
    Do(ours, TMemoOperation::Kind::Write, "a", "same");
    Do(theirs, TMemoOperation::Kind::Write, "a", "same");
    Do(ours, TMemoOperation::Kind::Write, "b", "ours");
    Do(theirs, TMemoOperation::Kind::Write, "b", "theirs");
    // Edited against deleted, either way round: the edit is kept.
    Do(ours, TMemoOperation::Kind::Write, "c", "ours");
    Do(theirs, TMemoOperation::Kind::Delete, "c");
    Do(ours, TMemoOperation::Kind::Delete, "d");
    Do(theirs, TMemoOperation::Kind::Write, "d", "theirs");
    // Both added one title.
    Add(ours, "n", "ours");
    Add(theirs, "n", "theirs");
    Add(theirs, "b" + Conflict + "2)", "taken");
    // Trace: equal writes to a merge quietly. b differs, so ours keeps b and theirs' text moves to
    // a conflict title; theirs already holds number 2, so it gets 3. An edit beats a delete both
    // ways: c is re-added and d stays. For the added n, ours keeps the title and theirs' copy gets
    // number 2.
    EXPECT_EQ(Merged(), (TTexts{{"a", "same"},
                                {"b", "ours"},
                                {"d", "theirs"},
                                {"n", "ours"},
                                {"b" + Conflict + "2)", "taken"},
                                {"b" + Conflict + "3)", "theirs"},
                                {"c", "ours"},
                                {"n" + Conflict + "2)", "theirs"}}));
    // Only titles the merge made are listed, not the one theirs already held.
    EXPECT_EQ(outcome.conflictTitles, (std::vector<std::string>{"b" + Conflict + "3)", "n" + Conflict + "2)"}));
}

// Random edits on both sides: every memo either side holds at the end is
// in the merged document with its text, under its title or a conflict title.
TEST_F(MemoMergeTest, RandomEditsLoseNoMemoOfEitherSide)
{
    // A fixed seed makes every round repeatable; log records each step for the failure message.
    std::mt19937 random(20261213);
    for (int round = 0; round < 100; ++round) {
        // Each round restarts both sides from a to d with text "0" and ours' changes settled.
        oursBase();
        theirs.Clear();
        for (const char* title : {"a", "b", "c", "d"})
            Add(theirs, title, "0");
        std::string log;
        for (TMemoFile* side : {&ours, &theirs}) {
            for (int step = 0; step < 6; ++step) {
                const int rows = MemoCount(side->Store());
                const std::string text = std::to_string(1 + random() % 3);
                // An empty store has no title to act on, so kind is forced to 0 below and only an
                // add can happen.
                const std::string title = rows ? side->Store().GetRowName(MemoLayout::Table, int(random() % rows)) : "";
                // Fresh titles come from just eight letters, so they can collide with titles
                // already held, which sends that step into the catch below.
                const std::string fresh = std::string(1, char('a' + random() % 8));
                // Kinds 0 to 3 are add, write, delete and rename, in the switch's order.
                const int kind = rows ? int(random() % 4) : 0;
                log += std::string(side == &ours ? "ours " : "theirs ") + "kind" + std::to_string(kind) + " " + title + " " + fresh + " " + text + "\n";
                try {
                    switch (kind) {
                    case 0: Add(*side, fresh, text); break;
                    case 1: Do(*side, TMemoOperation::Kind::Write, title, text); break;
                    case 2: Do(*side, TMemoOperation::Kind::Delete, title); break;
                    default: Do(*side, TMemoOperation::Kind::Rename, title, {}, fresh); break;
                    }
                } catch (const Exception&) {
                    // A title already taken: that step is skipped.
                }
            }
        }
        // A multimap, because both sides can hold one title with different texts and each must be
        // found.
        std::multimap<std::string, std::string> expected;  // text by title, both sides
        for (TMemoFile* side : {&ours, &theirs})
            for (int row = 0; row < MemoCount(side->Store()); ++row) {
                const std::string title = side->Store().GetRowName(MemoLayout::Table, row);
                expected.emplace(title, ReadMemo(side->Store(), title).Text);
            }
        std::map<std::string, std::string> merged;
        for (const auto& [title, text] : Merged())
            merged[title] = text;
        for (const auto& [title, text] : expected) {
            // A memo counts as kept under its own title or under any conflict title numbered 2 to
            // 19 with the same text.
            bool found = merged.count(title) && merged[title] == text;
            for (int n = 2; !found && n < 20; ++n) {
                const std::string conflict = title + Conflict + std::to_string(n) + ")";
                found = merged.count(conflict) && merged[conflict] == text;
            }
            // A memo one side left as it was ("0") may have been deleted by the other.
            found = found || text == "0";
            EXPECT_TRUE(found) << "round " << round << ": " << title << " = " << text << "\n" << log;
        }
    }
}

// Memos of a plain store, given as title, text and "Update" serial.
struct TMemoSpec {
    std::string title;
    std::string text;
    double update = 46000;
};

// A plain store, unlike TMemoFile, records no changes, so the tests below derive them with
// TMemoChanges::Between.
void Fill(TQuorvexDataAccessSystem& store, const std::vector<TMemoSpec>& memos)
{
    CreateMemoLayout(store);
    for (const TMemoSpec& memo : memos) {
        AddMemoRow(store, memo.title);
        WriteMemo(store, {memo.title, {}, memo.text}, memo.update);
    }
}

TTexts Texts(const TQuorvexDataAccessSystem& store)
{
    TTexts result;
    for (int row = 0; row < MemoCount(store); ++row) {
        const std::string title = store.GetRowName(MemoLayout::Table, row);
        result.emplace_back(title, ReadMemo(store, title).Text);
    }
    return result;
}

TEST(MemoChangesBetween, FindsEditsDeletionsAndAdditionsInOursOrder)
{
    TQuorvexDataAccessSystem base, ours;
    Fill(base, {{"a", "0"}, {"b", "0"}, {"c", "0"}, {"d", "0"}, {"e", "0"}});
    // a: text edited; b: deleted; c: renamed; d: only its date changed.
    Fill(ours, {{"x", "1"}, {"a", "1"}, {"c2", "0"}, {"d", "0", 46001}, {"e", "0"}});
    // Trace: base a to e against ours. a's text differs, b is gone, c2 is unknown to base, d
    // differs only in its Update value, and e is equal.
    const TMemoChanges changes = TMemoChanges::Between(base, ours);

    std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> touched;
    // Touched follows base order. Memos ours still holds give their name; b and c give nullopt, so
    // the rename is seen as a delete of c plus an addition of c2. d is touched by its date alone,
    // and e, unchanged, is absent.
    for (const TMemoChanges::TTouched& memo : changes.Touched())
        touched.emplace_back(memo.baseName, ReadMemo(base, memo.baseName).Text, memo.name);
    EXPECT_EQ(touched, (decltype(touched){{"a", "0", "a"}, {"b", "0", std::nullopt}, {"c", "0", std::nullopt},
                                          {"d", "0", "d"}}));
    // Each touched memo carries its base cells, the common state the merge compares against.
    EXPECT_EQ(changes.Touched()[0].baseCells, ReadMemoCells(base, "a"));
    // Added lists titles new in ours in ours' row order.
    EXPECT_EQ(changes.Added(), (std::vector<std::string>{"x", "c2"}));
    // Equal stores give no changes at all.
    EXPECT_TRUE(TMemoChanges::Between(ours, ours).Empty());
}

TEST(MemoChangesBetween, FeedsTheThreeWayMerge)
{
    TQuorvexDataAccessSystem base, ours, theirs;
    Fill(base, {{"a", "0"}, {"b", "0"}, {"c", "0"}, {"d", "0"}, {"e", "0"}});
    Fill(ours, {{"a", "ours"}, {"b", "same"}, {"c", "ours"}, {"e", "0"}, {"n", "1"}});
    Fill(theirs, {{"a", "theirs"}, {"b", "same"}, {"d", "theirs"}, {"e", "theirs"}});
    // Trace: a edited on both sides, so ours keeps a and theirs' text gets number 2. b is the same
    // on both sides. c, edited by ours and deleted by theirs, is re-added. d, deleted by ours and
    // edited by theirs, stays. e, changed only by theirs, keeps theirs' text. n, added by ours, is
    // appended.
    const TMergeOutcome outcome = MergeMemos(theirs, ours, TMemoChanges::Between(base, ours));
    EXPECT_EQ(Texts(theirs), (TTexts{{"a", "ours"},
                                     {"b", "same"},
                                     {"d", "theirs"},
                                     {"e", "theirs"},
                                     {"a" + Conflict + "2)", "theirs"},
                                     {"c", "ours"},
                                     {"n", "1"}}));
    EXPECT_EQ(outcome.conflictTitles, std::vector<std::string>{"a" + Conflict + "2)"});
}

TEST(MergeTwoWay, KeepsEveryMemoAndTheSameOnesOnce)
{
    TQuorvexDataAccessSystem ours, theirs;
    Fill(ours, {{"o1", "1"}, {"same", "s"}, {"o2", "2"}});
    Fill(theirs, {{"t1", "1"}, {"same", "s"}, {"t2", "2"}});
    // With no base, ours receives theirs: the identical memo is kept once and theirs' other memos
    // follow ours' in theirs' order.
    EXPECT_TRUE(MergeTwoWay(ours, theirs).conflictTitles.empty());
    EXPECT_EQ(Texts(ours), (TTexts{{"o1", "1"}, {"same", "s"}, {"o2", "2"}, {"t1", "1"}, {"t2", "2"}}));
}

TEST(MergeTwoWay, TheNewerMemoKeepsTheTitle)
{
    TQuorvexDataAccessSystem ours, theirs;
    Fill(ours, {{"ours-newer", "ours", 46002}, {"theirs-newer", "ours", 46001}, {"same-date", "ours"}});
    // Their memo under a conflict title pushes the copy on to the next number.
    Fill(theirs, {{"same-date", "theirs"}, {"theirs-newer", "theirs", 46002}, {"ours-newer", "theirs", 46001},
                  {"same-date" + Conflict + "2)", "taken"}});
    // The larger Update value keeps the title and the other memo moves to a conflict title; on
    // equal values ours keeps it. same-date's copy takes number 3 because 2 is taken, and the
    // copies come in theirs' row order.
    const TMergeOutcome outcome = MergeTwoWay(ours, theirs);
    const std::vector<std::string> titles = {"same-date" + Conflict + "3)", "theirs-newer" + Conflict + "2)",
                                             "ours-newer" + Conflict + "2)"};
    EXPECT_EQ(Texts(ours), (TTexts{{"ours-newer", "ours"},
                                   {"theirs-newer", "theirs"},
                                   {"same-date", "ours"},
                                   {"same-date" + Conflict + "2)", "taken"},
                                   {titles[0], "theirs"},
                                   {titles[1], "ours"},
                                   {titles[2], "theirs"}}));
    EXPECT_EQ(outcome.conflictTitles, titles);
    // The moved copy has its title cell rewritten and keeps its own, older date in cell 3, while
    // the title keeper holds the newer one.
    EXPECT_EQ(ReadMemoCells(ours, titles[1])[0].ToText(), titles[1]);
    EXPECT_EQ(ReadMemoCells(ours, titles[1])[3], CellValue::DateTime(46001));
    EXPECT_EQ(ReadMemoCells(ours, "theirs-newer")[3], CellValue::DateTime(46002));
}

}  // namespace
