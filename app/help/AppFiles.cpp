/*
 * Resolves the program's file locations from the executable's folder and from whether the data
 * folder exists. Each public function without folder arguments gathers the real folders and passes
 * them to the overload that takes them as parameters, where the rule itself is kept.
 */
#include "app/help/AppFiles.h"

#include "saveprop/IniFileLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString FilesFolderName = QStringLiteral("Vellora Files");

bool FolderWritable(const QString& folder)
{
    const QFileInfo info(folder);
    // A path that does not exist fails isDir and so counts as not writable.
    return info.isDir() && info.isWritable();
}
}  // namespace

QString TAppFiles::ExecutableDir()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QString TAppFiles::DataDir()
{
    // cleanPath resolves the relative steps of the compile-time path and drops the trailing slash,
    // which is then added back.
    return QDir::cleanPath(ExecutableDir() + QStringLiteral(VELLORA_DATA_DIR_FROM_BIN)) + u'/';
}

bool TAppFiles::Installed()
{
    return QFileInfo(DataDir()).isDir();
}

QString TAppFiles::SettingsFile()
{
    return TIniFileLocation::ForThisProgram(Installed());
}

QString TAppFiles::Locate(const QString& name)
{
    return Locate(name, ExecutableDir(), DataDir());
}

QString TAppFiles::Locate(const QString& name, const QString& executableDir, const QString& dataDir)
{
    const QString beside = executableDir + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = dataDir + name;
    if (QFileInfo::exists(installed))
        return installed;
    // When the file is in neither folder, the path beside the executable is returned, so the
    // caller gets a missing file there.
    return beside;
}

QString TAppFiles::FilesFolder()
{
    return FilesFolder(ExecutableDir(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       Installed(), FolderWritable);
}

QString TAppFiles::FilesFolder(const QString& executableDir, const QString& documentsDir, bool installed,
                               const TCanWrite& canWrite)
{
    const QString beside = executableDir + FilesFolderName;
    // Writability is tested on the folder itself once it exists, otherwise on the executable's
    // folder, where the folder would be created.
    if (!installed && canWrite(QFileInfo(beside).isDir() ? beside : executableDir))
        return beside;
    // filePath joins the parts with '/', so documentsDir needs no trailing slash.
    return QDir(documentsDir).filePath(FilesFolderName);
}
