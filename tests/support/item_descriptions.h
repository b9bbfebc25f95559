// How the tests read an item's description: the words each language names the stats by and says
// which way they go, the effects each item kind has, and what a description gets wrong about its
// kind and amount.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/itemkinds.h"
#include "platform/language.h"

// The stats an item moves, and the values the game's result lines name for a group of them
// ("強さがみなぎる", "精密性が増した", "健康を害した", "神秘的な力が宿った"). The first thirteen
// are in the order of the single-stat kinds 0 to 12.
enum Stat {
  kHp,
  kUran,
  kCrazy,
  kNakayosi,
  kStar,
  kPicsy,
  kFriend,
  kJustice,
  kCool,
  kHeart,
  kIkuji,
  kAku,
  kZasetu,
  kExp,
  kStrength,
  kPrecision,
  kHealth,
  kMystic,
  kStats
};

struct StatWords {
  const char* shown;               // how a message names it
  std::vector<std::string> words;  // how a description names it
};

// How the descriptions of one language name the stats and say which way they go.
struct Vocabulary {
  StatWords stats[kStats];
  // The words of raising and of lowering. A stat named in a sentence goes the way of the first of
  // these words that follows it there: "放射能が抜けて、体が健康になる" lowers the one and raises
  // the other; "悪い心も挫折も、きれいに洗い流して" lowers both.
  std::vector<std::string> raising;
  std::vector<std::string> lowering;
  std::vector<std::string> sentenceEnds;
  // What the description of a kind that moves no stat by an amount says instead (any one of the
  // phrases), by its family, and what warns of the items that change the course of the game.
  std::vector<std::pair<ItemFamily, std::vector<std::string>>> kindPhrases;
  const char* endsTheRaising;
  const char* runsAway;
  const char* losesExperience;
};

const Vocabulary kJapanese = {
    {
        {"生命力", {"生命力"}},
        {"放射能率", {"放射能"}},
        {"凶暴性", {"凶暴", "気が荒"}},
        {"なかよし回路", {"なかよし"}},
        {"占星学", {"占星学"}},
        {"妖精力", {"妖精力", "妖精の力"}},
        {"友情", {"友情"}},
        {"正義", {"正義"}},
        {"哀しみ", {"哀し", "さびし"}},
        {"優しさ", {"優し"}},
        {"いくじなし率", {"いくじなし", "こわがり", "こわいもの"}},
        {"悪", {"悪い心", "悪い考え", "意地悪", "黒い気持ち"}},
        {"挫折", {"挫折", "くじけ"}},
        {"経験値", {"経験"}},
        {"強さ", {"強さ", "破壊力"}},
        {"精密性", {"精密性"}},
        {"健康", {"健康"}},
        {"不思議な力", {"不思議な力", "あらゆる力", "体も心も"}},
    },
    {"上が", "増",     "育", "ふくら", "強く", "わく",   "わい",   "わき",   "高ま",   "燃え上が", "芽生え",
     "宿",   "みなぎ", "咲", "積",     "深ま", "くなる", "くなっ", "くなり", "になる", "になっ",   "になり"},
    {"減", "下が", "消え", "抜", "薄れ", "弱", "鎮", "静ま", "おさま", "洗い流", "軽く", "失", "忘れ", "害",
     "狂", "ずれ", "冷め", "隠れ", "奪"},
    {"。"},
    {{ItemFamily::runaway, {"暴走"}},
     {ItemFamily::human, {"人間に"}},
     {ItemFamily::end, {"育成が終わる"}},
     {ItemFamily::picture, {"見られる", "見返せる", "ながめられる"}},
     {ItemFamily::unusable, {"使い道がない", "使えない"}},
     {ItemFamily::feelings, {"気持ち"}}},
    "育成が終わる",
    "暴走",
    "経験も消え",
};

// The English descriptions name each stat by its one word, the word of its label (the table of
// the English vocabulary below), before the words that say which way it goes ("her Uranium goes
// down and her Health goes up").
const Vocabulary kEnglish = {
    {
        {"Life", {"Life"}},
        {"Uranium", {"Uranium"}},
        {"Fury", {"Fury"}},
        {"Pal circuit", {"Pal circuit"}},
        {"Astrology", {"Astrology"}},
        {"Fairy power", {"Fairy power"}},
        {"Friendship", {"Friendship"}},
        {"Justice", {"Justice"}},
        {"Sorrow", {"Sorrow"}},
        {"Kindness", {"Kindness"}},
        {"Cowardice", {"Cowardice"}},
        {"Evil", {"Evil"}},
        {"Frustration", {"Frustration"}},
        {"Experience", {"Experience"}},
        {"Might", {"Might"}},
        {"Aim", {"Aim"}},
        {"Health", {"Health"}},
        {"a strange power", {"strange power", "every power", "body and mind"}},
    },
    {"goes up", "go up", "grow", "swell", "stronger", "surges", "wells up", "deepens", "flares up",
     "shoots up", "shoot up", "bloom", "builds up", "rise"},
    {"goes down", "go down", "fade", "drain", "calms down", "cools", "lightens", "wash", "vanishes",
     "suffers", "shrink"},
    {". ", "! ", "? "},
    {{ItemFamily::runaway, {"run away"}},
     {ItemFamily::human, {"human"}},
     {ItemFamily::end, {"ends her raising"}},
     {ItemFamily::picture, {"again and again", "any time"}},
     {ItemFamily::unusable, {"no use"}},
     {ItemFamily::feelings, {"how she feels"}}},
    "ends her raising",
    "run away",
    "Experience vanishes",
};

