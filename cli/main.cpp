// vellora-doc: the command-line tool for memo documents.
#include "cli/DocCommand.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Each flag is true only when isatty reports a terminal; a failing call counts as not a
    // terminal.
    const OutputTerminals terminals{::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1};
    return RunDocCommand(args, std::cin, std::cout, std::cerr, terminals);
}
