// What she does by herself: the five-second regeneration and the changes of each condition with
// their cycles, the runaway countdown as drawn in time_cg, and the ending with its three verdicts.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "game/savefile.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

// The thirteen gauge stats, in the order the tables below give their changes.
constexpr std::array<Int32 trako::*, 13> kStats = {
    &trako::hp,      &trako::nakayosi, &trako::crazy, &trako::uran, &trako::cool,
    &trako::heart,   &trako::ikuji,    &trako::picsy, &trako::star, &trako::friend_,
    &trako::justice, &trako::aku,      &trako::zasetu};
using Changes = std::array<int, 13>;
//                                hp nak cra ura coo hea iku pic sta fri jus aku zas
constexpr Changes kOnlyRegeneration{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

Changes Since(const trako& before) {
  Changes c{};
  for (std::size_t i = 0; i < kStats.size(); ++i) c[i] = rako.*kStats[i] - before.*kStats[i];
  return c;
}

// Every stat at 50: away from every bound, and neither low nor full life force.
void MiddleStats() {
  for (auto stat : kStats) rako.*stat = 50;
}

class PeriodicTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    CreateWindows();
    Form1->Timer1.setEnabled(false);
    Form1->Timer6.setEnabled(false);
  }

  // Checks that time_cg shows the text as the countdown draws it on the clock bitmap.
  static void ExpectClockShows(const std::string& text) {
    ui::Bitmap expected(100, 50);
    ui::Canvas& c = expected.canvas();
    c.font = clockBitmap->canvas().font;
    c.brushColor = clockBitmap->canvas().brushColor;
    c.penColor = clockBitmap->canvas().penColor;
    c.rectangle(0, 0, 200, 200);
    c.textOut(0, 0, text);
    int wrong = 0;
    for (int y = 0; y < Form1->time_cg.height(); ++y)
      for (int x = 0; x < 100; ++x)
        if (Form1->time_cg.picture().canvas().pixel(x, y) != c.pixel(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0) << text;
  }
};

