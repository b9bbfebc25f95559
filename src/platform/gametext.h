// The game's texts are bytes (std::string holding them), decoded only for display and encoded
// from what the player types, in the run's language: Shift_JIS (the Windows table, CP932) in the
// Japanese game, so that its texts, data files, saves and recordings stay as they always were, and
// UTF-8 in every other language, which can hold any script.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sjis.h"

namespace ui {

// The game's bytes to UTF-8 (for messages and file names).
std::string Utf8FromGame(std::string_view bytes);

// UTF-8 to the game's bytes. In the Japanese game a character that Shift_JIS cannot hold becomes
// the table's substitute (FC FC).
std::string GameFromUtf8(std::string_view utf8);

// The game's bytes of a UTF-8 text, or nothing when a character has no form in them (in the
// Japanese game: none in Shift_JIS; in every other: a text that is not UTF-8).
std::optional<std::string> GameExact(std::string_view utf8);

// The length of the longest start of the text, at most `most` bytes, that ends between two
// characters (UTF-8 is cut before a continuation byte; Shift_JIS is cut where it is asked, its
// decoder keeps a lone lead byte to itself).
std::size_t WholeCharacters(std::string_view bytes, std::size_t most);

// The number of characters of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);

}  // namespace ui
