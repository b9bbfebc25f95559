#include "platform/quote.h"

#include <cstdint>

namespace ui {
namespace {

// The length of the valid UTF-8 character at the start of text (no overlong form, no surrogate,
// nothing past U+10FFFF); 0 when its first byte starts none.
std::size_t CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (overlong || surrogate || code > 0x10FFFF) return 0;
  // The C1 controls (U+0080 to U+009F) are no text either.
  if (code < 0xA0) return 0;
  return length;
}

std::string Escape(unsigned char byte) {
  switch (byte) {
    case '\0': return "\\0";
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\n': return "\\n";
    default: {
      static const char digits[] = "0123456789ABCDEF";
      return std::string("\\x") + digits[byte >> 4] + digits[byte & 0x0F];
    }
  }
}

}  // namespace

std::string Shown(std::string_view text) {
  std::string shown;
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = CharacterLength(text.substr(at));
    const bool control = byte < 0x20 || byte == 0x7F;
    // A C1 control's two bytes are escaped one by one, as any byte that is no text.
    const std::string piece = length == 0 || control ? Escape(byte) : std::string(text.substr(at, length));
    const std::size_t width = length > 1 ? 2 : piece.size();
    if (columns + width > kQuotedColumns) return shown + "...";
    shown += piece;
    columns += width;
    at += length == 0 || control ? 1 : length;
  }
  return shown;
}

std::string Quoted(std::string_view text) { return "\"" + Shown(text) + "\""; }

}  // namespace ui
