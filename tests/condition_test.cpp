// The condition: the evaluation's priority order and its runaway and illness draws, the condition
// display's word and source cell for every condition, body and frame, the runaway look, and the
// launch and explosion phases of 51 ticks each that end the game.
#include <gtest/gtest.h>

#include <string>

#include "game/datafiles.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

class ConditionTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The ending saves: into a copy of the program folder, whose missile sheet tells every
    // pixel's place.
    UseProgramCopy(true);
    CreateWindows();
    ASSERT_EQ(Form1->rako_haikei.picture().width(), 256);
    ASSERT_EQ(Form1->rako_haikei.picture().height(), 896);
  }

  // The derived values as the status refresh shows them, and the experience terms.
  static void Shown(int precision, int health, int mindValue, int base = 100, int tenth = 10) {
    Form1->seimitu.setCaption(std::to_string(precision));
    Form1->helth.setCaption(std::to_string(health));
    Form1->mind.setCaption(std::to_string(mindValue));
    expBase = base;
    expBaseTenth = tenth;
  }

  // Checks that rako_cg shows the source rectangle of the missile sheet, stretched over the whole
  // picture with the same canvas copy.
  static void ExpectShows(const ui::Rect& source) {
    ui::Bitmap expected(128, 128);
    expected.canvas().copyRect({0, 0, 128, 128}, Form1->rako_haikei.picture().canvas(), source);
    const ui::Canvas& shown = Form1->rako_cg.picture().canvas();
    int wrong = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x)
        if (shown.pixel(x, y) != expected.canvas().pixel(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0) << "source " << source.left << "," << source.top << "," << source.right << ","
                        << source.bottom;
  }

  // Clears the portrait, so that a tick that copies nothing is seen.
  static void ClearPortrait() {
    Form1->rako_cg.canvas().brushColor = ui::clWhite;
    Form1->rako_cg.canvas().penColor = ui::clWhite;
    Form1->rako_cg.canvas().rectangle(0, 0, 128, 128);
  }
};

// One evaluation from a given state to the condition it leaves, with no draw of chance involved.
struct EvaluationCase {
  const char* what;
  std::uint8_t before;
  int aku, zasetu;
  int precision, health, mindValue;
  int base, tenth;
  std::uint8_t after;
  bool countdownShown;
};

