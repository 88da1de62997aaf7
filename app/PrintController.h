#pragma once
// The print command, and what the print dialog reads of the program: the
// document, the memo windows and the editor font.

#include "print/PrintHost.h"

#include <QPointer>

class QDialog;
class TCommands;
class TMemoFile;
class TMemoFrame;

class TPrintController : public TPrintHost {
public:
    TPrintController(TCommands& commands, TDialogs& dialogs, const TMemoFile& document, const TMemoFrame& frame,
                     const TColoredFont& editorFont);

    // Made after the main window; the print command shows it.
    void SetPrintDialog(QDialog* printDialog) { m_printDialog = printDialog; }

    TDialogs& Dialogs() override { return m_dialogs; }
    const TQuorvexDataAccessSystem& PrintStore() const override;
    QString DocumentFileName() const override;
    const TColoredFont& EditorFont() const override { return m_editorFont; }
    int MemoWindowCount() const override;
    TPrintMemo ActivePrintMemo() const override;

private:
    TDialogs& m_dialogs;
    const TMemoFile& m_document;
    const TMemoFrame& m_frame;
    const TColoredFont& m_editorFont;
    QPointer<QDialog> m_printDialog;
};
