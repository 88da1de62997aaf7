/*
 * Defines the command names as compile-time constants wrapping string literals, grouped in the Cmd
 * namespace. Two names are compared by their characters, not by their pointers, so constants with
 * equal text compare equal. Text turns a name into a QString for Qt code. Separator marks a gap in
 * menu or toolbar lists rather than a command.
 */
#pragma once
// The program's command names. Code names a command through one of these
// constants, never through a string of its own, so a misspelt name does
// not compile; the command table is made from the same constants.

#include <QString>

class TCommandName {
public:
    // The pointer is kept, not copied, so the name must outlive every copy; string literals, as
    // used by all the constants here, have static storage.
    constexpr explicit TCommandName(const char* name) : m_name(name) {}
    const char* Name() const { return m_name; }
    // fromLatin1 maps each byte to one character, which suits these ASCII names.
    QString Text() const { return QString::fromLatin1(m_name); }
    friend bool operator==(TCommandName a, TCommandName b);

private:
    const char* m_name;
};

inline bool operator==(TCommandName a, TCommandName b)
{
    // QLatin1String compares contents; comparing the m_name pointers directly would depend on
    // whether the compiler merges equal literals.
    return QLatin1String(a.m_name) == QLatin1String(b.m_name);
}

namespace Cmd {
// Not a command: a separator in a menu or toolbar list.
inline constexpr TCommandName Separator{"-"};

inline constexpr TCommandName FileNew1{"FileNew1"};
inline constexpr TCommandName FileOpen1{"FileOpen1"};
inline constexpr TCommandName FileSave1{"FileSave1"};
inline constexpr TCommandName FileSaveAs1{"FileSaveAs1"};
inline constexpr TCommandName FilePrint{"FilePrint"};
inline constexpr TCommandName FileExportToCSVFile{"FileExportToCSVFile"};
inline constexpr TCommandName FileExit1{"FileExit1"};
inline constexpr TCommandName MemoNew{"MemoNew"};
inline constexpr TCommandName MemoOpen{"MemoOpen"};
inline constexpr TCommandName MemoClose{"MemoClose"};
inline constexpr TCommandName MemoSave{"MemoSave"};
inline constexpr TCommandName MemoSaveAs{"MemoSaveAs"};
inline constexpr TCommandName MemoDelete{"MemoDelete"};
inline constexpr TCommandName MemoRename{"MemoRename"};
inline constexpr TCommandName MemoWithFileSave{"MemoWithFileSave"};
inline constexpr TCommandName MemoImportFromTextFile{"MemoImportFromTextFile"};
inline constexpr TCommandName MemoExportToTextFile{"MemoExportToTextFile"};
inline constexpr TCommandName KeywordNew{"KeywordNew"};
inline constexpr TCommandName KeywordPaste{"KeywordPaste"};
inline constexpr TCommandName KeywordDelete{"KeywordDelete"};
inline constexpr TCommandName EditSendKeyWord{"EditSendKeyWord"};
inline constexpr TCommandName EditUndo1{"EditUndo1"};
inline constexpr TCommandName EditCut1{"EditCut1"};
inline constexpr TCommandName EditCopy1{"EditCopy1"};
inline constexpr TCommandName EditPaste1{"EditPaste1"};
inline constexpr TCommandName EditDelete1{"EditDelete1"};
inline constexpr TCommandName EditSelectAll1{"EditSelectAll1"};
inline constexpr TCommandName ViewManager{"ViewManager"};
inline constexpr TCommandName ViewToolBar{"ViewToolBar"};
inline constexpr TCommandName ViewStatusBar{"ViewStatusBar"};
inline constexpr TCommandName ViewHint{"ViewHint"};
inline constexpr TCommandName ViewFont{"ViewFont"};
inline constexpr TCommandName WindowCascade1{"WindowCascade1"};
inline constexpr TCommandName WindowTileHorizontal1{"WindowTileHorizontal1"};
inline constexpr TCommandName WindowTileVertical1{"WindowTileVertical1"};
inline constexpr TCommandName WindowMinimizeAll1{"WindowMinimizeAll1"};
inline constexpr TCommandName WindowArrangeAll1{"WindowArrangeAll1"};
inline constexpr TCommandName HelpHelp{"HelpHelp"};
inline constexpr TCommandName HelpAbout1{"HelpAbout1"};
}  // namespace Cmd
