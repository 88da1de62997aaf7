// Program entry: the application titled "Vellora", its windows, the event
// loop until the main window has closed.
#include "app/Application.h"
#include "app/CommandIcons.h"
#include "app/Main.h"
#include "app/QtDialogs.h"
#include "app/SignalPipe.h"
#include "app/SystemFormats.h"
#include "app/ToolkitTranslation.h"
#include "app/help/AppFiles.h"
#include "store/LocaleFormats.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("vellora");  // names the per-user settings folder
    QApplication::setApplicationVersion(VELLORA_VERSION);
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop entry's name, so that the desktop shows its icon for the windows.
    QApplication::setDesktopFileName(QStringLiteral("org.vellora.Vellora"));
    QApplication::setWindowIcon(OwnIcon(QStringLiteral("vellora")));
    InstallIconTheme();
    // The store's text forms follow the user's locale.
    CurrentFormats() = FormatsOfLocale(QLocale::system());
    InstallToolkitTranslation(app);

    TQtDialogs dialogs;
    TApplication vellora(dialogs, TAppFiles::SettingsFile());
    dialogs.SetParent(&vellora.Main());
    QObject::connect(&vellora.Main(), &TfrmMain::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
    // A logout, a shutdown or Ctrl+C keeps the unsaved work for the next start.
    TSignalPipe endingSignals;
    QObject::connect(&endingSignals, &TSignalPipe::Received, &vellora, &TApplication::EndSession);
    vellora.Start();
    return app.exec();
}
