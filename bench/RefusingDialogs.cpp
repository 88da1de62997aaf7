/*
 * Every dialog call prints what was asked and ends the process with status 2. A benchmark that
 * reaches a dialog therefore stops instead of waiting for an answer nobody gives.
 */
#include "bench/RefusingDialogs.h"

#include <cstdio>
#include <cstdlib>

void TRefusingDialogs::Refuse(const QString& what, const QString& text)
{
    std::fprintf(stderr, "unexpected %s: %s\n", qPrintable(what), qPrintable(text));
    // Status 2 sets such a stop apart from RunWithRatios' 0. Because exit never returns, the
    // dialog methods need no return value.
    std::exit(2);
}

TMsgButton TRefusingDialogs::MessageBox(const QString&, const QString& text, TMsgIcon, TMsgButtons)
{
    Refuse(QStringLiteral("message"), text);
}

QString TRefusingDialogs::InputBox(const QString&, const QString& prompt, const QString&)
{
    Refuse(QStringLiteral("input box"), prompt);
}

bool TRefusingDialogs::InputQuery(const QString&, const QString& prompt, QString&)
{
    Refuse(QStringLiteral("input query"), prompt);
}

// Dialogs that carry no question text print an empty one.
QStringList TRefusingDialogs::OpenFiles(const TFileDialogRequest&) { Refuse(QStringLiteral("open dialog"), {}); }

QString TRefusingDialogs::SaveFile(const TFileDialogRequest&) { Refuse(QStringLiteral("save dialog"), {}); }

bool TRefusingDialogs::ChooseFont(QFont&, QColor&) { Refuse(QStringLiteral("font dialog"), {}); }

bool TRefusingDialogs::PrinterSetup(QPrinter&) { Refuse(QStringLiteral("printer setup"), {}); }

void TRefusingDialogs::ShowError(const QString& message) { Refuse(QStringLiteral("error"), message); }
