#pragma once
// The dialogs of a benchmark that drives the program's windows: nobody is
// there to answer, so every question is a fault of the benchmark. Each one
// is printed and ends the run.

#include "controls/Dialogs.h"

class TRefusingDialogs : public TDialogs {
public:
    TMsgButton MessageBox(const QString& caption, const QString& text, TMsgIcon icon, TMsgButtons buttons) override;
    QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& text) override;
    QStringList OpenFiles(const TFileDialogRequest& request) override;
    QString SaveFile(const TFileDialogRequest& request) override;
    bool ChooseFont(QFont& font, QColor& color) override;
    bool PrinterSetup(QPrinter& printer) override;
    void ShowError(const QString& message) override;

private:
    [[noreturn]] static void Refuse(const QString& what, const QString& text);
};
