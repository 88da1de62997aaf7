#include "app/DocumentWatcher.h"

#include "app/Memo.h"
#include "app/MemoFrame.h"
#include "manager/Manager.h"
#include "store/Exceptions.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"

#include <QFileInfo>

namespace {
// Long enough for a writer's burst to end, short enough to feel immediate.
constexpr int QuietMs = 700;
// A file that does not read yet is tried again after this.
constexpr int RetryMs = 2000;
}  // namespace

void ReleaseMissingMemos(TMemoFrame& frame, const TMemoFile& document)
{
    for (TfrmMemo* window : frame.MemoWindows()) {
        if (window->Stored() && FindMemoRow(document.Store(), window->DocumentTitle()) < 0) {
            window->SetTitle(QString(), std::string());
            window->SetStored(false);
            window->SetModified(true);
        }
    }
}

TDocumentWatcher::TDocumentWatcher(TMemoFile& document, TMemoFrame& frame) : m_document(document), m_frame(frame)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TDocumentWatcher::Changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &TDocumentWatcher::Changed);
    connect(&m_quiet, &QTimer::timeout, this, [this] {
        if (!ReloadIfChanged())
            m_quiet.start(RetryMs);
    });
}

void TDocumentWatcher::Follow()
{
    const QString fileName = QString::fromStdString(m_document.FileName());
    if (fileName != m_fileName)
        Watch(fileName);
}

// The file and its folder: a writer that replaces the file by a rename
// ends the file's own watch, and the folder's tells of the new one.
void TDocumentWatcher::Watch(const QString& fileName)
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_fileName = fileName;
    if (fileName.isEmpty())
        return;
    m_watcher.addPath(QFileInfo(fileName).absolutePath());
    if (QFileInfo::exists(fileName))
        m_watcher.addPath(fileName);
}

void TDocumentWatcher::Changed()
{
    // The file's watch ends with a replaced file: take the new one.
    if (!m_fileName.isEmpty() && !m_watcher.files().contains(m_fileName) && QFileInfo::exists(m_fileName))
        m_watcher.addPath(m_fileName);
    m_quiet.start();
}

bool TDocumentWatcher::ReloadIfChanged()
{
    const std::string fileName = m_document.FileName();
    if (fileName.empty() || m_document.Modified() || !m_document.Identity().ChangedAt(fileName))
        return true;
    try {
        m_document.Open(fileName);
    } catch (const Exception&) {
        return false;
    }
    if (TfrmManager* manager = m_frame.Manager())
        manager->RefreshList();
    ReleaseMissingMemos(m_frame, m_document);
    return true;
}
