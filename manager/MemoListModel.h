#pragma once
// The memo list's rows: a view of the document's "Memos" table, one row per
// memo, read from the store only when the view asks for a cell, so that a
// document of a hundred thousand memos fills the list at once. The list
// order is a permutation of the table's rows: the table order after each
// refresh, a sorted order after a sort. Each column's sorted order is kept
// and mended as memos are saved, deleted and renamed; it is made afresh
// only when the document changed as a whole (opened, closed, merged) or in
// too many rows.

#include "manager/ListChangeLog.h"
#include "manager/ListSortKey.h"
#include "store/CellValue.h"
#include "store/LocaleFormats.h"
#include "store/MemoRowObserver.h"

#include <QAbstractTableModel>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TMemoFile;
class TQuorvexDataAccessSystem;

class TMemoListModel : public QAbstractTableModel, private TMemoRowObserver {
    Q_OBJECT
public:
    enum Column { ColTitle, ColKeywords, ColText, ColUpdate, ColumnCount };

    // Called with the table row and the new text when the user has edited
    // a title in place; true when the memo took the new title.
    using TEditHandler = std::function<bool(int tableRow, const QString& text)>;

    // Shows the document's memos and follows its changes until destroyed.
    explicit TMemoListModel(TMemoFile& document, QObject* parent = nullptr);
    ~TMemoListModel() override;

    // Back to the table's rows in table order.
    void Refresh();
    // Puts the rows in the list order of the column's display texts,
    // always ascending; rows that sort alike keep their table order.
    void Sort(int column);
    void SetEditHandler(TEditHandler handler) { m_editHandler = std::move(handler); }
    // The table row shown in list row `row`.
    int TableRow(int row) const { return m_order[static_cast<std::size_t>(row)]; }
    // The list row showing the table row; -1 when none does.
    int ListRow(int tableRow) const;
    // What the date column sorts a filled cell by: its day as a fixed-width
    // number, so that the text rule orders the days.
    static std::string DateSortKey(const CellValue& cell);
    // The cell's display text in code page 932, as the store gives it.
    std::string CellText(int tableRow, int column) const;
    // The same text as the list shows it.
    QString ShownText(int tableRow, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A title edited in place goes to the edit handler; the cell shows what
    // the store holds afterwards, so a refused title shows the old one.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The view's sort request; the order is always ascending.
    void sort(int column, Qt::SortOrder order) override;

private:
    struct TColumnRef {
        int table;
        int col;
        std::uint8_t type;
        int column;
    };
    TColumnRef Column(int column) const;
    std::string CellText(const TColumnRef& ref, int tableRow) const;
    // A column's texts as the sort takes them (see ListSortKey.h).
    struct TSortTexts {
        std::vector<TListSortEntry> entries;  // in table order
        std::deque<std::string> owned;        // the texts that are not the cells' own
    };
    void MemoRowChanged(const TChange& change) noexcept override;
    // The column's order, mended or made again when out of date.
    const std::vector<int>& SortedOrder(int column);
    // Brings every kept order up to the document, or drops them all.
    void MendOrders();
    void DropOrders() noexcept;
    void MakeSortTexts(int column, TSortTexts& made) const;
    // The text a row sorts by in the column; scratch holds it when the
    // store does not.
    std::string_view SortText(const TColumnRef& ref, int tableRow, std::string& scratch) const;
    TListChangeLog::TRowLess RowLess(int column) const;
    // Moves the list to `order`, keeping the selection on the same memos.
    void ApplyOrder(std::vector<int> order);

    TMemoFile& m_document;
    const TQuorvexDataAccessSystem& m_store;
    std::vector<int> m_order;
    // Each column's table rows sorted, empty until made; all of them are of
    // the document as it was when the log started, in these formats.
    std::array<std::vector<int>, ColumnCount> m_sortOrders;
    LocaleFormats m_ordersFormats;
    TListChangeLog m_changes;
    TEditHandler m_editHandler;
};
