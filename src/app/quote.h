// What a message quotes from outside the program (a line of a file, a value on the command line):
// at most a line's worth of it, so that a file of any size gives a message of a few words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most bytes of a quoted text a message shows.
inline constexpr std::size_t kQuotedBytes = 64;

// The text as a message shows it: whole when it is up to kQuotedBytes long; else its first bytes
// (never half a UTF-8 character) and "...".
std::string Shown(std::string_view text);

// Shown(text) in double quotes.
std::string Quoted(std::string_view text);
