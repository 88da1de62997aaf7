#include "controls/HintText.h"

#include <QRegularExpression>
#include <QWidget>

QString ShortHint(const QString& hint)
{
    return hint.section(u'|', 0, 0);
}

QString LongHint(const QString& hint)
{
    const int bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QString CaptionName(const QString& caption)
{
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
    QString name = caption;
    name.remove(accessKey);
    if (name.endsWith(QStringLiteral("...")))
        name.chop(3);
    // "&&" is a shown ampersand; a single one marks the access key.
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(u'&');
    name.replace(u'\x01', u'&');
    return name.trimmed();
}

void SetNameAndHint(QWidget* widget, const QString& name, const QString& hint)
{
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(LongHint(hint));
    // Last: a widget that passes its description on learns of it by the
    // change of its tool tip.
    SetHint(widget, hint);
}
