/*
 * The spin edit's pair of stepping buttons. A step starts from the number the edit box shows,
 * clamped to Min…Max, and adds or subtracts Increment. The container's OnUpDownChanging handlers
 * may veto it. Otherwise the result, wrapped or clamped, is written into the edit box, from where
 * the container's text handler sets Value.
 */
#include "controls/QxUEUpDown.h"

#include "controls/QxUpDownEdit.h"

#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {
QToolButton* MakeButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

qint16 ToInt16(int value)
{
    // The value is clamped before the cast, so an out-of-range proposal reaches the handlers as
    // the nearest 16-bit bound; 40000, for example, arrives as 32767.
    return static_cast<qint16>(
        std::clamp(value, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max())));
}
}  // namespace

TQxUEUpDown::TQxUEUpDown(TQxUpDownEdit& container)
    : QWidget(&container), m_container(container), m_up(MakeButton(this)), m_down(MakeButton(this))
{
    SetOrientation(udVertical);
    // Steps happen on press and repeat while the button is held, as the
    // platform's own buttons do.
    connect(m_up, &QToolButton::pressed, this, [this] { Step(btNext); });
    connect(m_down, &QToolButton::pressed, this, [this] { Step(btPrev); });
}

void TQxUEUpDown::SetOrientation(TUDOrientation orientation)
{
    m_orientation = orientation;
    m_up->setArrowType(orientation == udVertical ? Qt::UpArrow : Qt::RightArrow);
    m_down->setArrowType(orientation == udVertical ? Qt::DownArrow : Qt::LeftArrow);
    PlaceButtons();
}

void TQxUEUpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceButtons();
}

// Vertical: up above down. Horizontal: down at the left, up at the right.
void TQxUEUpDown::PlaceButtons()
{
    if (m_orientation == udVertical) {
        const int half = height() / 2;
        m_up->setGeometry(0, 0, width(), half);
        // The lower button takes the odd pixel: a height of 21 gives 10 and 11.
        m_down->setGeometry(0, half, width(), height() - half);
    } else {
        const int half = width() / 2;
        m_down->setGeometry(0, 0, half, height());
        m_up->setGeometry(half, 0, width() - half, height());
    }
}

int TQxUEUpDown::StartValue() const
{
    qint16 shown = 0;
    // Text that is no number, such as an empty box or a bare "-", makes the step start from Value
    // instead.
    if (!TQxUpDownEdit::TextToValue(m_container.EditText(), shown))
        return m_container.Value();
    return std::clamp<int>(shown, m_min, m_max);
}

int TQxUEUpDown::Stepped(int proposed) const
{
    // With Wrap on, passing Max goes to Min and passing Min goes to Max; with it off, the step
    // stops at the bound. With Min 0, Max 10 and Increment 3, a step up from 9 proposes 12, which
    // wraps to 0 or stays at 10.
    if (proposed > m_max)
        return m_wrap ? m_min : m_max;
    if (proposed < m_min)
        return m_wrap ? m_max : m_min;
    return proposed;
}

void TQxUEUpDown::Step(TUDBtnType button)
{
    const int delta = button == btNext ? m_increment : -m_increment;
    const int proposed = StartValue() + delta;
    TUpDownDirection direction = delta > 0 ? updUp : delta < 0 ? updDown : updNone;
    // A step that overshoots its bound reports no direction, even when Wrap moves it.
    if ((delta > 0 && proposed > m_max) || (delta < 0 && proposed < m_min))
        direction = updNone;
    // The handlers see the unwrapped proposal, and a veto leaves both the text and Value
    // untouched.
    if (!m_container.UpDownChanging(ToInt16(proposed), direction))
        return;
    m_container.SetEditText(QString::number(Stepped(proposed)));
    // OnUpDownClick is raised only after the new text has been written.
    m_container.UpDownClick(button);
}
