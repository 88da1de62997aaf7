/*
 * Shows a help archive as a tree of contents beside a browser page, and keeps the two in step.
 * Load clears what the last file left and calls Open. Open reads the archive's title and contents
 * file, builds the tree through AddTopics and shows the default or first page. Any error Open
 * throws is caught in Load and shown through ShowFailure. Picking a tree entry shows its page
 * through ShowTopic, and a page change marks its entry through SelectTopicOf, which blocks the
 * tree's signals so the two do not feed each other.
 */
#include "app/help/HelpWindow.h"

#include "app/help/ChmArchive.h"
#include "app/help/HelpBrowser.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>

namespace {

// Item data role holding the topic's page URL; entries without a page hold an empty value, read
// back as an empty QUrl.
constexpr int PageRole = Qt::UserRole;

QString FromArchiveText(const std::string& text)
{
    // Text stored in the archive is CP932, so it is converted to UTF-8 before it becomes a
    // QString.
    return QString::fromStdString(Cp932ToUtf8(text));
}

// The first page of the contents, in tree order.
QUrl FirstPage(const QTreeWidgetItem* item)
{
    const QUrl page = item->data(0, PageRole).toUrl();
    // The item's own page wins; otherwise the search goes depth-first through the children. For
    // example, root (no page) > A (no page) > B (page) gives B's page, and a subtree with no pages
    // gives an empty URL.
    for (int i = 0; page.isEmpty() && i < item->childCount(); ++i) {
        if (const QUrl child = FirstPage(item->child(i)); !child.isEmpty())
            return child;
    }
    return page;
}

}  // namespace

THelpWindow::THelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), m_contents(new QTreeWidget), m_page(new THelpBrowser)
{
    setObjectName(QStringLiteral("HelpWindow"));
    m_contents->setObjectName(QStringLiteral("Contents"));
    m_contents->header()->hide();
    m_page->setObjectName(QStringLiteral("Page"));
    m_contents->setAccessibleName(QStringLiteral("目次"));
    m_page->setAccessibleName(QStringLiteral("本文"));
    auto* splitter = new QSplitter;
    splitter->addWidget(m_contents);
    splitter->addWidget(m_page);
    // Only the page pane takes extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 580});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(800, 600);
    // currentItemChanged also passes the previous item, which is not needed; the current item may
    // be null.
    connect(m_contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowTopic(item); });
    // A page reached by any means, including links, selects its tree entry.
    connect(m_page, &QTextBrowser::sourceChanged, this, &THelpWindow::SelectTopicOf);
    // Esc closes the window, as it does a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// The caption is the file's title, or its name until the file is read.
void THelpWindow::Load(const QString& helpFile)
{
    m_helpFile = helpFile;
    setWindowTitle(QFileInfo(helpFile).completeBaseName());
    // The old tree, page map and archive are dropped before Open, so a failed open leaves none of
    // the last file's entries, and IsShowingFile stays false.
    m_contents->clear();
    m_topicItems.clear();
    m_archive.reset();
    try {
        Open(helpFile);
    } catch (const std::exception& error) {
        ShowFailure(QString::fromUtf8(error.what()));
    }
}

void THelpWindow::Open(const QString& helpFile)
{
    // Checked before the archive is built, so a missing file gets its own message.
    if (!QFileInfo(helpFile).isFile())
        throw Exception("ヘルプファイル「" + helpFile.toStdString() + "」が見つかりません。");
    // encodeName gives the file name in the local 8-bit encoding expected by the archive.
    m_archive = std::make_shared<TChmArchive>(QFile::encodeName(helpFile).toStdString());
    // The browser shares this archive and resolves page URLs through it.
    m_page->SetArchive(m_archive);
    if (!m_archive->Title().empty())
        setWindowTitle(FromArchiveText(m_archive->Title()));
    const std::optional<std::string> sitemap = m_archive->Read(m_archive->ContentsFile());
    // With no contents file the tree stays empty and is hidden below.
    if (sitemap)
        AddTopics(ParseHelpContents(FromArchiveText(*sitemap)), nullptr);
    m_contents->expandAll();
    // An empty tree is hidden so the page takes the whole window.
    m_contents->setVisible(m_contents->topLevelItemCount() > 0);
    const QString first = QString::fromStdString(m_archive->DefaultTopic());
    // If the archive names no default topic and the tree has no page, the URL is empty.
    const QUrl page = first.isEmpty() ? FirstPage(m_contents->invisibleRootItem()) : THelpBrowser::ArchiveUrl(first);
    // A page of the same name as the one shown is read again from this file.
    if (m_page->source() == page)
        m_page->reload();
    else
        m_page->setSource(page);
}

void THelpWindow::ShowFailure(const QString& message)
{
    // The tree is hidden and the reason is shown in the page pane instead.
    m_contents->hide();
    m_page->ShowMessage(message);
}

void THelpWindow::AddTopics(const std::vector<THelpTopic>& topics, QTreeWidgetItem* parent)
{
    for (const THelpTopic& topic : topics) {
        // A null parent makes a top-level entry.
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
        item->setText(0, topic.Name);
        if (!topic.Local.isEmpty()) {
            const QUrl page = THelpBrowser::ArchiveUrl(topic.Local);
            item->setData(0, PageRole, page);
            // When several topics name one page, the first in tree order keeps the entry. The
            // fully decoded path, without query or fragment, is the key, so a link to
            // "page#anchor" still finds the page's entry.
            if (!m_topicItems.contains(page.path(QUrl::FullyDecoded)))
                m_topicItems.insert(page.path(QUrl::FullyDecoded), item);
        }
        // Children are added even under entries that have no page of their own.
        AddTopics(topic.Children, item);
    }
}

void THelpWindow::ShowTopic(QTreeWidgetItem* item)
{
    // item is null when the tree loses its current entry, for example while it is cleared.
    const QUrl page = item ? item->data(0, PageRole).toUrl() : QUrl();
    // Headings without a page, and the page already shown, leave the browser as it is.
    if (!page.isEmpty() && m_page->source() != page)
        m_page->setSource(page);
}

// A page reached by a link is marked in the tree too.
void THelpWindow::SelectTopicOf(const QUrl& page)
{
    // Pages not in the contents give null and leave the selection alone.
    QTreeWidgetItem* item = m_topicItems.value(page.path(QUrl::FullyDecoded));
    if (!item || item == m_contents->currentItem())
        return;
    // Without the blocker, ShowTopic would run and could replace a page just followed by an anchor
    // link with the entry's own URL.
    const QSignalBlocker blocker(m_contents);
    m_contents->setCurrentItem(item);
}
