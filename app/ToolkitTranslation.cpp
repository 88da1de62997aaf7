/*
 * Installs Qt's Japanese translation from the library's translations path when it loads, then a
 * small translator that answers a fixed set of English source texts whatever their context. Both
 * are parented to the application, and the returned list holds only the translators actually
 * installed, with the fallback always last.
 */
#include "app/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The texts of the print and file dialogs that Qt's Japanese translation
// misses (its entries are under other contexts or absent), whatever the
// context that asks.
class TMissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        // A text not in the table gives a null string, so Qt goes on to the other translator or
        // keeps the source text.
        return Texts().value(QByteArray(sourceText));
    }
    bool isEmpty() const override { return false; }

private:
    static const QHash<QByteArray, QString>& Texts()
    {
        // Built once, on first use, and shared by every later call.
        static const QHash<QByteArray, QString> texts = {
            {"Pages", QStringLiteral("ページ指定")},
            {"Advanced", QStringLiteral("詳細設定")},
            {"Folder", QStringLiteral("フォルダー")},
            {"Advanced Option Conflicts", QStringLiteral("詳細設定の競合")},
            {"Duplex Settings Conflicts", QStringLiteral("両面印刷の設定の競合")},
            {"Page Setup Conflicts", QStringLiteral("用紙設定の競合")},
            {"Invalid Pages Definition", QStringLiteral("ページ指定が正しくありません")},
            {"Banner page at start", QStringLiteral("最初のバナー ページ")},
            {"Banner page at end", QStringLiteral("最後のバナー ページ")},
            {"CUPS Banner page", QStringLiteral("CUPS のバナー ページ")},
            {"Double Sided Printing", QStringLiteral("両面印刷")},
            {"Long side binding", QStringLiteral("長辺綴じ")},
            {"Short side binding", QStringLiteral("短辺綴じ")},
        };
        return texts;
    }
};

}  // namespace

QList<QTranslator*> InstallToolkitTranslation(QCoreApplication& app)
{
    QList<QTranslator*> installed;
    auto* toolkit = new QTranslator(&app);
    if (toolkit->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit);
        installed << toolkit;
    } else {
        // Deleted when the file cannot be loaded, so only a working translator is installed and
        // returned.
        delete toolkit;
    }
    // Installed last, it is asked first.
    auto* own = new TMissingTexts(&app);
    QCoreApplication::installTranslator(own);
    return installed << own;
}
