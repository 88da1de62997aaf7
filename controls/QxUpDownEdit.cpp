/*
 * The spin edit container: it owns the edit box and the button pair as child widgets, lays them
 * side by side inside its frame, and keeps Value. Every text change of the edit box goes through
 * EditChanged, which updates Value without touching the text. CommitText, called on focus loss,
 * and SetValue rewrite the text from Value. Min, Max, Increment, Wrap and ArrowKeys are kept in
 * the button pair and read back from it.
 */
#include "controls/QxUpDownEdit.h"

#include "controls/QxUEEdit.h"

#include <QEvent>
#include <QFontInfo>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

TQxUpDownEdit::TQxUpDownEdit(QWidget* parent)
    : QFrame(parent), m_edit(new TQxUEEdit(*this)), m_upDown(new TQxUEUpDown(*this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    m_color = palette().color(QPalette::Base);
    // The container takes the edit box's focus policy and forwards the focus to it.
    setFocusPolicy(m_edit->focusPolicy());
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &TQxUpDownEdit::EditChanged);

    // The initial size is the edit box's preferred size plus a button pair as wide as a scroll
    // bar.
    const QSize editSize = m_edit->sizeHint();
    const int pairWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_upDown->resize(pairWidth, editSize.height());
    resize(editSize.width() + pairWidth, editSize.height());
    SetColor(m_color);
    SetValue(0);
}

// The parts go while the container is whole: the edit box losing the focus
// on its way out must not reach a half-destroyed container.
TQxUpDownEdit::~TQxUpDownEdit()
{
    delete m_edit;
    delete m_upDown;
}

bool TQxUpDownEdit::TextToValue(const QString& text, qint16& number)
{
    const qsizetype signLength = text.startsWith(u'-') ? 1 : 0;
    qsizetype first = signLength;
    // Leading zeros are skipped, so "007" reads as 7 and a long run of zeros before a digit does
    // not count against the length limit.
    while (first < text.size() && text[first] == u'0')
        ++first;
    const QStringView digits = QStringView(text).mid(first);
    // At most nine digits keep value within int (999999999 fits) before the clamp below; ten or
    // more digits fail.
    if (digits.size() > 9)
        return false;
    if (digits.isEmpty()) {
        if (first == signLength)
            return false;  // "" or "-"
        // Only zeros, such as "0", "000" or "-0", read as 0.
        number = 0;
        return true;
    }
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (signLength == 1)
        value = -value;
    // For example, "-40000" gives -32768 and "99999" gives 32767.
    number = static_cast<qint16>(std::clamp(value, -32768, 32767));
    return true;
}

bool TQxUpDownEdit::AutoSelect() const
{
    return m_edit->AutoSelect();
}

void TQxUpDownEdit::SetAutoSelect(bool autoSelect)
{
    m_edit->SetAutoSelect(autoSelect);
}

void TQxUpDownEdit::SetAutoHeight(bool autoHeight)
{
    m_autoHeight = autoHeight;
    AdjustHeight();
}

void TQxUpDownEdit::SetAlignButton(TUDAlignButton side)
{
    if (side == m_alignButton)
        return;
    ArrangeControls(m_upDown->width(), side);
    m_alignButton = side;
}

void TQxUpDownEdit::SetOrientation(TUDOrientation orientation)
{
    if (orientation == m_upDown->Orientation())
        return;
    const int width = m_upDown->width();
    m_upDown->SetOrientation(orientation);
    m_upDown->resize(width, m_upDown->height());
    ArrangeControls(width, m_alignButton);
}

int TQxUpDownEdit::UpDownWidth() const
{
    return m_upDown->width();
}

void TQxUpDownEdit::SetUpDownWidth(int width)
{
    // The width is capped at the contents width, so the edit box is never narrower than 0.
    ArrangeControls(std::min(width, contentsRect().width()), m_alignButton);
}

void TQxUpDownEdit::SetValue(qint16 value)
{
    // Value is clamped first and the text then shows the clamped number; with Max 100,
    // SetValue(250) shows 100.
    ChangeValue(value);
    SetEditText(QString::number(m_value));
}

void TQxUpDownEdit::SetColor(const QColor& color)
{
    m_color = color;
    QPalette own = palette();
    own.setColor(QPalette::Window, color);
    setPalette(own);
    PaintEdit();
}

