/*
 * Builds one memo window: a splitter with the keyword list on the left and a plain-text editor on
 * the right, with the list kept in collator order on every insert. The modified flag lives in the
 * editor's QTextDocument: loading text clears it, keyword edits set it, and SetModified re-emits
 * Changed. Keyword commands add entries through AddKeyword or EditSendKeywordExecute, both of
 * which insert through InsertKeyword. TMemoHost supplies the dialogs, saving and command dispatch.
 * Closing asks to save unless the host is closing the whole document, and NUL characters are
 * removed from edited text and from typed keywords.
 */
#include "app/Memo.h"

#include "app/MemoHost.h"
#include "controls/Dialogs.h"
#include "controls/Guard.h"
#include "controls/HintText.h"
#include "print/KeywordCollator.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QSplitter>
#include <QTextBlock>
#include <QTextLayout>

TfrmMemo::TfrmMemo(TMemoHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmMemo"));
    resize(277, 207);

    m_splitter1 = new QSplitter(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setHandleWidth(3);
    m_splitter1->setChildrenCollapsible(false);

    m_listBox1 = new QListWidget(m_splitter1);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listBox1->setUniformItemSizes(true);
    // The filter goes on the viewport because mouse events for the list's area arrive there, not
    // at the list widget itself.
    m_listBox1->viewport()->installEventFilter(this);
    SetNameAndHint(m_listBox1, QStringLiteral("キーワード"), QStringLiteral("キーワード"));

    m_memo1 = new QPlainTextEdit(m_splitter1);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetNameAndHint(m_memo1, QStringLiteral("エディタ"), QStringLiteral("エディタ"));
    // The design font until the main window's editor font is given.
    m_memo1->setFont(QFont(QStringLiteral("Monospace"), 11));
    // Any edit of the editor's content re-emits Changed directly.
    connect(m_memo1->document(), &QTextDocument::contentsChanged, this, &TfrmMemo::Changed);
    // contentsChange reports where the edit happened and how many characters were added, which
    // DropNulCharacters scans.
    connect(m_memo1->document(), &QTextDocument::contentsChange, this, &TfrmMemo::DropNulCharacters);

    // On resize only the editor grows and the keyword list keeps its width; setSizes gives the
    // starting split.
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({105, 169});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter1);

    // An empty title marks a memo with no name yet; the controller's Save turns to SaveAs for such
    // a window.
    SetTitle(QString(), {});
}

void TfrmMemo::SetMenus(QMenu* editorMenu, QMenu* keywordMenu)
{
    m_popupMenu1 = editorMenu;
    m_popupMenu2 = keywordMenu;
    const auto attach = [](QWidget* widget, QMenu* menu) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is the connection's context, so the connection ends when the menu is destroyed;
        // the menu pops up at the click point mapped to screen coordinates.
        QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                         [widget, menu](const QPoint& pos) { menu->popup(widget->mapToGlobal(pos)); });
    };
    attach(m_memo1, m_popupMenu1);
    attach(m_listBox1, m_popupMenu2);
}

// The caption follows the title, so an empty title gives an empty caption.
void TfrmMemo::SetTitle(const QString& title, std::string documentTitle)
{
    m_title = title;
    m_documentTitle = std::move(documentTitle);
    SetCaption(title);
}

QString TfrmMemo::Caption() const
{
    return windowTitle();
}

void TfrmMemo::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

bool TfrmMemo::Modified() const
{
    return m_memo1->document()->isModified();
}

void TfrmMemo::SetModified(bool modified)
{
    m_memo1->document()->setModified(modified);
    // Emitted explicitly because changing only the flag does not raise contentsChanged.
    emit Changed();
}

void TfrmMemo::SetText(const QString& text)
{
    // A NUL in the loaded text still triggers DropNulCharacters, whose queued removal edits the
    // document again after the flag is cleared.
    m_memo1->setPlainText(text);
    SetModified(false);
}

void TfrmMemo::SetEditorFont(const QFont& font, const QColor& color)
{
    m_memo1->setFont(font);
    // No colour: the text follows the colour scheme, also when it changes.
    QPalette palette;
    if (color.isValid())
        palette.setColor(QPalette::Text, color);
    m_memo1->setPalette(palette);
}

QPoint TfrmMemo::CaretLineColumn() const
{
    QTextDocument* document = m_memo1->document();
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout());
    // When the caret sits in an empty or layout-less document, the result is (0,0).
    const QTextBlock caretBlock = document->findBlock(m_memo1->textCursor().selectionEnd());
    if (!layout || !caretBlock.isValid())
        return {};
    int line = 0;
    for (QTextBlock block = document->begin(); block != caretBlock; block = block.next()) {
        layout->ensureBlockLayout(block);
        line += block.layout()->lineCount();
    }
    layout->ensureBlockLayout(caretBlock);
    const int inBlock = m_memo1->textCursor().selectionEnd() - caretBlock.position();
    const QTextLine shown = caretBlock.layout()->lineForTextPosition(inBlock);
    // Without a valid line, the column is the offset in the paragraph and the line is the
    // paragraph's first.
    if (!shown.isValid())
        return {inBlock, line};
    return {inBlock - shown.textStart(), line + shown.lineNumber()};
}

