/*
 * Names a file's type by its upper-cased extension unless the locale is Japanese.
 */
#include "app/FileTypeNames.h"

#include <QFileInfo>
#include <QLocale>

QString TFileTypeNames::type(const QFileInfo& info) const
{
    if (QLocale().language() == QLocale::Japanese || !info.isFile())
        return QFileIconProvider::type(info);  // Japanese names, or a folder or drive our translation names
    return NameOf(info.suffix());
}

QString TFileTypeNames::LongName() { return NameOf(QStringLiteral("JPEG")); }

QString TFileTypeNames::NameOf(const QString& suffix)
{
    // The suffix "vlr" gives "VLR ファイル", and a file without a suffix gives plain "ファイル".
    return suffix.isEmpty() ? QStringLiteral("ファイル") : suffix.toUpper() + QStringLiteral(" ファイル");
}
