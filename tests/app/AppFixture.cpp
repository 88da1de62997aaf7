/*
 * Helpers for AppTest that run the application on a settings file in the temporary folder, read
 * and write that file directly, put memos into the document and pump events. Start must come
 * before Main, Manager, NewMemo, AddMemo and the other helpers that go through m_app. The settings
 * helpers share WithIni, which opens a new TIniSaveProps on IniPath for each call. TearDown
 * destroys the application before it checks the scripted dialogs, so the dialogs raised during
 * shutdown are checked as well.
 */
#include "tests/app/AppFixture.h"

#include "controls/RsizDock.h"
#include "store/Cp932Codec.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/QuorvexDataAccessSystem.h"
#include "store/TextForms.h"

#include <QAbstractEventDispatcher>
#include <QMdiArea>
#include <QMdiSubWindow>

QString ChangedQuestion(const QString& subject)
{
    return subject + QStringLiteral("は変更されています。 保存しますか？");
}

void AppTest::Start()
{
    // IniPath lies in m_dir. If the folder could not be made, the assertion returns early and
    // m_app stays null.
    ASSERT_TRUE(m_dir.isValid());
    m_app = std::make_unique<TApplication>(m_dialogs, IniPath());
    m_app->Start();
    // One pass handles the events that starting queued before the test goes on.
    QCoreApplication::processEvents();
}

void AppTest::Exit()
{
    Main().RunCommand(QStringLiteral("FileExit1"));
    // A window that is still visible means the exit was refused. The assertion then returns before
    // the application is destroyed.
    ASSERT_FALSE(Main().isVisible()) << "the main window refused to close";
    m_app.reset();
}

void AppTest::Restart()
{
    Exit();
    Start();
}

void AppTest::TearDown()
{
    // The application is destroyed first so that whatever it asks while closing is matched against
    // the script before VerifyDone.
    m_app.reset();
    m_dialogs.VerifyDone();
}

template <typename Work> auto AppTest::WithIni(Work&& work)
{
    // owner is the parent of ini and outlives it within this call. The reader lasts for this call
    // only.
    QObject owner;
    TIniSaveProps ini(&owner);
    ini.SetFileName(IniPath());
    return work(ini);
}

int AppTest::IniInteger(const QString& section, const QString& key)
{
    return WithIni([&](TIniSaveProps& ini) { return ini.ReadInteger(section, key); });
}

QString AppTest::IniString(const QString& section, const QString& key)
{
    return WithIni([&](TIniSaveProps& ini) { return ini.ReadString(section, key); });
}

bool AppTest::IniHas(const QString& section, const QString& key)
{
    return WithIni([&](TIniSaveProps& ini) { return ini.ValueExists(section, key); });
}

void AppTest::WriteIni(const QString& section, const QString& key, int value)
{
    WithIni([&](TIniSaveProps& ini) {
        ini.WriteInteger(section, key, value);
        return 0;
    });
}

void AppTest::WriteIni(const QString& section, const QString& key, const QString& value)
{
    WithIni([&](TIniSaveProps& ini) {
        ini.WriteString(section, key, value);
        return 0;
    });
}

void AppTest::AddMemo(const QString& title, const QStringList& keywords, const QString& text)
{
    MemoRecord memo;
    // The record holds its texts in code page 932, so each UTF-8 text is converted first.
    memo.Title = Utf8ToCp932(title.toStdString());
    for (const QString& keyword : keywords)
        memo.Keywords.push_back(Utf8ToCp932(keyword.toStdString()));
    memo.Text = Utf8ToCp932(text.toStdString());
    TMemoOperation add;
    add.kind = TMemoOperation::Kind::Add;
    add.memo = std::move(memo);
    // The memo is stamped with today's serial as its update date.
    add.updateSerial = TodaySerial();
    m_app->Document().Apply(std::move(add));
}

int AppTest::MemoRows()
{
    return MemoCount(Manager().Store());
}

TfrmMemo* AppTest::NewMemo()
{
    Main().RunCommand(QStringLiteral("MemoNew"));
    return Main().ActiveMemo();
}

int AppTest::DockManagerRight()
{
    TResizeDockSite* right = Main().DockSites().at(1);
    right->Dock(&Manager());
    // Events are processed between docking and resizing so the site has laid out the manager
    // before SetSize. The width is read after a second pass.
    Idle();
    right->SetSize(180, 0);
    Idle();
    return right->Width();
}

void AppTest::Idle()
{
    QCoreApplication::processEvents();
}

void AppTest::IdlePass()
{
    // Emitting aboutToBlock runs whatever is connected to it, as the event loop does before it
    // waits, without waiting for any event.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
}
