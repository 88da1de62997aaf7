#pragma once
// The writing subcommands change a document as one step for the other
// writers: the writers' lock is held from before the read until the
// checked writer has put the new file in place.

#include "store/MemoFile.h"

#include <functional>
#include <string>

enum class IfMissing { Refuse, Create };

// Opens fileName (or, with Create, starts a new document when there is no
// file yet), runs change on it and saves what it changed. Nothing is
// written when change raises or changes nothing.
void EditDocument(const std::string& fileName, IfMissing ifMissing, const std::function<void(TMemoFile&)>& change);

// Adds the memo, or writes it over the memo of its title, dated today.
void StoreMemo(TMemoFile& document, MemoRecord memo);