QString TQxUpDownEdit::EditText() const
{
    return m_edit->text();
}

// Only a different text counts as a change of the edit box.
void TQxUpDownEdit::SetEditText(const QString& text)
{
    if (m_edit->text() != text)
        m_edit->setText(text);
}

void TQxUpDownEdit::ArrangeControls(int buttonWidth, TUDAlignButton side)
{
    const QRect client = contentsRect();
    // The edit box gets the width the buttons leave. With a contents area 100 wide and buttons 17
    // wide on the right, the edit box is 83 wide at the left edge and the buttons start 83 further
    // in.
    const int editWidth = std::max(client.width() - buttonWidth, 0);
    const int editLeft = side == udLeft ? client.left() + buttonWidth : client.left();
    const int pairLeft = side == udLeft ? client.left() : client.left() + editWidth;
    m_edit->setGeometry(editLeft, client.top(), editWidth, m_edit->height());
    m_upDown->setGeometry(pairLeft, client.top(), buttonWidth, m_upDown->height());
    // The heights are set afterwards by AdjustHeight, which fits both parts to the contents
    // height.
    AdjustHeight();
}

void TQxUpDownEdit::AdjustHeight()
{
    // With AutoHeight on, the frame is sized to the font's absolute pixel size plus 4.
    if (m_autoHeight)
        resize(width(), std::abs(QFontInfo(font()).pixelSize()) + 4);
    const int height = contentsRect().height();
    m_edit->resize(m_edit->width(), height);
    m_upDown->resize(m_upDown->width(), height);
}

void TQxUpDownEdit::CommitText()
{
    qint16 number = 0;
    // Unreadable text falls back to Value, and either way SetValue rewrites the text: "-" becomes
    // the old value and "0012" becomes "12".
    SetValue(TextToValue(m_edit->text(), number) ? number : m_value);
}

void TQxUpDownEdit::ChangeValue(int number)
{
    // Min and Max are read from the button pair, and Max is tested first.
    if (number > Max())
        m_value = Max();
    else if (number < Min())
        m_value = Min();
    else
        m_value = static_cast<qint16>(number);
    emit OnValueChange();
}

bool TQxUpDownEdit::UpDownChanging(qint16 newValue, TUpDownDirection direction)
{
    bool allowChange = true;
    // Both signals share allowChange, so a directly connected handler of either can clear it, and
    // a later handler can set it again.
    emit OnUpDownChanging(allowChange);
    emit OnUpDownChangingEX(allowChange, newValue, direction);
    return allowChange;
}

void TQxUpDownEdit::UpDownClick(TUDBtnType button)
{
    emit OnUpDownClick(button);
}

// Every change of the text, typed or written: "-0" becomes a bare sign, a
// bare sign or nothing leaves Value alone, anything else sets it, falling
// back to the last good value when it is not a number.
void TQxUpDownEdit::EditChanged(const QString& text)
{
    emit OnEditChange();
    // The setText below runs this method again with "-", which the test that follows returns from.
    if (text == QStringLiteral("-0")) {
        m_edit->setText(QStringLiteral("-"));
        m_edit->setCursorPosition(1);
        return;
    }
    // An empty box or a bare sign is a number still being typed, so Value keeps its last good
    // value.
    if (text.isEmpty() || text == QStringLiteral("-"))
        return;
    qint16 number = 0;
    // Text that is no number, such as pasted "12a", still raises OnValueChange, with Value
    // unchanged.
    ChangeValue(TextToValue(text, number) ? number : m_value);
}

void TQxUpDownEdit::Arrange()
{
    ArrangeControls(m_upDown->width(), m_alignButton);
}

void TQxUpDownEdit::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Every resize lays the parts out again with the current button width and side.
    Arrange();
}

void TQxUpDownEdit::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    Arrange();
}

void TQxUpDownEdit::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    Arrange();
}

void TQxUpDownEdit::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // Enabling or disabling changes the edit box's colour.
    if (event->type() == QEvent::EnabledChange)
        PaintEdit();
}

// Enabled, the edit box wears the container's colour; disabled, the colour
// of a button's face.
void TQxUpDownEdit::PaintEdit()
{
    QPalette editPalette = m_edit->palette();
    editPalette.setColor(QPalette::Base, isEnabled() ? m_color : palette().color(QPalette::Button));
    m_edit->setPalette(editPalette);
}
