/*
 * Converts between the game's bytes and Unicode, asking for the current language at each call. In
 * Japanese the work goes to the Shift_JIS helpers; in other languages the bytes already are UTF-8
 * and pass through. Only GameExact checks them, with IsUtf8, so Utf8FromGame and GameFromUtf8 hand
 * malformed bytes on unchanged there.
 */
#include "platform/gametext.h"

#include <QString>

#include "platform/internal/qtsupport.h"
#include "platform/language.h"

namespace ui {
namespace {

bool Continues(unsigned char c) { return (c & 0xC0) == 0x80; }

// Whether the text is well-formed UTF-8: no stray or missing continuation byte, no overlong form,
// no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // n counts the continuation bytes to follow, and least is the smallest code point that needs a
    // sequence this long.
    std::size_t n = 0;
    char32_t least = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      n = 1, least = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2, least = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3, least = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto d = static_cast<unsigned char>(s[i + k]);
      if (!Continues(d)) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects what the bit patterns alone let through: C0 80 decodes to 0, below the 0x80 that two
    // bytes must reach, and ED A0 80 to the surrogate D800.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

}  // namespace

// Shared by every system's Shift_JIS (the Windows one too): only the Japanese game's bytes are
// Shift_JIS.
QString DecodeGame(std::string_view bytes) {
  if (CurrentLanguage().isJapanese()) return DecodeSjis(bytes);
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Utf8FromGame(std::string_view bytes) {
  return CurrentLanguage().isJapanese() ? Utf8FromSjis(bytes) : std::string(bytes);
}

std::string GameFromUtf8(std::string_view utf8) {
  return CurrentLanguage().isJapanese() ? SjisFromUtf8(utf8) : std::string(utf8);
}

std::optional<std::string> GameExact(std::string_view utf8) {
  if (CurrentLanguage().isJapanese()) return SjisExact(utf8);
  if (!IsUtf8(utf8)) return std::nullopt;
  return std::string(utf8);
}

std::size_t WholeCharacters(std::string_view bytes, std::size_t most) {
  if (most >= bytes.size()) return bytes.size();
  if (CurrentLanguage().isJapanese()) return most;
  // Here most is below the size, so bytes[end] exists. With C3 A9 and most 1, bytes[1] is a
  // continuation byte, so end drops to 0.
  std::size_t end = most;
  while (end > 0 && Continues(static_cast<unsigned char>(bytes[end]))) --end;
  return end;
}

// Counts the bytes that start a character, so C3 A9 41 gives 2.
std::size_t Utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8)
    if (!Continues(static_cast<unsigned char>(c))) ++n;
  return n;
}

}  // namespace ui
