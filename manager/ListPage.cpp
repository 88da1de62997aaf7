/*
 * Shows the document's memos as a sortable single-selection list, opens the current memo on double
 * click or Return through the host's MemoOpen command, and renames a memo when its title cell is
 * edited. The selection is remembered by the memo's stored name whenever the current row moves,
 * and restored after a refresh by looking that name up again. A rename encodes the title to code
 * page 932, refuses unusable or taken names with a warning, applies it, may save, then calls the
 * renamed callback.
 */
#include "manager/ListPage.h"

#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "controls/HintText.h"
#include "controls/ReturnKey.h"
#include "manager/ElidingDelegate.h"
#include "manager/ManagerHost.h"
#include "manager/MemoListModel.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/QuorvexDataAccessSystem.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

TListPage::TListPage(TManagerHost& host, TMemoFile& document, std::function<void()> renamed)
    : m_host(host), m_document(document), m_renamed(std::move(renamed))
{
    setObjectName(QStringLiteral("TabSheet2"));
    m_model = new TMemoListModel(m_document, this);
    // The handler reports whether a rename happened; renamed is set only when TitleEdited returns,
    // so it stays false if the guarded call does not finish.
    m_model->SetEditHandler([this](int row, const QString& text) {
        bool renamed = false;
        RunGuarded(m_host.Dialogs(), [&] { renamed = TitleEdited(row, text); });
        return renamed;
    });
    BuildList();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
}

void TListPage::BuildList()
{
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(m_model);
    ListView1->setItemDelegate(new TElidingDelegate(ListView1));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionsMovable(false);
    SetNameAndHint(ListView1, QStringLiteral("メモ一覧"), QStringLiteral("ファイルに含まれるメモを一覧表示"));
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { RememberSelected(current); });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { m_host.RunCommand(Cmd::MemoOpen); });
    new TReturnKey(ListView1, [this] { m_host.RunCommand(Cmd::MemoOpen); });
    ListView1->header()->setSectionsClickable(true);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { RunGuarded(m_host.Dialogs(), [&] { Sort(column); }); });
}

void TListPage::Refresh()
{
    m_model->Refresh();
    // The model is refilled first, then the remembered name is looked up among the new rows.
    Reselect();
}

// The selection is kept by the memo's name, read while the list and the
// document agree: by the time the list is refilled, rows may have moved.
void TListPage::RememberSelected(const QModelIndex& current) noexcept
{
    if (!current.isValid())
        return;  // a refill drops the current row; the name stays for Reselect
    try {
        // The list row is mapped to its table row before the name is read; on any failure the name
        // is dropped, so Reselect then leaves the view alone.
        m_selectedTitle = m_document.Store().GetRowName(MemoLayout::Table, m_model->TableRow(current.row()));
    } catch (...) {
        m_selectedTitle.reset();
    }
}

void TListPage::Reselect()
{
    if (!m_selectedTitle)
        return;
    const int tableRow = FindMemoRow(m_document.Store(), *m_selectedTitle);
    // A name no longer in the store selects nothing.
    if (tableRow < 0)
        return;
    const QModelIndex index = m_model->index(m_model->ListRow(tableRow), 0);
    ListView1->setCurrentIndex(index);
    ListView1->scrollTo(index);
}

void TListPage::Sort(int column)
{
    m_sortColumn = column;
    m_model->Sort(column);
}

int TListPage::SelectedRow() const
{
    const QModelIndexList selected = ListView1->selectionModel()->selectedIndexes();
    // Gives the selected memo's table row, not its list row, or -1 when nothing is selected.
    return selected.isEmpty() ? -1 : m_model->TableRow(selected.first().row());
}

void TListPage::DetachList()
{
    ListView1->setModel(nullptr);
}

bool TListPage::TitleEdited(int row, const QString& text)
{
    // Comparing with the text shown lets an unchanged edit end quietly, with no warning and no
    // rename.
    if (text == m_model->ShownText(row, TMemoListModel::ColTitle))
        return false;
    if (text.isEmpty()) {
        Warn(QStringLiteral("空の文字列は無効です"));
        return false;
    }
    return RenameRow(row, text);
}

bool TListPage::RenameMemo(const QString& oldTitle, const QString& newTitle)
{
    return RenameRow(TitleRow(oldTitle), newTitle);
}

bool TListPage::RenameRow(int row, const QString& newTitle)
{
    std::string name;
    try {
        // Utf8ToCp932 throws for text code page 932 cannot hold, and its message is shown as the
        // warning.
        name = Utf8ToCp932(newTitle.toStdString());
    } catch (const Exception& error) {
        Warn(QString::fromStdString(error.Message()));
        return false;
    }
    if (TitleTaken(name)) {
        Warn(u'"' + newTitle + QStringLiteral("\" は既に登録されています。"));
        return false;
    }
    TMemoOperation rename;
    rename.kind = TMemoOperation::Kind::Rename;
    rename.memo.Title = m_document.Store().GetRowName(MemoLayout::Table, row);
    rename.newTitle = std::move(name);
    // Checked before Apply, while the old name still names the memo, so a selected memo stays
    // remembered under its new name for the next Reselect.
    const bool selected = m_selectedTitle == rename.memo.Title;
    const std::string renamedTo = rename.newTitle;
    m_document.Apply(std::move(rename));
    if (selected)
        m_selectedTitle = renamedTo;
    // The command may be absent; saving happens only when it exists and is checked, and before the
    // renamed callback runs.
    const QAction* withFileSave = m_host.Command(Cmd::MemoWithFileSave);
    if (withFileSave && withFileSave->isChecked())
        m_host.SaveDocument();
    m_renamed();
    return true;
}

int TListPage::TitleRow(const QString& title) const
{
    const TQuorvexDataAccessSystem& store = m_document.Store();
    try {
        // An exact byte match is tried first; an encoding failure or no match falls through to the
        // slower scan.
        const int row = FindMemoRow(store, Utf8ToCp932(title.toStdString()));
        if (row >= 0)
            return row;
    } catch (const Exception&) {
        // Not a text the document could hold: look for it as it is shown.
    }
    // Code page 932 holds some characters twice (0x87 0x90 and 0x81 0xE0
    // both read as U+2252) and damaged bytes read as U+FFFD, so a title's
    // bytes need not come back from its text: compare the texts shown.
    const int rows = MemoCount(store);
    // Each name is decoded in turn and the first whose text equals title wins, so the scan is
    // linear in the memo count.
    for (int row = 0; row < rows; ++row) {
        if (QString::fromStdString(Cp932ToUtf8(store.GetRowName(MemoLayout::Table, row))) == title)
            return row;
    }
    // Reached only when no row shows that text; RenameMemo lets this reach its caller.
    throw EUnregisteredName(EUnregisteredName::What::RowName);
}

bool TListPage::TitleTaken(const std::string& title) const
{
    // Row names compare exactly, the memo being renamed included.
    return FindMemoRow(m_document.Store(), title) >= 0;
}

void TListPage::Warn(const QString& text)
{
    m_host.Dialogs().MessageBox(QStringLiteral("Vellora"), text, TMsgIcon::Warning, TMsgButton::Ok);
}
