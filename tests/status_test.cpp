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

namespace {

// A refresh over what the one before left shows it again; any change since, by whatever way it
// came, shows at the next refresh: each case changes one thing after a first refresh (the terms
// 100 and 10).
struct Since {
  const char* name;
  void (*change)();
  void (*expect)();
};

const Since kSince[] = {
    {"Nothing", [] {}, [] { EXPECT_EQ(Form1->mind.caption(), "63"); }},
    {"AStat", [] { rako.heart += 3; }, [] { EXPECT_EQ(Form1->mind.caption(), "66"); }},
    {"AStatPastItsBound", [] { rako.hp = 150; },
     [] {
       EXPECT_EQ(rako.hp, 100);
       EXPECT_EQ(Form1->hp_l.progress(), 100);
     }},
    {"Experience", [] { rako.exp = 260; }, [] { EXPECT_EQ(Form1->exp_l.caption(), "260"); }},
    {"TheLevelByte", [] { rako.level = 9; },
     [] {
       EXPECT_EQ(rako.level, 3);
       EXPECT_EQ(Form1->lv_l.caption(), "3");
     }},
    {"TheExperienceTerms", [] { expBase = 300; }, [] { EXPECT_EQ(Form1->seimitu.caption(), "160"); }},
};

class StatusSince : public StatusTest, public ::testing::WithParamInterface<Since> {};

TEST_P(StatusSince, ShowsAtTheNextRefresh) {
  rako.hp = 80;
  rako.heart = 6;
  rako.friend_ = 4;
  rako.nakayosi = 2;
  rako.exp = 250;
  // The first sets the level byte; the second changes nothing.
  Form1->ShowStatus();
  Form1->ShowStatus();
  ASSERT_EQ(Form1->mind.caption(), "63");
  GetParam().change();
  Form1->ShowStatus();
  GetParam().expect();
}

INSTANTIATE_TEST_SUITE_P(Status, StatusSince, ::testing::ValuesIn(kSince),
                         [](const auto& row) { return std::string(row.param.name); });

// The window started again shows its start; the refresh after it shows the stats again, though
// they and the terms are those the refresh before the start showed.
TEST_F(StatusTest, ShowsAgainAfterTheWindowsStart) {
  rako.exp = 250;
  Form1->ShowStatus();
  Form1->ShowStatus();
  ASSERT_EQ(Form1->exp_l.caption(), "250");
  const trako kept = rako;
  const Int32 base = expBase, tenth = expBaseTenth;
  RestartWindows();
  ASSERT_NE(Form1->exp_l.caption(), "250");
  rako = kept;
  expBase = base;
  expBaseTenth = tenth;
  Form1->ShowStatus();
  EXPECT_EQ(Form1->exp_l.caption(), "250");
  EXPECT_EQ(Form1->lv_l.caption(), "3");
}

}  // namespace
