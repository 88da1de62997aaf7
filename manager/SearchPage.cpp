#include "manager/SearchPage.h"

#include "controls/FlowLayout.h"
#include "controls/Guard.h"
#include "controls/HintText.h"
#include "controls/ReturnKey.h"
#include "controls/WordBox.h"
#include "manager/ManagerHost.h"
#include "manager/MemoListModel.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"

#include <QEvent>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TSearchPage::TSearchPage(TManagerHost& host, TMemoFile& document, const TMemoListModel& titles)
    : m_host(host), m_document(document), m_titles(titles)
{
    setObjectName(QStringLiteral("TabSheet1"));
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    BuildKeywordPanel();
    BuildResultList();
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // The splitter takes the keyword panel's width once it has a size.
    Splitter1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);
}

void TSearchPage::BuildKeywordPanel()
{
    Panel1 = new QWidget(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The user may narrow the panel below its buttons' width.
    Panel1->setMinimumWidth(40);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    // A flat row of two buttons with their captions beside the images; in a
    // panel too narrow for both, the second wraps below the first.
    ToolBar1 = new QWidget(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* toolLayout = new TFlowLayout(ToolBar1, 2);
    toolLayout->setContentsMargins(2, 2, 2, 2);
    ToolButton5 = AddButton("ToolButton5", QStringLiteral("検索開始(&S)"), QStringLiteral("メモの検索を開始"),
                            QStyle::SP_FileDialogContentsView, &TSearchPage::RunSearch);
    ToolButton6 = AddButton("ToolButton6", QStringLiteral("クリア(&C)"), QStringLiteral("キーワードを一新"),
                            QStyle::SP_DialogResetButton, &TSearchPage::ClearKeywords);
    panelLayout->addWidget(ToolBar1);

    WordBox1 = new TWordBox(Panel1);
    WordBox1->setObjectName(QStringLiteral("WordBox1"));
    SetNameAndHint(WordBox1, QStringLiteral("検索キーワード"), QStringLiteral("検索キーワードを入力"));
    panelLayout->addWidget(WordBox1, 1);
    connect(WordBox1, &TWordBox::Entered, this, [this] { RunGuarded(m_host.Dialogs(), [this] { RunSearch(); }); });
}

QToolButton* TSearchPage::AddButton(const char* name, const QString& caption, const QString& hint,
                                    QStyle::StandardPixmap image, void (TSearchPage::*handler)())
{
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setIcon(style()->standardIcon(image));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    // The design width, wider only when the font needs it for the whole
    // caption: the image, the gap after it, the caption and the frame.
    const int needed = button->iconSize().width() + 4 +
                       button->fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) + 8;
    button->setFixedWidth(std::max(97, needed));
    button->setAutoRaise(true);
    SetNameAndHint(button, CaptionName(caption), hint);
    connect(button, &QToolButton::clicked, this,
            [this, handler] { RunGuarded(m_host.Dialogs(), [this, handler] { (this->*handler)(); }); });
    ToolBar1->layout()->addWidget(button);
    return button;
}

void TSearchPage::BuildResultList()
{
    ListBox1 = new QListWidget(Splitter1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setUniformItemSizes(true);
    SetNameAndHint(ListBox1, QStringLiteral("検索結果"), QStringLiteral("検索結果を表示"));
    connect(ListBox1, &QListWidget::currentItemChanged, this,
            [this](const QListWidgetItem* current) { RememberSelected(current); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { m_host.RunCommand(Cmd::MemoOpen); });
    new TReturnKey(ListBox1, [this] { m_host.RunCommand(Cmd::MemoOpen); });
}

void TSearchPage::RunSearch()
{
    ListBox1->clear();
    std::vector<std::string> keywords;
    for (const QString& keyword : WordBox1->GetKeywords()) {
        try {
            keywords.push_back(Utf8ToCp932(keyword.toStdString()));
        } catch (const EUnmappableCharacter&) {
            return;  // no memo can carry a keyword the document cannot hold
        }
    }
    if (keywords.empty())
        return;
    // Each result keeps its table row, so that the commands find the memo
    // without going back from its shown title.
    for (int row : SearchMemos(m_document.Store(), keywords)) {
        auto* item = new QListWidgetItem(m_titles.ShownText(row, TMemoListModel::ColTitle));
        item->setData(Qt::UserRole, row);
        ListBox1->addItem(item);
    }
    Reselect();
}

// The selection is kept by the memo's name, read while the results and the
// document agree: by the next search, rows may have moved.
void TSearchPage::RememberSelected(const QListWidgetItem* current) noexcept
{
    if (!current)
        return;  // a refill drops the current item; the name stays for Reselect
    try {
        m_selectedTitle = m_document.Store().GetRowName(MemoLayout::Table, current->data(Qt::UserRole).toInt());
    } catch (...) {
        m_selectedTitle.reset();
    }
}

void TSearchPage::Reselect()
{
    if (!m_selectedTitle)
        return;
    for (int i = 0; i < ListBox1->count(); ++i) {
        QListWidgetItem* item = ListBox1->item(i);
        if (m_document.Store().GetRowName(MemoLayout::Table, item->data(Qt::UserRole).toInt()) == *m_selectedTitle) {
            ListBox1->setCurrentItem(item);
            ListBox1->scrollToItem(item);
            return;
        }
    }
}

void TSearchPage::ClearKeywords()
{
    WordBox1->Clear();
}

int TSearchPage::SelectedRow() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int TSearchPage::PanelWidth() const
{
    return m_pendingPanelWidth >= 0 ? m_pendingPanelWidth : Panel1->width();
}

void TSearchPage::SetPanelWidth(int width)
{
    m_pendingPanelWidth = width;
}

bool TSearchPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Splitter1 && event->type() == QEvent::Show)
        ApplyPanelWidth();
    return QWidget::eventFilter(watched, event);
}

void TSearchPage::ApplyPanelWidth()
{
    if (m_pendingPanelWidth < 0)
        return;
    const int room = Splitter1->width() - Splitter1->handleWidth();
    const int panel = qMin(m_pendingPanelWidth, room - 1);
    Splitter1->setSizes({panel, room - panel});
    m_pendingPanelWidth = -1;
}
