#include "saveprop/IniFileText.h"

#include "saveprop/SavePropError.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/InputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>

namespace {

// The store's words for why a read failed, but for permission, which a
// settings file reports as access refused, and a folder, in its own words.
QString CauseOf(int error)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("アクセスが拒否されました");
    if (error == EISDIR)
        return QStringLiteral("ファイルではなくフォルダです");
    return QString::fromStdString(ReadErrorCause(error));
}

[[noreturn]] void Unreadable(const QString& fileName, const QString& cause)
{
    throw ESavePropError(QStringLiteral("設定ファイル %1 を読み込めません (%2)。").arg(fileName, cause));
}

// A NUL byte marks a file that is no text at all (a picture, a program);
// other control characters are text a value may hold.
bool HasNul(const QByteArray& bytes)
{
    return bytes.contains('\0');
}

// The file's bytes; empty when there is no file. Only a regular file is
// read, and opening does not wait on a named pipe.
QByteArray ReadBytes(const QString& fileName)
{
    try {
        const std::string bytes =
            TInputFile(QFile::encodeName(fileName).toStdString(), TInputFile::Kinds::RegularOnly).ReadAll();
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    } catch (const EFOpenError& e) {
        if (e.Error() == ENOENT || e.Error() == ENOTDIR)
            return {};
        Unreadable(fileName, CauseOf(e.Error()));
    } catch (const ENotRegularFile& e) {
        Unreadable(fileName, QStringLiteral("通常のファイルではなく%1です").arg(QString::fromStdString(e.Kind())));
    }
}

} // namespace

std::optional<QString> TIniFileText::Decode(const QByteArray& bytes)
{
    if (HasNul(bytes))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    const std::string converted = Cp932ToUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (converted.find("\xEF\xBF\xBD") != std::string::npos) // U+FFFD: not code page 932 either
        return std::nullopt;
    return QString::fromStdString(converted);
}

QString TIniFileText::Read(const QString& fileName)
{
    const auto text = Decode(ReadBytes(fileName));
    if (!text)
        Unreadable(fileName, QStringLiteral("テキストファイルではありません"));
    return *text;
}

void TIniFileText::Write(const QString& fileName, const QString& text)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw ESavePropError(QStringLiteral("設定ファイル %1 を保存できません。フォルダ %2 を作成できません").arg(fileName, folder));
    try {
        WriteFileAtomically(QFile::encodeName(fileName).toStdString(), text.toStdString());
    } catch (const Exception& e) {
        throw ESavePropError(QStringLiteral("設定を保存できません。") + QString::fromUtf8(e.what()));
    }
}
