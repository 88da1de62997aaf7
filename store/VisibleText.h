#pragma once
// Characters a reader cannot see, shown by their code so that a message or
// a terminal line says what a title holds: an escape sequence in a title
// can neither rewrite the screen nor hide in a message.

#include <cstddef>
#include <string>
#include <string_view>

// The length of the well-formed UTF-8 character at the start of text (1 to
// 4) with its code point in code, or 0 when it is not one.
std::size_t DecodeUtf8Character(std::string_view text, char32_t& code);

// Control characters (C0, DEL, C1) and the format characters that draw
// nothing: the soft hyphen, zero-width spaces and joiners, the direction
// marks and overrides, the line and paragraph separators, the byte-order
// mark, the tags.
bool IsInvisibleCharacter(char32_t code);

// "U+001B": the code point in at least four hexadecimal digits.
std::string CodePointName(char32_t code);

// utf8 with every invisible character, except those in keep, written as
// "<U+001B>" and every byte that is not UTF-8 as "<0x9B>".
std::string ShowInvisible(std::string_view utf8, std::u32string_view keep = {});
