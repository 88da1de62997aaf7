/*
 * The edit box inside the spin edit. Each key and mouse event is first raised as a signal of the
 * container, and key handlers may change or cancel the key by reference. Typed characters are then
 * filtered down to digits, backspace and a sign toggle. The arrow keys can step the button pair,
 * and losing the focus commits the text to the container's Value.
 */
#include "controls/QxUEEdit.h"

#include "controls/QxUEUpDown.h"
#include "controls/QxUpDownEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {
// A key that types a character, rather than a command such as Ctrl+V.
bool IsCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    // Ctrl or Meta combinations type nothing, so shortcuts such as Ctrl+V reach the line edit's
    // own handling.
    if (text.size() != 1 || event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const char16_t c = text[0].unicode();
    // Backspace counts as a character so it passes through the filter; other control characters
    // and DEL do not.
    return c == u'\b' || (c >= 0x20 && c != 0x7f);
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
}  // namespace

TQxUEEdit::TQxUEEdit(TQxUpDownEdit& container) : QLineEdit(&container), m_container(container)
{
    setFrame(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setTextMargins(2, 0, 2, 0);
}

void TQxUEEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // key is passed by reference, and a handler that sets it to 0 swallows the key.
    emit m_container.OnKeyDown(key, event->modifiers());
    if (key == 0)
        return;
    if (SteppedByArrow(key))
        return;
    if (!IsCharacter(event)) {
        // Other keys, such as cursor keys, Delete and shortcuts, get the line edit's usual
        // handling.
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar character = event->text()[0];
    // A handler may replace the character, and the filter then works on the result.
    emit m_container.OnKeyPress(character);
    FilterCharacter(event, character);
}

bool TQxUEEdit::SteppedByArrow(int key)
{
    TQxUEUpDown& pair = m_container.UpDown();
    // Only Up and Down step, and only while ArrowKeys is on; otherwise the key falls through and
    // moves the caret as usual.
    if (!pair.ArrowKeys() || (key != Qt::Key_Up && key != Qt::Key_Down))
        return false;
    pair.Step(key == Qt::Key_Up ? btNext : btPrev);
    return true;
}

void TQxUEEdit::FilterCharacter(QKeyEvent* event, QChar key)
{
    if (key == u'+' || key == u'-') {
        TypeSign(key);
        return;
    }
    // A digit typed with the caret before a leading minus and nothing selected would land ahead of
    // the sign, so it is dropped.
    const bool beforeSign = text().startsWith(u'-') && cursorPosition() == 0 && !hasSelectedText();
    if (key != u'\b' && (!IsDigit(key) || beforeSign))
        return;
    // When the handler left the character unchanged, the original event with its own key code goes
    // to the line edit.
    if (key == event->text()[0]) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // OnKeyPress replaced the character: type the replacement instead.
    QKeyEvent replaced(event->type(), key == u'\b' ? int(Qt::Key_Backspace) : 0, event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&replaced);
}

// The sign is put in front or taken away whatever the caret's place; the
// typed character itself never reaches the text.
void TQxUEEdit::TypeSign(QChar sign)
{
    const int caret = cursorPosition();
    const bool negative = text().startsWith(u'-');
    // A '+' removes the sign only when Max is not negative, and a '-' adds it only when Min is
    // negative; with Min 0, for example, '-' does nothing. The caret moves with the text by one
    // place.
    if (sign == u'+' && negative && m_container.Max() >= 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(caret - 1, 0));
    } else if (sign == u'-' && !negative && m_container.Min() < 0) {
        setText(u'-' + text());
        setCursorPosition(caret + 1);
    }
}

void TQxUEEdit::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    emit m_container.OnKeyUp(key, event->modifiers());
    // A key set to 0 by a handler never reaches the line edit.
    if (key != 0)
        QLineEdit::keyReleaseEvent(event);
}

void TQxUEEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The base class handles the press first. The container's signal follows, with the position in
    // the edit box's coordinates.
    emit m_container.OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TQxUEEdit::mouseMoveEvent(QMouseEvent* event)
{
    QLineEdit::mouseMoveEvent(event);
    emit m_container.OnMouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TQxUEEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A click counts only when the left button is released over the box.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit m_container.OnEditClick();
    emit m_container.OnMouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void TQxUEEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit m_container.OnEditDblClick();
}

// AutoSelect selects the whole text when the focus comes from the keyboard;
// without it the toolkit's own select-all on Tab is undone.
void TQxUEEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!m_autoSelect)
        deselect();
    else if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TQxUEEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the box writes the last good number back into the text.
    m_container.CommitText();
}

void TQxUEEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A new font can change the height needed when AutoHeight is on.
    if (event->type() == QEvent::FontChange)
        m_container.AdjustHeight();
}
