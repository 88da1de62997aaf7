#pragma once
// The memo commands (new, open, save, save as, close, delete, rename, the
// save-with-file option) and the keyword commands of the active memo
// window, with their enabling rules.

#include "store/MemoOperation.h"

#include <string>

class QString;
class TCommands;
class TDialogs;
class TDocumentController;
class TMemoFile;
class TMemoFrame;
class TfrmMemo;

class TMemoController {
public:
    TMemoController(TCommands& commands, TDialogs& dialogs, TMemoFile& document, TMemoFrame& frame,
                    TDocumentController& documentCommands);

    // Stores the memo window's memo in the document, asking for a title when
    // it has none, and saves the file too when the option says so; true when
    // the memo was stored. Failures raise.
    bool Save(TfrmMemo& window);
    bool SaveAs(TfrmMemo& window);

private:
    void BindMemoCommands();
    void BindMemoEnabling();
    void BindKeywordCommands();
    void MemoNewExecute();
    void MemoOpenExecute();
    void MemoDeleteExecute();
    void MemoRenameExecute();
    void MemoCloseExecute();
    bool WithFileSave() const;
    // The document file is written when the option asks for it; its failure
    // is shown and leaves the memo stored.
    void SaveFileAlong();
    static MemoRecord WindowRecord(const TfrmMemo& window, std::string documentTitle);
    static void RefuseNul(const TfrmMemo& window);
    void StoreWindow(TfrmMemo& window, MemoRecord memo, TMemoOperation::Kind kind);

    TCommands& m_commands;
    TDialogs& m_dialogs;
    TMemoFile& m_document;
    TMemoFrame& m_frame;
    TDocumentController& m_documentCommands;
};
