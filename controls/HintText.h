#pragma once
// Hints of controls and commands. A hint is one text or two parts joined by
// "|": the first part is the tool tip, the second the status-bar text.
// Screen readers take a control's name from its caption or hint and its
// description from the hint's long form.

#include <QString>

class QWidget;

QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);

// A caption as a name: without its access key ("(&N)" or "&") and without
// the "..." of a command that asks first.
QString CaptionName(const QString& caption);

// A widget or a command: both carry a tool tip and a status tip.
template <typename T> void SetHint(T* target, const QString& hint)
{
    target->setToolTip(ShortHint(hint));
    target->setStatusTip(LongHint(hint));
}

// The hint, and the name and description that screen readers give the widget.
void SetNameAndHint(QWidget* widget, const QString& name, const QString& hint);
