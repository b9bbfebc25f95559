// The languages of the game: one row each. A language is this row, its catalog (po/CODE.po) and
// its lines in the content's sources (name.CODE: …); README's TRANSLATING says how to add one.
#include "platform/language.h"

namespace ui {
namespace {

// The Latin face made for the screen at small sizes, narrow enough for the layout's labels.
constexpr const char* kCondensed = "DejaVu Sans Condensed";

// The training buttons in words longer than a kanji or two: nuclear work and research side by
// side, repair below them across both, all above where the runaway's clock shows; and the debug
// buttons of frustration, wide enough for their words, still right of the client area.
constexpr std::array<std::array<int, 4>, 5> kButtonsInWords = {
    {{364, 336, 69, 21}, {433, 336, 69, 21}, {364, 358, 138, 21}, {528, 348, 100, 29}, {632, 348, 100, 29}}};

// A name in letters: twelve of them, typed without an input method.
constexpr NameRule kLetters{.longest = 12, .countsBytes = false, .evenBytes = false, .inputMethod = false};

const LanguageRow kLanguages[] = {
    // The game as it always was: its texts are the keys of the catalogs. Its name box takes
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
     // Might 32  Aim 59  Health 38  Mind 48: each word, then its number (four figures wide) against
     // the next word; the row ends before "exp.". "Rako" is wider than "ラコ" at the same height;
     // in the missile test the number moves right of "Might", and "Pity" reaches further down.
     .layout = {.gaugeWordsAgainstGauges = true,
                .derivedValues =
                    {{{0, 45}, {45, 36}, {84, 30}, {114, 36}, {153, 51}, {204, 36}, {243, 39}, {282, 36}}},
                .buttons = kButtonsInWords,
                .titleHintCentred = true,
                .titleNameHeight = 36,
                // "Might" is wider than "強さ", and "Pity" one letter taller than its label.
                .testValues = {{{0, 70}, {72, 69}}},
                .testGaugeWordHeights = {0, 44}}},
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
                .buttons = kButtonsInWords,
                .titleHintCentred = true,
                .titleNameHeight = 36,
                .testValues = {{{0, 70}, {70, 66}}}}},
};

}  // namespace

std::span<const LanguageRow> Language::Table() { return kLanguages; }

}  // namespace ui
