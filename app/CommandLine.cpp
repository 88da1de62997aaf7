/*
 * Sorts the program's arguments into a run, a help or version request, or an error, and writes the
 * answer for the last three. Parse keeps only the first unknown option as the error and collects
 * the rest as files. Answer maps the kind to its output and an exit status.
 */
#include "app/CommandLine.h"

namespace {
// The status for a wrong command line, kept apart from 0 for success and 1 for a failed write of
// help or version.
constexpr int UsageStatus = 2;

const char* const HelpText =
    "使い方: vellora [ファイル]\n\n"
    "メモ管理プログラム Vellora を起動します。ファイルを指定すると、起動後にその文書ファイル (.vlr) を開きます。\n\n"
    "  vellora --help\n      この説明を表示します\n"
    "  vellora --version\n      版を表示します\n\n"
    "-- の後の引数は - で始まってもオプションとして扱いません。\n";
}  // namespace

TCommandLine TCommandLine::Parse(const QStringList& arguments)
{
    TCommandLine line;
    bool help = false, version = false, options = true;
    QStringList files;
    for (const QString& argument : arguments) {
        // A lone "-" counts as a file, and so does every argument after "--". For example, ["--",
        // "-x"] gives the file "-x" and the kind Run.
        if (options && argument == QStringLiteral("--"))
            options = false;
        else if (options && (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")))
            help = true;
        else if (options && argument == QStringLiteral("--version"))
            version = true;
        else if (options && argument.size() > 1 && argument.startsWith(u'-') && line.error.isEmpty())
            line.error = QStringLiteral("不明なオプションです: ") + argument;
        else if (!options || !argument.startsWith(u'-') || argument.size() == 1)
            files << argument;
    }
    // Two or more files give this error only when no unknown option was found first.
    if (files.size() > 1 && line.error.isEmpty())
        line.error = QStringLiteral("開くファイルは 1 つだけ指定できます");
    line.file = files.value(0);
    line.kind = help ? Kind::Help : version ? Kind::Version : !line.error.isEmpty() ? Kind::Error : Kind::Run;
    return line;
}

TCommandLine TCommandLine::Parse(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return Parse(arguments);
}

std::optional<int> TCommandLine::Answer(std::ostream& out, std::ostream& err) const
{
    switch (kind) {
    case Kind::Help:
        out << HelpText;
        // A flush that fails, for example on a closed output, turns into status 1.
        return out.flush() ? 0 : 1;
    case Kind::Version:
        out << "vellora " << VELLORA_VERSION << '\n';
        return out.flush() ? 0 : 1;
    case Kind::Error:
        err << "vellora: " << error.toStdString() << "\n使い方は vellora --help で表示できます\n";
        return UsageStatus;
    case Kind::Run:
        break;
    }
    return std::nullopt;
}
