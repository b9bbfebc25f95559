// The item effects' rules, without windows: every stat-changing kind with its changes and result
// line, and the course the three others take: the runaway item, the human-body item during a
// launch, an explosion and a runaway, and the end item.
#include "game/rules/effects_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/itemkinds.h"
#include "platform/sjis.h"

namespace {

using Stat = Int32 trako::*;

constexpr int kStart = 50;

// A missile with every stat at 50, named, in the missile body.
trako Record(std::uint8_t condition = condNormal) {
  trako r;
  r.name = SJ("ぴぴぴ");
  r.body = 1;
  r.condition = condition;
  for (const StatRow& s : kRecordStats) r.*s.field = kStart;
  return r;
}

struct EffectCase {
  int kind;
  int amount;
  const char* line;                           // UTF-8
  std::vector<std::pair<Stat, int>> changes;  // every stat not named stays as it was
};

std::ostream& operator<<(std::ostream& os, const EffectCase& c) {
  return os << "kind " << c.kind << " amount " << c.amount;
}

class StatEffectTest : public testing::TestWithParam<EffectCase> {};

// Each kind moves exactly its stats and says so; nothing else of the record changes.
TEST_P(StatEffectTest, MovesItsStatsAndSaysSo) {
  const EffectCase& c = GetParam();
  trako r = Record();
  std::int32_t phaseTicks = 30;
  const rules::Effect effect = rules::ApplyItemEffect(r, c.kind, c.amount, phaseTicks);
  EXPECT_EQ(effect.line, ui::SjisFromUtf8(c.line));
  EXPECT_EQ(effect.course, rules::Course::stats);
  for (const StatRow& row : kRecordStats) {
    int expected = kStart;
    for (const auto& [stat, change] : c.changes)
      if (stat == row.field) expected += change;
    EXPECT_EQ(r.*row.field, expected) << row.name;
  }
  EXPECT_EQ(r.condition, condNormal);
  EXPECT_EQ(r.body, 1);
  EXPECT_EQ(phaseTicks, 30);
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

// A kind that is no effect (the picture, unusable and feelings kinds, and every kind the game does
// not know, next to the effect kinds included) changes nothing and says nothing: no kind reaches
// another's meaning, the ending least of all.
TEST(EffectRules, OtherKindsDoNothing) {
  for (int kind : {INT32_MIN, -1, kEndKind + 1, 99, kPictureKind - 1, kPictureKind, kUnusableKind,
                   kFeelingsKind, kFeelingsKind + 1, 255, 256, INT32_MAX}) {
    ASSERT_FALSE(IsEffectKind(kind)) << kind;
    trako r = Record();
    std::int32_t phaseTicks = 30;
    const rules::Effect effect = rules::ApplyItemEffect(r, kind, 5, phaseTicks);
    EXPECT_EQ(effect.line, "") << kind;
    EXPECT_EQ(effect.course, rules::Course::stats) << kind;
    for (const StatRow& s : kRecordStats) EXPECT_EQ(r.*s.field, kStart) << s.name << " " << kind;
    EXPECT_EQ(r.condition, condNormal) << kind;
    EXPECT_EQ(r.body, 1) << kind;
    EXPECT_EQ(phaseTicks, 30) << kind;
  }
}

// The table of kinds: ranges in ascending order that do not overlap, each family one range; every
// kind from 0 to 53 an effect with a result (a line or a course), every kind in between inert.
TEST(EffectRules, EveryKindOfTheTableHasOneFamily) {
  int last = -1;
  for (const ItemKindRange& range : kItemKinds) {
    EXPECT_GT(range.first, last);
    EXPECT_GE(range.last, range.first);
    EXPECT_NE(range.family, ItemFamily::inert);
    EXPECT_EQ(RangeOf(range.family).first, range.first);
    last = range.last;
  }
  for (int kind = 0; kind <= 300; ++kind) {
    trako r = Record();
    std::int32_t phaseTicks = 0;
    const rules::Effect effect = rules::ApplyItemEffect(r, kind, 5, phaseTicks);
    EXPECT_EQ(IsEffectKind(kind), kind <= kEndKind) << kind;
    EXPECT_EQ(IsEffectKind(kind), !effect.line.empty() || effect.course != rules::Course::stats) << kind;
    EXPECT_EQ(effect.course == rules::Course::end, kind == kEndKind) << kind;
  }
}

// Kind 23 starts a runaway, also when she already runs away; the amount is not used and the line
// is empty.
TEST(EffectRules, RunawayItemStartsARunaway) {
  for (std::uint8_t before : {condNormal, condRunaway, condIllness}) {
    SCOPED_TRACE(int{before});
    trako r = Record(before);
    std::int32_t phaseTicks = 0;
    const rules::Effect effect = rules::ApplyItemEffect(r, 23, 7, phaseTicks);
    EXPECT_EQ(effect.line, "");
    EXPECT_EQ(effect.course, rules::Course::runaway);
    EXPECT_EQ(r.condition, condRunaway);
    for (const StatRow& s : kRecordStats) EXPECT_EQ(r.*s.field, kStart) << s.name;
  }
}

// Kind 49 makes her human and normal, whatever she was doing; a launch or an explosion starts
// over from tick 0 later.
TEST(EffectRules, HumanItemMakesHerHumanAndNormal) {
  for (std::uint8_t before : {condLaunch, condExplosion, condRunaway, condNormal}) {
    SCOPED_TRACE(int{before});
    trako r = Record(before);
    std::int32_t phaseTicks = 30;
    const rules::Effect effect = rules::ApplyItemEffect(r, 49, 99, phaseTicks);
    EXPECT_EQ(effect.line, SJ("小さな哀しみが砂となって崩れ落ちた。"));
    EXPECT_EQ(effect.course, rules::Course::human);
    EXPECT_EQ(r.body, 2);
    EXPECT_EQ(r.condition, condNormal);
    EXPECT_EQ(phaseTicks, 0);
    const trako expected = [] {
      trako e = Record();
      e.picsy += 20, e.uran -= 10, e.heart += 20, e.nakayosi += 10, e.cool -= 10;
      return e;
    }();
    for (const StatRow& s : kRecordStats) EXPECT_EQ(r.*s.field, expected.*s.field) << s.name;
  }
}

// Kind 53 ends the raising: the rule changes nothing itself, the screen does the rest.
TEST(EffectRules, EndItemOnlyTellsTheEnd) {
  trako r = Record(condKindness);
  std::int32_t phaseTicks = 30;
  const rules::Effect effect = rules::ApplyItemEffect(r, 53, 5, phaseTicks);
  EXPECT_EQ(effect.line, "");
  EXPECT_EQ(effect.course, rules::Course::end);
  EXPECT_EQ(r.condition, condKindness);
  EXPECT_EQ(phaseTicks, 30);
  for (const StatRow& s : kRecordStats) EXPECT_EQ(r.*s.field, kStart) << s.name;
}

}  // namespace
