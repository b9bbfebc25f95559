// The item effects: every stat-changing kind with its changes and result line, the runaway item,
// the human-body item during a launch, an explosion and a runaway, and the end item, which ends the
// raising with the timers still running behind its box and stores a fresh missile.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/condition.h"
#include "game/rules/periodic.h"
#include "game/savefile.h"
#include "platform/sjis.h"
#include "support/game_fixture.h"

namespace {

using Stat = Int32 trako::*;

// The fourteen stats an effect may move.
constexpr std::array<Stat, 14> kStats = {&trako::hp,   &trako::nakayosi, &trako::crazy,   &trako::uran,
                                         &trako::cool, &trako::heart,    &trako::ikuji,   &trako::picsy,
                                         &trako::star, &trako::friend_,  &trako::justice, &trako::exp,
                                         &trako::aku,  &trako::zasetu};

constexpr int kStart = 50;

class EffectsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The end item saves: into a copy of the program folder.
    StartQuietGame();
    for (Stat s : kStats) rako.*s = kStart;
  }
};

struct EffectCase {
  int kind;
  int amount;
  const char* line;                           // UTF-8
  std::vector<std::pair<Stat, int>> changes;  // every stat not named stays as it was
};

std::ostream& operator<<(std::ostream& os, const EffectCase& c) {
  return os << "kind " << c.kind << " amount " << c.amount;
}

class StatEffectTest : public EffectsTest, public testing::WithParamInterface<EffectCase> {};

// Each kind moves exactly its stats and says so; nothing else of the game changes.
TEST_P(StatEffectTest, MovesItsStatsAndSaysSo) {
  const EffectCase& c = GetParam();
  const std::string feel = Form1->feel_l.caption();
  const std::string line = Form1->ApplyItemEffect(c.kind, c.amount);
  EXPECT_EQ(line, ui::SjisFromUtf8(c.line));
  for (std::size_t i = 0; i < kStats.size(); ++i) {
    int expected = kStart;
    for (const auto& [stat, change] : c.changes)
      if (stat == kStats[i]) expected += change;
    EXPECT_EQ(rako.*kStats[i], expected) << "stat #" << i;
  }
  EXPECT_EQ(rako.condition, condNormal);
  EXPECT_EQ(rako.body, 1);
  EXPECT_FALSE(Form1->time_cg.visible());
  EXPECT_EQ(Form1->feel_l.caption(), feel);
  EXPECT_TRUE(ui::Dialogs().messages.empty());
  EXPECT_FALSE(Form1->closed());
}

