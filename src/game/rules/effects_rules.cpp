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

// A line with the amount in it. In Japanese: the prefix, the amount in decimal ("-" when negative)
// and the suffix ("生命力が-3変化した"). In English the prefix is the stat's word, and the line says
// which way it went and by how much, after what moved it when something did ("Life fell by 3",
// "Shishi power raised Fury by 4").
std::string Numbered(const ui::Phrase& prefix, int amount, const std::string& suffix,
                     const char* agent = nullptr) {
  if (!ui::InEnglish()) return prefix.text() + std::to_string(amount) + suffix;
  const std::string size = std::to_string(amount < 0 ? -static_cast<long long>(amount) : amount);
  const std::string& stat = prefix.text();
  if (!agent)
    return amount > 0   ? stat + " rose by " + size
           : amount < 0 ? stat + " fell by " + size
                        : stat + " stayed as it was";
  const std::string by = std::string(agent) + (amount > 0 ? " raised " : amount < 0 ? " lowered " : " left ");
  return amount == 0 ? by + stat + " as it was" : by + stat + " by " + size;
}

// Kinds 0 to 12: one stat moves by the amount.
struct OneStat {
  ui::Phrase prefix;
  Stat stat;
};

const std::array<OneStat, 13>& OneStatKinds() {
  static const std::array<OneStat, 13> kinds = {{
      {{"生命力が", "Life"}, &trako::hp},
      {{"放射能率が", "Uranium"}, &trako::uran},
      {{"凶暴性が", "Fury"}, &trako::crazy},
      {{"なかよし回路が", "Pal circuit"}, &trako::nakayosi},
      {{"占星学が", "Astrology"}, &trako::star},
      {{"妖精力が", "Fairy power"}, &trako::picsy},
      {{"友情が", "Friendship"}, &trako::friend_},
      {{"正義が", "Justice"}, &trako::justice},
      {{"哀しみが", "Sorrow"}, &trako::cool},
      {{"優しさが", "Kindness"}, &trako::heart},
      {{"いくじなし率が", "Cowardice"}, &trako::ikuji},
      {{"悪が", "Evil"}, &trako::aku},
      {{"挫折が", "Frustration"}, &trako::zasetu},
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
      {{"強さがみなぎる", "Might surges"}, {{&trako::star, +1}, {&trako::crazy, +1}}},
      {{"精密性が増した", "Aim went up"}, {{&trako::nakayosi, +1}, {&trako::crazy, -1}}},
      {{"健康が増した", "Health went up"}, {{&trako::picsy, +1}, {&trako::uran, -1}}},
      {{"心が優しくなった", "Her heart grew gentle"}, {{&trako::heart, +1}, {&trako::cool, -1}}},
      {{"強さがなくなった", "Might drained away"}, {{&trako::star, -1}, {&trako::crazy, -1}}},
      {{"精密性が減った", "Aim went down"}, {{&trako::nakayosi, -1}, {&trako::crazy, +1}}},
      {{"健康を害した", "Health took a hit"}, {{&trako::picsy, -1}, {&trako::uran, +1}}},
      {{"心がサビシクなった", "Her heart grew lonely"}, {{&trako::heart, -1}, {&trako::cool, +1}}},
      {{"神秘的な力が宿った", "A mystic power dwells in her"}, six(+1)},
      {{"恐ろしい力が宿った", "A dreadful power dwells in her"}, six(-1)},
  }};
  return kinds;
}

const Group& MysteryKind(int kind) {
  static const Group up{{"不思議な力が働いた", "A strange power was at work"},
                        {{&trako::aku, +1}, {&trako::zasetu, +1}}};
  static const Group down{{"不思議な力が働いた", "A strange power was at work"},
                          {{&trako::aku, -1}, {&trako::zasetu, -1}}};
  return kind == kMysteryUpKind ? up : down;
}

// Kinds 24 to 34 (red power) and 35 to 46 (シシ power): the named stat moves by the amount and so
// does evil or frustration; evil then moves by a constant of its own.
struct PowerStat {
  ui::Phrase prefix;
  Stat stat;
  int evilAfter;
};

