#pragma once
// The file dialogs' model as the dialog shows it, with the modification
// date in the program's own short date and time format rather than the
// system locale's (the program is Japanese whatever the locale). Sorting
// is still the file system model's own, by time.

#include <QIdentityProxyModel>

class QDateTime;

class TFileDateProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    // The file system model's column of the modification date.
    static constexpr int DateColumn = 3;

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The text shown for a modification time.
    static QString DateText(const QDateTime& time);
};