// The French descriptions name the stats as the gauges do, each before the verb that says which
// way it goes ("son Uranium baisse, et sa Féerie et sa Santé montent").
const Vocabulary kFrench = {
    {
        {"Vie", {"Vie"}},
        {"Uranium", {"Uranium", "radioactivité"}},
        {"Fureur", {"Fureur"}},
        {"Circuit ami", {"Circuit ami"}},
        {"Astres", {"Astres"}},
        {"Féerie", {"Féerie"}},
        {"Amitié", {"Amitié"}},
        {"Justice", {"Justice"}},
        {"Chagrin", {"Chagrin", "triste"}},
        {"Bonté", {"Bonté"}},
        {"Lâcheté", {"Lâcheté", "peurs"}},
        {"Mal", {"Mal "}},
        {"Frustration", {"Frustration"}},
        {"Expérience", {"Expérience"}},
        {"Force", {"Force"}},
        {"Visée", {"Visée"}},
        {"Santé", {"Santé"}},
        {"une force étrange", {"force étrange", "toutes ses forces", "le corps et l’esprit"}},
    },
    {"monte", "grandi", "grandit", "se renforce", "renforce", "enfle", "jaillit", "s’approfondit",
     "s’embrase", "grimpe", "fleurissent", "s’accumule", "déborde", "augmente", "s’améliore", "forts",
     "rend un peu triste"},
    {"baisse", "s’estompe", "s’épuise", "s’apaise", "se refroidit", "s’allège", "s’en vont", "disparaît",
     "souffre", "reculent"},
    {". ", "! ", "? "},
    {{ItemFamily::runaway, {"s’emballe"}},
     {ItemFamily::human, {"humaine"}},
     {ItemFamily::end, {"met fin à son éducation"}},
     {ItemFamily::picture, {"encore et encore", "quand elle veut"}},
     {ItemFamily::unusable, {"ne sert à rien"}},
     {ItemFamily::feelings, {"ce qu’elle ressent"}}},
    "met fin à son éducation",
    "s’emballe",
    "Expérience disparaît",
};

// The vocabulary of each language whose descriptions the rule reads (a language without one is
// held to every other check).
inline const Vocabulary* VocabularyOf(ui::Language language) {
  if (language.isJapanese()) return &kJapanese;
  const std::string code = language.code();
  if (code == "en") return &kEnglish;
  if (code == "fr") return &kFrench;
  return nullptr;
}

struct Mention {
  Stat stat;
  int direction;  // +1 raised, -1 lowered
};

// Where `words` first occur in `text` at `from` or later, and which of them: the earliest, and
// of those the longest.
inline std::pair<size_t, size_t> FirstOf(const std::string& text, const std::vector<std::string>& words,
                                         size_t from) {
  size_t at = std::string::npos, length = 0;
  for (const std::string& w : words) {
    const size_t found = text.find(w, from);
    if (found < at || (found == at && found != std::string::npos && w.size() > length)) {
      at = found;
      length = w.size();
    }
  }
  return {at, length};
}

// Every stat a description says goes up or down, sentence by sentence.
inline std::vector<Mention> Mentions(const std::string& about, const Vocabulary& v) {
  std::vector<Mention> mentions;
  for (size_t start = 0; start < about.size();) {
    auto [end, stop] = FirstOf(about, v.sentenceEnds, start);
    if (end == std::string::npos) end = about.size();
    const std::string sentence = about.substr(start, end - start);
    for (int c = 0; c < kStats; ++c) {
      for (const std::string& word : v.stats[c].words) {
        for (size_t at = sentence.find(word); at != std::string::npos; at = sentence.find(word, at + 1)) {
          const size_t after = at + word.size();
          const size_t up = FirstOf(sentence, v.raising, after).first;
          const size_t down = FirstOf(sentence, v.lowering, after).first;
          if (up == std::string::npos && down == std::string::npos) continue;
          mentions.push_back({static_cast<Stat>(c), up < down ? +1 : -1});
        }
      }
    }
    start = end + stop;
  }
  return mentions;
}

