#pragma once
// What a memo editor window needs from the program: the dialogs, the main
// window's commands by name and whether the document is being closed.

#include "controls/CommandName.h"
#include <QString>

class TDialogs;

class TMemoHost {
public:
    virtual ~TMemoHost() = default;
    virtual TDialogs& Dialogs() = 0;
    virtual void RunCommand(TCommandName name) = 0;
    virtual bool ClosingDocument() const = 0;
};
