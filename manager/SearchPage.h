#pragma once
// The file manager's keyword search page: the keyword panel (two buttons
// over the keyword box) beside the list of memos that hold every keyword.

#include <QStyle>
#include <QWidget>
#include <optional>
#include <string>

class QListWidget;
class QListWidgetItem;
class QSplitter;
class QToolButton;
class TManagerHost;
class TMemoFile;
class TMemoListModel;
class TWordBox;

class TSearchPage : public QWidget {
    Q_OBJECT
public:
    // The results show their titles as `titles` shows them.
    TSearchPage(TManagerHost& host, TMemoFile& document, const TMemoListModel& titles);

    // Fills the result list with the memos that hold every keyword typed;
    // the memo selected before stays selected and in view when it is found.
    void RunSearch();
    void ClearKeywords();
    // The table row of the result selected; -1 without one.
    int SelectedRow() const;

    // The keyword panel's width; one set before the page is shown is
    // applied when it is.
    int PanelWidth() const;
    void SetPanelWidth(int width);

    QListWidget* ResultList() const { return ListBox1; }
    TWordBox* WordBox() const { return WordBox1; }
    QWidget* KeywordPanel() const { return Panel1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<std::string> m_selectedTitle;  // as the store names it
    void RememberSelected(const QListWidgetItem* current) noexcept;
    void Reselect();

    // Both are children of the splitter, which so shows them in that order.
    void BuildKeywordPanel();
    QToolButton* AddButton(const char* name, const QString& caption, const QString& hint,
                           QStyle::StandardPixmap image,
                           void (TSearchPage::*handler)());
    void BuildResultList();
    void ApplyPanelWidth();

    TManagerHost& m_host;
    TMemoFile& m_document;
    const TMemoListModel& m_titles;
    int m_pendingPanelWidth = -1;

    QSplitter* Splitter1 = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    TWordBox* WordBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
};
