// The memo list's kept orders: mended after each run of memo changes, they
// must equal a stable sort of the rows by the list's rule.
#include "manager/ListChangeLog.h"
#include "manager/ListSortKey.h"
#include "manager/MemoListModel.h"
#include "store/MemoFile.h"
#include "store/TextForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace {
using TChange = TMemoRowObserver::TChange;

// Short texts from a few letters, so that many sort alike (a and A too).
std::string RandomText(std::mt19937& random)
{
    // Six pieces, two of them two-byte sequences; each text takes zero to two pieces, so empty
    // texts and equal texts are common.
    static const char* const pieces[] = {"a", "A", "b", "\x83\x61", "\x83\x41", "z"};
    std::string text;
    for (int n = static_cast<int>(random() % 3); n > 0; --n)
        text += pieces[random() % std::size(pieces)];
    return text;
}

// Reference order: row indices 0 to rows-1 sorted by CompareListTexts, with rows that compare
// equal kept in index order by the stable sort.
std::vector<int> StableSorted(int rows, const std::function<std::string(int)>& text)
{
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return CompareListTexts(text(a), text(b)) < 0; });
    return order;
}

// A table of texts whose changes go to the log as the document tells them.
class TLoggedTexts {
public:
    // Starts with 300 random texts; Restart then takes their first full sort and opens the log.
    explicit TLoggedTexts(std::mt19937& random) : m_random(random)
    {
        for (int i = 0; i < 300; ++i)
            m_texts.push_back(RandomText(m_random));
        Restart();
    }

    // The kept order becomes a fresh full sort and the log starts at the current row count and
    // change count, so only changes recorded after this point are replayed by Mend.
    void Restart()
    {
        m_order = Sorted();
        m_log.Start(static_cast<int>(m_texts.size()), m_count);
    }

    // Makes one random add, remove or change, records it and moves the change count on; a remove
    // or change on an empty table returns without recording anything.
    void RandomChange()
    {
        const int rows = static_cast<int>(m_texts.size());
        const int row = rows == 0 ? 0 : static_cast<int>(m_random() % static_cast<unsigned>(rows));
        // Each change runs from the current count to the count plus 3, and the next one starts
        // where it ended, e.g. 1 to 4, then 4 to 7.
        TChange change{TChange::Kind::Changed, row, m_count, m_count + 3};
        switch (m_random() % 3) {
        case 0:
            // An added row always goes at the end, so its row number is the old row count.
            change = {TChange::Kind::Added, rows, m_count, m_count + 3};
            m_texts.push_back(RandomText(m_random));
            break;
        case 1:
            if (rows == 0)
                return;
            change.kind = TChange::Kind::Removed;
            m_texts.erase(m_texts.begin() + row);
            break;
        default:
            if (rows == 0)
                return;
            m_texts[static_cast<std::size_t>(row)] = RandomText(m_random);
        }
        m_count = change.countAfter;
        // Every change made here continues the log's count, so Record must accept it; a failing
        // ASSERT only leaves this helper.
        ASSERT_TRUE(m_log.Record(change));
    }

    std::vector<int> Sorted() const
    {
        return StableSorted(static_cast<int>(m_texts.size()), [this](int row) { return m_texts[static_cast<std::size_t>(row)]; });
    }

    // Copies the order kept at Restart and lets the log repair it for the recorded changes.
    std::vector<int> Mended() const
    {
        std::vector<int> order = m_order;
        m_log.Mend(order, [this](int a, int b) {
            const int c = CompareListTexts(m_texts[static_cast<std::size_t>(a)], m_texts[static_cast<std::size_t>(b)]);
            // Ties go by row index, matching the tie order of the stable sort in StableSorted.
            return c < 0 || (c == 0 && a < b);
        });
        return order;
    }

    TListChangeLog& Log() { return m_log; }
    std::uint64_t Count() const { return m_count; }

private:
    std::mt19937& m_random;
    std::vector<std::string> m_texts;
    std::vector<int> m_order;
    TListChangeLog m_log;
    // Change count the log is started with and that each recorded change continues from.
    std::uint64_t m_count = 1;
};
}  // namespace

TEST(ListChangeLog, MendedOrdersEqualAFullSortAfterRandomChanges)
{
    // A fixed seed makes every run make the same changes.
    std::mt19937 random(26);
    TLoggedTexts table(random);
    // Each round makes 0 to 11 changes, requires the mended order to equal a full sort, then
    // starts over from a fresh order.
    for (int round = 0; round < 300; ++round) {
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            table.RandomChange();
        ASSERT_EQ(table.Mended(), table.Sorted()) << "round " << round;
        table.Restart();
    }
}

