#pragma once
// The subcommands of vellora-doc: name, synopsis, what it does, how many
// arguments and which options it takes, and the function that runs it.

#include "cli/ArgumentList.h"
#include "cli/CommandIo.h"

#include <set>
#include <string>
#include <vector>

struct Subcommand {
    const char* name;
    const char* synopsis;
    const char* summary;
    std::size_t minArgs;
    std::size_t maxArgs;
    std::set<std::string> flags;
    std::set<std::string> valueOptions;
    void (*run)(const ArgumentList&, CommandIo&);
};

const std::vector<Subcommand>& Subcommands();
// The subcommand of that name; nullptr when there is none.
const Subcommand* FindSubcommand(const std::string& name);
