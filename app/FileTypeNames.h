#pragma once
// The file dialogs' type names. The toolkit takes them from the MIME
// database in the default locale's language, English under any locale
// without Japanese names; the program is Japanese whatever the locale, so
// there a file is named by its extension ("VLR ファイル"), as the
// platform's dialogs do for a type they do not know. The file list sorts by
// these names too, so the order is the one shown.

#include <QFileIconProvider>

class TFileTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
    // A long name of the usual kind, for the column's width.
    static QString LongName();

private:
    static QString NameOf(const QString& suffix);
};
