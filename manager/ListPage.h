#pragma once
// The file manager's memo list page: every memo of the document with its
// keywords, text and date, sorted by a click on a column's header; a title
// edited in place renames the memo.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QModelIndex;
class QTreeView;
class TManagerHost;
class TMemoFile;
class TMemoListModel;

class TListPage : public QWidget {
    Q_OBJECT
public:
    // `renamed` runs after each memo the page has renamed.
    TListPage(TManagerHost& host, TMemoFile& document, std::function<void()> renamed);

    // Back to the document's memos in table order; the memo selected
    // before stays selected and in view while it still exists.
    void Refresh();
    // Sorts the list by the column.
    void Sort(int column);
    int SortColumn() const { return m_sortColumn; }
    // The table row of the memo selected; -1 without a selection.
    int SelectedRow() const;
    // Renames the memo; false, after telling the user why, when the new
    // title names a memo already (the memo itself included) or holds a
    // character the document cannot store.
    bool RenameMemo(const QString& oldTitle, const QString& newTitle);
    // Lets the list go before the document does: the view would read its
    // cells once more while it is hidden.
    void DetachList();

    QTreeView* MemoList() const { return ListView1; }
    TMemoListModel* Model() const { return m_model; }

private:
    void BuildList();
    // The end of an in-place edit of the title in table row `row`.
    bool TitleEdited(int row, const QString& text);
    bool RenameRow(int row, const QString& newTitle);
    // The table row of the memo whose title reads `title`.
    int TitleRow(const QString& title) const;
    bool TitleTaken(const std::string& title) const;
    void RememberSelected(const QModelIndex& current) noexcept;
    void Reselect();
    void Warn(const QString& text);

    TManagerHost& m_host;
    TMemoFile& m_document;
    std::function<void()> m_renamed;
    int m_sortColumn = 0;
    std::optional<std::string> m_selectedTitle;  // as the store names it
    TMemoListModel* m_model = nullptr;

    QTreeView* ListView1 = nullptr;
};
