#pragma once
// Where the settings file lives: the executable's path with its extension
// replaced by ".ini" (vellora -> vellora.ini), in the per-user configuration
// folder for an installed program, whoever runs it. A program that is not
// installed (a portable copy) uses the file beside the executable whenever
// one is there, even one it cannot read or write (the settings store then
// says so once), and makes one there when its folder may be written;
// otherwise it too keeps the per-user file.

#include <QString>
#include <functional>

class TIniFileLocation {
public:
    using TCanWrite = std::function<bool(const QString& fileName)>;

    // The rule itself, with everything it depends on passed in.
    static QString Resolve(const QString& executablePath, const QString& configFolder, bool installed,
                           const TCanWrite& canWrite);
    // The rule for the running program: its executable, the application's
    // configuration folder (QStandardPaths::AppConfigLocation).
    static QString ForThisProgram(bool installed);

    static bool CanWrite(const QString& fileName);
};
