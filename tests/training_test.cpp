// The three training buttons: what each changes and in which order it draws, its sound cue, the
// refusal with no life force left, and research stopping a runaway.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

class TrainingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    CreateWindows();
    Fresh();
  }

  // Every stat 0, and those that training changes at 50.
  static void Fresh() {
    rako = trako{};
    for (auto stat : {&trako::hp, &trako::nakayosi, &trako::crazy, &trako::uran, &trako::picsy, &trako::star,
                      &trako::exp})
      rako.*stat = 50;
  }

  // Presses the button, telling whether a cue was opened.
  static bool PressHearsCue(ui::Button& button) {
    return HearsCue([&] { button.click(); });
  }
};

struct TrainingCase {
  const char* what;
  ui::Button TForm1::*button;
  Cue cue;
  int hpChange;
  Int32 trako::*drawn1;  // gets 1 + the first draw of 0 to 1
  Int32 trako::*drawn2;  // gets 1 + the second draw, or none
  Int32 trako::*plusOne[3];
};

const TrainingCase kTrainings[] = {
    {"nuclear work",
     &TForm1::Button1,
     Cue::NuclearWork,
     -10,
     &trako::exp,
     nullptr,
     {&trako::uran, &trako::star, &trako::crazy}},
    {"research",
     &TForm1::seimitu_b,
     Cue::Research,
     -10,
     &trako::exp,
     nullptr,
     {&trako::nakayosi, &trako::star, nullptr}},
    {"repair", &TForm1::Button3, Cue::Repair, -10, &trako::exp, &trako::picsy, {nullptr, nullptr, nullptr}},
};

// Each training costs 10 life force, adds a random 1 or 2 (drawn in order) and raises its stats
// by one; nothing else changes, and the condition stays.
TEST_F(TrainingTest, EachTrainingMakesItsChanges) {
  for (const TrainingCase& c : kTrainings) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(testing::Message() << c.what << " seed " << seed);
      Fresh();
      rako.condition = condIllness;
      ui::SeedRandom(seed);
      const int first = ui::Random(2);
      const int second = ui::Random(2);
      ui::SeedRandom(seed);
      trako expected = rako;
      expected.hp += c.hpChange;
      expected.*c.drawn1 += 1 + first;
      if (c.drawn2) expected.*c.drawn2 += 1 + second;
      for (auto stat : c.plusOne)
        if (stat) expected.*stat += 1;

      (Form1->*c.button).click();

      for (auto stat : {&trako::hp, &trako::nakayosi, &trako::crazy, &trako::uran, &trako::cool,
                        &trako::heart, &trako::ikuji, &trako::picsy, &trako::star, &trako::friend_,
                        &trako::justice, &trako::exp, &trako::aku, &trako::zasetu})
        EXPECT_EQ(rako.*stat, expected.*stat);
      EXPECT_EQ(rako.condition, condIllness);
    }
  }
}

// With 1 life force a training goes ahead and leaves -9 (shown and kept as 0 after the refresh);
// with 0 or less every button only plays the refusal.
TEST_F(TrainingTest, NoLifeForceRefusesTraining) {
  for (const TrainingCase& c : kTrainings) {
    SCOPED_TRACE(c.what);
    rako.hp = 1;
    const int expBefore = rako.exp;
    OnlyCues({c.cue});
    EXPECT_TRUE(PressHearsCue(Form1->*c.button));
    EXPECT_EQ(rako.hp, -9);
    EXPECT_GT(rako.exp, expBefore);

    for (int hp : {0, -9}) {
      rako.hp = hp;
      const trako before = rako;
      OnlyCues({Cue::Refusal});
      EXPECT_TRUE(PressHearsCue(Form1->*c.button));
      EXPECT_EQ(rako.hp, hp);
      EXPECT_EQ(rako.exp, before.exp);
      EXPECT_EQ(rako.star, before.star);
      EXPECT_EQ(rako.picsy, before.picsy);
    }
  }
  Advance(100);
  EXPECT_EQ(rako.hp, 0);
}

