#include "app/FileListProxy.h"

#include "app/FileTypeNames.h"
#include "store/Cp932Codec.h"
#include "store/LocaleFormats.h"
#include "store/TextForms.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace {
// Days since 1899-12-30, the time of day to the second as the fraction;
// before that day the days count down and the fraction still counts up.
double Serial(const QDateTime& time)
{
    constexpr double SecondsPerDay = 24 * 60 * 60;
    const auto days = static_cast<double>(QDate(1899, 12, 30).daysTo(time.date()));
    const double fraction = (time.time().msecsSinceStartOfDay() / 1000) / SecondsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

QString DateText(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    return QString::fromStdString(Cp932ToUtf8(FormatDateTime(Serial(time), CurrentFormats())));
}

// In the system's locale, Japanese for the C locale, as the program's dates.
QString SizeText(qint64 bytes)
{
    const QLocale system = QLocale::system();
    const QLocale locale = system.language() == QLocale::C ? QLocale(QLocale::Japanese, QLocale::Japan) : system;
    return locale.formattedDataSize(bytes);
}
}  // namespace

QVariant TFileListProxy::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role == Qt::DisplayRole && files) {
        const QModelIndex source = mapToSource(index);
        if (index.column() == DateColumn)
            return DateText(files->lastModified(source));
        // A folder shows no size.
        if (index.column() == SizeColumn && !files->isDir(source))
            return SizeText(files->size(source));
    }
    return QIdentityProxyModel::data(index, role);
}

QStringList TFileListProxy::LongestTexts(int column)
{
    if (column == DateColumn)
        return {DateText(QDateTime(QDate(2000, 12, 28), QTime(20, 58, 58)))};
    if (column == SizeColumn)
        return {SizeText(1023), SizeText(1023LL * 1024 * 1024)};
    if (column == TypeColumn)
        return {TFileTypeNames::LongName()};
    return {};
}
