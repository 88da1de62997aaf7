#pragma once
// The program's command line: `vellora [FILE]`, `vellora --help`,
// `vellora --version`. A FILE is opened after the start, as the open
// command opens a file the user chose. The toolkit's own options
// (-platform, -style, …) are taken out by the toolkit before the FILE is
// looked for; --help and --version are answered before it starts, so that
// they need no display.

#include <QString>
#include <QStringList>
#include <optional>
#include <ostream>

struct TCommandLine {
    enum class Kind { Run, Help, Version, Error };

    // The arguments after the program's name. --help wins over --version,
    // both over anything wrong; after "--" nothing is an option.
    static TCommandLine Parse(const QStringList& arguments);
    // The same of the program's own argv, the toolkit's options still in it.
    static TCommandLine Parse(int argc, char** argv);

    // --help or --version.
    bool AsksForInformation() const { return kind == Kind::Help || kind == Kind::Version; }

    // --help and --version written to out, a wrong command line to err;
    // then the exit status. None when the program is to run.
    std::optional<int> Answer(std::ostream& out, std::ostream& err) const;

    Kind kind = Kind::Run;
    QString file;   // the document to open; empty for none
    QString error;  // what is wrong with the command line
};