QStringList TfrmMemo::Keywords() const
{
    QStringList keywords;
    for (int i = 0; i < m_listBox1->count(); ++i)
        keywords << m_listBox1->item(i)->text();
    return keywords;
}

void TfrmMemo::SetKeywords(const QStringList& keywords)
{
    QStringList sorted = keywords;
    // Duplicates in the given list are kept; only the order changes.
    TKeywordCollator().Sort(sorted);
    m_listBox1->clear();
    m_listBox1->addItems(sorted);
}

bool TfrmMemo::HasKeyword(const QString& text) const
{
    // Exact, case-sensitive QString comparison, linear in the list size.
    for (int i = 0; i < m_listBox1->count(); ++i) {
        if (m_listBox1->item(i)->text() == text)
            return true;
    }
    return false;
}

void TfrmMemo::InsertKeyword(const QString& text)
{
    // The list keeps itself sorted; a keyword goes after the ones equal to it.
    const TKeywordCollator collator;
    int at = 0;
    // Stops at the first item the new text sorts before. Example: in [a, b, b, c], inserting b
    // stops at c, index 3, so it lands after both b entries.
    while (at < m_listBox1->count() && !collator.Before(text, m_listBox1->item(at)->text()))
        ++at;
    m_listBox1->insertItem(at, text);
}

// A NUL character, pasted or dropped in, can be no part of a memo: it goes
// as it comes.
void TfrmMemo::DropNulCharacters(int position, int, int added)
{
    QTextDocument* document = m_memo1->document();
    bool found = false;
    // Only the added range is scanned, stopping at the first NUL; position 5 with 3 added checks
    // 5, 6 and 7.
    for (int i = position; i < position + added && !found; ++i)
        found = document->characterAt(i) == QChar(0);
    if (!found)
        return;
    // Not inside the change that is being reported: once it has ended.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QTextDocument* document = m_memo1->document();
            // Each search continues from the collapsed cursor left by the removal; this removes
            // every NUL in the document, and the edit's own contentsChange finds none and returns.
            for (QTextCursor cursor = document->find(QString(QChar(0))); !cursor.isNull();
                 cursor = document->find(QString(QChar(0)), cursor))
                cursor.removeSelectedText();
        },
        Qt::QueuedConnection);
}

void TfrmMemo::AddKeyword(const QString& typed)
{
    // A text of only NULs becomes empty and is dropped without a message.
    const QString text = QString(typed).remove(QChar(0));
    if (text.isEmpty())
        return;
    // On a duplicate, the list and the modified flag stay as they were.
    if (HasKeyword(text)) {
        m_host.Dialogs().MessageBox(QStringLiteral("Vellora"), u'"' + text + QStringLiteral("\" は既に登録されています。"),
                                    TMsgIcon::Warning, TMsgButton::Ok);
        return;
    }
    InsertKeyword(text);
    SetModified(true);
}

void TfrmMemo::KeywordNewExecute()
{
    const QString text = m_host.Dialogs().InputBox(QStringLiteral("キーワードの入力"),
                                                   QStringLiteral("新たなキーワードを入力してください。"), QString());
    // An empty answer adds nothing.
    if (!text.isEmpty())
        AddKeyword(text);
}

void TfrmMemo::KeywordPasteExecute()
{
    // Clipboard text goes in as it is, line breaks included; only NULs are stripped.
    AddKeyword(QApplication::clipboard()->text());
}

void TfrmMemo::KeywordDeleteExecute()
{
    // Runs backwards so that takeItem does not shift the indexes still to be checked; takeItem
    // hands the item back, hence the delete.
    for (int i = m_listBox1->count() - 1; i >= 0; --i) {
        if (m_listBox1->item(i)->isSelected())
            delete m_listBox1->takeItem(i);
    }
    // Set even when nothing was selected.
    SetModified(true);
}

void TfrmMemo::EditSendKeywordExecute()
{
    // The editor hands a selection across lines with U+2029 between them.
    const QString selected = m_memo1->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n"));
    // A duplicate or empty selection is ignored with no message, unlike AddKeyword.
    if (HasKeyword(selected) || selected.isEmpty())
        return;
    InsertKeyword(selected);
    SetModified(true);
}

bool TfrmMemo::AskSave()
{
    if (!Modified())
        return true;
    const TMsgButton answer = m_host.Dialogs().MessageBox(
        QStringLiteral("Vellora"), u'"' + Caption() + QStringLiteral("\" は変更されています。 保存しますか？"),
        TMsgIcon::Warning, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    // No discards the changes and lets the window close.
    if (answer == TMsgButton::Cancel)
        return false;
    // A Yes counts only when the memo was stored.
    if (answer == TMsgButton::Yes)
        return m_host.SaveMemo(*this);
    return true;
}

void TfrmMemo::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    // ClosingDocument short-circuits the question; if the lambda is left by an exception before
    // its assignment, mayClose stays false and the window stays open.
    RunGuarded(m_host.Dialogs(), [&] { mayClose = m_host.ClosingDocument() || AskSave(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

bool TfrmMemo::eventFilter(QObject* watched, QEvent* event)
{
    // A double click anywhere in the list, empty area included, runs the new-keyword command and
    // is consumed, so the list's own double-click handling does not run.
    if (watched == m_listBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        m_host.RunCommand(Cmd::KeywordNew);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
