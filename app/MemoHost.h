#pragma once
// What a memo editor window needs from the program: the dialogs, the main
// window's commands by name, the save of a memo and whether the document
// is being closed.

#include "controls/CommandName.h"
#include <QString>

class TDialogs;
class TfrmMemo;

class TMemoHost {
public:
    virtual ~TMemoHost() = default;
    virtual TDialogs& Dialogs() = 0;
    virtual void RunCommand(TCommandName name) = 0;
    virtual bool ClosingDocument() const = 0;
    // Stores the window's memo as its save command does; true when stored.
    // A failure is shown in the error message box.
    virtual bool SaveMemo(TfrmMemo& memo) = 0;
};
