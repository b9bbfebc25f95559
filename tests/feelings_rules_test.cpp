// Her feelings' rules, without windows: the drawn group, the leading feeling of each group with
// its tie rules, the picture file, the title and the monologue (the cowardly one names her).
#include "game/rules/feelings_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/random.h"
#include "platform/sjis.h"

namespace {

// Seeds the generator so that the next draw from 0 to 1 picks group A (0) or group B (1).
void NextGroup(bool groupA) {
  for (std::uint64_t seed = 1;; ++seed) {
    ui::SeedRandom(seed);
    const bool drawsA = ui::Random(2) == 0;
    if (drawsA == groupA) {
      ui::SeedRandom(seed);
      return;
    }
  }
}

// What she says for each feeling; the cowardly monologue names her between its two pieces.
std::string Monologue(const std::string& word, const std::string& name) {
  if (word == "crazy")
    return SJ(
        "「うきゃきゃきゃ････力こそ全てにゃね！だれかもっと力をくれる人はいないかにゃ？今のままじゃ満足できないにゃね」");
  if (word == "justice")
    return SJ("「この剣に我が希望、我が慈愛、そして我が祖国を託そう。技と英知よ、我を震いたたせよ」");
  if (word == "star")
    return SJ(
        "「願い星に祈りをかけて、星と星を追憶で結び、星の瞬きに君の想いを垣間見よう。この光の先に希望あれ」");
  if (word == "cool")
    return SJ(
        "「いずれは爆発して無くなるんだから、感情なんていらないのかも････。そうさ、人を殺すための道具なんだよ････、悪魔と同じだ。」");
  if (word == "heart")
    return SJ(
        "「この花はきれい。どうして？それにとても瑞々しい香りがする････。なに？胸がどきどきするよ？こんなことってあるにゃ？」");
  return SJ("ジュースこぼれちったにゃ････どうしてあの人はあんなに冷たいのかな、") + name +
         SJ("の事キライなのかな････、もう戦いたくない。」");
}

struct FeelingCase {
  bool groupA;
  // Group A: star, crazy, justice. Group B: heart, cool, ikuji.
  int first, second, third;
  const char* word;
};

std::ostream& operator<<(std::ostream& os, const FeelingCase& c) {
  return os << (c.groupA ? "A " : "B ") << c.first << " " << c.second << " " << c.third << " -> " << c.word;
}

class LeadingFeelingTest : public testing::TestWithParam<FeelingCase> {};

// The leading feeling of the drawn group gives the picture and the monologue; her name the title.
TEST_P(LeadingFeelingTest, ShowsTheLeadingFeeling) {
  const FeelingCase& c = GetParam();
  trako r;
  r.name = SJ("ぴぴぴ");
  // The other group's stats would lead if it were drawn.
  r.star = c.groupA ? c.first : 90;
  r.crazy = c.groupA ? c.second : 0;
  r.justice = c.groupA ? c.third : 0;
  r.heart = c.groupA ? 90 : c.first;
  r.cool = c.groupA ? 0 : c.second;
  r.ikuji = c.groupA ? 0 : c.third;
  NextGroup(c.groupA);

  const rules::Feelings feelings = rules::DrawFeelings(r);

  EXPECT_EQ(feelings.pictureFile, std::string("feel_") + c.word + ".bmp");
  EXPECT_EQ(feelings.title, SJ("ぴぴぴの気持ち"));
  EXPECT_EQ(feelings.monologue, Monologue(c.word, SJ("ぴぴぴ")));
}

INSTANTIATE_TEST_SUITE_P(Groups, LeadingFeelingTest,
                         testing::Values(
                             // Group A: star, crazy, justice.
                             FeelingCase{true, 30, 30, 30, "justice"},  // all equal
                             FeelingCase{true, 40, 40, 10, "star"},     // star and crazy tie above justice
                             FeelingCase{true, 10, 60, 60, "justice"},  // crazy ties justice
                             FeelingCase{true, 10, 60, 59, "crazy"}, FeelingCase{true, 60, 10, 59, "star"},
                             FeelingCase{true, 60, 10, 60, "justice"},
                             FeelingCase{true, 10, 20, 30, "justice"},
                             FeelingCase{true, -5, -3, -4, "crazy"},  // unbounded values compare as they are
                             // Group B: heart, cool, ikuji.
                             FeelingCase{false, 30, 30, 30, "ikuji"}, FeelingCase{false, 40, 40, 10, "heart"},
                             FeelingCase{false, 10, 60, 60, "ikuji"}, FeelingCase{false, 10, 60, 59, "cool"},
                             FeelingCase{false, 60, 10, 59, "heart"},
                             FeelingCase{false, 130, 10, 120, "heart"}));

// With an empty name the title is the suffix alone and the cowardly monologue joins its pieces.
TEST(FeelingsRules, EmptyNameLeavesTheSuffixAndJoinsThePieces) {
  trako r;
  r.heart = r.cool = r.ikuji = 5;
  NextGroup(false);
  const rules::Feelings feelings = rules::DrawFeelings(r);
  EXPECT_EQ(feelings.title, SJ("の気持ち"));
  EXPECT_EQ(
      feelings.monologue,
      SJ("ジュースこぼれちったにゃ････どうしてあの人はあんなに冷たいのかな、の事キライなのかな････、もう戦いたくない。」"));
}

// The same record shows a different feeling for each group drawn.
TEST(FeelingsRules, TheDrawnGroupDecides) {
  trako r;
  r.star = r.crazy = r.justice = 20;
  r.heart = r.cool = r.ikuji = 20;
  NextGroup(true);
  EXPECT_EQ(rules::DrawFeelings(r).pictureFile, "feel_justice.bmp");
  NextGroup(false);
  EXPECT_EQ(rules::DrawFeelings(r).pictureFile, "feel_ikuji.bmp");
}

}  // namespace
