/*
 * Registers Qt font substitutions so that requests for the MS Gothic and MS Mincho families, each
 * named both in full-width Japanese and in Latin, resolve to the IPA families. Proportional names
 * try the proportional IPA face first, and fixed names try the fixed one first.
 */
#include "print/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

namespace {
void AddJapaneseFontSubstitutes()
{
    const QStringList proportionalGothic = {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
    const QStringList gothic = {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")};
    const QStringList proportionalMincho = {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")};
    const QStringList mincho = {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho")};
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), proportionalGothic);
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), proportionalGothic);
    QFont::insertSubstitutions(QStringLiteral("MS UI Gothic"), proportionalGothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), gothic);
    // The Mincho names list the Gothic IPA faces after their own, so a system that has only the
    // Gothic IPA fonts still finds one.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), proportionalMincho + gothic);
    QFont::insertSubstitutions(QStringLiteral("MS PMincho"), proportionalMincho + gothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho + gothic);
    QFont::insertSubstitutions(QStringLiteral("MS Mincho"), mincho + gothic);
}
}  // namespace

void RegisterJapaneseFontSubstitutes()
{
    // The function-local static runs the lambda on the first call only, and C++ makes that first
    // run thread-safe; later calls do nothing, so the substitutions are never inserted twice.
    static const bool registered = [] {
        AddJapaneseFontSubstitutes();
        return true;
    }();
    (void)registered;
}
