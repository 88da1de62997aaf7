/*
 * Replaces the display text of the modification date column with the program's date format, and
 * leaves every other column and role to the file system model.
 */
#include "app/FileDateProxy.h"

#include "store/Cp932Codec.h"
#include "store/LocaleFormats.h"
#include "store/TextForms.h"

#include <QDateTime>
#include <QFileSystemModel>

namespace {
// Days since 1899-12-30, the time of day to the second as the fraction.
double Serial(const QDateTime& time)
{
    constexpr double SecondsPerDay = 24 * 60 * 60;
    // The milliseconds are dropped by the integer division first; 1900-01-01 12:00:00 gives 2 +
    // 43200 / 86400 = 2.5.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(time.date())) +
           (time.time().msecsSinceStartOfDay() / 1000) / SecondsPerDay;
}
}  // namespace

QString TFileDateProxy::DateText(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    // The formatted text comes back in CP932 and is converted to UTF-8 for the QString.
    return QString::fromStdString(Cp932ToUtf8(FormatDateTime(Serial(time), CurrentFormats())));
}

QVariant TFileDateProxy::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && index.column() == DateColumn) {
        // A source model of any other kind keeps its own text.
        if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
            return DateText(files->lastModified(mapToSource(index)));
    }
    return QIdentityProxyModel::data(index, role);
}
