// The help commands, the idle update of the title and the status bar, and
// the fix for maximised memo windows.
#include "app/Main.h"

#include "app/Commands.h"
#include "app/ControlBar.h"
#include "app/Memo.h"
#include "app/PathShortener.h"
#include "app/StatusBar.h"
#include "app/help/ChmManager.h"
#include "controls/Dialogs.h"
#include "controls/HintSwitch.h"
#include "manager/Manager.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStatusTipEvent>
#include <QTextBlock>

void TfrmMain::WatchActiveForm()
{
    connect(qApp, &QApplication::focusChanged, this, [this] { ActiveFormChange(); });
}

void TfrmMain::BindHelpCommands()
{
    m_commands->SetHandler(Cmd::HelpHelp, [] { ShowHelp(); });
    // F1 brings the help up from every window of the program, the help
    // window itself included.
    Command(Cmd::HelpHelp)->setShortcutContext(Qt::ApplicationShortcut);
    m_commands->SetHandler(Cmd::HelpAbout1, [this] {
        if (m_aboutBox)
            m_aboutBox->exec();
    });
}

void TfrmMain::ApplicationIdle()
{
    SyncApplicationTitle();
    UpdateCaretPanel();
    UpdateDocumentPanel();
    m_commands->UpdateAll();
}

void TfrmMain::UpdateCaretPanel()
{
    TfrmMemo* memo = ActiveMemo();
    if (!memo) {
        m_statusBar->SetPanelText(1, QString());
        return;
    }
    const QPoint caret = memo->CaretLineColumn();
    m_statusBar->SetPanelText(1, TStatusBar::CaretText(caret.y(), caret.x()));
}

void TfrmMain::UpdateDocumentPanel()
{
    const int count = MemoCount(m_document.Store());
    const QString tail = QString::asprintf(" (includes %d memos)", count);
    const QFontMetrics metrics(m_statusBar->Panel(2)->font());
    const int available = m_statusBar->PanelTextWidth(2) - metrics.horizontalAdvance(tail);
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= available; };
    QString path = ShortenPath(DocumentFileName(), fits);
    // A file name too long by itself gives way in its middle: the count
    // after it stays readable.
    if (!fits(path))
        path = metrics.elidedText(path, Qt::ElideMiddle, qMax(0, available));
    m_statusBar->SetPanelText(2, path + tail);
}

void TfrmMain::ActiveFormChange()
{
    if (m_fixMenuMessageId != 0 && !m_destroyed)
        QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(m_fixMenuMessageId)));
}

void TfrmMain::FixMaximizedChild()
{
    QMdiSubWindow* sub = m_mdiArea->currentSubWindow();
    if (!sub || !sub->isMaximized())
        return;
    // Telling the window its size again makes the frame lay out the
    // maximised window's controls anew.
    const QSize size = sub->size();
    QResizeEvent restored(size, size);
    QCoreApplication::sendEvent(sub, &restored);
    QResizeEvent maximized(size, size);
    QCoreApplication::sendEvent(sub, &maximized);
}

bool TfrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // Panel 0 shows the long form of the hint under the mouse.
        m_statusBar->SetPanelText(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    const bool handled = QMainWindow::event(event);
    if (m_fixMenuMessageId != 0 && event->type() == m_fixMenuMessageId) {
        if (ActiveMemo() && QApplication::activeWindow() == this)
            FixMaximizedChild();
        return true;
    }
    return handled;
}
