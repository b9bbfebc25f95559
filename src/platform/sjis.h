// Shift_JIS text. Every text of the game is a Shift_JIS byte string (std::string holding the bytes),
// decoded only for display and encoded from what the player types. The Windows table (CP932) is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Shift_JIS bytes to UTF-8 (for display, messages and file names).
std::string Utf8FromSjis(std::string_view sjis);

// UTF-8 to Shift_JIS bytes. Characters that Shift_JIS cannot hold become the table's substitute
// (FC FC).
std::string SjisFromUtf8(std::string_view utf8);

// The Shift_JIS bytes of a UTF-8 text, or nothing when a character has no Shift_JIS form.
std::optional<std::string> SjisExact(std::string_view utf8);

// True when every character of the UTF-8 text has a Shift_JIS form.
bool SjisCanHold(std::string_view utf8);

// Length in Shift_JIS bytes of a UTF-8 text.
std::size_t SjisLength(std::string_view utf8);

}  // namespace ui

// A readable literal in the source, converted to Shift_JIS once: SJ("通常").
#define SJ(literal)                                                   \
  ([]() -> const std::string& {                                       \
    static const std::string converted = ::ui::SjisFromUtf8(literal); \
    return converted;                                                 \
  }())
