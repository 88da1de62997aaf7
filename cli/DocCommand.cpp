/*
 * Entry point of vellora-doc. RunDocCommand first answers --version and --help without building a
 * CommandIo. Otherwise it reports copies left by unfinished saves, and Run looks up the
 * subcommand, parses the remaining arguments against that subcommand's option sets, checks the
 * positional count and runs it. Each exception type is turned into an exit status, and Fail prints
 * the message along with a hint for usage errors.
 */
#include "cli/DocCommand.h"

#include "cli/ArgumentList.h"
#include "cli/NothingFound.h"
#include "cli/SubcommandTable.h"
#include "cli/UsageError.h"
#include "store/BackupCopy.h"
#include "store/Exceptions.h"

#include <exception>
#include <new>
#include <optional>

namespace {

// Shared ending of the general help and each subcommand's help.
constexpr const char* kExitStatuses =
    "終了コード: 0 成功, 1 エラー (読めない・壊れた・メモの文書でないファイル, 書き込みの失敗など),\n"
    "  2 コマンドラインの誤り, 3 見つからない (show, delete, rename, keywords, pdf --memo のメモ;\n"
    "  search に一致するメモ)\n";

const Subcommand& RequireSubcommand(const std::string& name)
{
    if (const Subcommand* subcommand = FindSubcommand(name))
        return *subcommand;
    throw UsageError("不明なコマンドです: " + name);
}

void RequireArgumentCount(const Subcommand& subcommand, const ArgumentList& args)
{
    const std::size_t count = args.Positional().size();
    // Both bounds come from the subcommand table and are inclusive.
    if (count < subcommand.minArgs || count > subcommand.maxArgs)
        throw UsageError(std::string("引数の数が正しくありません: vellora-doc ") + subcommand.synopsis);
}

void Run(const std::vector<std::string>& args, CommandIo& io)
{
    if (args.empty())
        throw UsageError("コマンドがありません");
    const Subcommand& subcommand = RequireSubcommand(args[0]);
    // The subcommand name is dropped before parsing, so options are checked against this
    // subcommand's sets only.
    const ArgumentList arguments(std::vector<std::string>(args.begin() + 1, args.end()), subcommand.flags,
                                 subcommand.valueOptions);
    RequireArgumentCount(subcommand, arguments);
    try {
        // An allocation failure is raised again with the first positional argument named in the
        // message.
        subcommand.run(arguments, io);
    } catch (const std::bad_alloc&) {
        // A damaged or huge document can ask for more than the machine has.
        throw Exception("メモリが足りません (ファイル " + arguments.Positional(0) + ")");
    }
    // A failed flush, for example to a closed pipe, makes the command fail even though the
    // subcommand itself finished.
    if (!io.out.flush())
        throw Exception("出力に書き込めません");
}

// Copies of old content that saves written in place left when they did not end.
void NoteLeftCopies(CommandIo& io)
{
    // Runs before every command, so the note appears even when the command then fails or is a
    // usage error.
    for (const TBackupCopy::TLeft& left : TBackupCopy::LeftBehind())
        io.Message("注意: " + left.originalPath + " への保存が途中で終わりました。 元の内容のコピーが " +
                   left.copyPath + " に残っています");
}

int Fail(CommandIo& io, const std::string& message, int status)
{
    // An empty message prints nothing; SearchCommand's NothingFound("") therefore exits with
    // status 3 silently.
    if (!message.empty())
        io.Message(message);
    if (status == DocExit::Usage)
        io.err << "使い方は vellora-doc --help で表示できます\n";
    return status;
}

std::string SubcommandHelp(const Subcommand& subcommand)
{
    return std::string("使い方: vellora-doc ") + subcommand.synopsis + "\n\n" + subcommand.summary +
           "\n\n-- の後の引数は - で始まってもオプションとして扱いません。\n" + kExitStatuses;
}

// --help, alone or after a subcommand, and --version; none for a command
// to run.
std::optional<std::string> InformationAskedFor(const std::vector<std::string>& args)
{
    // --version only counts when it is the sole argument; "--version x" goes on to the help check.
    if (args.size() == 1 && args[0] == "--version")
        return std::string("vellora-doc ") + VELLORA_VERSION + "\n";
    if (!AsksForHelp(args))
        return std::nullopt;
    // args cannot be empty here, because AsksForHelp found an element. "show --help" prints show's
    // usage, while "--help" alone or an unknown name prints the full help.
    if (const Subcommand* subcommand = FindSubcommand(args[0]))
        return SubcommandHelp(*subcommand);
    return DocCommandHelp();
}

}  // namespace

std::string DocCommandHelp()
{
    std::string help = "使い方: vellora-doc コマンド 引数...\n\n文書ファイル (.vlr) のメモを扱います。\n\n";
    for (const Subcommand& subcommand : Subcommands())
        help += std::string("  vellora-doc ") + subcommand.synopsis + "\n      " + subcommand.summary + "\n";
    help +=
        "\n  vellora-doc コマンド --help\n      そのコマンドの使い方を表示します\n"
        "  vellora-doc --help\n      この説明を表示します\n"
        "  vellora-doc --version\n      版を表示します\n\n"
        "引数と出力は UTF-8 です (CSV はシフト JIS のまま書き出します)。\n"
        "--json の出力は JSON Lines です: \"updated\" は ISO 8601 (2023-03-15, 時刻があれば 2023-03-15T13:02:03)、"
        "空なら null、\"text\" の改行は CR LF のままです。\n"
        "端末への出力とメッセージでは、制御文字などの見えない文字を <U+001B> のようにコードで表示します。\n"
        "-- の後の引数は - で始まってもオプションとして扱いません。\n";
    return help + kExitStatuses;
}

int RunDocCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                  OutputTerminals terminals)
{
    if (const std::optional<std::string> information = InformationAskedFor(args)) {
        // The information is written raw, before any CommandIo exists, so no invisible characters
        // are coded and no left copies are noted. A failed flush exits with Error.
        out << *information;
        return out.flush() ? DocExit::Success : DocExit::Error;
    }
    CommandIo io{in, out, err, terminals.out, terminals.err};
    try {
        NoteLeftCopies(io);
        Run(args, io);
        return DocExit::Success;
    } catch (const UsageError& error) {
        return Fail(io, error.what(), DocExit::Usage);
    } catch (const NothingFound& error) {
        return Fail(io, error.what(), DocExit::NothingFound);
    } catch (const std::bad_alloc&) {
        return Fail(io, "メモリが足りません", DocExit::Error);
    } catch (const std::exception& error) {
        return Fail(io, error.what(), DocExit::Error);
    }
}
