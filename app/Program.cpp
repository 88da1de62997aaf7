// Program entry: the application titled "Vellora", its windows, the event
// loop until the main window has closed. A document named on the command
// line is opened after the start.
#include "app/Application.h"
#include "app/CommandIcons.h"
#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/QtDialogs.h"
#include "app/SignalPipe.h"
#include "app/SystemFormats.h"
#include "app/ToolkitTranslation.h"
#include "app/help/AppFiles.h"
#include "store/LocaleFormats.h"

#include <QApplication>
#include <QLocale>
#include <iostream>

int main(int argc, char** argv)
{
    // --help and --version are answered before the toolkit looks for a display.
    if (const TCommandLine early = TCommandLine::Parse(argc, argv); early.AsksForInformation())
        return *early.Answer(std::cout, std::cerr);
    QApplication app(argc, argv);
    // The toolkit has taken out its own options.
    const TCommandLine commandLine = TCommandLine::Parse(QApplication::arguments().mid(1));
    if (const std::optional<int> status = commandLine.Answer(std::cout, std::cerr))
        return *status;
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
    if (!commandLine.file.isEmpty())
        vellora.Main().OpenDocument(commandLine.file);
    return app.exec();
}