TEST_F(ConditionTest, EvaluationFollowsThePriorityOrder) {
  const EvaluationCase cases[] = {
      {"launch is never changed", condLaunch, 100, 100, -5, -5, -100, 100, 10, condLaunch, false},
      {"explosion is never changed", condExplosion, 100, 100, -5, -5, -100, 100, 10, condExplosion, false},
      {"evil wins over frustration", condNormal, 100, 100, 50, 50, 100, 100, 10, condEvil, false},
      {"evil ends a runaway", condRunaway, 100, 0, -5, 50, 100, 100, 10, condEvil, false},
      {"frustration ends a runaway", condRunaway, 0, 100, -5, 50, 100, 100, 10, condFrustration, false},
      {"frustration over illness", condIllness, 99, 100, 50, -5, 100, 100, 10, condFrustration, false},
      {"evil ends below the maximum", condEvil, 99, 0, 50, 50, 30, 100, 10, condNormal, false},
      {"frustration ends below the maximum", condFrustration, 0, 99, 50, 50, 30, 100, 10, condNormal, false},
      {"a runaway goes on whatever the mind", condRunaway, 0, 0, 50, 50, -100, 100, 10, condRunaway, false},
      {"precision -1: q 0 always runs away", condNormal, 0, 0, -1, 50, 100, 100, 10, condRunaway, true},
      {"precision -9: q 0 always runs away", condSorrow, 0, 0, -9, -5, -100, 100, 10, condRunaway, true},
      {"precision -10: q < 0 never runs away", condNormal, 0, 0, -10, 50, 100, 100, 10, condNormal, false},
      {"precision 0 is not below L", condNormal, 0, 0, 0, 50, 100, 100, 10, condNormal, false},
      {"L 250: precision 30 gives q 0", condNormal, 0, 0, 30, 300, 400, 600, 60, condRunaway, true},
      {"health -5: q 0 makes her ill", condNormal, 0, 0, 50, -5, -100, 100, 10, condIllness, false},
      {"ill and still low stays ill", condIllness, 0, 0, 50, -20, -100, 100, 10, condIllness, false},
      {"health back at L: normal", condIllness, 0, 0, 50, 0, 30, 100, 10, condNormal, false},
      {"health back, mind low: sorrow at once", condIllness, 0, 0, 50, 0, -1, 100, 10, condSorrow, false},
      {"health back, mind high: kindness at once", condIllness, 0, 0, 50, 0, 133, 100, 10, condKindness,
       false},
      // Health below L with q < 0 keeps the condition, so the mind bands show on their own.
      {"mind 30 keeps sorrow", condSorrow, 0, 0, 50, -20, 30, 100, 10, condSorrow, false},
      {"mind 0 is not low", condKindness, 0, 0, 50, -20, 0, 100, 10, condKindness, false},
      {"mind -1 is low", condKindness, 0, 0, 50, -20, -1, 100, 10, condSorrow, false},
      {"mind 65 keeps kindness", condKindness, 0, 0, 50, -20, 65, 100, 10, condKindness, false},
      {"mind 66 is normal", condKindness, 0, 0, 50, -20, 66, 100, 10, condNormal, false},
      {"mind 132 is normal", condSorrow, 0, 0, 50, -20, 132, 100, 10, condNormal, false},
      {"mind 133 is kind", condSorrow, 0, 0, 50, -20, 133, 100, 10, condKindness, false},
      {"exp base 1000: mind 600 is kind", condNormal, 0, 0, 500, 500, 600, 1000, 100, condKindness, false},
      {"exp base 1000: mind 700 is normal", condKindness, 0, 0, 500, 500, 700, 1000, 100, condNormal, false},
      {"exp base 1000: mind 1400 is kind", condNormal, 0, 0, 500, 500, 1400, 1000, 100, condKindness, false},
      // exp -109 to -91: the divisor 0 is taken as 1, so a value this far below zero never draws.
      {"zero divisor: no runaway", condNormal, 0, 0, -60, 50, 30, 5, 0, condNormal, false},
      {"zero divisor: no new illness", condNormal, 0, 0, 50, -60, 30, 5, 0, condNormal, false},
      {"zero divisor: ill stays ill", condIllness, 0, 0, 50, -60, 30, 5, 0, condIllness, false},
  };
  for (const EvaluationCase& c : cases) {
    SCOPED_TRACE(c.what);
    rako.condition = c.before;
    rako.aku = c.aku;
    rako.zasetu = c.zasetu;
    Form1->time_cg.hide();
    Shown(c.precision, c.health, c.mindValue, c.base, c.tenth);
    Form1->EvaluateCondition();
    EXPECT_EQ(rako.condition, c.after);
    EXPECT_EQ(Form1->time_cg.visible(), c.countdownShown);
  }
}

// With q of 2 or more the draw decides: r = 0 starts the runaway (or the illness), anything else
// leaves the condition; over many seeds both outcomes happen.
TEST_F(ConditionTest, DrawWithSeveralChancesStartsOnlyOnZero) {
  const struct {
    const char* what;
    int precision, health;
    int q;
    std::uint8_t hit;
  } draws[] = {
      {"runaway, precision 130 of L 250", 130, 300, 2, condRunaway},
      {"runaway, precision 245", 245, 300, 4, condRunaway},
      {"illness, health 130 of L 250", 300, 130, 2, condIllness},
  };
  for (const auto& d : draws) {
    SCOPED_TRACE(d.what);
    int hits = 0;
    const int seeds = 200;
    for (int seed = 1; seed <= seeds; ++seed) {
      ui::SeedRandom(static_cast<std::uint64_t>(seed));
      const bool zero = ui::Random(d.q) == 0;
      ui::SeedRandom(static_cast<std::uint64_t>(seed));
      rako.condition = condNormal;
      rako.aku = rako.zasetu = 0;
      // Mind 300 lies in no band of expBase 600, so a miss leaves her normal.
      Shown(d.precision, d.health, 300, 600, 60);
      Form1->EvaluateCondition();
      ASSERT_EQ(rako.condition, zero ? d.hit : std::uint8_t{condNormal}) << "seed " << seed;
      if (zero) ++hits;
    }
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, seeds);
  }
}

