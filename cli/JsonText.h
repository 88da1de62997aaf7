#pragma once
// JSON string literals for the --json output.

#include <string>
#include <string_view>

// utf8 between double quotes, escaped: quotes, backslashes and every
// invisible character (controls, U+FEFF, direction marks...) as \uXXXX or
// its short form, so that a line of JSON never holds a raw control code.
// Bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view utf8);
