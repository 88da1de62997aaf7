#include "app/PaneFocus.h"

#include "app/Main.h"
#include "app/Memo.h"
#include "manager/Manager.h"

#include <QApplication>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QShortcut>

TPaneFocus::TPaneFocus(TfrmMain& main) : QObject(&main), m_main(main)
{
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        auto* shortcut = new QShortcut(key, &main);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, &TPaneFocus::Switch);
    }
}

void TPaneFocus::Switch()
{
    TfrmManager* manager = m_main.Manager();
    QWidget* active = QApplication::activeWindow();
    // Other windows of the program (the help window) have no panes.
    if (active != &m_main && (!manager || active != manager->window()))
        return;
    if (manager && manager->isAncestorOf(QApplication::focusWidget()))
        FocusMemoWindow();
    else if (manager && manager->isVisible())
        manager->TakeFocus();
}

void TPaneFocus::FocusMemoWindow()
{
    m_main.activateWindow();
    TfrmMemo* memo = m_main.ActiveMemo();
    if (!memo) {
        m_main.MdiArea()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The control of the memo window that had the focus last, else its text.
    QWidget* target = memo->focusWidget();
    (target ? target : memo->Editor())->setFocus(Qt::OtherFocusReason);
}