// The word and the source cell of every condition, body and frame.
struct DisplayCase {
  std::uint8_t condition;
  std::uint8_t body;
  int frame;  // animFrame after the tick's flip
  const char* word;
  ui::Rect source;
};

TEST_F(ConditionTest, DisplayShowsEachConditionsCell) {
  const DisplayCase cases[] = {
      {condNormal, 1, 0, "通常", {0, 0, 128, 128}},
      {condNormal, 1, 1, "通常", {128, 0, 256, 128}},
      {condNormal, 2, 0, "通常", {0, 768, 128, 896}},
      {condNormal, 2, 1, "通常", {128, 768, 256, 896}},
      {condIllness, 1, 0, "病気", {0, 256, 128, 384}},
      {condIllness, 1, 1, "病気", {128, 256, 256, 384}},
      {condIllness, 2, 1, "病気", {128, 256, 256, 384}},
      {condSorrow, 1, 0, "哀しみ", {0, 384, 128, 512}},
      {condSorrow, 1, 1, "哀しみ", {128, 384, 256, 512}},
      {condSorrow, 2, 0, "哀しみ", {0, 768, 128, 896}},
      {condKindness, 1, 0, "優しさ", {0, 512, 128, 640}},
      {condKindness, 1, 1, "優しさ", {128, 512, 256, 640}},
      {condKindness, 2, 1, "優しさ", {128, 768, 256, 896}},
      {condFrustration, 1, 0, "挫折", {0, 640, 128, 768}},
      {condFrustration, 1, 1, "挫折", {0, 640, 128, 768}},
      {condEvil, 2, 0, "悪", {128, 640, 256, 768}},
      {condEvil, 1, 1, "悪", {128, 640, 256, 768}},
      {condRunaway, 1, 0, "暴走", {0, 0, 128, 128}},
      {condRunaway, 2, 1, "暴走", {4, 4, 124, 124}},
      {condLaunch, 1, 0, "発射", {0, 128, 128, 256}},
      {condLaunch, 2, 1, "発射", {4, 132, 124, 252}},
      {condExplosion, 1, 0, "爆発", {128, 128, 256, 256}},
      {condExplosion, 1, 1, "爆発", {132, 132, 252, 252}},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << int{c.condition} << " body " << int{c.body}
                                    << " frame " << c.frame);
    rako.condition = c.condition;
    rako.body = c.body;
    animFrame = 1 - c.frame;
    phaseTicks = 0;
    ClearPortrait();
    Form1->Timer4Timer();
    EXPECT_EQ(animFrame, c.frame);
    EXPECT_EQ(Form1->feel_l.caption(), ui::SjisFromUtf8(c.word));
    ExpectShows(c.source);
  }
}

// The frames alternate tick by tick; in the ended condition the display only flips the frame.
TEST_F(ConditionTest, FramesAlternateAndTheEndedConditionShowsNothing) {
  rako.condition = condNormal;
  rako.body = 1;
  animFrame = 0;
  for (int tick = 1; tick <= 4; ++tick) {
    Form1->Timer4Timer();
    ExpectShows(tick % 2 == 1 ? ui::Rect{128, 0, 256, 128} : ui::Rect{0, 0, 128, 128});
  }

  rako.condition = condEnded;
  Form1->feel_l.setCaption("x");
  ClearPortrait();
  Form1->Timer4Timer();
  EXPECT_EQ(animFrame, 1);
  EXPECT_EQ(Form1->feel_l.caption(), "x");
  EXPECT_EQ(Form1->rako_cg.picture().canvas().pixel(64, 64), ui::clWhite);
  EXPECT_TRUE(ui::Dialogs().messages.empty());
}

