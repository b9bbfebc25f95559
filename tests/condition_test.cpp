// The condition on the raising screen: the evaluation reads the derived values from their labels
// and shows the countdown when a runaway starts; the display copies the cell it names from the
// missile sheet, gives the research button its runaway look, and runs the ending; the timers
// drive both.
#include <gtest/gtest.h>

#include <string>

#include "platform/bitmap.h"
#include "platform/sjis.h"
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

// The evaluation takes precision, health and mind from their labels: a runaway shows the
// countdown, an illness does not.
TEST_F(ConditionTest, EvaluationReadsTheLabelsAndShowsTheCountdown) {
  const struct {
    const char* precision;
    const char* health;
    const char* mind;
    std::uint8_t after;
  } cases[] = {{"-1", "50", "100", condRunaway},
               {"50", "-1", "100", condIllness},
               {"50", "50", "-1", condSorrow},
               {"50", "50", "0000", condNormal}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.precision << " " << c.health << " " << c.mind);
    rako.condition = condKindness;
    Form1->time_cg.hide();
    Form1->seimitu.setCaption(c.precision);
    Form1->helth.setCaption(c.health);
    Form1->mind.setCaption(c.mind);
    Form1->EvaluateCondition();
    EXPECT_EQ(rako.condition, c.after);
    EXPECT_EQ(Form1->time_cg.visible(), c.after == condRunaway);
  }
}

// The display writes the word and copies the named cell, pulsing ones made smaller at every other
// tick, onto the whole portrait.
TEST_F(ConditionTest, DisplayCopiesTheCellItNames) {
  const struct {
    std::uint8_t condition;
    std::uint8_t body;
    int frame;  // animFrame after the tick's flip
    const char* word;
    ui::Rect source;
  } cases[] = {
      {condNormal, 1, 0, "通常", {0, 0, 128, 128}},
      {condKindness, 2, 1, "優しさ", {128, 768, 256, 896}},
      {condEvil, 1, 1, "悪", {128, 640, 256, 768}},
      {condRunaway, 2, 1, "暴走", {4, 4, 124, 124}},
      {condExplosion, 1, 1, "爆発", {132, 132, 252, 252}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << int{c.condition} << " frame " << c.frame);
    rako.condition = c.condition;
    rako.body = c.body;
    animFrame = 1 - c.frame;
    phaseTicks = 0;
    ClearPortrait();
    Form1->Timer4Timer();
    EXPECT_EQ(Form1->feel_l.caption(), ui::SjisFromUtf8(c.word));
    ExpectShows(c.source);
  }

  // The ended condition shows nothing.
  rako.condition = condEnded;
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

// The explosion's last tick runs the ending: its box, a fresh missile, the window closed.
TEST_F(ConditionTest, TheExplosionsLastTickEndsTheGame) {
  givenName = SJ("ぴぴぴ");
  rako.name = givenName;
  rako.condition = condExplosion;
  phaseTicks = 49;
  Form1->Timer4Timer();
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
