#pragma once
// Titles and keywords given on the command line (UTF-8) in the form the
// document holds them (code page 932).

#include "store/QuorvexDataAccessSystem.h"

#include <optional>
#include <string>
#include <vector>

// A title to store: UsageError when empty, EUnmappableCharacter for a
// character code page 932 cannot hold.
std::string TitleArgument(const std::string& utf8);
// Keywords to store, each once, in the order given; UsageError for an
// empty one.
std::vector<std::string> KeywordArguments(const std::vector<std::string>& utf8);
// A title or keyword to look for: none when code page 932 cannot hold it,
// for then no memo carries it.
std::optional<std::string> LookupArgument(const std::string& utf8);
// The row of the memo titled utf8; NothingFound when there is none,
// UsageError for an empty title.
int RequireMemo(const TQuorvexDataAccessSystem& store, const std::string& titleUtf8);
// The program's message for a title that names a memo already.
std::string TitleTakenMessage(const std::string& titleUtf8);
