#pragma once
// vellora-doc: runs one subcommand on a document. The streams stand for
// the standard input, output and error output, so tests can run it in the
// same process.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Which output streams are terminals, where titles and texts are shown
// with their invisible characters by code.
struct OutputTerminals {
    bool out = false;
    bool err = false;
};

// The exit statuses.
namespace DocExit {
inline constexpr int Success = 0;
inline constexpr int Error = 1;
inline constexpr int Usage = 2;
inline constexpr int NothingFound = 3;
}  // namespace DocExit

// args are the arguments after the program name. Returns the exit status;
// the message of a failure goes to err (with a hint for a wrong command line).
int RunDocCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                  OutputTerminals terminals = {});

// The text --help prints.
std::string DocCommandHelp();
