#pragma once
// The arguments after a subcommand: positional ones in order, the flags
// given and the values of value options. "--name value" and "--name=value"
// both work; "--" ends the options, so later arguments are positional even
// when they start with a dash.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ArgumentList {
public:
    // Raises UsageError for an option not in flags or valueOptions, a value
    // option without its value, or a flag given a value.
    ArgumentList(const std::vector<std::string>& args, const std::set<std::string>& flags,
                 const std::set<std::string>& valueOptions);

    const std::vector<std::string>& Positional() const { return m_positional; }
    const std::string& Positional(std::size_t index) const { return m_positional.at(index); }
    bool HasFlag(const std::string& name) const { return m_flagsGiven.count(name) > 0; }
    // Every value given for the option, in order.
    std::vector<std::string> Values(const std::string& name) const;
    // The value of an option given at most once (UsageError when given more
    // often); none when it was not given.
    std::optional<std::string> Value(const std::string& name) const;

private:
    void TakeOption(const std::string& arg, const std::vector<std::string>& args, std::size_t& next,
                    const std::set<std::string>& flags, const std::set<std::string>& valueOptions);

    std::vector<std::string> m_positional;
    std::set<std::string> m_flagsGiven;
    std::map<std::string, std::vector<std::string>> m_values;
};

// Whether an argument before any "--" asks for the help text.
bool AsksForHelp(const std::vector<std::string>& args);