// Each training plays its own cue and no other one.
TEST_F(TrainingTest, EachTrainingPlaysItsCue) {
  for (const TrainingCase& c : kTrainings) {
    SCOPED_TRACE(c.what);
    Fresh();
    OnlyCues({c.cue});
    EXPECT_TRUE(PressHearsCue(Form1->*c.button));
    AllCuesBut(c.cue);
    EXPECT_FALSE(PressHearsCue(Form1->*c.button));
  }
}

// Research during a runaway stops it: the button reads "研究" in black again, she is normal, the
// display is back at 600 ms, the countdown is reset and hidden; it costs 5 life force and earns
// no experience, and draws the friendship before the astrology.
TEST_F(TrainingTest, ResearchStopsARunaway) {
  Form1->Timer1.setEnabled(false);
  Form1->Timer6.setEnabled(false);
  Form1->Timer4.setEnabled(true);
  rako.condition = condRunaway;
  Form1->time_cg.show();
  Advance(22600);  // 226 countdown ticks: 00:01:10 is shown
  ASSERT_EQ(countdownMinutes, 1);
  ASSERT_EQ(countdownSeconds, 10);

  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    if (seed > 1) {
      rako.condition = condRunaway;
      Form1->time_cg.show();
      countdownMinutes = 1;
      countdownSeconds = 10;
      Form1->Timer4Timer();
    }
    ASSERT_EQ(Form1->Timer4.interval(), 100);
    ASSERT_EQ(Form1->seimitu_b.caption(), SJ("停止"));
    rako.hp = 50;
    ui::SeedRandom(seed);
    const int friendship = 2 + ui::Random(2);
    const int astrology = 1 + ui::Random(2);
    ui::SeedRandom(seed);
    const trako before = rako;
    OnlyCues({Cue::Research});
    EXPECT_TRUE(PressHearsCue(Form1->seimitu_b));
    EXPECT_EQ(Form1->seimitu_b.caption(), SJ("研究"));
    EXPECT_EQ(Form1->seimitu_b.font().color, ui::clBlack);
    EXPECT_EQ(rako.condition, condNormal);
    EXPECT_EQ(rako.hp, 45);
    EXPECT_EQ(rako.exp, before.exp);
    EXPECT_EQ(rako.nakayosi, before.nakayosi + friendship);
    EXPECT_EQ(rako.star, before.star + astrology);
    EXPECT_EQ(Form1->Timer4.interval(), 600);
    EXPECT_EQ(countdownHours, 0);
    EXPECT_EQ(countdownMinutes, 4);
    EXPECT_EQ(countdownSeconds, 59);
    EXPECT_FALSE(Form1->time_cg.visible());
  }

  // The next runaway starts again from the top.
  rako.condition = condRunaway;
  Advance(100);
  EXPECT_EQ(countdownMinutes, 4);
  EXPECT_EQ(countdownSeconds, 58);
}

// Research with 3 life force still stops a runaway, leaving 0 after the refresh.
TEST_F(TrainingTest, ResearchStopsARunawayWithLittleLifeForce) {
  rako.condition = condRunaway;
  rako.hp = 3;
  Form1->seimitu_b.click();
  EXPECT_EQ(rako.condition, condNormal);
  Advance(100);
  EXPECT_EQ(rako.hp, 0);
}

// When a runaway ended some other way the button keeps its "停止"; pressing it then is ordinary
// research, and training during launch or explosion does not stop them.
TEST_F(TrainingTest, StopLookStaysAfterARunawayEndedOtherwise) {
  rako.condition = condRunaway;
  Form1->Timer4Timer();
  rako.condition = condEvil;
  const int expBefore = rako.exp;
  Form1->seimitu_b.click();
  EXPECT_GT(rako.exp, expBefore);
  EXPECT_EQ(rako.hp, 40);
  EXPECT_EQ(Form1->seimitu_b.caption(), SJ("停止"));
  EXPECT_EQ(Form1->seimitu_b.font().color, ui::clRed);
  EXPECT_EQ(Form1->Timer4.interval(), 100);

  for (std::uint8_t phase : {condLaunch, condExplosion}) {
    rako.condition = phase;
    rako.hp = 50;
    Form1->seimitu_b.click();
    Form1->Button1.click();
    Form1->Button3.click();
    EXPECT_EQ(rako.condition, phase);
    EXPECT_EQ(rako.hp, 20);
  }
}

}  // namespace
