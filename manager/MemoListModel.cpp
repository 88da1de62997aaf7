#include "manager/MemoListModel.h"

#include "manager/ListSortKey.h"
#include "manager/SortedListRows.h"
#include "store/ColumnRules.h"
#include "store/Cp932Codec.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/QuorvexDataAccessSystem.h"
#include "store/TextForms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace {
const char* const Captions[TMemoListModel::ColumnCount] = {"タイトル", "キーワード", "テキスト", "更新日"};
const char* const ColumnNames[TMemoListModel::ColumnCount] = {MemoLayout::Title, MemoLayout::Keywords,
                                                               MemoLayout::Text, MemoLayout::Update};
}  // namespace

TMemoListModel::TMemoListModel(TMemoFile& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document), m_store(document.Store())
{
    m_document.AddRowObserver(*this);
}

TMemoListModel::~TMemoListModel() { m_document.RemoveRowObserver(*this); }

void TMemoListModel::Refresh()
{
    // Orders of a document closed or opened since go now, not at the next sort.
    if (!m_changes.CoversUpTo(m_store.ChangeCount()))
        DropOrders();
    std::vector<int> order(static_cast<std::size_t>(MemoCount(m_store)));
    std::iota(order.begin(), order.end(), 0);
    beginResetModel();
    m_order.swap(order);
    endResetModel();
}

