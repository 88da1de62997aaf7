#pragma once
// The subcommands that delete, rename and retag one memo. Each holds the
// writers' lock across read, change and write; a missing memo raises
// NothingFound.

#include "cli/ArgumentList.h"
#include "cli/CommandIo.h"

// delete FILE TITLE
void DeleteCommand(const ArgumentList& args, CommandIo& io);
// rename FILE OLD NEW: a NEW that names a memo, OLD itself too, is refused
// with the program's message.
void RenameCommand(const ArgumentList& args, CommandIo& io);
// keywords FILE TITLE [--add K]... [--remove K]...: without options, the
// memo's keywords one a line; otherwise the keywords removed, then those
// added after the others, dated today. A list that comes out the same
// leaves the document untouched.
void KeywordsCommand(const ArgumentList& args, CommandIo& io);
