#pragma once
// The standard edit commands (undo, cut, copy, paste, delete, select all):
// they act on the edit field that has the focus, wherever it is.

class TCommands;

void BindEditCommands(TCommands& commands);
