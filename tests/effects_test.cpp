// The item effects on the raising screen: the runaway item shows the countdown, the human-body
// item writes the condition word and leaves what a runaway did to the screen, and the end item
// ends the raising with the timers still running behind its box and stores a fresh missile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/condition_rules.h"
#include "game/rules/periodic_rules.h"
#include "game/rules/status_rules.h"
#include "game/savefile.h"
#include "platform/sjis.h"
#include "support/fresh_record.h"
#include "support/game_fixture.h"

namespace {

using Stat = Int32 trako::*;

// Every stat of the record: the thirteen gauge stats and exp.
std::vector<Stat> AllStats() {
  std::vector<Stat> stats(rules::kGaugeStatOrder.begin(), rules::kGaugeStatOrder.end());
  stats.push_back(&trako::exp);
  return stats;
}

class EffectsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The end item saves: into a copy of the program folder.
    StartQuietGame();
  }
};

// Kind 23 starts a runaway as the evaluation does: the countdown shows, the line is empty.
TEST_F(EffectsTest, RunawayItemStartsTheCountdown) {
  ASSERT_FALSE(Form1->time_cg.visible());
  EXPECT_EQ(Form1->ApplyItemEffect(23, 7), "");
  EXPECT_EQ(rako.condition, condRunaway);
  EXPECT_TRUE(Form1->time_cg.visible());
  // The countdown runs from the values it held.
  Advance(100);
  EXPECT_EQ(countdownMinutes, rules::kCountdownStartMinutes);
  EXPECT_EQ(countdownSeconds, rules::kCountdownStartSeconds - 1);
}

// Kind 49 makes her human and ends a launch, an explosion or a runaway; what a runaway did to the
// screen stays as it was.
class HumanEffectTest : public EffectsTest, public testing::WithParamInterface<std::uint8_t> {};

TEST_P(HumanEffectTest, MakesHerHumanAndStopsTheSequence) {
  const std::uint8_t condition = GetParam();
  if (condition == condRunaway) {
    Form1->ApplyItemEffect(23, 0);
    Advance(1200);  // the display takes on the runaway look; the countdown runs
  } else {
    rako.condition = condition;
    phaseTicks = 30;
  }
  const int minutes = countdownMinutes;
  const int seconds = countdownSeconds;
  const bool clockShown = Form1->time_cg.visible();
  const std::string researchCaption = Form1->seimitu_b.caption();
  const int displayInterval = Form1->Timer4.interval();

  EXPECT_EQ(Form1->ApplyItemEffect(49, 0), SJ("小さな哀しみが砂となって崩れ落ちた。"));

  EXPECT_EQ(rako.body, 2);
  EXPECT_EQ(rako.condition, condNormal);
  EXPECT_EQ(Form1->feel_l.caption(), SJ("ぴぴぴは人間になった"));
  EXPECT_EQ(Form1->time_cg.visible(), clockShown);
  EXPECT_EQ(Form1->seimitu_b.caption(), researchCaption);
  EXPECT_EQ(Form1->Timer4.interval(), displayInterval);
  if (condition == condRunaway) {
    EXPECT_TRUE(clockShown);
    EXPECT_EQ(researchCaption, SJ("停止"));
  }

  // The countdown stands still from now on.
  Advance(1000);
  EXPECT_EQ(countdownMinutes, minutes);
  EXPECT_EQ(countdownSeconds, seconds);
  EXPECT_EQ(rako.condition, condNormal);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sequences, HumanEffectTest,
                         testing::Values(condLaunch, condExplosion, condRunaway));
// clang-format on

// Kind 53 ends the raising: the timers run while the box is open, then stop; the record starts
// afresh under the same name, the window closes and the save holds the fresh missile.
TEST_F(EffectsTest, EndItemEndsTheRaisingAndStoresAFreshMissile) {
  rako.exp = 250;
  rako.body = 2;
  rako.owned[3] = 1;
  rako.hp = 130;
  Form1->Timer1.setEnabled(true);
  Form1->Timer6.setEnabled(true);
  std::vector<bool> timersOnAtBox;
  ui::SetDialogHook([&] {
    for (const ui::Timer* t :
         {&Form1->Timer1, &Form1->Timer2, &Form1->Timer3, &Form1->Timer4, &Form1->Timer5, &Form1->Timer6})
      timersOnAtBox.push_back(t->enabled());
    Advance(100);
    EXPECT_EQ(rako.hp, 100) << "the status refresh runs behind the box";
    EXPECT_EQ(rako.exp, 250) << "the record is reset after the box";
  });

  EXPECT_EQ(Form1->ApplyItemEffect(53, 0), "");

  ASSERT_EQ(ui::Dialogs().messages.size(), 1u);
  EXPECT_EQ(ui::Dialogs().messages[0], SJ("終わりです。長い間ご苦労様でした。"));
  EXPECT_EQ(timersOnAtBox, std::vector<bool>(6, true));
  for (const ui::Timer* t :
       {&Form1->Timer1, &Form1->Timer2, &Form1->Timer3, &Form1->Timer4, &Form1->Timer5, &Form1->Timer6})
    EXPECT_FALSE(t->enabled());
  EXPECT_TRUE(Form1->closed());
  ExpectFreshMissile(rako, SJ("ぴぴぴ"));

  const trako fresh = rako;
  rako = trako{};
  ReadSaveFile();
  ExpectFreshMissile(rako, SJ("ぴぴぴ"));
  for (Stat s : AllStats()) EXPECT_EQ(rako.*s, fresh.*s);
}

// When the explosion ends the game behind the end item's box, the raising is not ended twice: the
// stored fresh missile is the one the ending made.
TEST_F(EffectsTest, EndItemAfterTheEndingBehindItsBoxEndsNothingMore) {
  trako afterEnding;
  bool inBox = false;
  ui::SetDialogHook([&] {
    if (inBox) return;  // the ending's own box
    inBox = true;
    rako.condition = condExplosion;
    phaseTicks = rules::kPhaseTicks - 1;
    Advance(600);
    ASSERT_TRUE(Form1->closed());
    afterEnding = rako;
  });

  Form1->ApplyItemEffect(53, 0);

  ASSERT_EQ(ui::Dialogs().messages.size(), 2u);
  EXPECT_EQ(ui::Dialogs().messages[1], SJ("終わりです"));
  for (Stat s : AllStats()) EXPECT_EQ(rako.*s, afterEnding.*s);
  rako = trako{};
  ReadSaveFile();
  for (Stat s : AllStats()) EXPECT_EQ(rako.*s, afterEnding.*s);
}

}  // namespace