int TMemoListModel::ListRow(int tableRow) const
{
    const auto at = static_cast<std::size_t>(tableRow);
    if (at < m_order.size() && m_order[at] == tableRow)
        return tableRow;  // table order, as after a refill
    const auto found = std::find(m_order.begin(), m_order.end(), tableRow);
    return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

std::string TMemoListModel::CellText(int tableRow, int column) const
{
    return CellText(Column(column), tableRow);
}

QString TMemoListModel::ShownText(int tableRow, int column) const
{
    return QString::fromStdString(Cp932ToUtf8(CellText(tableRow, column)));
}

TMemoListModel::TColumnRef TMemoListModel::Column(int column) const
{
    const int table = m_store.TableIndex(MemoLayout::Table);
    const int col = m_store.ColIndex(MemoLayout::Table, ColumnNames[column]);
    return {table, col, m_store.GetColType(table, col), column};
}

std::string TMemoListModel::CellText(const TColumnRef& ref, int tableRow) const
{
    const CellValue& cell = m_store.CellAt(ref.table, ref.col, tableRow);
    if (ref.column != ColUpdate)
        return ::CellText(ref.type, cell);
    if (cell.IsEmpty())
        return {};
    // The date only: the whole days of the serial.
    return FormatDateTime(std::trunc(cell.ToReal()), CurrentFormats());
}

// The date column sorts by the day, whatever the format shows (a month
// first, a two-digit year): the whole days as a fixed-width number, which
// the text rule orders as numbers. Under year-first formats this is the
// order of the texts.
std::string TMemoListModel::DateSortKey(const CellValue& cell)
{
    // Days beyond any calendar (a damaged file may hold any real) sort at
    // the ends; not a number sorts first.
    constexpr double kLimit = 4e15;
    const double day = std::trunc(cell.ToReal());
    const double clamped = std::isnan(day) ? -kLimit : std::clamp(day, -kLimit, kLimit);
    char key[24];
    std::snprintf(key, sizeof key, "%016lld", static_cast<long long>(clamped + kLimit));
    return key;
}

void TMemoListModel::MemoRowChanged(const TChange& change) noexcept
{
    try {
        if (m_changes.Record(change))
            return;
    } catch (...) {
    }
    DropOrders();
}

void TMemoListModel::DropOrders() noexcept
{
    for (std::vector<int>& order : m_sortOrders)
        std::vector<int>().swap(order);
    m_changes.Stop();
}

void TMemoListModel::MendOrders()
{
    const int rows = MemoCount(m_store);
    if (!m_changes.CoversUpTo(m_store.ChangeCount()) || m_ordersFormats != CurrentFormats())
        DropOrders();
    // A failure part way would leave orders of two states of the document.
    try {
        for (int column = 0; column < ColumnCount; ++column) {
            std::vector<int>& order = m_sortOrders[static_cast<std::size_t>(column)];
            if (!order.empty())
                m_changes.Mend(order, RowLess(column));
        }
    } catch (...) {
        DropOrders();
        throw;
    }
    m_ordersFormats = CurrentFormats();
    m_changes.Start(rows, m_store.ChangeCount());
}

const std::vector<int>& TMemoListModel::SortedOrder(int column)
{
    MendOrders();
    std::vector<int>& order = m_sortOrders[static_cast<std::size_t>(column)];
    if (order.empty()) {
        TSortTexts texts;
        MakeSortTexts(column, texts);
        order = SortedListRows(std::move(texts.entries));
    }
    return order;
}

TListChangeLog::TRowLess TMemoListModel::RowLess(int column) const
{
    return [this, ref = Column(column), a = std::string(), b = std::string()](int x, int y) mutable {
        const int c = CompareListTextsInPlace(SortText(ref, x, a), SortText(ref, y, b));
        return c < 0 || (c == 0 && x < y);
    };
}

std::string_view TMemoListModel::SortText(const TColumnRef& ref, int tableRow, std::string& scratch) const
{
    const CellValue& cell = m_store.CellAt(ref.table, ref.col, tableRow);
    if (cell.IsEmpty())
        return {};
    if (ref.column != ColUpdate && ref.type == ctString && cell.Kind() == CellKind::Text)
        return cell.AsText();  // the text in place: no copy
    scratch = ref.column == ColUpdate ? DateSortKey(cell) : CellText(ref, tableRow);
    return scratch;
}

void TMemoListModel::MakeSortTexts(int column, TSortTexts& made) const
{
    const TColumnRef ref = Column(column);
    std::vector<TListSortEntry>& keys = made.entries;
    const int rows = MemoCount(m_store);
    keys.reserve(static_cast<std::size_t>(rows));
    // Many memos share a date: each date is formatted once.
    std::unordered_map<double, std::string_view> dates;
    std::string scratch;
    for (int row = 0; row < rows; ++row) {
        const CellValue& cell = m_store.CellAt(ref.table, ref.col, row);
        if (column == ColUpdate && !cell.IsEmpty()) {
            // Keyed by the whole day the cell shows, not by its time of day.
            auto [date, added] = dates.try_emplace(std::trunc(cell.ToReal()));
            if (added)
                date->second = made.owned.emplace_back(DateSortKey(cell));
            keys.emplace_back(date->second, row);
            continue;
        }
        std::string_view text = SortText(ref, row, scratch);
        if (!text.empty() && text.data() == scratch.data())
            text = made.owned.emplace_back(std::move(scratch));
        keys.emplace_back(text, row);
    }
}

void TMemoListModel::Sort(int column)
{
    // The list catches up with memos added or deleted since its refill.
    if (m_order.size() != static_cast<std::size_t>(MemoCount(m_store)))
        Refresh();
    ApplyOrder(SortedOrder(column));
}

void TMemoListModel::ApplyOrder(std::vector<int> order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> listRowOf(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        listRowOf[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << index.sibling(listRowOf[static_cast<std::size_t>(TableRow(index.row()))], index.column());
    m_order = std::move(order);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TMemoListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int TMemoListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TMemoListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The toolkit calls this while painting: nothing may escape. Documents
    // are checked for the memo layout when opened, so a cell that cannot be
    // read is not expected; it shows empty.
    try {
        QString text = ShownText(TableRow(index.row()), index.column());
        if (role == Qt::DisplayRole && index.column() == ColText)
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));  // one line per memo
        return text;
    } catch (...) {
        return {};
    }
}

QVariant TMemoListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(Captions[section]);
}

Qt::ItemFlags TMemoListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == ColTitle)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TMemoListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != ColTitle || role != Qt::EditRole || !m_editHandler)
        return false;
    const bool renamed = m_editHandler(TableRow(index.row()), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return renamed;
}

void TMemoListModel::sort(int column, Qt::SortOrder)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // Called by the toolkit: a sort that fails keeps the order it had.
    try {
        Sort(column);
    } catch (...) {
    }
}
