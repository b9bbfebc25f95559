// Her feelings: the drawn group, the leading feeling of each group with its tie rules, the picture
// file, the title and the monologue (the cowardly one names her), and a missing feeling picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/game_fixture.h"
#include "support/pictures.h"

namespace {

class FeelingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartQuietGame();
  }

  // Seeds the generator so that the next draw from 0 to 1 picks group A (0) or group B (1).
  static void NextGroup(bool groupA) {
    for (std::uint64_t seed = 1;; ++seed) {
      ui::SeedRandom(seed);
      const bool drawsA = ui::Random(2) == 0;
      if (drawsA == groupA) {
        ui::SeedRandom(seed);
        return;
      }
    }
  }
};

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

class LeadingFeelingTest : public FeelingsTest, public testing::WithParamInterface<FeelingCase> {};

// The leading feeling's picture, her name as the title and its monologue fill the picture window.
TEST_P(LeadingFeelingTest, ShowsTheLeadingFeeling) {
  const FeelingCase& c = GetParam();
  // The other group's stats would lead if it were drawn.
  rako.star = c.groupA ? c.first : 90;
  rako.crazy = c.groupA ? c.second : 0;
  rako.justice = c.groupA ? c.third : 0;
  rako.heart = c.groupA ? 90 : c.first;
  rako.cool = c.groupA ? 0 : c.second;
  rako.ikuji = c.groupA ? 0 : c.third;
  NextGroup(c.groupA);

  Form1->ShowFeelings();

  EXPECT_TRUE(ShowsFile(Form3->pic_cg.picture(), ui::ProgramPath(std::string("feel_") + c.word + ".bmp")));
  EXPECT_EQ(Form3->pic_name_l.caption(), SJ("ぴぴぴの気持ち"));
  EXPECT_EQ(Form3->pic_about_l.caption(), Monologue(c.word, SJ("ぴぴぴ")));
  EXPECT_FALSE(Form3->visible()) << "the item use shows the window";
  EXPECT_TRUE(ui::Dialogs().errors.empty());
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
TEST_F(FeelingsTest, EmptyNameLeavesTheSuffixAndJoinsThePieces) {
  rako.name.clear();
  rako.heart = rako.cool = rako.ikuji = 5;
  NextGroup(false);
  Form1->ShowFeelings();
  EXPECT_EQ(Form3->pic_name_l.caption(), SJ("の気持ち"));
  EXPECT_EQ(
      Form3->pic_about_l.caption(),
      SJ("ジュースこぼれちったにゃ････どうしてあの人はあんなに冷たいのかな、の事キライなのかな････、もう戦いたくない。」"));
}

// The same record shows a different feeling for each group drawn.
TEST_F(FeelingsTest, TheDrawnGroupDecides) {
  rako.star = rako.crazy = rako.justice = 20;
  rako.heart = rako.cool = rako.ikuji = 20;
  NextGroup(true);
  Form1->ShowFeelings();
  EXPECT_EQ(Form3->pic_about_l.caption(), Monologue("justice", rako.name));
  NextGroup(false);
  Form1->ShowFeelings();
  EXPECT_EQ(Form3->pic_about_l.caption(), Monologue("ikuji", rako.name));
}

// A missing feeling picture is reported; the window keeps its texts and stays hidden, and the
// feelings item is neither used up nor does it strengthen her friendship.
TEST_F(FeelingsTest, MissingFeelingPictureEndsTheUse) {
  std::filesystem::remove(programDir_ + "feel_justice.bmp");
  rako.star = rako.crazy = rako.justice = 20;
  rako.friend_ = 30;
  itemTable[100] = {SJ("日記"), SJ("説明"), 202, 0};
  rako.owned[100] = 1;
  Form1->item_l.add(SJ("日記"));
  Form1->item_l.press(0);
  NextGroup(true);

  Form1->item_use_mark.press();

  EXPECT_EQ(ui::Dialogs().errors.size(), 1u);
  EXPECT_EQ(Form3->pic_name_l.caption(), "pic_name_l");
  EXPECT_EQ(Form3->pic_about_l.caption(), "pic_about_l");
  EXPECT_FALSE(Form3->visible());
  EXPECT_EQ(rako.friend_, 30);
  EXPECT_EQ(rako.owned[100], 1);
  EXPECT_EQ(Form1->item_l.count(), 1);
  EXPECT_TRUE(Form1->item_use_mark.visible());
}

}  // namespace
