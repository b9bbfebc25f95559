// What the items' descriptions tell of their effects: the rule that reads them tells a sound
// description from a faulty one, every shipped item says what its kind does in every language,
// and the items that change the course of the game say so.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "game/itemkinds.h"
#include "game/state.h"
#include "platform/language.h"
#include "support/content_files.h"
#include "support/shipped_data.h"

namespace {

// Two kinds of test share one rule, DescriptionFaults, which returns a list of faults for a kind,
// an amount, a text and a vocabulary. Hand-written cases first pin down the rule itself, each run
// as a test of its own with the answer it must give. The shipped items are then read with it
// language by language: UseLanguage puts that language's set in itemTable and hands back the
// vocabulary to read it with, so it has to be called before the table is walked.
struct DescriptionCase {
  const char* name;
  int kind;
  // Signed, and the sign counts: the badge of kind 10 with -3 is sound when its text says
  // cowardice goes down, and faulty when it says cowardice goes up.
  std::int32_t amount;
  const char* about;
  bool sound;  // true when the description tells the kind's effect as it is
  // Rows in Japanese leave this out. A row in another language has to name its vocabulary, or its
  // text is searched for Japanese words.
  const Vocabulary* words = &kJapanese;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the type.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

// Many rows come in pairs on one kind and amount, so that only the wording decides. Kind 15 with 3
// lowers uranium and raises both fairy power and health: a text that tells of uranium and health
// alone is faulty, and one that names all three is sound. Others turn a direction round, call a
// stat by another name, or let a picture claim an effect.
const DescriptionCase kDescriptionCases[] = {
    {"HoodThatHidesTheEvilItRaises", 34, 3, "かぶると隠れていたくなる頭巾。悪い考えもいっしょに隠れる。",
     false},
    {"HoodTold", 34, 3, "かぶると隠れていたくなる頭巾。こわがりになって、悪い考えがふくらむ。", true},
    {"RedCandySilentOnEvil", 24, 5, "見知らぬ人がくれた真っ赤なキャンディ。なめると体じゅうが熱い。", false},
    {"RedCandyTold", 24, 5, "なめると生命力がわくが、悪い心も育つ。", true},
    {"StarSandSilentOnFrustration", 39, 3, "ひとつぶずつに星が映っている。占星学にくわしくなる。", false},
    {"BadgeTheWrongWay", 10, -3, "付けると、こわがりになる。", false},
    {"BadgeTold", 10, -3, "胸に付けると勇気がわいて、いくじなし率が下がる。", true},
    {"LetterOfTwoStats", 20, 3, "読むと優しさが冷めて、哀しみが増す。", true},
    {"GroupValueSilentOnAStat", 15, 3, "食べると放射能が抜けて、体が健康になる。", false},
    {"GroupValueForItsStats", 15, 3, "食べると放射能が抜けて妖精力が増し、体が健康になる。", true},
    {"ShishiPowerSilentOnEvil", 39, 3, "占星学にくわしくなるが、くじけた気持ちもふくらむ。", false},
    {"ShishiPowerTold", 39, 3, "占星学にくわしくなるが、くじけた気持ちもふくらむ。悪い心は少し消える。",
     true},
    {"GroupValueTheWrongWay", 19, 3, "燃料にはなるが、放射能が上がって体が健康になる。", false},
    {"TwoStatsOneWord", kMysteryDownKind, 6, "悪い心も挫折も、きれいに洗い流してくれる。", true},
    {"ForgettingTold", 50, -60, "飲むと覚えたことを忘れ、経験も消えてしまう。", true},
    {"PictureThatClaimsAnEffect", kPictureKind, 0, "見ると生命力が上がる。何度でも見られる。", false},
    {"PictureTold", kPictureKind, 0, "町の写真屋が撮ってくれた写真。何度でも見られる。", true},
    {"EnglishHoodSilentOnEvil", 34, 3, "A hood that makes her want to hide. Cowardice grows.", false,
     &kEnglish},
    {"EnglishHoodTold", 34, 3,
     "A hood that makes her want to hide. Cowardice grows, and Evil thoughts swell.", true, &kEnglish},
    {"EnglishBadgeTheWrongWay", 10, -3, "Pinned to her chest, her Cowardice goes up.", false, &kEnglish},
    {"EnglishBadgeTold", 10, -3, "Pinned to her chest, it fills her with courage: Cowardice goes down.", true,
     &kEnglish},
    {"EnglishGroupValueSilentOnAStat", 15, 3, "Her Uranium goes down and her Health goes up.", false,
     &kEnglish},
    {"EnglishGroupValueForItsStats", 15, 3, "Her Uranium goes down, and her Fairy power and Health go up.",
     true, &kEnglish},
    {"EnglishGroupValueTheWrongWay", 19, 3,
     "It burns as fuel, but her Uranium goes up, her Fairy power goes down and her Health goes up.", false,
     &kEnglish},
    {"EnglishStatByAnotherName", 15, 3, "The radiation drains out of her: her Fairy power and health go up.",
     false, &kEnglish},
    {"EnglishTwoStatsOneWord", kMysteryDownKind, 6, "Evil and Frustration wash clean away.", true, &kEnglish},
    {"EnglishForgettingTold", 50, -60, "She forgets what she has learned, and her Experience vanishes too.",
     true, &kEnglish},
    {"EnglishPictureThatClaimsAnEffect", kPictureKind, 0,
     "Looking at it, Life goes up. She can look at it any time.", false, &kEnglish},
    {"FrenchBadgeTheWrongWay", 10, -3, "Épinglé sur sa poitrine, sa Lâcheté monte.", false, &kFrench},
    {"FrenchBadgeTold", 10, -3, "Épinglé sur sa poitrine, il lui donne du courage\u00a0: sa Lâcheté baisse.",
     true, &kFrench},
    {"FrenchHoodSilentOnEvil", 34, 3, "Une capuche qui lui donne envie de se cacher. Sa Lâcheté grandit.",
     false, &kFrench},
    {"FrenchGroupValueSilentOnAStat", 15, 3, "Son Uranium baisse et sa Santé s’améliore.", false, &kFrench},
    {"FrenchGroupValueForItsStats", 15, 3, "Son Uranium baisse, et sa Féerie et sa Santé montent.", true,
     &kFrench},
    {"FrenchGroupValueTheWrongWay", 19, 3,
     "Ça brûle comme carburant, mais son Uranium monte, sa Féerie baisse et sa Santé monte.", false,
     &kFrench},
    {"FrenchTwoStatsOneWord", kMysteryDownKind, 6, "Le Mal et la Frustration s’en vont, lavés.", true,
     &kFrench},
    {"FrenchPictureThatClaimsAnEffect", kPictureKind, 0,
     "En la regardant, sa Vie monte. Elle peut la regarder quand elle veut.", false, &kFrench},
};

class DescriptionWords : public testing::TestWithParam<DescriptionCase> {};

// The rule finds what the shipped items once got wrong, and lets a sound description pass.
TEST_P(DescriptionWords, TellASoundDescriptionFromAFaultyOne) {
  const DescriptionCase& c = GetParam();
  const std::vector<std::string> faults = DescriptionFaults(c.kind, c.amount, c.about, *c.words);
  // The message is built only when the expectation fails, which means the list holds something, so
  // front() is never called on an empty one.
  if (c.sound) {
    EXPECT_TRUE(faults.empty()) << faults.front();
  } else {
    // Any fault will do: the case does not check that the one found is the one its name speaks of.
    EXPECT_FALSE(faults.empty());
  }
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Content, DescriptionWords, testing::ValuesIn(kDescriptionCases),
                         [](const testing::TestParamInfo<DescriptionCase>& test) { return test.param.name; });

// The items that change the course of the game say so before they are used.
TEST_F(ShippedData, ItemsThatChangeTheCourseOfTheGameSaySo) {
  for (const ui::Language language : Languages()) {
    const Vocabulary* words = UseLanguage(language);
    // A language without a vocabulary cannot be checked, and is passed over here without a word;
    // the next test prints its code.
    if (!words) continue;
    const Vocabulary& v = *words;
    for (const titem& item : itemTable) {
      if (item.name.empty()) continue;
      const std::string about = U(item.about);
      // The family alone is not enough: an amount of -60 calls for the warning, while zero or a
      // gain does not.
      const bool losesExperience = FamilyOf(item.kind) == ItemFamily::experience && item.value < 0;
      // At most one warning is asked of an item, the first that applies; null means it needs none.
      const char* const warning = item.kind == kEndKind       ? v.endsTheRaising
                                  : item.kind == kRunawayKind ? v.runsAway
                                  : losesExperience           ? v.losesExperience
                                                              : nullptr;
      if (warning) {
        // An exact search for the vocabulary's phrase, so a rewording or a different capital in
        // the description fails.
        EXPECT_NE(about.find(warning), std::string::npos) << U(item.name) << ": " << about;
      }
    }
  }
}

// Every item's description tells what using it does, side effects included, as the rule above
// reads it, in every language it has the words of.
TEST_F(ShippedData, EveryItemSaysWhatItsKindDoes) {
  for (const ui::Language language : Languages()) {
    const Vocabulary* words = UseLanguage(language);
    // Printed and not failed, so a language can be added before its vocabulary, and the gap still
    // shows in the output.
    if (!words) {
      std::printf("no words to read the descriptions in %s with\n", language.code());
      continue;
    }
    const Vocabulary& v = *words;
    int checked = 0;
    for (const titem& item : itemTable) {
      if (item.name.empty()) continue;
      ++checked;
      // Each fault is a failure of its own that does not stop the loop, so one run lists them all.
      for (const std::string& fault : DescriptionFaults(item.kind, item.value, U(item.about), v))
        ADD_FAILURE() << U(item.name) << " (kind " << item.kind << ", amount " << item.value << ") 「"
                      << U(item.about) << "」 " << fault;
    }
    // Guards against a pass on an empty or half-loaded table, where the loop would find no faults
    // for want of items. The count starts again for each language.
    EXPECT_GE(checked, 60);
  }
}

}  // namespace
