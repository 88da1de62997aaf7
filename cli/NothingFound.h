#pragma once
// What a subcommand looked for is not there: a memo, or any memo carrying
// the keywords. Reported with exit status 3; an empty message prints nothing.

#include <stdexcept>
#include <string>

class NothingFound : public std::runtime_error {
public:
    explicit NothingFound(const std::string& message) : std::runtime_error(message) {}
};
