// The language the game speaks. Chosen once at start-up, before any window is made, and the same
// for the whole run; every shown text, message and error picks its wording by it when it is made.
//
// The languages are one table (languages.cpp): Japanese, the game as it always was, and a row for
// each language a catalog translates (po/CODE.po). A text of the program is written where it is
// used, in Japanese, and that Japanese is also its key in every catalog:
//   TX("通常")          the text in the game's bytes, for what the windows show (captions, lines,
//                       boxes): Shift_JIS in the Japanese game, byte for byte as it always was,
//                       UTF-8 in every other language
//   TU("…")             the same text in UTF-8, for error boxes, the error output and --help
//   TXC("ctx", "…")     and TUC: a text that one Japanese word cannot key alone (a heading of the
//                       manual page beside the same word in a window); ctx is the catalog's msgctxt
//   TN("…"), TNC        marks a text of a table made once (condition words, effect lines, the
//                       options' help) for the catalog; it is looked up where it is shown, with
//                       ui::Phrase or ui::Translated
// A text missing from a language's catalog is taken from its fallback's (the table says which),
// and failing that is the Japanese. A text that reads the same in every language (a number, "▼")
// is not translated: ui::Untranslated("▼").
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gametext.h"

namespace ui {

// The name box of the title screen.
struct NameRule {
  int longest = 12;          // the longest name: in bytes of Shift_JIS, or in characters
  bool countsBytes = false;  // the length is counted in bytes, as the Japanese game counts it
  bool evenBytes = false;    // a name of an odd number of bytes is ignored (see TForm2::start_bClick)
  bool inputMethod = false;  // the input method composes the name (Japanese)
};

// Where a language's words need another place than the Japanese ones, in pixels of the layout.
// Every value 0 (or false) leaves the Japanese layout as it is.
struct LayoutAdjustments {
  // The raising screen's gauge words span their column up to the gauges and stand against them.
  bool gaugeWordsAgainstGauges = false;
  // The raising screen's row of derived values: the left edge and the width of each word and its
  // number (strength, its number, precision, its number, health, its number, mind, its number).
  std::array<std::array<int, 2>, 8> derivedValues{};
  // The raising screen's buttons whose words are longer than a kanji or two: left, top, width and
  // height of nuclear work, research, repair, and the debug buttons of frustration up and down.
  std::array<std::array<int, 4>, 5> buttons{};
  // The title screen's hint stands centred in its box, which keeps its size.
  bool titleHintCentred = false;
  // The height of the title's large name, standing on the same line at the bottom of its box.
  int titleNameHeight = 0;
  // The missile test's row of values: the left edge and the width of each word and its number
  // (strength, its number, accuracy, its number, the percent sign).
  std::array<std::array<int, 2>, 5> testValues{};
  // The heights of the missile test's words beside its gauges, a letter a line (pulse, pity).
  std::array<int, 2> testGaugeWordHeights{};
};

// One language of the game: its row of the table.
struct LanguageRow {
  // Its name on the command line (--lang), in the settings file, in a recording's lang line, the
  // folder of its data files and the name of its catalog (po/CODE.po). A desktop language that
  // starts with it (fr_FR.UTF-8 for "fr") chooses it.
  const char* code;
  // Its own name for itself, in UTF-8 ("français").
  const char* name;
  // The face the windows' Gothic texts are drawn in first, before the Japanese faces (which stay
  // behind it for any character it lacks); none: the Japanese faces alone.
  const char* latinFace;
  // The language whose catalog and data lines stand in for a text this one lacks; none: the
  // Japanese.
  const char* fallback;
  // Chosen for a desktop language that no row names.
  bool forOtherDesktops;
  NameRule nameRule;
  LayoutAdjustments layout;
};

// A language of the table.
class Language {
 public:
  // Japanese: the game as it always was.
  static constexpr Language Japanese() { return Language(0); }
  // The language of this code; throws std::invalid_argument for a code the table does not hold
  // (for the program's own fixed choices and the tests; what a player gives goes through Find).
  static Language Named(std::string_view code);
  static std::optional<Language> Find(std::string_view code);
  // Every language of the table, Japanese first.
  static std::span<const LanguageRow> Table();

  const LanguageRow& row() const { return Table()[index_]; }
  const char* code() const { return row().code; }
  // The game's texts are Shift_JIS (its texts, data files and saves as they always were); in every
  // other language they are UTF-8.
  bool isJapanese() const { return index_ == 0; }
  std::size_t index() const { return index_; }

  bool operator==(const Language&) const = default;

 private:
  constexpr explicit Language(std::size_t index) : index_(index) {}
  std::size_t index_;
};

Language CurrentLanguage();
void SetLanguage(Language language);

// The language's name on the command line and in files: "ja", "en", "fr".
inline const char* LanguageCode(Language language) { return language.code(); }

// The codes of the table, for a message: "ja|en|fr".
std::string LanguageCodes(const char* separator = "|");

// A text of the program in the run's language, by its Japanese: in the game's bytes (Shown), or in
// UTF-8 (Translated). The context tells two uses of one Japanese apart (empty for most texts).
const std::string& ShownText(std::string_view context, std::string_view japanese);
const std::string& TranslatedText(std::string_view context, std::string_view japanese);
inline const std::string& Translated(std::string_view japanese) { return TranslatedText({}, japanese); }

// A text of the program in a language (not only the run's), in UTF-8: its catalog's, else its
// fallback's, else the Japanese.
std::string TextIn(Language language, std::string_view context, std::string_view japanese);

// What the language's catalog says for the Japanese, without a fallback; none where it says
// nothing (the Japanese has no catalog: none for every text).
std::optional<std::string> CatalogText(Language language, std::string_view context,
                                       std::string_view japanese);

// A text the same in every language, in the game's bytes: "▼".
std::string Untranslated(std::string_view utf8);

// The pattern with each "%1" to "%9" replaced by the piece of that number, as bytes: the pieces
// are not searched again, and a "%" that no digit follows stays. In Shift_JIS and in UTF-8 neither
// "%" nor a digit is ever a byte of a longer character, so a pattern in either is read safely.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces);

// A spoken line right behind the speaker's name, in the language's way: 名前「line」.
std::string Spoken(const std::string& name, const std::string& line);

// A text of a table that is made once, by its Japanese (marked TN): read in the language of the
// moment.
class Phrase {
 public:
  constexpr Phrase(const char* japanese) : japanese_(japanese) {}  // NOLINT(google-explicit-constructor)
  const std::string& text() const { return ShownText({}, japanese_); }
  const char* japanese() const { return japanese_; }

 private:
  const char* japanese_;
};

// What the system's error number means, in the game's language.
std::string SystemErrorText(int err);

}  // namespace ui

#define TX(ja) (::ui::ShownText({}, ja))
#define TU(ja) (::ui::TranslatedText({}, ja))
#define TXC(context, ja) (::ui::ShownText(context, ja))
#define TUC(context, ja) (::ui::TranslatedText(context, ja))
#define TN(ja) ja
#define TNC(context, ja) context, ja
