// What she does by herself, on the raising screen: Timer5 runs the five-second changes, the
// status timer runs the countdown and draws it in time_cg, and the ending shows its verdict,
// stops the timers behind its box and stores a fresh missile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/savefile.h"
#include "platform/bitmap.h"
#include "platform/sjis.h"
#include "support/fresh_record.h"
#include "support/game_fixture.h"

namespace {

// Every gauge stat at 50: away from every bound, and neither low nor full life force.
void MiddleStats() {
  for (auto stat :
       {&trako::hp, &trako::nakayosi, &trako::crazy, &trako::uran, &trako::cool, &trako::heart, &trako::ikuji,
        &trako::picsy, &trako::star, &trako::friend_, &trako::justice, &trako::aku, &trako::zasetu})
    rako.*stat = 50;
}

class PeriodicTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    CreateWindows();
    Form1->Timer1.setEnabled(false);
    Form1->Timer6.setEnabled(false);
    MiddleStats();
  }

  // How many pixels of time_cg differ from the clock bitmap drawn with the text, as the countdown
  // draws it.
  static int Differing(const std::string& text) {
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
    return wrong;
  }
};

// Timer5 runs the changes every five seconds, with the condition's own.
TEST_F(PeriodicTest, TimerRunsTheChangesEveryFiveSeconds) {
  rako.condition = condRunaway;
  Advance(4999);
  EXPECT_EQ(rako.uran, 50);
  Advance(1);
  EXPECT_EQ(rako.uran, 49);
  EXPECT_EQ(rako.hp, 52);
  Advance(5000);
  EXPECT_EQ(rako.uran, 48);

  rako.condition = condIllness;
  illnessStep = 1;
  Form1->Timer5Timer();  // illness step 2
  EXPECT_EQ(illnessStep, 2);
  EXPECT_EQ(rako.heart, 51);
}

// Each countdown tick draws its time on the clock bitmap and copies it into time_cg; the texts
// differ, so the comparison tells them apart.
TEST_F(PeriodicTest, CountdownDrawsItsTimeInTheClock) {
  rako.condition = condRunaway;
  Form1->CountdownTick();
  EXPECT_EQ(Differing("00:04:58"), 0);
  EXPECT_GT(Differing("00:04:59"), 0);
  countdownMinutes = 0;
  countdownSeconds = 1;
  Form1->CountdownTick();
  EXPECT_EQ(Differing("00:00:00"), 0);
  EXPECT_EQ(rako.condition, condLaunch);
  // Out of the runaway nothing is drawn.
  Form1->CountdownTick();
  EXPECT_EQ(Differing("00:00:00"), 0);
}

// The status timer runs the countdown only in a runaway; evil stops it where it stood, and a later
// runaway goes on from there.
TEST_F(PeriodicTest, CountdownRunsOnlyInARunawayAndKeepsItsPlace) {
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
  EXPECT_EQ(Differing("00:04:18"), 0);
}

// The ending reads strength and precision from their labels (strength 40 and precision 60 against
// expBase 100 tell one from the other), shows the verdict in red, stops every timer before its
// box, and stores a fresh missile under the same name.
TEST_F(PeriodicTest, EndingShowsTheVerdictAndStoresAFreshMissile) {
  StartNewGame(SJ("ぴぴぴ"));
  rako.exp = 250;
  rako.condition = condEnded;
  rako.body = 2;
  rako.owned[3] = 1;
  rako.aku = 70;
  Form1->tuyosa.setCaption("40");
  Form1->seimitu.setCaption("60");
  expBase = 100;
  // The box opens with every timer already off.
  std::vector<bool> timersOnAtBox;
  ui::SetDialogHook([&] {
    for (const ui::Timer* t :
         {&Form1->Timer1, &Form1->Timer2, &Form1->Timer3, &Form1->Timer4, &Form1->Timer5, &Form1->Timer6})
      timersOnAtBox.push_back(t->enabled());
    EXPECT_EQ(rako.exp, 250);  // the reset comes after the box
  });

  Form1->EndGame();

  EXPECT_EQ(Form1->feel_l.caption(), SJ("ぴぴぴはダナエ国を滅ぼせなかった"));
  EXPECT_EQ(Form1->feel_l.font().pixelHeight(), 12);
  EXPECT_EQ(Form1->feel_l.font().color, ui::clRed);
  ASSERT_EQ(ui::Dialogs().messages.size(), 1u);
  EXPECT_EQ(ui::Dialogs().messages[0], SJ("終わりです"));
  EXPECT_EQ(timersOnAtBox, std::vector<bool>(6, false));
  EXPECT_TRUE(Form1->closed());

  // The save file holds a fresh missile under the same name.
  rako = trako{};
  ReadSaveFile();
  ExpectFreshMissile(rako, SJ("ぴぴぴ"));
}

// Left alone, a runaway counts down, launches and explodes, and the game ends and is stored afresh.
TEST_F(PeriodicTest, UnstoppedRunawayEndsTheGame) {
  StartNewGame(SJ("ぴぴぴ"));
  Form1->Timer1.setEnabled(false);
  Form1->Timer6.setEnabled(false);
  MiddleStats();
  rako.exp = 40;
  rako.condition = condRunaway;
  // From 00:04:59 the 295th step shows 00:00:00 and launches her: about 29.5 s.
  Advance(294 * TForm1::kCountdownStepMs);
  EXPECT_EQ(rako.condition, condRunaway);
  Advance(TForm1::kCountdownStepMs);
  EXPECT_EQ(rako.condition, condLaunch);
  // Launch and explosion at the runaway's pace: 51 ticks each.
  Advance(51 * TForm1::kRunawayDisplayMs);
  EXPECT_EQ(rako.condition, condExplosion);
  EXPECT_TRUE(ui::Dialogs().messages.empty());
  Advance(51 * TForm1::kRunawayDisplayMs);
  EXPECT_TRUE(Form1->closed());
  ASSERT_EQ(ui::Dialogs().messages.size(), 1u);
  rako = trako{};
  ReadSaveFile();
  ExpectFreshMissile(rako, SJ("ぴぴぴ"));
}

}  // namespace
