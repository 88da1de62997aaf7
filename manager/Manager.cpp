/*
 * Builds the file manager dock window from a search page and a list page that share one memo list
 * model, restores its layout and reopens the last document on creation, and writes the layout back
 * on destruction. Settings go through TCustomSaveProps under the "Manager" and "ListView"
 * sections, while docking position and bounds are handed to TManagerDocking. Closing the document
 * asks about each open memo window in turn and then about the document itself, and clears the
 * document and keywords only when no question was cancelled. Most other members forward to the
 * page that the tab control currently shows.
 */
#include "manager/Manager.h"

#include "controls/Dialogs.h"
#include "controls/DockTitleBar.h"
#include "controls/Guard.h"
#include "controls/HintSwitch.h"
#include "controls/WordBox.h"
#include "manager/ListPage.h"
#include "manager/ManagerDocking.h"
#include "manager/ManagerHost.h"
#include "manager/MemoListModel.h"
#include "manager/SearchPage.h"
#include "saveprop/CustomSaveProps.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/LocaleFormats.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/QuorvexDataAccessSystem.h"
#include "store/TextForms.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QHideEvent>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>

namespace {
const QString ManagerSection = QStringLiteral("Manager");
const QString ListViewSection = QStringLiteral("ListView");

// Design values, used for keys a first run does not find.
constexpr int DesignPanelWidth = 200;
// One width per model column, in column index order; the content width can raise a value, and a
// stored setting replaces it.
constexpr int DesignColumnWidths[TMemoListModel::ColumnCount] = {120, 80, 80, 60};

QString ColumnWidthKey(int column)
{
    // Column 2, for example, gives the key "Column.Width2".
    return QStringLiteral("Column.Width%1").arg(column);
}

// The width a column's design content needs in the list's own font: its
// heading, and for the date column the widest date of the current format.
// The design widths were made for another font.
int ContentWidth(const QTreeView& list, int column)
{
    const QFontMetrics metrics = list.fontMetrics();
    const int padding = 2 * metrics.averageCharWidth();
    int width = list.header()->sectionSizeHint(column);
    if (column == TMemoListModel::ColUpdate) {
        // A fixed date is formatted in the current format and measured; its width plus two average
        // characters of padding widens the column when the heading alone is narrower.
        const std::string widest = FormatDateTime(EncodeDate(2000, 12, 28), CurrentFormats());
        // The formatted date is CP932 bytes, so it is converted to UTF-8 before Qt measures it.
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(Cp932ToUtf8(widest))) + padding);
    }
    return width;
}

// Opens the settings store once for a group of writes.
class TSettingsWrite {
public:
    explicit TSettingsWrite(TCustomSaveProps& settings) : m_settings(settings) { m_settings.BeginWrite(); }
    // EndWrite may throw; noexcept(false) lets that reach the caller, which on the destructor path
    // is RunGuarded.
    ~TSettingsWrite() noexcept(false) { m_settings.EndWrite(); }

private:
    TCustomSaveProps& m_settings;
};

// Keeps ClosingDocument set while it lives, whatever ends the closing.
class TClosingFlag {
public:
    explicit TClosingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~TClosingFlag() { m_flag = false; }

private:
    bool& m_flag;
};
}  // namespace

// BuildWindow must run before FormCreate, because FormCreate uses the pages and m_docking that it
// creates.
TfrmManager::TfrmManager(TManagerHost& host, TMemoFile& document, TCustomSaveProps& settings, QWidget* parent)
    : QDockWidget(parent), m_host(host), m_settings(settings), m_document(document)
{
    setObjectName(QStringLiteral("frmManager"));
    setWindowTitle(QStringLiteral("ファイルマネージャ"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    new TDockTitleBar(*this);
    BuildWindow();
    FormCreate();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FollowFocus(now); });
}

TfrmManager::~TfrmManager()
{
    // Focus changes while child widgets are torn down no longer reach FollowFocus.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Errors from writing settings are shown by RunGuarded instead of leaving the destructor.
    RunGuarded(m_host.Dialogs(), [this] { FormDestroy(); });
    // The store goes before the base class hides the list, which would
    // read its cells once more.
    m_listPage->DetachList();
}

void TfrmManager::BuildWindow()
{
    // The search page shows its results' titles as the list does.
    m_listPage = new TListPage(m_host, m_document, [this] { m_searchPage->RunSearch(); });
    m_searchPage = new TSearchPage(m_host, m_document, *m_listPage->Model());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(m_searchPage, QStringLiteral("キーワード検索(&K)"));
    PageControl1->addTab(m_listPage, QStringLiteral("メモ一覧(&L)"));
    setWidget(PageControl1);
    BuildPopupMenu();
    // The docking helper is a QObject child of this window, so it is freed with it.
    m_docking = new TManagerDocking(*this, m_host, m_settings, ManagerSection);
    m_hints = new THintSwitch(this);
}

