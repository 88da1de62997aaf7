/*
 * Turns an unmodified Return or Enter press on the watched widget into one call of the action and
 * swallows the key.
 */
#include "controls/ReturnKey.h"

#include <QKeyEvent>
#include <QWidget>

TReturnKey::TReturnKey(QWidget* widget, std::function<void()> action) : QObject(widget), m_action(std::move(action))
{
    widget->installEventFilter(this);
}

bool TReturnKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the keypad carries KeypadModifier; it is masked out so that key still counts as
        // plain.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_action();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