// Regeneration: +2 life force, friendship -1 below 10 and +1 from the gauge maximum on.
TEST_F(PeriodicTest, RegenerationMovesFriendshipWithLifeForce) {
  const struct {
    int hp, hpAfter, friendChange;
  } cases[] = {{7, 9, -1}, {8, 10, 0}, {-5, -3, -1}, {50, 52, 0}, {97, 99, 0}, {98, 100, 1}, {99, 101, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    MiddleStats();
    rako.condition = condNormal;
    rako.hp = c.hp;
    Form1->Timer5Timer();
    EXPECT_EQ(rako.hp, c.hpAfter);
    EXPECT_EQ(rako.friend_, 50 + c.friendChange);
  }
}

// The first tick of each condition, with every cycle at its start.
TEST_F(PeriodicTest, EachConditionMakesItsChanges) {
  const struct {
    std::uint8_t condition;
    Changes changes;
  } cases[] = {
      //                             hp nak cra ura coo hea iku pic sta fri jus aku zas
      {condNormal, kOnlyRegeneration},
      {condRunaway, Changes{2, 0, 0, -1, 0, 0, 0, 0, 0, 0, -1, 0, 0}},
      {condIllness, Changes{1, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {condSorrow, Changes{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {condKindness, Changes{2, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {condFrustration, Changes{2, 0, -1, -1, 0, 0, 1, 0, 0, 0, 0, -1, 0}},
      {condEvil, Changes{2, 0, 1, 1, 0, -1, -1, 0, 1, -1, -1, 0, -1}},
      {condLaunch, kOnlyRegeneration},
      {condExplosion, kOnlyRegeneration},
      {condEnded, kOnlyRegeneration},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.condition});
    illnessStep = sorrowStep = kindnessStep = 0;
    MiddleStats();
    rako.condition = c.condition;
    const trako before = rako;
    Form1->Timer5Timer();
    EXPECT_EQ(Since(before), c.changes);
    EXPECT_EQ(rako.condition, c.condition);
  }
}

// The cycles step through their changes one tick at a time and start over.
TEST_F(PeriodicTest, CyclesStepThroughTheirChanges) {
  const struct {
    std::uint8_t condition;
    std::vector<Changes> ticks;  // one cycle and the first step again
  } cases[] = {
      //                        hp nak cra ura coo hea iku pic sta fri jus aku zas
      {condIllness,
       {Changes{1, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Changes{1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        Changes{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, Changes{1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        Changes{1, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {condSorrow,
       {Changes{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Changes{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        Changes{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0}, Changes{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {condKindness,
       {Changes{2, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Changes{2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        Changes{2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, Changes{2, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0},
        Changes{2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, Changes{2, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.condition});
    illnessStep = sorrowStep = kindnessStep = 0;
    rako.condition = c.condition;
    for (std::size_t tick = 0; tick < c.ticks.size(); ++tick) {
      MiddleStats();
      const trako before = rako;
      Form1->Timer5Timer();
      EXPECT_EQ(Since(before), c.ticks[tick]) << "tick " << tick + 1;
    }
  }
}

// Eight ill ticks make two whole cycles; a cycle broken off by another condition resumes.
TEST_F(PeriodicTest, IllnessOverEightTicksAndResumedCycles) {
  MiddleStats();
  rako.condition = condIllness;
  const trako before = rako;
  for (int tick = 0; tick < 8; ++tick) Form1->Timer5Timer();
  //                     hp nak cra ura coo hea iku pic sta fri jus aku zas
  EXPECT_EQ(Since(before), (Changes{8, -2, -2, -2, 2, 2, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(illnessStep, 4);

  illnessStep = 0;
  Form1->Timer5Timer();  // illness step 1
  rako.condition = condSorrow;
  Form1->Timer5Timer();  // sorrow step 1
  rako.condition = condIllness;
  MiddleStats();
  const trako resumed = rako;
  Form1->Timer5Timer();  // illness step 2
  EXPECT_EQ(Since(resumed), (Changes{1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

// Timer5 drives the changes every five seconds.
TEST_F(PeriodicTest, TimerRunsTheChangesEveryFiveSeconds) {
  MiddleStats();
  rako.condition = condRunaway;
  Advance(4999);
  EXPECT_EQ(rako.uran, 50);
  Advance(1);
  EXPECT_EQ(rako.uran, 49);
  EXPECT_EQ(rako.hp, 52);
  Advance(5000);
  EXPECT_EQ(rako.uran, 48);
}

// The countdown shows 00:04:58 first, a minute 59 values from :59 to :01, and on the 295th tick
// 00:00:00, which starts the launch.
TEST_F(PeriodicTest, CountdownShowsEveryTimeAndEndsInTheLaunch) {
  std::vector<std::string> texts;
  const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  for (int s = 58; s >= 1; --s) texts.push_back("00:04:" + two(s));
  for (int m = 3; m >= 0; --m)
    for (int s = 59; s >= 1; --s) texts.push_back("00:" + two(m) + ":" + two(s));
  texts.push_back("00:00:00");
  ASSERT_EQ(texts.size(), 295u);

  rako.condition = condRunaway;
  Form1->time_cg.show();
  for (std::size_t tick = 0; tick < texts.size(); ++tick) {
    SCOPED_TRACE(testing::Message() << "tick " << tick + 1);
    Form1->CountdownTick();
    ExpectClockShows(texts[tick]);
    EXPECT_EQ(rako.condition, tick + 1 < texts.size() ? condRunaway : condLaunch);
    if (tick + 1 == 59) {
      EXPECT_EQ(countdownMinutes, 3);
      EXPECT_EQ(countdownSeconds, 59);
    }
  }
  EXPECT_EQ(countdownMinutes, 0);
  EXPECT_EQ(countdownSeconds, 0);
  // Out of the runaway the countdown does nothing.
  Form1->CountdownTick();
  EXPECT_EQ(countdownSeconds, 0);
}

// The texts differ, so the pixel comparison above tells them apart.
TEST_F(PeriodicTest, ClockTextsAreDistinguishable) {
  rako.condition = condRunaway;
  Form1->CountdownTick();
  ExpectClockShows("00:04:58");
  int differing = 0;
  ui::Bitmap other(100, 50);
  other.canvas().font = clockBitmap->canvas().font;
  other.canvas().brushColor = clockBitmap->canvas().brushColor;
  other.canvas().rectangle(0, 0, 200, 200);
  other.canvas().textOut(0, 0, "00:04:59");
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 100; ++x)
      if (other.canvas().pixel(x, y) != Form1->time_cg.picture().canvas().pixel(x, y)) ++differing;
  EXPECT_GT(differing, 0);
}

// The status timer runs the countdown only in a runaway; evil stops it where it stood, and a later
// runaway goes on from there.
TEST_F(PeriodicTest, CountdownRunsOnlyInARunawayAndKeepsItsPlace) {
  MiddleStats();
  Advance(1000);
  EXPECT_EQ(countdownSeconds, 59);
  rako.condition = condRunaway;
  Advance(1000);
  EXPECT_EQ(countdownMinutes, 4);
  EXPECT_EQ(countdownSeconds, 49);

  rako.aku = 100;
  Advance(3000);  // the evaluation at 5 s makes her evil
  EXPECT_EQ(rako.condition, condEvil);
  EXPECT_EQ(countdownSeconds, 19);
  Advance(2000);
  EXPECT_EQ(countdownSeconds, 19);

  rako.aku = 0;
  rako.condition = condRunaway;
  Advance(100);
  EXPECT_EQ(countdownSeconds, 18);
  ExpectClockShows("00:04:18");
}

// The verdict: strength and precision as shown, against half the experience base.
struct VerdictCase {
  int strength, precision, base;
  const char* verdict;
};

void PrintTo(const VerdictCase& c, std::ostream* os) {
  *os << "strength " << c.strength << ", precision " << c.precision << ", expBase " << c.base;
}

class EndingTest : public PeriodicTest, public testing::WithParamInterface<VerdictCase> {};

TEST_P(EndingTest, EndsWithTheVerdictAndStoresAFreshMissile) {
  const VerdictCase& c = GetParam();
  StartNewGame(SJ("ぴぴぴ"));
  rako.exp = 250;
  rako.condition = condEnded;
  rako.body = 2;
  rako.owned[3] = 1;
  rako.aku = 70;
  Form1->tuyosa.setCaption(std::to_string(c.strength));
  Form1->seimitu.setCaption(std::to_string(c.precision));
  expBase = c.base;
  // The box opens with every timer already off.
  std::vector<bool> timersOnAtBox;
  ui::SetDialogHook([&] {
    for (const ui::Timer* t :
         {&Form1->Timer1, &Form1->Timer2, &Form1->Timer3, &Form1->Timer4, &Form1->Timer5, &Form1->Timer6})
      timersOnAtBox.push_back(t->enabled());
    EXPECT_EQ(rako.exp, 250);  // the reset comes after the box
  });

  Form1->EndGame();

  EXPECT_EQ(Form1->feel_l.caption(), SJ("ぴぴぴ") + ui::SjisFromUtf8(c.verdict));
  EXPECT_EQ(Form1->feel_l.font().pixelHeight(), 12);
  EXPECT_EQ(Form1->feel_l.font().color, ui::clRed);
  ASSERT_EQ(ui::Dialogs().messages.size(), 1u);
  EXPECT_EQ(ui::Dialogs().messages[0], SJ("終わりです"));
  EXPECT_EQ(timersOnAtBox, std::vector<bool>(6, false));
  EXPECT_TRUE(Form1->closed());

  // The save file holds a fresh missile under the same name.
  rako = trako{};
  ReadSaveFile();
  EXPECT_EQ(rako.name, SJ("ぴぴぴ"));
  EXPECT_EQ(rako.condition, condNormal);
  EXPECT_EQ(rako.body, 1);
  EXPECT_EQ(rako.exp, 0);
  EXPECT_EQ(rako.aku, 0);
  EXPECT_EQ(rako.owned[3], 0);
  EXPECT_GE(rako.hp, 30);
}

INSTANTIATE_TEST_SUITE_P(Verdicts, EndingTest,
                         testing::Values(VerdictCase{50, 50, 100, "はダナエ国を滅ぼした"},
                                         VerdictCase{40, 60, 100, "はダナエ国を滅ぼせなかった"},
                                         VerdictCase{40, 40, 100, "はダナエ国を外れた"},
                                         VerdictCase{60, 49, 100, "はダナエ国を外れた"},
                                         VerdictCase{49, 50, 101, "はダナエ国を滅ぼせなかった"},
                                         // -7 div 2 is -3: toward zero
                                         VerdictCase{-3, -3, -7, "はダナエ国を滅ぼした"},
                                         VerdictCase{-4, -3, -7, "はダナエ国を滅ぼせなかった"}));

// Left alone, a runaway counts down, launches and explodes, and the game ends and is stored afresh.
TEST_F(PeriodicTest, UnstoppedRunawayEndsTheGame) {
  StartNewGame(SJ("ぴぴぴ"));
  Form1->Timer1.setEnabled(false);
  Form1->Timer6.setEnabled(false);
  MiddleStats();
  rako.exp = 40;
  rako.condition = condRunaway;
  Advance(29400);
  EXPECT_EQ(rako.condition, condRunaway);
  Advance(100);
  EXPECT_EQ(rako.condition, condLaunch);
  // Launch and explosion at the runaway's 100 ms pace: 51 ticks each.
  Advance(5100);
  EXPECT_EQ(rako.condition, condExplosion);
  EXPECT_TRUE(ui::Dialogs().messages.empty());
  Advance(5100);
  EXPECT_TRUE(Form1->closed());
  ASSERT_EQ(ui::Dialogs().messages.size(), 1u);
  rako = trako{};
  ReadSaveFile();
  EXPECT_EQ(rako.name, SJ("ぴぴぴ"));
  EXPECT_EQ(rako.exp, 0);
}

}  // namespace
