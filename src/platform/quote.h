// What a message quotes from outside the program (a line of a file, a name a data file gives, a
// value on the command line): at most a line's worth of it, so that a file of any size gives a
// message of a few words, and only text: a byte that is no text would end the message early (a
// NUL) or reach the terminal raw, so it is shown as an escape.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// The most columns of a quoted text a message shows (a character outside ASCII takes two).
inline constexpr std::size_t kQuotedColumns = 72;

// The UTF-8 text as a message shows it. NUL is \0, tab \t, CR \r, LF \n; any other control
// character, and each byte that is not part of a valid UTF-8 character, is \xHH. Whole when that
// takes up to kQuotedColumns; else what fits, never half a character or an escape, and "...".
std::string Shown(std::string_view text);

// Shown(text) in double quotes.
std::string Quoted(std::string_view text);

}  // namespace ui
