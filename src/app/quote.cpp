#include "app/quote.h"

std::string Shown(std::string_view text) {
  if (text.size() <= kQuotedBytes) return std::string(text);
  std::size_t cut = kQuotedBytes;
  // Back to the start of a character: a UTF-8 continuation byte is 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

std::string Quoted(std::string_view text) { return "\"" + Shown(text) + "\""; }
