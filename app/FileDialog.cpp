#include "app/FileDialog.h"

#include <QDir>
#include <QFileInfo>

TFileDialog::TFileDialog(const QString& name, const TFileDialogRequest& design, QObject* owner)
    : QObject(owner), m_request(design)
{
    setObjectName(name);
}

void TFileDialog::StartInOwnFolder(const QString& folder)
{
    m_ownFolder = folder;
    m_request.initialDir = folder;
}

// A folder that cannot be made leaves the dialog to start where the
// toolkit starts it.
void TFileDialog::MakeOwnFolder() const
{
    if (!m_ownFolder.isEmpty() && m_request.initialDir == m_ownFolder && !QFileInfo(m_ownFolder).isDir())
        QDir().mkpath(m_ownFolder);
}

QStringList TFileDialog::Open(TDialogs& dialogs) const
{
    MakeOwnFolder();
    return dialogs.OpenFiles(m_request);
}

QString TFileDialog::Save(TDialogs& dialogs) const
{
    MakeOwnFolder();
    QString path = dialogs.SaveFile(m_request);
    // A name typed without an extension gets the default one.
    if (!path.isEmpty() && !m_request.defaultExt.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += u'.' + m_request.defaultExt;
    return path;
}

void TFileDialog::RememberFolder(const QString& chosenPath)
{
    m_request.initialDir = QFileInfo(chosenPath).absolutePath() + u'/';
}
