#pragma once
// The streams a subcommand reads and writes, and which of the output
// streams is a terminal. On a terminal, a title or text is printed with its
// invisible characters shown by their code: an escape sequence in a title
// can then neither rewrite the screen nor split a line. Output to a pipe or
// file is the text as it is.

#include <istream>
#include <ostream>
#include <string_view>

struct CommandIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;
    bool errIsTerminal = false;

    // One line holding a title, a keyword or a name.
    void PrintLine(std::string_view utf8);
    // A memo's text: on a terminal, line feeds and tabs still break and
    // indent.
    void PrintText(std::string_view utf8);
    // One line of results on the error output (the merge's conflict titles).
    void ReportLine(std::string_view utf8);
    // "vellora-doc: " and the message, on the error output, its invisible
    // characters shown by their code wherever it goes.
    void Message(std::string_view message);
};