// What an item kind does to one stat: the way it moves it for a positive amount, whether the
// amount's sign turns that round (not for the fixed 1 that most シシ-power kinds take from evil),
// and whether a description must say so: every stat the kind changes, and the derived value a
// group of stats stands for, but not the strange power that moves the six together, which is no
// stat of hers.
struct KindEffect {
  Stat stat;
  int direction;
  bool told = true;
  bool byAmount = true;
};

inline std::vector<KindEffect> EffectsOfKind(int kind) {
  auto group = [](Stat value, int way, std::initializer_list<std::pair<Stat, int>> stats) {
    std::vector<KindEffect> effects{{value, way}};
    for (const auto& [c, w] : stats) effects.push_back({c, w * way});
    return effects;
  };
  // The one-stat, red-power and シシ-power kinds name the stats in the same order, as do the
  // three experience kinds their companions (none, evil, frustration).
  const int offset = kind - RangeOf(FamilyOf(kind)).first;
  const Stat named = static_cast<Stat>(offset);
  switch (FamilyOf(kind)) {
    case ItemFamily::oneStat: return {{named, +1}};
    case ItemFamily::redPower: return {{named, +1}, {kAku, +1}};
    case ItemFamily::shishiPower: {
      std::vector<KindEffect> effects{{named, +1}, {kZasetu, +1}};
      if (named != kNakayosi && named != kAku) effects.push_back({kAku, -1, true, false});
      return effects;
    }
    case ItemFamily::mystery:
      return kind == kMysteryUpKind ? std::vector<KindEffect>{{kAku, +1}, {kZasetu, +1}}
                                    : std::vector<KindEffect>{{kAku, -1}, {kZasetu, -1}};
    case ItemFamily::experience:
      if (offset == 0) return {{kExp, +1}};
      return {{kExp, +1}, {offset == 1 ? kAku : kZasetu, +1}};
    case ItemFamily::group: break;
    default: return {};
  }
  switch (offset) {
    case 0: return group(kStrength, +1, {{kStar, +1}, {kCrazy, +1}});
    case 4: return group(kStrength, -1, {{kStar, +1}, {kCrazy, +1}});
    case 1: return group(kPrecision, +1, {{kNakayosi, +1}, {kCrazy, -1}});
    case 5: return group(kPrecision, -1, {{kNakayosi, +1}, {kCrazy, -1}});
    case 2: return group(kHealth, +1, {{kPicsy, +1}, {kUran, -1}});
    case 6: return group(kHealth, -1, {{kPicsy, +1}, {kUran, -1}});
    case 3: return {{kHeart, +1}, {kCool, -1}};
    case 7: return {{kCool, +1}, {kHeart, -1}};
    default: {
      std::vector<KindEffect> effects =
          group(kMystic, offset == 8 ? +1 : -1,
                {{kNakayosi, +1}, {kPicsy, +1}, {kStar, +1}, {kCrazy, +1}, {kHeart, +1}, {kCool, +1}});
      effects.front().told = false;
      return effects;
    }
  }
}

// What a description gets wrong about its kind and amount: an effect it leaves out, or one it
// claims that the item does not have or that goes the other way.
inline std::vector<std::string> DescriptionFaults(int kind, std::int32_t amount, const std::string& about,
                                                  const Vocabulary& v) {
  std::vector<std::string> faults;
  const std::vector<Mention> mentions = Mentions(about, v);
  std::vector<std::string> phrases;
  for (const auto& [family, said] : v.kindPhrases)
    if (family == FamilyOf(kind)) phrases = said;
  if (!phrases.empty()) {
    bool said = false;
    for (const std::string& p : phrases) said = said || about.find(p) != std::string::npos;
    if (!said) faults.push_back("does not say \"" + phrases.front() + "\"");
  }
  const int sign = amount > 0 ? 1 : amount < 0 ? -1 : 0;
  std::vector<KindEffect> effects;
  for (KindEffect e : EffectsOfKind(kind)) {
    e.direction *= e.byAmount ? sign : 1;
    if (e.direction != 0) effects.push_back(e);
  }
  auto way = [](int direction) { return std::string(direction > 0 ? "rises" : "falls"); };
  for (const KindEffect& e : effects) {
    if (!e.told) continue;
    bool said = false;
    for (const Mention& m : mentions) said = said || (m.stat == e.stat && m.direction == e.direction);
    if (!said)
      faults.push_back(std::string("does not say that ") + v.stats[e.stat].shown + " " + way(e.direction));
  }
  for (const Mention& m : mentions) {
    bool does = false;
    for (const KindEffect& e : effects) does = does || (m.stat == e.stat && m.direction == e.direction);
    if (!does)
      faults.push_back(std::string("says that ") + v.stats[m.stat].shown + " " + way(m.direction) +
                       ", which it does not");
  }
  return faults;
}
