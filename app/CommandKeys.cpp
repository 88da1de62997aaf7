/*
 * Decides whether a command shortcut or a text field gets a key pressed in the main window or in a
 * window it owns. An application-wide filter sees each ShortcutOverride. A key bound to an enabled
 * command is left to that command's shortcut, except Ctrl+Delete in a text field, which the field
 * keeps. ReleaseCommandKeys strips command keys from a menu's actions, so the same key is not
 * bound twice.
 */
#include "app/CommandKeys.h"

#include "app/Commands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
bool IsTextField(const QObject* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget);
}

// The text field's own key, whatever a command says: delete the next word.
bool IsTextFieldKey(const QKeySequence& key)
{
    return key == QKeySequence(Qt::CTRL | Qt::Key_Delete);
}
}  // namespace

TCommandKeys::TCommandKeys(TCommands& commands, QWidget* window)
    : QObject(window), m_commands(commands), m_window(window)
{
    qApp->installEventFilter(this);
}

void TCommandKeys::ReleaseCommandKeys(QMenu* menu) const
{
    for (QAction* action : menu->actions()) {
        QList<QKeySequence> kept;
        for (const QKeySequence& key : action->shortcuts()) {
            // A key that no command uses stays on the action, and a key bound to a command is
            // dropped.
            if (CommandOfKey(key).isEmpty())
                kept << key;
        }
        if (kept.size() != action->shortcuts().size())
            action->setShortcuts(kept);
    }
}

QString TCommandKeys::CommandOfKey(const QKeySequence& key) const
{
    for (QAction* action : m_commands.Actions()) {
        if (!action->shortcut().isEmpty() && action->shortcut() == key)
            return action->objectName();
    }
    return {};
}

// The main window, or a window it owns (the floating file manager).
bool TCommandKeys::BelongsToWindow(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // Climbs from the widget's window through each parent's window, so a floating window owned by
    // the main window also counts.
    for (QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window == m_window)
            return true;
    }
    return false;
}

bool TCommandKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !BelongsToWindow(watched))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // The keypad flag is cleared, so a keypad Delete still matches a plain Del shortcut from the
    // table.
    const QKeySequence key(keyEvent->keyCombination().toCombined() & ~Qt::KeypadModifier);
    const QString name = CommandOfKey(key);
    if (name.isEmpty())
        return false;
    if (IsTextFieldKey(key) && IsTextField(watched)) {
        event->accept();  // the key goes to the field
        return true;
    }
    // Returning false passes the event on unchanged, so a disabled command's key behaves as if
    // this filter were absent.
    if (!m_commands.Enabled(name))
        return false;
    event->ignore();  // the command's shortcut takes the key
    return true;
}
