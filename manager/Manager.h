#pragma once
// The file manager window: a tool window that floats or docks into one of
// the main window's dock sites. It closes the open document (a TMemoFile
// it shares with the main window) with the save questions, and shows the
// keyword search page and the memo list page.

#include <QDockWidget>
#include <QPointer>
#include <string>

class QListWidget;
class QMenu;
class QTabWidget;
class QTreeView;
class TCustomSaveProps;
class THintSwitch;
class TListPage;
class TManagerDocking;
class TManagerHost;
class TMemoFile;
class TMemoListModel;
class TQuorvexDataAccessSystem;
class TSearchPage;
class TWordBox;

class TfrmManager : public QDockWidget {
    Q_OBJECT
public:
    // The pages, in their tab order.
    enum Page { SearchPage = 0, ListPage = 1 };

    // Creation reads the window's settings, docks it where the settings
    // say and reopens the last document.
    TfrmManager(TManagerHost& host, TMemoFile& document, TCustomSaveProps& settings, QWidget* parent);
    // Writes the window's settings (errors go to the error message box).
    ~TfrmManager() override;

    // The open document's store and modified flag.
    TQuorvexDataAccessSystem& Store();
    bool DocumentModified() const;
    void SetDocumentModified(bool modified);
    bool ClosingDocument() const { return m_closingDocument; }

    // Closes every memo window, then the document, asking to save; true
    // when the document is now empty, false when the user cancelled.
    bool CloseDocument();
    void RefreshList();
    void RunSearch();
    // The title the user has selected on the page shown: the search result
    // page, the memo on the list page; empty otherwise or without a selection.
    QString GetSelectedTitle() const;
    // The row name, as the document holds it, of the memo selected; raises
    // the unregistered-row error when there is none.
    std::string SelectedRowName() const;
    // The table row of that memo; -1 without a selection.
    int SelectedRow() const;
    // Renames the memo; false, after telling the user why, when the new
    // title names a memo already (the memo itself included) or holds a
    // character the document cannot store.
    bool RenameMemo(const QString& oldTitle, const QString& newTitle);
    // A click on the memo list's header: sorts the list by that column.
    void ListView1ColumnClick(int column);

    // Gives the focus to the control of the page shown that had it last, or
    // to the page's first one: the first keyword row, the memo list.
    void TakeFocus();

    void SetShowHints(bool on);
    int ActivePage() const;
    int SortColumn() const;

    // The controls, for the main window's enabling rules and for tests.
    QTabWidget* PageControl() const { return PageControl1; }
    QListWidget* ResultList() const;
    QTreeView* MemoList() const;
    TMemoListModel* MemoListModel() const;
    TWordBox* WordBox() const;
    QWidget* KeywordPanel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildWindow();
    void BuildPopupMenu();
    void FormCreate();
    void RestoreLayout();
    void ReopenLastDocument();
    void FormDestroy();
    bool AskSaveDocument();

    void FollowFocus(QWidget* now);

    TManagerHost& m_host;
    TCustomSaveProps& m_settings;
    TMemoFile& m_document;
    bool m_closingDocument = false;
    QPointer<QWidget> m_lastFocus;
    TSearchPage* m_searchPage = nullptr;
    TListPage* m_listPage = nullptr;
    TManagerDocking* m_docking = nullptr;
    THintSwitch* m_hints = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
};
