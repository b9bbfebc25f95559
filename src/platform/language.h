// The language the game speaks: Japanese, its own texts byte for byte, or English. Chosen once at
// start-up, before any window is made, and the same for the whole run; every shown text, message
// and error picks its wording by it when it is made.
//
// A text in both languages is written where it is used, the Japanese first:
//   TX("通常", "Normal")   Shift_JIS bytes, for what the windows show (captions, lines, boxes)
//   TU("…", "…")           UTF-8, for error boxes and the error output
// Both conversions are made once; the pick costs a comparison. A text that reads the same in both
// (a number, "▼") stays SJ("…").
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/sjis.h"

namespace ui {

enum class Language { Japanese, English };

Language CurrentLanguage();
void SetLanguage(Language language);
inline bool InEnglish() { return CurrentLanguage() == Language::English; }

// The language's name on the command line and in files: "ja" or "en".
const char* LanguageCode(Language language);

// The pattern with each "%1" to "%9" replaced by the piece of that number, as bytes: the pieces
// are not searched again, and a "%" that no digit follows stays. In Shift_JIS neither "%" nor a
// digit is ever the second byte of a character, so a pattern in either encoding is read safely.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces);

// A spoken line right behind the speaker's name: 名前「line」, or in English Name: “line”.
std::string Spoken(const std::string& sjisName, const std::string& sjisLine);

// A text in both languages for a table that is made once: read in the language of the moment.
class Phrase {
 public:
  // Both in UTF-8; held as Shift_JIS.
  Phrase(std::string_view japanese, std::string_view english);
  const std::string& text() const { return InEnglish() ? english_ : japanese_; }

 private:
  std::string japanese_;
  std::string english_;
};

// What the system's error number means, in the game's language.
std::string SystemErrorText(int err);

}  // namespace ui

#define TX(ja, en)                                              \
  ([]() -> const std::string& {                                 \
    static const std::string japanese = ::ui::SjisFromUtf8(ja); \
    static const std::string english = ::ui::SjisFromUtf8(en);  \
    return ::ui::InEnglish() ? english : japanese;              \
  }())

#define TU(ja, en) (::ui::InEnglish() ? std::string(en) : std::string(ja))
