/*
 * Builds the document and the program's windows, links them to each other, and drives the idle
 * work and the end of a session. The constructor makes the document first and each window after
 * the ones it needs, handing each one to the main window. The destructor cuts the event
 * dispatcher's link first and then resets the members in reverse order. Idle runs when the event
 * loop is about to block. A logout either goes through the main window's close, which can cancel
 * it, or ends the session at once.
 */
#include "app/Application.h"

#include "app/DocumentWatcher.h"
#include "app/JournalFolder.h"
#include "app/Main.h"
#include "app/Recovery.h"
#include "app/help/About.h"
#include "controls/Guard.h"
#include "manager/Manager.h"
#include "print/Print.h"
#include "saveprop/IniSaveProps.h"
#include "store/MemoFile.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>

TApplication::TApplication(TDialogs& dialogs, const QString& iniFileName) : m_idleGuard(dialogs)
{
    m_document = std::make_unique<TMemoFile>();
    m_main = std::make_unique<TfrmMain>(dialogs, *m_document, iniFileName);
    m_about = std::make_unique<TAboutBox>(m_main.get());
    m_main->SetAboutBox(m_about.get());
    m_manager = std::make_unique<TfrmManager>(*m_main, *m_document, m_main->Settings(), m_main.get());
    m_main->SetManager(m_manager.get());
    m_print = std::make_unique<TfrmPrint>(m_main->PrintHost(), m_main.get());
    m_main->SetPrintDialog(m_print.get());
    m_recovery = std::make_unique<TRecovery>(dialogs, *m_document, *m_main,
                                             TJournalFolder::ForSettingsFile(m_main->Settings().GetIniFileName()));
    // Each change the main window reports reaches the recovery, so it can follow unsaved work
    // while the program runs.
    connect(m_main.get(), &TfrmMain::MemoChanged, m_recovery.get(), &TRecovery::Changed);
    m_watcher = std::make_unique<TDocumentWatcher>(*m_document, *m_main);
#ifndef QT_NO_SESSIONMANAGER
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, &TApplication::CommitData, Qt::DirectConnection);
#endif
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TApplication::Idle);
}

TApplication::~TApplication()
{
    // The dispatcher is disconnected first, so that an aboutToBlock during the resets below cannot
    // call Idle on members that are already gone.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        disconnect(dispatcher, nullptr, this, nullptr);
    m_watcher.reset();
    m_recovery.reset();
    m_print.reset();
    m_manager.reset();
    m_about.reset();
    m_main.reset();
}

void TApplication::Start()
{
    m_main->show();
    // The guard catches an error from reporting left copies, so the offer of left journals below
    // still runs.
    RunGuarded(m_main->Dialogs(), [this] { m_recovery->ReportLeftCopies(); });
    m_recovery->OfferLeftJournals();
}

void TApplication::Idle()
{
    m_idleGuard.Run([this] {
        m_main->ApplicationIdle();
        m_recovery->Watch();
        m_watcher->Follow();
    });
}

void TApplication::EndSession()
{
    RunGuarded(m_main->Dialogs(), [this] { m_main->WriteExitSettings(); });
    RunGuarded(m_main->Dialogs(), [this] { m_recovery->KeepForNextStart(); });
    QCoreApplication::exit(0);
}

// A logout: with the user there, the questions of the exit command, and a
// cancel there cancels the logout; without, the end of a session.
void TApplication::CommitData(QSessionManager& session)
{
#ifndef QT_NO_SESSIONMANAGER
    if (session.allowsInteraction()) {
        const bool closed = m_main->close();
        // The interaction is released once the close and its questions are over, before any
        // cancel.
        session.release();
        if (!closed)
            session.cancel();
        return;
    }
#endif
    EndSession();
}
