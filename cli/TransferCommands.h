#pragma once
// Memos to and from text files.

#include "cli/ArgumentList.h"
#include "cli/CommandIo.h"

// export FILE DIR [--utf8]: each memo's text (CR LF line ends, code page
// 932 as stored, or UTF-8) to a file of DIR named after its title
// (TExportNames); DIR is made when missing. The paths written go to the
// output, one a line, in the memos' order.
void ExportCommand(const ArgumentList& args, CommandIo& io);
// import FILE PATH... [--replace]: each text file (UTF-8 or code page 932,
// as the program imports them) as a memo titled by its file name without
// the extension, dated today. A title that names a memo is refused unless
// --replace, which replaces the text and keeps the keywords. All files are
// read before the document is changed: one that fails changes nothing.
void ImportCommand(const ArgumentList& args, CommandIo& io);
