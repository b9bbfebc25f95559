// The languages of the game: one row each. A language is this row, its catalogue (po/CODE.po) and
// its lines in the content's sources (name.CODE: …); README's TRANSLATING says how to add one.
#include "platform/language.h"

namespace ui {
namespace {

// The Latin face made for the screen at small sizes, narrow enough for the layout's labels.
constexpr const char* kCondensed = "DejaVu Sans Condensed";

// A name in letters: twelve of them, typed without an input method.
constexpr NameRule kLetters{.longest = 12, .countsBytes = false, .evenBytes = false, .inputMethod = false};

const LanguageRow kLanguages[] = {
    // The game as it always was: its texts are the keys of the catalogues. Its name box takes
    // twelve bytes of full-width characters, composed by the input method.
    {.code = "ja",
     .name = "日本語",
     .latinFace = nullptr,
     .fallback = nullptr,
     .forOtherDesktops = false,
     .nameRule = {.longest = 12, .countsBytes = true, .evenBytes = true, .inputMethod = true},
     .layout = {}},
    {.code = "en",
     .name = "English",
     .latinFace = kCondensed,
     .fallback = nullptr,
     .forOtherDesktops = true,
     .nameRule = kLetters,
     // Str 32  Aim 59  Health 38  Mind 48: each word, then its number against the next word; the
     // row ends before "exp.". "Rako" is wider than "ラコ" at the same height.
     .layout = {.gaugeWordsAgainstGauges = true,
                .derivedValues =
                    {{{0, 24}, {24, 37}, {66, 30}, {96, 40}, {141, 50}, {191, 40}, {236, 40}, {276, 40}}},
                .titleHintCentred = true,
                .titleNameHeight = 37}},
    {.code = "fr",
     .name = "français",
     .latinFace = kCondensed,
     .fallback = "en",
     .forOtherDesktops = false,
     .nameRule = kLetters,
     // Force 32  Visée 59  Santé 38  Âme 48, as in English with longer words; in the missile
     // test, "Force" is wider than its box, and its number moves right.
     .layout = {.gaugeWordsAgainstGauges = true,
                .derivedValues =
                    {{{0, 41}, {41, 36}, {79, 41}, {120, 36}, {158, 44}, {202, 36}, {240, 34}, {274, 36}}},
                .titleHintCentred = true,
                .titleNameHeight = 37,
                .testValues = {{{0, 70}, {70, 66}}}}},
};

}  // namespace

std::span<const LanguageRow> Language::Table() { return kLanguages; }

}  // namespace ui