// A code the game does not know (from an edited save file) shows nothing and breaks nothing.
TEST_F(ConditionTest, UnknownCodeShowsNothing) {
  rako.condition = 12;
  Form1->feel_l.setCaption("x");
  ClearPortrait();
  Form1->Timer4Timer();
  EXPECT_EQ(Form1->feel_l.caption(), "x");
  EXPECT_EQ(Form1->rako_cg.picture().canvas().pixel(64, 64), ui::clWhite);
}

// The runaway turns the research button into a red "停止" and speeds the display up to 100 ms.
TEST_F(ConditionTest, RunawayDisplayTurnsResearchIntoStop) {
  Form1->Timer4.setEnabled(true);
  rako.condition = condRunaway;
  Form1->Timer4Timer();
  EXPECT_EQ(Form1->seimitu_b.caption(), SJ("停止"));
  EXPECT_EQ(Form1->seimitu_b.font().color, ui::clRed);
  EXPECT_EQ(Form1->Timer4.interval(), 100);

  // Other conditions leave that look alone.
  rako.condition = condNormal;
  Form1->Timer4Timer();
  EXPECT_EQ(Form1->seimitu_b.caption(), SJ("停止"));
  EXPECT_EQ(Form1->Timer4.interval(), 100);
}

// Launch lasts 51 display ticks, explosion 51 more, and the ending runs on the explosion's 51st.
TEST_F(ConditionTest, LaunchAndExplosionLast51TicksEachThenTheGameEnds) {
  givenName = SJ("ぴぴぴ");
  rako.name = givenName;
  rako.condition = condLaunch;
  phaseTicks = 0;
  for (int tick = 1; tick <= 50; ++tick) Form1->Timer4Timer();
  EXPECT_EQ(rako.condition, condLaunch);
  EXPECT_EQ(phaseTicks, 50);
  Form1->Timer4Timer();
  EXPECT_EQ(rako.condition, condExplosion);
  EXPECT_EQ(phaseTicks, 0);

  for (int tick = 1; tick <= 50; ++tick) Form1->Timer4Timer();
  EXPECT_EQ(rako.condition, condExplosion);
  EXPECT_EQ(phaseTicks, 50);
  EXPECT_TRUE(ui::Dialogs().messages.empty());
  EXPECT_FALSE(Form1->closed());
  Form1->Timer4Timer();
  EXPECT_EQ(phaseTicks, 0);
  ASSERT_EQ(ui::Dialogs().messages.size(), 1u);
  EXPECT_EQ(ui::Dialogs().messages[0], SJ("終わりです"));
  EXPECT_TRUE(Form1->closed());
  // The ending has made her a fresh missile.
  EXPECT_EQ(rako.condition, condNormal);
}

// On the timers: an evaluation every 5 s, and a stored game continued in launch runs its 51 ticks
// at the design pace of 600 ms.
TEST_F(ConditionTest, TimersDriveEvaluationAndDisplay) {
  Form1->Timer1.setEnabled(false);
  Form1->Timer6.setEnabled(false);
  rako.aku = 100;
  Advance(4999);
  EXPECT_EQ(rako.condition, condNormal);
  Advance(1);
  EXPECT_EQ(rako.condition, condEvil);

  rako.aku = 0;
  rako.condition = condLaunch;
  phaseTicks = 0;
  Form1->Timer4.setEnabled(true);
  Advance(50 * 600);
  EXPECT_EQ(rako.condition, condLaunch);
  Advance(600);
  EXPECT_EQ(rako.condition, condExplosion);
  EXPECT_EQ(Form1->feel_l.caption(), SJ("発射"));
}

}  // namespace
