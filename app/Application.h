#pragma once
// The program's windows in their order of creation: the main window, the
// about box, the file manager window and the print dialog, and the
// recovery of unsaved work. They go in the reverse order, so that the file
// manager writes its settings before the main window saves its own. The
// idle work runs each time the event loop is about to wait.

#include "controls/Guard.h"

#include <QObject>
#include <memory>

class TAboutBox;
class TDialogs;
class TfrmMain;
class TfrmManager;
class TfrmPrint;
class TMemoFile;
class TRecovery;
class TDocumentWatcher;
class QSessionManager;

class TApplication : public QObject {
    Q_OBJECT
public:
    TApplication(TDialogs& dialogs, const QString& iniFileName);
    ~TApplication() override;

    TMemoFile& Document() const { return *m_document; }
    TfrmMain& Main() const { return *m_main; }
    TfrmManager& Manager() const { return *m_manager; }
    TAboutBox& AboutBox() const { return *m_about; }
    TfrmPrint& PrintDialog() const { return *m_print; }
    TRecovery& Recovery() const { return *m_recovery; }
    TDocumentWatcher& DocumentWatcher() const { return *m_watcher; }

    // Shows the main window; its first showing shows or hides the file
    // manager as the settings say. Then offers the unsaved work a program
    // left that did not end normally.
    void Start();
    // The session ends without questions (a signal, a logout that allows
    // none): the settings and the journal of unsaved work are written, and
    // the event loop ends with 0.
    void EndSession();

private:
    void Idle();
    void CommitData(QSessionManager& session);

    TRepeatedWorkGuard m_idleGuard;
    // The open document outlives every window.
    std::unique_ptr<TMemoFile> m_document;
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TAboutBox> m_about;
    std::unique_ptr<TfrmManager> m_manager;
    std::unique_ptr<TfrmPrint> m_print;
    std::unique_ptr<TRecovery> m_recovery;
    std::unique_ptr<TDocumentWatcher> m_watcher;
};