TEST(ListChangeLog, StopsAtAChangeItWasNotToldOfOrAtTooManyChanges)
{
    std::mt19937 random(5);
    TLoggedTexts table(random);
    // A change whose starting count is one past the current count does not continue the log, so
    // Record refuses it and the log no longer covers the current count.
    EXPECT_FALSE(table.Log().Record({TChange::Kind::Changed, 0, table.Count() + 1, table.Count() + 2}));
    EXPECT_FALSE(table.Log().CoversUpTo(table.Count()));

    table.Restart();
    int recorded = 0;
    // Records changes until Record refuses one; the log's capacity is required to lie between 50
    // and 150 changes.
    for (int row = 0; table.Log().Record({TChange::Kind::Changed, row, table.Count(), table.Count()}); ++row)
        ++recorded;
    EXPECT_GT(recorded, 50);
    EXPECT_LT(recorded, 150);
}

namespace {
// The model on a document changed by random memo operations.
class ListOrderTest : public testing::Test {
protected:
    // m_document is declared before m_model, so the document is built first and the model can be
    // constructed on it.
    ListOrderTest() : m_model(m_document) {}

    MemoRecord RandomMemo(std::string title)
    {
        return {std::move(title), {RandomText(m_random), RandomText(m_random)}, RandomText(m_random)};
    }

    std::string RandomTitle()
    {
        // Needs at least one memo, since the modulo would divide by zero; RandomOperation calls
        // this only once there are five or more memos.
        const int rows = MemoCount(m_document.Store());
        return m_document.Store().GetRowName(MemoLayout::Table, static_cast<int>(m_random() % static_cast<unsigned>(rows)));
    }

    void RandomOperation()
    {
        TMemoOperation operation;
        // With fewer than five memos only the first kind (value 1) is made, under a new unique
        // title; otherwise any of the four kinds numbered 1 to 4.
        const unsigned pick = MemoCount(m_document.Store()) < 5 ? 0 : m_random() % 4;
        operation.kind = static_cast<TMemoOperation::Kind>(pick + 1);
        operation.memo = RandomMemo(pick == 0 ? RandomText(m_random) + std::to_string(++m_titles) : RandomTitle());
        operation.newTitle = RandomText(m_random) + "r" + std::to_string(++m_titles);
        // A few days, each at two times of day: dates sort as shown.
        operation.updateSerial = 45000 + static_cast<int>(m_random() % 4) + (m_random() % 2) * 0.5;
        m_document.Apply(std::move(operation));
    }

    // After Refresh, sorts by each column in turn and requires the model's mapping from shown row
    // to table row to equal a stable sort of that column's cell texts.
    void ExpectSortedByEveryColumn()
    {
        m_model.Refresh();
        for (int column = 0; column < TMemoListModel::ColumnCount; ++column) {
            m_model.Sort(column);
            const std::vector<int> expected = StableSorted(
                m_model.rowCount(), [&](int row) { return m_model.CellText(row, column); });
            std::vector<int> shown;
            for (int row = 0; row < m_model.rowCount(); ++row)
                shown.push_back(m_model.TableRow(row));
            ASSERT_EQ(shown, expected) << "column " << column;
        }
    }

    std::mt19937 m_random{1};
    int m_titles = 0;
    TMemoFile m_document;
    TMemoListModel m_model;
};
}  // namespace

TEST_F(ListOrderTest, SortedColumnsFollowRandomMemoOperations)
{
    // Forty operations build up the document, then 60 rounds of 0 to 4 operations each check every
    // column.
    for (int i = 0; i < 40; ++i)
        RandomOperation();
    for (int round = 0; round < 60; ++round) {
        for (int n = static_cast<int>(m_random() % 5); n > 0; --n)
            RandomOperation();
        ExpectSortedByEveryColumn();
    }
}

TEST_F(ListOrderTest, ChangesTheDocumentDidNotTellAreSortedAfresh)
{
    for (int i = 0; i < 20; ++i)
        RandomOperation();
    ExpectSortedByEveryColumn();
    // Writes a text straight into the store, past Apply, so the list is not told of this change.
    m_document.Store().SetValueAsString(MemoLayout::Table, MemoLayout::Text, 3, "\x83\x61");
    RandomOperation();
    ExpectSortedByEveryColumn();
    // Clear empties the document; the sort of the empty list is checked, then new operations fill
    // it again.
    m_document.Clear();
    ExpectSortedByEveryColumn();
    for (int i = 0; i < 8; ++i)
        RandomOperation();
    ExpectSortedByEveryColumn();
}
