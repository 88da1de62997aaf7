#pragma once
// Files the program ships beside its executable (the help file), its
// settings file and the "Vellora Files" folder. A portable copy keeps them
// in the executable's folder; an installed program (its shared data folder
// exists) finds its files there and keeps the settings in the per-user
// folder and "Vellora Files" in the user's documents folder, whoever runs
// it: the superuser's run writes nothing beside the executable either.

#include <QString>
#include <functional>

class TAppFiles {
public:
    using TCanWrite = std::function<bool(const QString& folder)>;

    // The running executable's folder, with a trailing '/'.
    static QString ExecutableDir();
    // The installed data folder, with a trailing '/': <prefix>/share/vellora/
    // of the prefix the executable runs from (<prefix>/bin/), so that a
    // package installed under any prefix finds its files.
    static QString DataDir();
    // Whether the program runs installed: its data folder exists.
    static bool Installed();
    // The running program's settings file (see TIniFileLocation).
    static QString SettingsFile();

    // The path of `name` beside the executable when it exists there, else in
    // the data folder when it exists there, else beside the executable.
    static QString Locate(const QString& name);
    // The same rule over the two folders given (each with a trailing '/').
    static QString Locate(const QString& name, const QString& executableDir, const QString& dataDir);

    // The "Vellora Files" folder (not created): in the user's documents
    // folder when installed; a portable copy's beside the executable when the
    // program may write there (that folder, or the executable's folder while
    // it does not exist), else in the documents folder too.
    static QString FilesFolder();
    // The same rule over the folders given (executableDir with a trailing '/').
    static QString FilesFolder(const QString& executableDir, const QString& documentsDir, bool installed,
                               const TCanWrite& canWrite);
};