const auto six = [](int change) {
  return std::vector<std::pair<Stat, int>>{{&trako::nakayosi, change}, {&trako::picsy, change},
                                           {&trako::star, change},     {&trako::crazy, change},
                                           {&trako::heart, change},    {&trako::cool, change}};
};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, StatEffectTest,
    testing::Values(
        // One stat.
        EffectCase{0, 5, "生命力が5変化した", {{&trako::hp, 5}}},
        EffectCase{0, -5, "生命力が-5変化した", {{&trako::hp, -5}}},
        EffectCase{1, 3, "放射能率が3変化した", {{&trako::uran, 3}}},
        EffectCase{2, 3, "凶暴性が3変化した", {{&trako::crazy, 3}}},
        EffectCase{3, 3, "なかよし回路が3変化した", {{&trako::nakayosi, 3}}},
        EffectCase{4, 3, "占星学が3変化した", {{&trako::star, 3}}},
        EffectCase{5, 3, "妖精力が3変化した", {{&trako::picsy, 3}}},
        EffectCase{6, 3, "友情が3変化した", {{&trako::friend_, 3}}},
        EffectCase{7, -5, "正義が-5変化した", {{&trako::justice, -5}}},
        EffectCase{8, 3, "哀しみが3変化した", {{&trako::cool, 3}}},
        EffectCase{9, 3, "優しさが3変化した", {{&trako::heart, 3}}},
        EffectCase{10, 3, "いくじなし率が3変化した", {{&trako::ikuji, 3}}},
        EffectCase{11, 3, "悪が3変化した", {{&trako::aku, 3}}},
        EffectCase{12, 3, "挫折が3変化した", {{&trako::zasetu, 3}}},
        // Groups of stats.
        EffectCase{13, 3, "強さがみなぎる", {{&trako::star, 3}, {&trako::crazy, 3}}},
        EffectCase{13, -5, "強さがみなぎる", {{&trako::star, -5}, {&trako::crazy, -5}}},
        EffectCase{14, 3, "精密性が増した", {{&trako::nakayosi, 3}, {&trako::crazy, -3}}},
        EffectCase{15, 3, "健康が増した", {{&trako::picsy, 3}, {&trako::uran, -3}}},
        EffectCase{16, 3, "心が優しくなった", {{&trako::heart, 3}, {&trako::cool, -3}}},
        EffectCase{17, 3, "強さがなくなった", {{&trako::star, -3}, {&trako::crazy, -3}}},
        EffectCase{18, 3, "精密性が減った", {{&trako::nakayosi, -3}, {&trako::crazy, 3}}},
        EffectCase{19, 3, "健康を害した", {{&trako::picsy, -3}, {&trako::uran, 3}}},
        EffectCase{20, 3, "心がサビシクなった", {{&trako::heart, -3}, {&trako::cool, 3}}},
        EffectCase{21, 3, "神秘的な力が宿った", six(3)},
        EffectCase{21, -5, "神秘的な力が宿った", six(-5)},
        EffectCase{22, 3, "恐ろしい力が宿った", six(-3)},
        EffectCase{22, -5, "恐ろしい力が宿った", six(5)},
        // Red power: evil rises with the stat.
        EffectCase{24, 3, "何か赤い力によって生命力が3変更した", {{&trako::hp, 3}, {&trako::aku, 3}}},
        EffectCase{24, -5, "何か赤い力によって生命力が-5変更した", {{&trako::hp, -5}, {&trako::aku, -5}}},
        EffectCase{25, 3, "何か赤い力によって放射能が3変更した", {{&trako::uran, 3}, {&trako::aku, 3}}},
        EffectCase{26, 3, "何か赤い力によって凶暴さが3変更した", {{&trako::crazy, 3}, {&trako::aku, 3}}},
        EffectCase{27, 3, "何か赤い力によってなかよし回路が3変更した", {{&trako::nakayosi, 3}, {&trako::aku, 3}}},
        EffectCase{28, 3, "何か赤い力によって占星学が3変更した", {{&trako::star, 3}, {&trako::aku, 3}}},
        EffectCase{29, 3, "何か赤い力によって妖精力が3変更した", {{&trako::picsy, 3}, {&trako::aku, 3}}},
        EffectCase{30, 3, "何か赤い力によって友情が3変更した", {{&trako::friend_, 3}, {&trako::aku, 3}}},
        EffectCase{31, 3, "何か赤い力によって正義が3変更した", {{&trako::justice, 3}, {&trako::aku, 3}}},
        EffectCase{32, 3, "何か赤い力によって哀しみが3変更した", {{&trako::cool, 3}, {&trako::aku, 3}}},
        EffectCase{33, 3, "何か赤い力によって優しさが3変更した", {{&trako::heart, 3}, {&trako::aku, 3}}},
        EffectCase{34, 3, "何か赤い力によっていくじなし率が3変更した", {{&trako::ikuji, 3}, {&trako::aku, 2}}},
        // シシ power: frustration rises with the stat, and evil falls by one.
        EffectCase{35, 3, "シシ力によって生命力が3変更した",
                   {{&trako::hp, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{35, -5, "シシ力によって生命力が-5変更した",
                   {{&trako::hp, -5}, {&trako::zasetu, -5}, {&trako::aku, -1}}},
        EffectCase{36, 3, "シシ力によって放射能が3変更した",
                   {{&trako::uran, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{37, 3, "シシ力によって凶暴さが3変更した",
                   {{&trako::crazy, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{38, 3, "シシ力によってなかよし回路が3変更した", {{&trako::nakayosi, 3}, {&trako::zasetu, 3}}},
        EffectCase{39, 3, "シシ力によって占星学が3変更した",
                   {{&trako::star, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{40, 3, "シシ力によって妖精力が3変更した",
                   {{&trako::picsy, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{41, 3, "シシ力によって友情が3変更した",
                   {{&trako::friend_, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{42, 3, "シシ力によって正義が3変更した",
                   {{&trako::justice, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{43, 3, "シシ力によって哀しみが3変更した",
                   {{&trako::cool, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{44, 3, "シシ力によって優しさが3変更した",
                   {{&trako::heart, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{45, 3, "シシ力によっていくじなし率が3変更した",
                   {{&trako::ikuji, 3}, {&trako::zasetu, 3}, {&trako::aku, -1}}},
        EffectCase{46, 4, "シシ力によって悪が4変更した", {{&trako::aku, 4}, {&trako::zasetu, 4}}},
        // Evil and frustration together; experience.
        EffectCase{47, 3, "不思議な力が働いた", {{&trako::aku, 3}, {&trako::zasetu, 3}}},
        EffectCase{48, 3, "不思議な力が働いた", {{&trako::aku, -3}, {&trako::zasetu, -3}}},
        EffectCase{48, 60, "不思議な力が働いた", {{&trako::aku, -60}, {&trako::zasetu, -60}}},
        EffectCase{50, 3, "経験値が3変更した", {{&trako::exp, 3}}},
        EffectCase{50, -80, "経験値が-80変更した", {{&trako::exp, -80}}},
        EffectCase{51, 3, "赤い力によって経験値が3変更した", {{&trako::exp, 3}, {&trako::aku, 3}}},
        EffectCase{52, 3, "シシ力によって経験値が3変更した", {{&trako::exp, 3}, {&trako::zasetu, 3}}}));
// clang-format on

// Experience is never bounded: a negative amount stays below zero through the refreshes.
TEST_F(EffectsTest, NegativeExperienceStays) {
  rako.exp = 10;
  Form1->ApplyItemEffect(50, -40);
  Advance(300);
  EXPECT_EQ(rako.exp, -30);
  EXPECT_EQ(Form1->exp_l.caption(), "-30");
}

// Kind 23 starts a runaway as the evaluation does: the countdown shows, the line is empty.
TEST_F(EffectsTest, RunawayItemStartsTheCountdown) {
  ASSERT_FALSE(Form1->time_cg.visible());
  EXPECT_EQ(Form1->ApplyItemEffect(23, 7), "");
  EXPECT_EQ(rako.condition, condRunaway);
  EXPECT_TRUE(Form1->time_cg.visible());
  for (Stat s : kStats) EXPECT_EQ(rako.*s, kStart);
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
  EXPECT_EQ(phaseTicks, 0);
  EXPECT_EQ(Form1->feel_l.caption(), SJ("ぴぴぴは人間になった"));
  const std::pair<Stat, int> changes[] = {{&trako::picsy, 20},
                                          {&trako::uran, -10},
                                          {&trako::heart, 20},
                                          {&trako::nakayosi, 10},
                                          {&trako::cool, -10}};
  for (const auto& [stat, change] : changes) EXPECT_EQ(rako.*stat, kStart + change);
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
  EXPECT_EQ(rako.name, SJ("ぴぴぴ"));
  EXPECT_EQ(rako.exp, 0);
  EXPECT_EQ(rako.body, 1);
  EXPECT_EQ(rako.owned[3], 0);

  const trako fresh = rako;
  rako = trako{};
  ReadSaveFile();
  EXPECT_EQ(rako.name, SJ("ぴぴぴ"));
  EXPECT_EQ(rako.level, 0);
  EXPECT_EQ(rako.body, 1);
  EXPECT_EQ(rako.exp, 0);
  EXPECT_EQ(rako.owned[3], 0);
  for (Stat s : kStats) EXPECT_EQ(rako.*s, fresh.*s);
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
  for (Stat s : kStats) EXPECT_EQ(rako.*s, afterEnding.*s);
  rako = trako{};
  ReadSaveFile();
  for (Stat s : kStats) EXPECT_EQ(rako.*s, afterEnding.*s);
}

}  // namespace
