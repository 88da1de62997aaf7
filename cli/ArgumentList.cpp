/*
 * Splits a subcommand's arguments in one pass into positional arguments, the flags given and the
 * values of value options. The constructor walks the list with an index that TakeOption can move
 * past an option's value, so each argument is used exactly once. Values and Value only read what
 * that pass stored. AsksForHelp scans the raw list on its own, without any option sets, and stops
 * at "--".
 */
#include "cli/ArgumentList.h"

#include "cli/UsageError.h"

namespace {

// A lone "-" is not an option, so it can be given as a positional argument.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

}  // namespace

ArgumentList::ArgumentList(const std::vector<std::string>& args, const std::set<std::string>& flags,
                           const std::set<std::string>& valueOptions)
{
    bool optionsEnded = false;
    // The loop does not advance next itself: the body does, and TakeOption does too when it takes
    // a value. For example, with ["--base", "b.vlr", "x"], next is 2 after TakeOption, so "x"
    // becomes positional.
    for (std::size_t next = 0; next < args.size();) {
        const std::string& arg = args[next++];
        // Only the first "--" ends the options; a later "--" is kept as a positional argument.
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && IsOption(arg))
            TakeOption(arg, args, next, flags, valueOptions);
        else
            m_positional.push_back(arg);
    }
}

void ArgumentList::TakeOption(const std::string& arg, const std::vector<std::string>& args, std::size_t& next,
                              const std::set<std::string>& flags, const std::set<std::string>& valueOptions)
{
    const std::size_t equals = arg.find('=');
    // The name is everything before the first '='. With no '=', substr(0, npos) is the whole
    // argument, and "-o=a=b" gives name "-o" and value "a=b".
    const std::string name = arg.substr(0, equals);
    if (flags.count(name)) {
        // Even an empty value such as "--json=" is refused for a flag.
        if (equals != std::string::npos)
            throw UsageError("オプション " + name + " に値は指定できません");
        m_flagsGiven.insert(name);
        return;
    }
    if (!valueOptions.count(name))
        throw UsageError("不明なオプションです: " + arg);
    if (equals != std::string::npos) {
        m_values[name].push_back(arg.substr(equals + 1));
        return;
    }
    // The next argument is taken as the value even when it starts with a dash, so "-o --json"
    // gives -o the value "--json".
    if (next >= args.size())
        throw UsageError("オプション " + name + " の値がありません");
    m_values[name].push_back(args[next++]);
}

std::vector<std::string> ArgumentList::Values(const std::string& name) const
{
    const auto found = m_values.find(name);
    // Returns a copy of the stored values, or an empty vector when the option was not given.
    return found == m_values.end() ? std::vector<std::string>() : found->second;
}

std::optional<std::string> ArgumentList::Value(const std::string& name) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return std::nullopt;
    // An option given twice raises an error instead of silently keeping one of the values.
    if (found->second.size() > 1)
        throw UsageError(name + " は 1 回だけ指定できます");
    return found->second.front();
}

bool AsksForHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        // Matching is exact, so "--help=x" does not ask for help. An argument that would be an
        // option's value, as in "-o --help", still counts as a request for help.
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}
