#pragma once
// The file dialogs' model as the dialog shows it, with the modification
// date and the size in the program's own formats rather than those of the
// C locale (the program is Japanese whatever the locale). Sorting is still
// the file system model's own, by time and by size.

#include <QIdentityProxyModel>

class TFileListProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    // The file system model's columns shown in the program's formats.
    static constexpr int SizeColumn = 1;
    static constexpr int TypeColumn = 2;  // named by TFileTypeNames
    static constexpr int DateColumn = 3;

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The column's longest texts, for its width.
    static QStringList LongestTexts(int column);
};
