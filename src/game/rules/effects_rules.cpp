#include "game/rules/effects_rules.h"

#include <array>
#include <vector>

#include "game/itemkinds.h"
#include "platform/language.h"

namespace rules {

namespace {

using Stat = Int32 trako::*;

// Item amounts come from the data file and are used unchanged; the additions wrap as the game's
// numbers do.
void Add(Int32& stat, Int32 change) { stat += change; }

// A line in each of the ways a stat can go, by its contexts in the catalogs ("rose", "fell",
// "stayed"): the Japanese is one line for all three, another language says which way it went.
struct Ways {
  const char* roseContext;
  const char* rose;
  const char* fellContext;
  const char* fell;
  const char* stayedContext;
  const char* stayed;
};

// The line with the amount in it. The Japanese names the amount in decimal with its sign
// ("生命力が-3変化した"), as the game always did; another language names its size, the line having
// said which way it went ("Life fell by 3", "Shishi power raised Fury by 4").
std::string Numbered(const Ways& line, int amount) {
  const std::string& pattern = amount > 0   ? ui::ShownText(line.roseContext, line.rose)
                               : amount < 0 ? ui::ShownText(line.fellContext, line.fell)
                                            : ui::ShownText(line.stayedContext, line.stayed);
  const long long size = amount < 0 ? -static_cast<long long>(amount) : amount;
  return ui::Fill(pattern,
                  {ui::CurrentLanguage().isJapanese() ? std::to_string(amount) : std::to_string(size)});
}

// Kinds 0 to 12: one stat moves by the amount.
struct OneStat {
  Ways line;
  Stat stat;
};

const std::array<OneStat, 13>& OneStatKinds() {
  static const std::array<OneStat, 13> kinds = {{
      {{TNC("rose", "生命力が%1変化した"), TNC("fell", "生命力が%1変化した"),
        TNC("stayed", "生命力が%1変化した")},
       &trako::hp},
      {{TNC("rose", "放射能率が%1変化した"), TNC("fell", "放射能率が%1変化した"),
        TNC("stayed", "放射能率が%1変化した")},
       &trako::uran},
      {{TNC("rose", "凶暴性が%1変化した"), TNC("fell", "凶暴性が%1変化した"),
        TNC("stayed", "凶暴性が%1変化した")},
       &trako::crazy},
      {{TNC("rose", "なかよし回路が%1変化した"), TNC("fell", "なかよし回路が%1変化した"),
        TNC("stayed", "なかよし回路が%1変化した")},
       &trako::nakayosi},
      {{TNC("rose", "占星学が%1変化した"), TNC("fell", "占星学が%1変化した"),
        TNC("stayed", "占星学が%1変化した")},
       &trako::star},
      {{TNC("rose", "妖精力が%1変化した"), TNC("fell", "妖精力が%1変化した"),
        TNC("stayed", "妖精力が%1変化した")},
       &trako::picsy},
      {{TNC("rose", "友情が%1変化した"), TNC("fell", "友情が%1変化した"), TNC("stayed", "友情が%1変化した")},
       &trako::friend_},
      {{TNC("rose", "正義が%1変化した"), TNC("fell", "正義が%1変化した"), TNC("stayed", "正義が%1変化した")},
       &trako::justice},
      {{TNC("rose", "哀しみが%1変化した"), TNC("fell", "哀しみが%1変化した"),
        TNC("stayed", "哀しみが%1変化した")},
       &trako::cool},
      {{TNC("rose", "優しさが%1変化した"), TNC("fell", "優しさが%1変化した"),
        TNC("stayed", "優しさが%1変化した")},
       &trako::heart},
      {{TNC("rose", "いくじなし率が%1変化した"), TNC("fell", "いくじなし率が%1変化した"),
        TNC("stayed", "いくじなし率が%1変化した")},
       &trako::ikuji},
      {{TNC("rose", "悪が%1変化した"), TNC("fell", "悪が%1変化した"), TNC("stayed", "悪が%1変化した")},
       &trako::aku},
      {{TNC("rose", "挫折が%1変化した"), TNC("fell", "挫折が%1変化した"), TNC("stayed", "挫折が%1変化した")},
       &trako::zasetu},
  }};
  return kinds;
}

// A stat that moves by the amount (sign +1) or against it (sign -1).
struct Change {
  Stat stat;
  int sign;
};

// Kinds 13 to 22, 47 and 48: a fixed line and a group of stats.
struct Group {
  ui::Phrase line;
  std::vector<Change> changes;
};

const std::array<Group, 10>& GroupKinds() {
  // The six stats that the mysterious and the frightening power move together.
  const auto six = [](int sign) {
    return std::vector<Change>{{&trako::nakayosi, sign}, {&trako::picsy, sign}, {&trako::star, sign},
                               {&trako::crazy, sign},    {&trako::heart, sign}, {&trako::cool, sign}};
  };
  static const std::array<Group, 10> kinds = {{
      {{TN("強さがみなぎる")}, {{&trako::star, +1}, {&trako::crazy, +1}}},
      {{TN("精密性が増した")}, {{&trako::nakayosi, +1}, {&trako::crazy, -1}}},
      {{TN("健康が増した")}, {{&trako::picsy, +1}, {&trako::uran, -1}}},
      {{TN("心が優しくなった")}, {{&trako::heart, +1}, {&trako::cool, -1}}},
      {{TN("強さがなくなった")}, {{&trako::star, -1}, {&trako::crazy, -1}}},
      {{TN("精密性が減った")}, {{&trako::nakayosi, -1}, {&trako::crazy, +1}}},
      {{TN("健康を害した")}, {{&trako::picsy, -1}, {&trako::uran, +1}}},
      {{TN("心がサビシクなった")}, {{&trako::heart, -1}, {&trako::cool, +1}}},
      {{TN("神秘的な力が宿った")}, six(+1)},
      {{TN("恐ろしい力が宿った")}, six(-1)},
  }};
  return kinds;
}

const Group& MysteryKind(int kind) {
  static const Group up{{TN("不思議な力が働いた")}, {{&trako::aku, +1}, {&trako::zasetu, +1}}};
  static const Group down{{TN("不思議な力が働いた")}, {{&trako::aku, -1}, {&trako::zasetu, -1}}};
  return kind == kMysteryUpKind ? up : down;
}

// Kinds 24 to 34 (red power) and 35 to 46 (シシ power): the named stat moves by the amount and so
// does evil or frustration; evil then moves by a constant of its own.
struct PowerStat {
  Ways line;
  Stat stat;
  int evilAfter;
};

const std::array<PowerStat, 11>& RedKinds() {
  static const std::array<PowerStat, 11> kinds = {{
      {{TNC("rose", "何か赤い力によって生命力が%1変更した"),
        TNC("fell", "何か赤い力によって生命力が%1変更した"),
        TNC("stayed", "何か赤い力によって生命力が%1変更した")},
       &trako::hp,
       0},
      {{TNC("rose", "何か赤い力によって放射能が%1変更した"),
        TNC("fell", "何か赤い力によって放射能が%1変更した"),
        TNC("stayed", "何か赤い力によって放射能が%1変更した")},
       &trako::uran,
       0},
      {{TNC("rose", "何か赤い力によって凶暴さが%1変更した"),
        TNC("fell", "何か赤い力によって凶暴さが%1変更した"),
        TNC("stayed", "何か赤い力によって凶暴さが%1変更した")},
       &trako::crazy,
       0},
      {{TNC("rose", "何か赤い力によってなかよし回路が%1変更した"),
        TNC("fell", "何か赤い力によってなかよし回路が%1変更した"),
        TNC("stayed", "何か赤い力によってなかよし回路が%1変更した")},
       &trako::nakayosi,
       0},
      {{TNC("rose", "何か赤い力によって占星学が%1変更した"),
        TNC("fell", "何か赤い力によって占星学が%1変更した"),
        TNC("stayed", "何か赤い力によって占星学が%1変更した")},
       &trako::star,
       0},
      {{TNC("rose", "何か赤い力によって妖精力が%1変更した"),
        TNC("fell", "何か赤い力によって妖精力が%1変更した"),
        TNC("stayed", "何か赤い力によって妖精力が%1変更した")},
       &trako::picsy,
       0},
      {{TNC("rose", "何か赤い力によって友情が%1変更した"), TNC("fell", "何か赤い力によって友情が%1変更した"),
        TNC("stayed", "何か赤い力によって友情が%1変更した")},
       &trako::friend_,
       0},
      {{TNC("rose", "何か赤い力によって正義が%1変更した"), TNC("fell", "何か赤い力によって正義が%1変更した"),
        TNC("stayed", "何か赤い力によって正義が%1変更した")},
       &trako::justice,
       0},
      {{TNC("rose", "何か赤い力によって哀しみが%1変更した"),
        TNC("fell", "何か赤い力によって哀しみが%1変更した"),
        TNC("stayed", "何か赤い力によって哀しみが%1変更した")},
       &trako::cool,
       0},
      {{TNC("rose", "何か赤い力によって優しさが%1変更した"),
        TNC("fell", "何か赤い力によって優しさが%1変更した"),
        TNC("stayed", "何か赤い力によって優しさが%1変更した")},
       &trako::heart,
       0},
      // Kept: cowardice's red power raises evil by one less than the amount.
      {{TNC("rose", "何か赤い力によっていくじなし率が%1変更した"),
        TNC("fell", "何か赤い力によっていくじなし率が%1変更した"),
        TNC("stayed", "何か赤い力によっていくじなし率が%1変更した")},
       &trako::ikuji,
       -1},
  }};
  return kinds;
}

const std::array<PowerStat, 12>& ShishiKinds() {
  static const std::array<PowerStat, 12> kinds = {{
      {{TNC("rose", "シシ力によって生命力が%1変更した"), TNC("fell", "シシ力によって生命力が%1変更した"),
        TNC("stayed", "シシ力によって生命力が%1変更した")},
       &trako::hp,
       -1},
      {{TNC("rose", "シシ力によって放射能が%1変更した"), TNC("fell", "シシ力によって放射能が%1変更した"),
        TNC("stayed", "シシ力によって放射能が%1変更した")},
       &trako::uran,
       -1},
      {{TNC("rose", "シシ力によって凶暴さが%1変更した"), TNC("fell", "シシ力によって凶暴さが%1変更した"),
        TNC("stayed", "シシ力によって凶暴さが%1変更した")},
       &trako::crazy,
       -1},
      // Kept: the friendship circuit's シシ power leaves evil alone.
      {{TNC("rose", "シシ力によってなかよし回路が%1変更した"),
        TNC("fell", "シシ力によってなかよし回路が%1変更した"),
        TNC("stayed", "シシ力によってなかよし回路が%1変更した")},
       &trako::nakayosi,
       0},
      {{TNC("rose", "シシ力によって占星学が%1変更した"), TNC("fell", "シシ力によって占星学が%1変更した"),
        TNC("stayed", "シシ力によって占星学が%1変更した")},
       &trako::star,
       -1},
      {{TNC("rose", "シシ力によって妖精力が%1変更した"), TNC("fell", "シシ力によって妖精力が%1変更した"),
        TNC("stayed", "シシ力によって妖精力が%1変更した")},
       &trako::picsy,
       -1},
      {{TNC("rose", "シシ力によって友情が%1変更した"), TNC("fell", "シシ力によって友情が%1変更した"),
        TNC("stayed", "シシ力によって友情が%1変更した")},
       &trako::friend_,
       -1},
      {{TNC("rose", "シシ力によって正義が%1変更した"), TNC("fell", "シシ力によって正義が%1変更した"),
        TNC("stayed", "シシ力によって正義が%1変更した")},
       &trako::justice,
       -1},
      {{TNC("rose", "シシ力によって哀しみが%1変更した"), TNC("fell", "シシ力によって哀しみが%1変更した"),
        TNC("stayed", "シシ力によって哀しみが%1変更した")},
       &trako::cool,
       -1},
      {{TNC("rose", "シシ力によって優しさが%1変更した"), TNC("fell", "シシ力によって優しさが%1変更した"),
        TNC("stayed", "シシ力によって優しさが%1変更した")},
       &trako::heart,
       -1},
      {{TNC("rose", "シシ力によっていくじなし率が%1変更した"),
        TNC("fell", "シシ力によっていくじなし率が%1変更した"),
        TNC("stayed", "シシ力によっていくじなし率が%1変更した")},
       &trako::ikuji,
       -1},
      // Kept: evil's own シシ power moves evil by the amount and takes nothing off.
      {{TNC("rose", "シシ力によって悪が%1変更した"), TNC("fell", "シシ力によって悪が%1変更した"),
        TNC("stayed", "シシ力によって悪が%1変更した")},
       &trako::aku,
       0},
  }};
  return kinds;
}

// Kinds 50 to 52: experience, alone or with evil or frustration.
struct ExperienceKind {
  Ways line;
  Stat alsoMoves;  // null: experience alone
};

const std::array<ExperienceKind, 3>& ExperienceKinds() {
  static const std::array<ExperienceKind, 3> kinds = {{
      {{TNC("rose", "経験値が%1変更した"), TNC("fell", "経験値が%1変更した"),
        TNC("stayed", "経験値が%1変更した")},
       nullptr},
      {{TNC("rose", "赤い力によって経験値が%1変更した"), TNC("fell", "赤い力によって経験値が%1変更した"),
        TNC("stayed", "赤い力によって経験値が%1変更した")},
       &trako::aku},
      {{TNC("rose", "シシ力によって経験値が%1変更した"), TNC("fell", "シシ力によって経験値が%1変更した"),
        TNC("stayed", "シシ力によって経験値が%1変更した")},
       &trako::zasetu},
  }};
  return kinds;
}

constexpr std::uint8_t kHumanBody = 2;

// The row of a family's table for a kind of that family; the table has one row for each kind of
// the family's range.
template <typename Row, std::size_t N>
const Row& At(const std::array<Row, N>& rows, ItemFamily family, int kind) {
  return rows[static_cast<std::size_t>(kind - RangeOf(family).first)];
}

constexpr std::size_t KindsOf(ItemFamily family) {
  return static_cast<std::size_t>(RangeOf(family).last - RangeOf(family).first + 1);
}
static_assert(KindsOf(ItemFamily::oneStat) == std::tuple_size_v<std::decay_t<decltype(OneStatKinds())>>);
static_assert(KindsOf(ItemFamily::group) == std::tuple_size_v<std::decay_t<decltype(GroupKinds())>>);
static_assert(KindsOf(ItemFamily::mystery) == 2);
static_assert(KindsOf(ItemFamily::redPower) == std::tuple_size_v<std::decay_t<decltype(RedKinds())>>);
static_assert(KindsOf(ItemFamily::shishiPower) == std::tuple_size_v<std::decay_t<decltype(ShishiKinds())>>);
static_assert(KindsOf(ItemFamily::experience) ==
              std::tuple_size_v<std::decay_t<decltype(ExperienceKinds())>>);

}  // namespace

Effect ApplyItemEffect(trako& r, int kind, int amount, std::int32_t& phaseTicks) {
  const ItemFamily family = FamilyOf(kind);
  switch (family) {
    case ItemFamily::oneStat: {
      const OneStat& k = At(OneStatKinds(), family, kind);
      Add(r.*k.stat, amount);
      return {Numbered(k.line, amount)};
    }
    case ItemFamily::group:
    case ItemFamily::mystery: {
      const Group& g = family == ItemFamily::group ? At(GroupKinds(), family, kind) : MysteryKind(kind);
      for (const Change& c : g.changes) Add(r.*c.stat, c.sign * Int32(amount));
      return {g.line.text()};
    }
    case ItemFamily::runaway:
      // The same step with which the condition evaluation starts a runaway.
      r.condition = condRunaway;
      return {{}, Course::runaway};
    case ItemFamily::redPower: {
      const PowerStat& k = At(RedKinds(), family, kind);
      Add(r.*k.stat, amount);
      Add(r.aku, amount);
      Add(r.aku, k.evilAfter);
      return {Numbered(k.line, amount)};
    }
    case ItemFamily::shishiPower: {
      const PowerStat& k = At(ShishiKinds(), family, kind);
      Add(r.*k.stat, amount);
      Add(r.zasetu, amount);
      Add(r.aku, k.evilAfter);
      return {Numbered(k.line, amount)};
    }
    case ItemFamily::human:
      r.body = kHumanBody;
      Add(r.picsy, 20);
      Add(r.uran, -10);
      Add(r.heart, 20);
      Add(r.nakayosi, 10);
      Add(r.cool, -10);
      // Ends a launch or an explosion, and stops a runaway's countdown, which runs only while she
      // runs away. Kept: the runaway's display stays as it was until research.
      r.condition = condNormal;
      phaseTicks = 0;
      return {TX("小さな哀しみが砂となって崩れ落ちた。"), Course::human};
    case ItemFamily::experience: {
      const ExperienceKind& k = At(ExperienceKinds(), family, kind);
      Add(r.exp, amount);
      if (k.alsoMoves) Add(r.*k.alsoMoves, amount);
      return {Numbered(k.line, amount)};
    }
    case ItemFamily::end: return {{}, Course::end};
    // Not effects on the record: the item use handles them, and an unknown kind is inert.
    case ItemFamily::picture:
    case ItemFamily::unusable:
    case ItemFamily::feelings:
    case ItemFamily::inert: return {};
  }
  return {};
}

}  // namespace rules
