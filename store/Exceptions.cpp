/*
 * Builds the user-facing Japanese messages for the store's exceptions, each passed to the
 * Exception base. Small helpers turn an enum value, an error number or a character into the words
 * a message needs. FileErrorCause gives the wording for writing and ReadErrorCause the wording for
 * reading, which hands any error it does not cover on to FileErrorCause.
 */
#include "store/Exceptions.h"

#include "store/VisibleText.h"

#include <cerrno>
#include <cstring>

namespace {

// RowName, and any value outside the enum, reaches the final return, so every path yields a
// message.
const char* UnregisteredMessage(EUnregisteredName::What what)
{
    switch (what) {
    case EUnregisteredName::What::TableName: return "未だ登録されていない TableName です。";
    case EUnregisteredName::What::ColName: return "未だ登録されていない ColName です。";
    case EUnregisteredName::What::RowName: break;
    }
    return "未だ登録されていない RowName です。";
}

// The message opens a quote before the text, and each suffix starts by closing it: Integer with
// "12a" gives "'12a' は整数ではありません".
const char* ConvertSuffix(EConvertError::Wanted wanted)
{
    switch (wanted) {
    case EConvertError::Wanted::Integer: return "' は整数ではありません";
    case EConvertError::Wanted::Float: return "' は浮動小数点数ではありません";
    case EConvertError::Wanted::DateTime: break;
    }
    return "' は日付または時刻ではありません";
}

// The character between quotes and its code, or its code alone when it
// shows nothing.
std::string CharacterLabel(const std::string& utf8)
{
    char32_t code = 0;
    DecodeUtf8Character(utf8, code);
    // A character that shows nothing would leave empty quotes, so it is named by its code alone.
    if (IsInvisibleCharacter(code))
        return CodePointName(code);
    return "\"" + utf8 + "\" (" + CodePointName(code) + ")";
}

}  // namespace

EUnregisteredName::EUnregisteredName(What what) : Exception(UnregisteredMessage(what)) {}

EListError::EListError(long long index)
    : Exception("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")")
{
}

EConvertError::EConvertError(Wanted wanted, const std::string& textUtf8)
    : Exception("'" + textUtf8 + ConvertSuffix(wanted))
{
}

EFOpenError::EFOpenError(const std::string& fileName, int error)
    : Exception("ファイル " + fileName + " は開けません (" + ReadErrorCause(error) + ")"), m_error(error)
{
}

ENotRegularFile::ENotRegularFile(const std::string& fileName, const std::string& kind)
    : Exception("ファイル " + fileName + " は通常のファイルではないため読み込めません (" + kind + "です)"), m_kind(kind)
{
}

EFCreateError::EFCreateError(const std::string& fileName) : Exception("ファイル " + fileName + " を作成できません")
{
}

// The error number is turned into words by FileErrorCause and then handed to the cause overload.
EFCreateError::EFCreateError(const std::string& fileName, int error)
    : EFCreateError(fileName, FileErrorCause(error))
{
}

EFCreateError::EFCreateError(const std::string& fileName, const std::string& cause)
    : Exception("ファイル " + fileName + " を作成できません (" + cause + ")")
{
}

std::string FileErrorCause(int error)
{
    switch (error) {
    case ENOSPC: return "ディスクの空き領域が足りません";
    case EACCES:
    case EPERM: return "書き込みが許可されていません";
    case EROFS: return "読み取り専用のファイル システムです";
    case EDQUOT: return "ディスク クォータを超えています";
    case ENOENT: return "フォルダーがありません";
    case EISDIR: return "同じ名前のフォルダーがあります";
    case ENOTDIR: return "パスの途中にフォルダーではないファイルがあります";
    case ENAMETOOLONG: return "ファイル名が長すぎます";
    case EIO: return "入出力エラーが発生しました";
    case ENOMEM: return "メモリが足りません";
    default: break;
    }
    // Any error not listed falls back to the system's own text.
    return std::strerror(error);
}

std::string ReadErrorCause(int error)
{
    switch (error) {
    // When reading, ENOENT means the file itself is missing, whereas FileErrorCause reports a
    // missing folder.
    case ENOENT: return "ファイルがありません";
    case EACCES:
    case EPERM: return "読み取りが許可されていません";
    case EISDIR: return "ファイルではなくフォルダーです";
    case ELOOP: return "シンボリックリンクが循環しています";
    default: return FileErrorCause(error);
    }
}

EDamagedDocument::EDamagedDocument(const std::string& fileName, const std::string& detail)
    : Exception("ファイル " + fileName + " は壊れています (" + detail + ")")
{
}

ENotMemoDocument::ENotMemoDocument(const std::string& fileName, const std::string& detail)
    : Exception("ファイル " + fileName + " はメモの文書ではありません (" + detail + ")")
{
}

ENulInText::ENulInText(const std::string& where)
    : Exception(where + " に 0x00 バイトが含まれているため、文書ファイルに保存できません")
{
}

EUnmappableCharacter::EUnmappableCharacter(const std::string& characterUtf8)
    : Exception("文字 " + CharacterLabel(characterUtf8) + " はシフト JIS (コード ページ 932) で表せないため保存できません")
{
}