void TfrmManager::BuildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Commands the host does not provide are left out of the menu.
    for (TCommandName name : {Cmd::MemoOpen, Cmd::MemoDelete, Cmd::MemoRename}) {
        if (QAction* command = m_host.Command(name))
            PopupMenu1->addAction(command);
    }
    // Both lists share the one menu, popped up at the click point mapped to screen coordinates.
    for (QWidget* list : {static_cast<QWidget*>(ResultList()), static_cast<QWidget*>(MemoList())}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
                [this, list](const QPoint& pos) { PopupMenu1->popup(list->mapToGlobal(pos)); });
    }
}

void TfrmManager::FormCreate()
{
    // Each step on its own: a failing one shows its message and start-up
    // goes on, its part keeping the design values.
    TDialogs& dialogs = m_host.Dialogs();
    // When restoring the docking fails, the window floats at its design position instead.
    if (!RunGuarded(dialogs, [this] { m_docking->RestoreDocking(); }))
        m_docking->FloatAtDesign();
    RunGuarded(dialogs, [this] { RestoreLayout(); });
    // The list is filled for the current document here; a reopened document refreshes it again in
    // ReopenLastDocument.
    m_listPage->Refresh();
    RunGuarded(dialogs, [this] { ReopenLastDocument(); });
}

void TfrmManager::RestoreLayout()
{
    PageControl1->setCurrentIndex(m_settings.ReadInteger(ManagerSection, QStringLiteral("ActivePage")));
    m_searchPage->SetPanelWidth(
        m_settings.ReadIntegerOr(ManagerSection, QStringLiteral("SplitterPos"), DesignPanelWidth));
    m_docking->RestoreBounds();
    // Hints are on when no setting is stored.
    SetShowHints(m_settings.ReadIntegerOr(QStringLiteral("ViewHint"), QStringLiteral("Checked"), 1) != 0);
    for (int i = 0; i < TMemoListModel::ColumnCount; ++i) {
        // If the heading needs 140 pixels in column 0, the design width becomes 140 rather than
        // 120; a stored width still wins.
        const int design = std::max(DesignColumnWidths[i], ContentWidth(*MemoList(), i));
        MemoList()->setColumnWidth(i, m_settings.ReadIntegerOr(ListViewSection, ColumnWidthKey(i), design));
    }
}

void TfrmManager::ReopenLastDocument()
{
    const QString fileName = m_settings.ReadString(ManagerSection, QStringLiteral("FileName"));
    // With no stored name, or a name that is not a regular file, nothing is opened.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    // A document that cannot be opened leaves the untitled empty one.
    m_document.Open(fileName.toStdString(), TInputFile::Kinds::RegularOnly);
    // When Open throws, these steps are skipped and the RunGuarded call in FormCreate shows the
    // error.
    m_host.SetDocumentFileName(fileName);
    RefreshList();
}

void TfrmManager::FormDestroy()
{
    // The writes are grouped, and EndWrite runs when `write` leaves scope, even after a failing
    // write.
    TSettingsWrite write(m_settings);
    m_settings.WriteInteger(ManagerSection, QStringLiteral("ActivePage"), PageControl1->currentIndex());
    m_settings.WriteInteger(ManagerSection, QStringLiteral("SplitterPos"), m_searchPage->PanelWidth());
    m_docking->WriteBounds();
    // The same keys that RestoreLayout reads.
    for (int i = 0; i < TMemoListModel::ColumnCount; ++i)
        m_settings.WriteInteger(ListViewSection, ColumnWidthKey(i), MemoList()->columnWidth(i));
}

TQuorvexDataAccessSystem& TfrmManager::Store()
{
    return m_document.Store();
}

bool TfrmManager::DocumentModified() const
{
    return m_document.Modified();
}

void TfrmManager::SetDocumentModified(bool modified)
{
    m_document.SetModified(modified);
}

void TfrmManager::FollowFocus(QWidget* now)
{
    // Only widgets inside this window are remembered; the QPointer clears itself when that widget
    // is destroyed.
    if (now && isAncestorOf(now))
        m_lastFocus = now;
}

void TfrmManager::TakeFocus()
{
    if (isFloating())
        activateWindow();
    // Only a control of the page shown counts: the tab bar takes the focus
    // by itself when the floating window first shows.
    QWidget* page = PageControl1->currentWidget();
    // The remembered control may since have been hidden or disabled, so it is used only while it
    // can still take focus.
    if (m_lastFocus && page->isAncestorOf(m_lastFocus) && m_lastFocus->isVisible() && m_lastFocus->isEnabled())
        m_lastFocus->setFocus(Qt::OtherFocusReason);
    else if (ActivePage() == SearchPage)
        WordBox()->FocusFirstRow();
    else
        MemoList()->setFocus(Qt::OtherFocusReason);
}

