// The status refresh: gauges, bounds, derived values, the experience lag and the level byte.
#include <gtest/gtest.h>

#include "platform/sjis.h"
#include "support/game_fixture.h"

namespace {

class StatusTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    CreateWindows();
    rako = trako{};
  }
};

// The worked example: with exp 0 the labels show 32, 59, 38 and 48, and the level is 1.
TEST_F(StatusTest, WorkedExample) {
  rako.nakayosi = 3, rako.crazy = 2, rako.uran = 4, rako.cool = 1, rako.heart = 2;
  rako.ikuji = 3, rako.picsy = 0, rako.star = 4, rako.friend_ = 1, rako.justice = 2;
  Form1->ShowStatus();
  EXPECT_EQ(Form1->tuyosa.caption(), "32");
  EXPECT_EQ(Form1->seimitu.caption(), "59");
  EXPECT_EQ(Form1->helth.caption(), "38");
  EXPECT_EQ(Form1->mind.caption(), "48");
  EXPECT_EQ(rako.level, 1);
  // With exp 250 the experience terms are 175, 192 and 157, and the level 3.
  rako.exp = 250;
  Form1->Timer2Timer();  // refresh with the old terms, then catch up
  Form1->ShowStatus();
  EXPECT_EQ(Form1->seimitu.caption(), std::to_string(175 - 50 + 59));
  EXPECT_EQ(Form1->helth.caption(), std::to_string(192 - 55 + 38));
  EXPECT_EQ(Form1->mind.caption(), std::to_string(157 - 45 + 48));
  EXPECT_EQ(Form1->lv_l.caption(), "3");
}

// Out-of-range stats show a full or empty gauge and are bounded in the same refresh, upper bound
// before lower; the derived values of that refresh already use the bounded values.
TEST_F(StatusTest, StatsAreBoundedInTheSameRefresh) {
  rako.uran = 130;
  rako.crazy = -5;
  rako.aku = 250;
  Form1->uran_l.setProgress(10);
  Form1->ShowStatus();
  EXPECT_EQ(Form1->uran_l.progress(), 100);
  EXPECT_EQ(Form1->crazy_l.progress(), 0);
  EXPECT_EQ(rako.uran, 100);
  EXPECT_EQ(rako.crazy, 0);
  EXPECT_EQ(rako.aku, 100);
  EXPECT_EQ(Form1->tuyosa.caption(), "500");
  rako.exp = -500;
  Form1->ShowStatus();
  EXPECT_EQ(rako.exp, -500);  // exp is never bounded
  EXPECT_EQ(Form1->exp_l.caption(), "-500");
}

// The level byte keeps the low eight bits of exp div 100 + 1.
TEST_F(StatusTest, LevelByteWraps) {
  const std::pair<int, int> cases[] = {{0, 1},       {99, 1},    {100, 2},   {199, 2},  {-30, 1},
                                       {-99, 1},     {-100, 0},  {-130, 0},  {-199, 0}, {-200, 255},
                                       {25499, 255}, {25500, 0}, {25599, 0}, {25600, 1}};
  for (auto [exp, level] : cases) {
    rako.exp = exp;
    Form1->ShowStatus();
    EXPECT_EQ(rako.level, level) << exp;
    EXPECT_EQ(Form1->lv_l.caption(), std::to_string(level)) << exp;
  }
}

// The derived values follow exp one tick late; after that they catch up.
TEST_F(StatusTest, ExperienceTermsLagOneTick) {
  Advance(100);
  EXPECT_EQ(Form1->seimitu.caption(), "50");
  rako.exp = 100;
  Advance(100);
  EXPECT_EQ(Form1->seimitu.caption(), "50");  // still expBase 100
  EXPECT_EQ(expBase, 200);
  EXPECT_EQ(expBaseTenth, 20);
  Advance(100);
  EXPECT_EQ(Form1->seimitu.caption(), "100");
  EXPECT_EQ(Form1->helth.caption(), "110");
  EXPECT_EQ(Form1->mind.caption(), "90");
}

// Negative sums are halved toward zero: expBase + expBaseTenth = -7 gives -3 to health.
TEST_F(StatusTest, NegativeHalvesTruncateTowardZero) {
  expBase = -6;
  expBaseTenth = -1;
  Form1->ShowStatus();
  EXPECT_EQ(Form1->helth.caption(), "-3");
  EXPECT_EQ(Form1->seimitu.caption(), "-3");
  EXPECT_EQ(Form1->mind.caption(), "-2");  // (-6 - -1) div 2 = -5 div 2
}

}  // namespace
