#include "game/rules/effects_rules.h"

#include <array>
#include <vector>

#include "platform/sjis.h"

namespace rules {

namespace {

using Stat = Int32 trako::*;

// Item amounts come from the data file and are used unchanged; the additions wrap as the game's
// numbers do.
void Add(Int32& stat, Int32 change) { stat += change; }

// A line with the amount in it: prefix, the amount in decimal ("-" when negative), suffix.
std::string Numbered(const std::string& prefix, int amount, const std::string& suffix) {
  return prefix + std::to_string(amount) + suffix;
}

// Kinds 0 to 12: one stat moves by the amount.
struct OneStat {
  const std::string& prefix;
  Stat stat;
};

const std::array<OneStat, 13>& OneStatKinds() {
  static const std::array<OneStat, 13> kinds = {{
      {SJ("生命力が"), &trako::hp},
      {SJ("放射能率が"), &trako::uran},
      {SJ("凶暴性が"), &trako::crazy},
      {SJ("なかよし回路が"), &trako::nakayosi},
      {SJ("占星学が"), &trako::star},
      {SJ("妖精力が"), &trako::picsy},
      {SJ("友情が"), &trako::friend_},
      {SJ("正義が"), &trako::justice},
      {SJ("哀しみが"), &trako::cool},
      {SJ("優しさが"), &trako::heart},
      {SJ("いくじなし率が"), &trako::ikuji},
      {SJ("悪が"), &trako::aku},
      {SJ("挫折が"), &trako::zasetu},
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
  const std::string& line;
  std::vector<Change> changes;
};

constexpr int kFirstGroupKind = 13;
constexpr int kMysteryUpKind = 47;
constexpr int kMysteryDownKind = 48;

const std::array<Group, 10>& GroupKinds() {
  // The six stats that the mysterious and the frightening power move together.
  const auto six = [](int sign) {
    return std::vector<Change>{{&trako::nakayosi, sign}, {&trako::picsy, sign}, {&trako::star, sign},
                               {&trako::crazy, sign},    {&trako::heart, sign}, {&trako::cool, sign}};
  };
  static const std::array<Group, 10> kinds = {{
      {SJ("強さがみなぎる"), {{&trako::star, +1}, {&trako::crazy, +1}}},
      {SJ("精密性が増した"), {{&trako::nakayosi, +1}, {&trako::crazy, -1}}},
      {SJ("健康が増した"), {{&trako::picsy, +1}, {&trako::uran, -1}}},
      {SJ("心が優しくなった"), {{&trako::heart, +1}, {&trako::cool, -1}}},
      {SJ("強さがなくなった"), {{&trako::star, -1}, {&trako::crazy, -1}}},
      {SJ("精密性が減った"), {{&trako::nakayosi, -1}, {&trako::crazy, +1}}},
      {SJ("健康を害した"), {{&trako::picsy, -1}, {&trako::uran, +1}}},
      {SJ("心がサビシクなった"), {{&trako::heart, -1}, {&trako::cool, +1}}},
      {SJ("神秘的な力が宿った"), six(+1)},
      {SJ("恐ろしい力が宿った"), six(-1)},
  }};
  return kinds;
}

const Group& MysteryKind(int kind) {
  static const Group up{SJ("不思議な力が働いた"), {{&trako::aku, +1}, {&trako::zasetu, +1}}};
  static const Group down{SJ("不思議な力が働いた"), {{&trako::aku, -1}, {&trako::zasetu, -1}}};
  return kind == kMysteryUpKind ? up : down;
}

// Kinds 24 to 34 (red power) and 35 to 46 (シシ power): the named stat moves by the amount and so
// does evil or frustration; evil then moves by a constant of its own.
struct PowerStat {
  const std::string& prefix;
  Stat stat;
  int evilAfter;
};

constexpr int kFirstRedKind = 24;
constexpr int kFirstShishiKind = 35;

const std::array<PowerStat, 11>& RedKinds() {
  static const std::array<PowerStat, 11> kinds = {{
      {SJ("何か赤い力によって生命力が"), &trako::hp, 0},
      {SJ("何か赤い力によって放射能が"), &trako::uran, 0},
      {SJ("何か赤い力によって凶暴さが"), &trako::crazy, 0},
      {SJ("何か赤い力によってなかよし回路が"), &trako::nakayosi, 0},
      {SJ("何か赤い力によって占星学が"), &trako::star, 0},
      {SJ("何か赤い力によって妖精力が"), &trako::picsy, 0},
      {SJ("何か赤い力によって友情が"), &trako::friend_, 0},
      {SJ("何か赤い力によって正義が"), &trako::justice, 0},
      {SJ("何か赤い力によって哀しみが"), &trako::cool, 0},
      {SJ("何か赤い力によって優しさが"), &trako::heart, 0},
      // Cowardice's red power raises evil by one less than the amount.
      {SJ("何か赤い力によっていくじなし率が"), &trako::ikuji, -1},
  }};
  return kinds;
}

const std::array<PowerStat, 12>& ShishiKinds() {
  static const std::array<PowerStat, 12> kinds = {{
      {SJ("シシ力によって生命力が"), &trako::hp, -1},
      {SJ("シシ力によって放射能が"), &trako::uran, -1},
      {SJ("シシ力によって凶暴さが"), &trako::crazy, -1},
      // The friendship circuit's シシ power leaves evil alone.
      {SJ("シシ力によってなかよし回路が"), &trako::nakayosi, 0},
      {SJ("シシ力によって占星学が"), &trako::star, -1},
      {SJ("シシ力によって妖精力が"), &trako::picsy, -1},
      {SJ("シシ力によって友情が"), &trako::friend_, -1},
      {SJ("シシ力によって正義が"), &trako::justice, -1},
      {SJ("シシ力によって哀しみが"), &trako::cool, -1},
      {SJ("シシ力によって優しさが"), &trako::heart, -1},
      {SJ("シシ力によっていくじなし率が"), &trako::ikuji, -1},
      // Evil's own シシ power: evil by the amount and nothing taken off.
      {SJ("シシ力によって悪が"), &trako::aku, 0},
  }};
  return kinds;
}

// Kinds 50 to 52: experience, alone or with evil or frustration.
struct ExperienceKind {
  const std::string& prefix;
  Stat alsoMoves;  // null: experience alone
};

constexpr int kFirstExperienceKind = 50;

const std::array<ExperienceKind, 3>& ExperienceKinds() {
  static const std::array<ExperienceKind, 3> kinds = {{
      {SJ("経験値が"), nullptr},
      {SJ("赤い力によって経験値が"), &trako::aku},
      {SJ("シシ力によって経験値が"), &trako::zasetu},
  }};
  return kinds;
}

constexpr int kRunawayKind = 23;
constexpr int kHumanKind = 49;
constexpr int kEndKind = 53;
constexpr std::uint8_t kHumanBody = 2;

template <typename Row, std::size_t N>
const Row& At(const std::array<Row, N>& rows, int kind, int first) {
  return rows[static_cast<std::size_t>(kind - first)];
}

}  // namespace

Effect ApplyItemEffect(trako& r, int kind, int amount, std::int32_t& phaseTicks) {
  const std::string& changed = SJ("変化した");
  const std::string& altered = SJ("変更した");
  if (kind < 0 || kind > kEndKind) return {};

  if (kind < kFirstGroupKind) {
    const OneStat& k = At(OneStatKinds(), kind, 0);
    Add(r.*k.stat, amount);
    return {Numbered(k.prefix, amount, changed)};
  }
  if (kind < kRunawayKind || kind == kMysteryUpKind || kind == kMysteryDownKind) {
    const Group& g = kind < kRunawayKind ? At(GroupKinds(), kind, kFirstGroupKind) : MysteryKind(kind);
    for (const Change& c : g.changes) Add(r.*c.stat, c.sign * Int32(amount));
    return {g.line};
  }
  if (kind == kRunawayKind) {
    // The same step with which the condition evaluation starts a runaway.
    r.condition = condRunaway;
    return {{}, Course::runaway};
  }
  if (kind < kFirstShishiKind) {
    const PowerStat& k = At(RedKinds(), kind, kFirstRedKind);
    Add(r.*k.stat, amount);
    Add(r.aku, amount);
    Add(r.aku, k.evilAfter);
    return {Numbered(k.prefix, amount, altered)};
  }
  if (kind < kMysteryUpKind) {
    const PowerStat& k = At(ShishiKinds(), kind, kFirstShishiKind);
    Add(r.*k.stat, amount);
    Add(r.zasetu, amount);
    Add(r.aku, k.evilAfter);
    return {Numbered(k.prefix, amount, altered)};
  }
  if (kind == kHumanKind) {
    r.body = kHumanBody;
    Add(r.picsy, 20);
    Add(r.uran, -10);
    Add(r.heart, 20);
    Add(r.nakayosi, 10);
    Add(r.cool, -10);
    // Ends a launch or an explosion, and stops a runaway's countdown, which runs only while she
    // runs away; the runaway's display stays as it was until research.
    r.condition = condNormal;
    phaseTicks = 0;
    return {SJ("小さな哀しみが砂となって崩れ落ちた。"), Course::human};
  }
  if (kind < kEndKind) {
    const ExperienceKind& k = At(ExperienceKinds(), kind, kFirstExperienceKind);
    Add(r.exp, amount);
    if (k.alsoMoves) Add(r.*k.alsoMoves, amount);
    return {Numbered(k.prefix, amount, altered)};
  }
  // Kind 53, the end of the raising.
  return {{}, Course::end};
}

}  // namespace rules
