#pragma once
// The subcommands of vellora-doc, one function each. Arguments arrive in
// UTF-8 (file paths as the platform gives them) and every text goes out in
// UTF-8, except the CSV export, which is written in code page 932 exactly
// as the program writes it. Each raises Exception on failure, UsageError on
// a bad argument.

#include "cli/ArgumentList.h"
#include "cli/CommandIo.h"

#include <string>

// An output file must never replace the document it is made from, also
// through a link or another spelling of its path: raises UsageError.
void CheckOutputIsNotDocument(const std::string& fileName, const std::string& out);

// list FILE [--json]: the titles, one a line, or the memos as JSON Lines,
// in row order.
void ListCommand(const ArgumentList& args, CommandIo& io);
// show FILE TITLE [--keywords | --json]: the memo's text (lines ended by
// LF), its keywords one a line, or the memo with its text as JSON.
void ShowCommand(const ArgumentList& args, CommandIo& io);
// search FILE KEYWORD... [--json]: the memos carrying every keyword, as
// list prints them; NothingFound when there is none.
void SearchCommand(const ArgumentList& args, CommandIo& io);
// csv FILE [OUT]: the CSV export to OUT (see TOutputTarget) or to the output.
void CsvCommand(const ArgumentList& args, CommandIo& io);
// add FILE TITLE [--keyword K]...: the memo with the text read from the
// input (a leading byte-order mark dropped), added or replacing the memo of
// that title, dated today; FILE is created with the memo layout when it
// does not exist.
void AddCommand(const ArgumentList& args, CommandIo& io);
// check FILE: each table with its row and column counts.
void CheckCommand(const ArgumentList& args, CommandIo& io);
// merge OURS THEIRS [--base BASE] [-o OUT]: the two copies merged memo by
// memo, against BASE when given (MergeMemos), otherwise by their dates
// (MergeTwoWay); written to OUT, or over OURS, under the writers' lock. The
// titles the conflicting memos were kept under go to the error output.
void MergeCommand(const ArgumentList& args, CommandIo& io);
