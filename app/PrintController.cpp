/*
 * Serves the print dialog as its TPrintHost by reading the document file and the frame's memo
 * windows, and binds the print command to that dialog. The dialog is set after construction, so
 * until then the command does nothing.
 */
#include "app/PrintController.h"

#include "app/Commands.h"
#include "app/Memo.h"
#include "app/MemoFrame.h"
#include "app/MemoText.h"
#include "store/MemoFile.h"

#include <QDialog>
#include <QPlainTextEdit>

TPrintController::TPrintController(TCommands& commands, TDialogs& dialogs, const TMemoFile& document,
                                   const TMemoFrame& frame, const TColoredFont& editorFont)
    : m_dialogs(dialogs), m_document(document), m_frame(frame), m_editorFont(editorFont)
{
    commands.SetHandler(Cmd::FilePrint, [this] {
        // The QPointer is null when no dialog was set or when it has been destroyed, and then the
        // command is ignored.
        if (m_printDialog)
            m_printDialog->exec();
    });
}

const TQuorvexDataAccessSystem& TPrintController::PrintStore() const
{
    return m_document.Store();
}

QString TPrintController::DocumentFileName() const
{
    return QString::fromStdString(m_document.FileName());
}

int TPrintController::MemoWindowCount() const
{
    return static_cast<int>(m_frame.MemoWindows().size());
}

// The current memo window, or the first when none is current.
TPrintMemo TPrintController::ActivePrintMemo() const
{
    TfrmMemo* window = m_frame.ActiveMemo();
    // value(0) yields null on an empty list, so with no window open the check below returns an
    // empty TPrintMemo.
    if (!window)
        window = m_frame.MemoWindows().value(0);
    TPrintMemo memo;
    if (!window)
        return memo;
    // The caption stays UTF-8, while the keywords and text below are converted to the document's
    // code page 932.
    memo.Caption = window->Caption().toStdString();
    memo.Keywords = ToDocument(window->Keywords());
    // The editor's LF line ends become CR LF, which matches how stored memo text is held in the
    // document.
    memo.Text = DocumentText(window->Editor()->toPlainText());
    memo.Title = window->DocumentTitle();
    // Stored and Title let the printer tell a memo in the document from an unsaved window.
    memo.Stored = window->Stored();
    return memo;
}