void TfrmManager::SetShowHints(bool on)
{
    m_hints->SetShowHints(on);
}

int TfrmManager::ActivePage() const
{
    return PageControl1->currentIndex();
}

int TfrmManager::SortColumn() const
{
    return m_listPage->SortColumn();
}

QListWidget* TfrmManager::ResultList() const
{
    return m_searchPage->ResultList();
}

QTreeView* TfrmManager::MemoList() const
{
    return m_listPage->MemoList();
}

TMemoListModel* TfrmManager::MemoListModel() const
{
    return m_listPage->Model();
}

TWordBox* TfrmManager::WordBox() const
{
    return m_searchPage->WordBox();
}

QWidget* TfrmManager::KeywordPanel() const
{
    return m_searchPage->KeywordPanel();
}

void TfrmManager::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    m_docking->Resized();
}

void TfrmManager::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    m_docking->Shown();
}

void TfrmManager::hideEvent(QHideEvent* event)
{
    QDockWidget::hideEvent(event);
    m_docking->Hidden(event->spontaneous());
}

bool TfrmManager::AskSaveDocument()
{
    const QString fileName = m_host.DocumentFileName();
    // An untitled document is named generically; otherwise the quoted file name is followed by a
    // space before the question.
    const QString subject = fileName.isEmpty() ? QStringLiteral("ファイル") : u'"' + fileName + QStringLiteral("\" ");
    const TMsgButton answer = m_host.Dialogs().MessageBox(
        QStringLiteral("Vellora"), subject + QStringLiteral("は変更されています。 保存しますか？"), TMsgIcon::Warning,
        TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    // Cancel stops the closing, No lets it go on unsaved, and Yes returns whether SaveDocument
    // succeeded.
    if (answer == TMsgButton::Cancel)
        return false;
    // A Yes counts only when the file was written.
    if (answer == TMsgButton::Yes)
        return m_host.SaveDocument();
    return true;
}

bool TfrmManager::CloseDocument()
{
    bool result = true;
    {
        // ClosingDocument reads true through the memo questions and the document question, and is
        // cleared at the end of this block, before the document is cleared.
        TClosingFlag closing(m_closingDocument);
        try {
            // Each pass syncs the title, asks about the active memo, and closes it; declining ends
            // the loop with false.
            while (m_host.MemoWindowCount() > 0) {
                m_host.SyncApplicationTitle();
                if (!m_host.AskSaveActiveMemo()) {
                    result = false;
                    break;
                }
                m_host.CloseActiveMemo();
            }
            // The document is asked about only after every memo window has closed.
            if (result && m_document.Modified())
                result = AskSaveDocument();
        } catch (...) {
            // On an error the list is brought in line with what is still open, then the error goes
            // on to the caller.
            RefreshList();
            throw;
        }
    }
    if (result) {
        m_searchPage->ClearKeywords();
        m_document.Clear();
    }
    // The document is closed whatever the views do: the caller still learns
    // it and forgets the document's name.
    RunGuarded(m_host.Dialogs(), [this] { RefreshList(); });
    return result;
}

void TfrmManager::RefreshList()
{
    m_listPage->Refresh();
    RunSearch();
}

void TfrmManager::RunSearch()
{
    m_searchPage->RunSearch();
}

QString TfrmManager::GetSelectedTitle() const
{
    const int row = SelectedRow();
    // SelectedRow gives a table row on either page, and the model's title cell for that row is
    // returned.
    return row < 0 ? QString() : MemoListModel()->ShownText(row, TMemoListModel::ColTitle);
}

void TfrmManager::ListView1ColumnClick(int column)
{
    m_listPage->Sort(column);
}

bool TfrmManager::RenameMemo(const QString& oldTitle, const QString& newTitle)
{
    return m_listPage->RenameMemo(oldTitle, newTitle);
}

int TfrmManager::SelectedRow() const
{
    // Any other page index yields no selection.
    switch (ActivePage()) {
    case SearchPage:
        return m_searchPage->SelectedRow();
    case ListPage:
        return m_listPage->SelectedRow();
    default:
        return -1;
    }
}

std::string TfrmManager::SelectedRowName() const
{
    const int row = SelectedRow();
    if (row < 0)
        throw EUnregisteredName(EUnregisteredName::What::RowName);
    // The row name is read from the store's table layout at that table row.
    return m_document.Store().GetRowName(MemoLayout::Table, row);
}
