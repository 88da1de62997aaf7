#pragma once
// Keeps an unmodified document in step with its file: when another writer
// (a second copy of the program, vellora-doc, a synchronisation tool)
// replaces the file while nothing here is unsaved, the document is read
// again quietly and the lists follow. Writers work in bursts, so it waits
// for the file to be quiet; a file that does not read (half written) is
// tried again later and never replaces the document with nothing. Memo
// windows keep their unsaved edits.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class TDialogs;
class TMemoFile;
class TMemoFrame;

class TDocumentWatcher : public QObject {
    Q_OBJECT
public:
    TDocumentWatcher(TMemoFile& document, TMemoFrame& frame);

    // Idle work: watches the document's file after an open, a save as or a
    // new document.
    void Follow();
    // Reads the file again now when it changed and nothing is unsaved;
    // false when it changed but could not be read (tried again later).
    bool ReloadIfChanged();

private:
    void Changed();
    void Watch(const QString& fileName);

    TMemoFile& m_document;
    TMemoFrame& m_frame;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
    QString m_fileName;
};

// A memo window whose memo is no longer in the document (another writer
// renamed or deleted it) keeps its text as an unsaved, untitled memo.
void ReleaseMissingMemos(TMemoFrame& frame, const TMemoFile& document);
