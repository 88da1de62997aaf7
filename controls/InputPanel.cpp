/*
 * A boxed one-row panel holding a right-aligned label and the line edit the label is buddy to.
 * Text changes are passed on as OnChange, with the panel as argument, once any NUL characters have
 * been removed.
 */
#include "controls/InputPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kRowHeight = 24;
constexpr int kLabelWidth = 28;
}

TInputPanel::TInputPanel(QWidget* parent)
    : QFrame(parent), m_label(new QLabel(this)), m_edit(new QLineEdit(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMinimumHeight(kRowHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_label->setFixedWidth(kLabelWidth);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setBuddy(m_edit);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_label);
    layout->addWidget(m_edit, 1);

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A NUL character (pasted from elsewhere) can be no part of a keyword.
        if (text.contains(QChar(0))) {
            // The caret keeps its place among the remaining characters. With the caret after a, b
            // and one NUL, it moves from 3 to 2.
            const int cursor = m_edit->cursorPosition() - static_cast<int>(text.left(m_edit->cursorPosition()).count(QChar(0)));
            // setText runs this handler again with the cleaned text, and that pass emits OnChange;
            // this pass returns without emitting.
            m_edit->setText(QString(text).remove(QChar(0)));
            m_edit->setCursorPosition(cursor);
            return;
        }
        emit OnChange(this);
    });
}

QString TInputPanel::EditText() const
{
    return m_edit->text();
}

QString TInputPanel::LabelCaption() const
{
    return m_label->text();
}

void TInputPanel::SetLabelCaption(const QString& caption)
{
    m_label->setText(caption);
}
