#include "saveprop/IniFileLocation.h"

#include "store/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString TIniFileLocation::Resolve(const QString& executablePath, const QString& configFolder, bool installed,
                                  const TCanWrite& canWrite)
{
    const QFileInfo executable(executablePath);
    const QString iniName = executable.completeBaseName() + QStringLiteral(".ini");
    const QString beside = QDir(executable.absolutePath()).filePath(iniName);
    if (!installed && (QFileInfo(beside).exists() || QFileInfo(beside).isSymLink() || canWrite(beside)))
        return beside;
    return QDir(configFolder).filePath(iniName);
}

QString TIniFileLocation::ForThisProgram(bool installed)
{
    return Resolve(QCoreApplication::applicationFilePath(),
                   QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), installed, CanWrite);
}

// The checked writer's own rules decide: a new file needs a folder the
// user may write; an existing one the user may write is written in place
// where its folder is not.
bool TIniFileLocation::CanWrite(const QString& fileName)
{
    return QFileInfo(QFileInfo(fileName).absolutePath()).isDir() && CanReplace(QFile::encodeName(fileName).toStdString());
}