const std::array<PowerStat, 11>& RedKinds() {
  static const std::array<PowerStat, 11> kinds = {{
      {{"何か赤い力によって生命力が", "Life"}, &trako::hp, 0},
      {{"何か赤い力によって放射能が", "Uranium"}, &trako::uran, 0},
      {{"何か赤い力によって凶暴さが", "Fury"}, &trako::crazy, 0},
      {{"何か赤い力によってなかよし回路が", "Pal circuit"}, &trako::nakayosi, 0},
      {{"何か赤い力によって占星学が", "Astrology"}, &trako::star, 0},
      {{"何か赤い力によって妖精力が", "Fairy power"}, &trako::picsy, 0},
      {{"何か赤い力によって友情が", "Friendship"}, &trako::friend_, 0},
      {{"何か赤い力によって正義が", "Justice"}, &trako::justice, 0},
      {{"何か赤い力によって哀しみが", "Sorrow"}, &trako::cool, 0},
      {{"何か赤い力によって優しさが", "Kindness"}, &trako::heart, 0},
      // Kept: cowardice's red power raises evil by one less than the amount.
      {{"何か赤い力によっていくじなし率が", "Cowardice"}, &trako::ikuji, -1},
  }};
  return kinds;
}

const std::array<PowerStat, 12>& ShishiKinds() {
  static const std::array<PowerStat, 12> kinds = {{
      {{"シシ力によって生命力が", "Life"}, &trako::hp, -1},
      {{"シシ力によって放射能が", "Uranium"}, &trako::uran, -1},
      {{"シシ力によって凶暴さが", "Fury"}, &trako::crazy, -1},
      // Kept: the friendship circuit's シシ power leaves evil alone.
      {{"シシ力によってなかよし回路が", "Pal circuit"}, &trako::nakayosi, 0},
      {{"シシ力によって占星学が", "Astrology"}, &trako::star, -1},
      {{"シシ力によって妖精力が", "Fairy power"}, &trako::picsy, -1},
      {{"シシ力によって友情が", "Friendship"}, &trako::friend_, -1},
      {{"シシ力によって正義が", "Justice"}, &trako::justice, -1},
      {{"シシ力によって哀しみが", "Sorrow"}, &trako::cool, -1},
      {{"シシ力によって優しさが", "Kindness"}, &trako::heart, -1},
      {{"シシ力によっていくじなし率が", "Cowardice"}, &trako::ikuji, -1},
      // Kept: evil's own シシ power moves evil by the amount and takes nothing off.
      {{"シシ力によって悪が", "Evil"}, &trako::aku, 0},
  }};
  return kinds;
}

// Kinds 50 to 52: experience, alone or with evil or frustration.
struct ExperienceKind {
  ui::Phrase prefix;
  Stat alsoMoves;  // null: experience alone
};

const std::array<ExperienceKind, 3>& ExperienceKinds() {
  static const std::array<ExperienceKind, 3> kinds = {{
      {{"経験値が", "Experience"}, nullptr},
      {{"赤い力によって経験値が", "Experience"}, &trako::aku},
      {{"シシ力によって経験値が", "Experience"}, &trako::zasetu},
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
  // The suffix after the amount; in English the amount ends the line.
  const std::string& changed = TX("変化した", "");
  const std::string& altered = TX("変更した", "");
  const ItemFamily family = FamilyOf(kind);
  switch (family) {
    case ItemFamily::oneStat: {
      const OneStat& k = At(OneStatKinds(), family, kind);
      Add(r.*k.stat, amount);
      return {Numbered(k.prefix, amount, changed)};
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
      return {Numbered(k.prefix, amount, altered, "Some red power")};
    }
    case ItemFamily::shishiPower: {
      const PowerStat& k = At(ShishiKinds(), family, kind);
      Add(r.*k.stat, amount);
      Add(r.zasetu, amount);
      Add(r.aku, k.evilAfter);
      return {Numbered(k.prefix, amount, altered, "Shishi power")};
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
      return {TX("小さな哀しみが砂となって崩れ落ちた。", "A small sorrow crumbled away into sand."),
              Course::human};
    case ItemFamily::experience: {
      const ExperienceKind& k = At(ExperienceKinds(), family, kind);
      Add(r.exp, amount);
      if (k.alsoMoves) Add(r.*k.alsoMoves, amount);
      const char* agent = !k.alsoMoves ? nullptr : k.alsoMoves == &trako::aku ? "Red power" : "Shishi power";
      return {Numbered(k.prefix, amount, altered, agent)};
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
