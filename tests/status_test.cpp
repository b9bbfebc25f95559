// The status refresh on the raising screen: each gauge and label shows what the refresh computes,
// and the timer refreshes with the experience terms of the previous tick.
#include <gtest/gtest.h>

#include <algorithm>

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

// Each gauge shows its own stat, before the bound; the labels show the derived values, exp and
// the level.
TEST_F(StatusTest, EachGaugeAndLabelShowsItsValue) {
  const struct {
    Int32 trako::*stat;
    ui::Gauge TForm1::*gauge;
    int value;
  } gauges[] = {{&trako::hp, &TForm1::hp_l, 130},          {&trako::nakayosi, &TForm1::nakayosi_l, 2},
                {&trako::crazy, &TForm1::crazy_l, -5},     {&trako::uran, &TForm1::uran_l, 4},
                {&trako::cool, &TForm1::cool_l, 5},        {&trako::heart, &TForm1::heart_l, 6},
                {&trako::ikuji, &TForm1::ikuji_l, 7},      {&trako::picsy, &TForm1::picsy_l, 8},
                {&trako::star, &TForm1::star_l, 9},        {&trako::friend_, &TForm1::friend_l, 10},
                {&trako::justice, &TForm1::justice_l, 11}, {&trako::aku, &TForm1::aku_l, 12},
                {&trako::zasetu, &TForm1::zasetu_l, 13}};
  for (const auto& g : gauges) rako.*g.stat = g.value;
  rako.exp = 250;
  Form1->ShowStatus();
  for (const auto& g : gauges)
    EXPECT_EQ((Form1->*g.gauge).progress(), std::clamp(g.value, 0, 100)) << g.value;
  EXPECT_EQ(rako.hp, 100);
  EXPECT_EQ(rako.crazy, 0);
  // With the terms 100 and 10 and the stats bounded.
  EXPECT_EQ(Form1->tuyosa.caption(), "37");
  EXPECT_EQ(Form1->seimitu.caption(), "57");
  EXPECT_EQ(Form1->helth.caption(), "62");
  EXPECT_EQ(Form1->mind.caption(), "82");
  EXPECT_EQ(Form1->exp_l.caption(), "250");
  EXPECT_EQ(Form1->lv_l.caption(), "3");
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

}  // namespace
