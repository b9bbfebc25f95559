// The game's program-wide state: the one game record, the three tables read from the data files,
// and the transient values shared by the windows. Every window reads and writes these directly.
// Texts are Shift_JIS byte strings, exactly as the data files and the save file hold them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/int32.h"
#include "platform/language.h"

constexpr int kTableRows = 256;

// The missile: everything the save file keeps, in save-file order.
struct trako {
  std::string name;
  std::uint8_t level = 0;
  std::uint8_t condition = 0;
  std::uint8_t body = 0;  // 1 missile body, 2 human body
  // Kept: 1 = owned; other values are read and saved as they are but don't count.
  std::array<std::uint8_t, kTableRows> owned{};
  Int32 hp;
  Int32 nakayosi;
  Int32 crazy;
  Int32 uran;
  Int32 cool;
  Int32 heart;
  Int32 ikuji;
  Int32 picsy;
  Int32 star;
  Int32 friend_;  // "friend" is a C++ keyword
  Int32 justice;
  Int32 exp;
  Int32 aku;
  Int32 zasetu;
};

// The record's fourteen stats, one row each, in record and save-file order: the save's reading
// and writing, the autoplay's bounds check, the fuzz target's comparison and the tests take them
// from here.
struct StatRow {
  Int32 trako::*field;
  int saveLine;      // its line of the save file, counted from 1 (after name, level, condition, body)
  const char* name;  // the field's name ("friend" for friend_)
  const char* word;  // the word its gauge's label shows, by its Japanese (the catalogs translate
                     // it); none for exp, which has no gauge
  bool bounded;      // the status refresh holds it within 0 to 100 (every stat but exp)
};
inline constexpr int kFirstStatLine = 5;
inline constexpr std::array<StatRow, 14> kRecordStats = {{
    {&trako::hp, 5, "hp", TN("生命力"), true},
    {&trako::nakayosi, 6, "nakayosi", TN("なかよし回路"), true},
    {&trako::crazy, 7, "crazy", TN("凶暴性"), true},
    {&trako::uran, 8, "uran", TN("放射能率"), true},
    {&trako::cool, 9, "cool", TN("哀しみ"), true},
    {&trako::heart, 10, "heart", TN("優しさ"), true},
    {&trako::ikuji, 11, "ikuji", TN("いくじなし率"), true},
    {&trako::picsy, 12, "picsy", TN("妖精力"), true},
    {&trako::star, 13, "star", TN("占星学"), true},
    {&trako::friend_, 14, "friend", TN("友情"), true},
    {&trako::justice, 15, "justice", TN("正義"), true},
    {&trako::exp, 16, "exp", nullptr, false},  // its number's label is "exp." in every language
    {&trako::aku, 17, "aku", TN("悪"), true},
    {&trako::zasetu, 18, "zasetu", TN("ざせつ"), true},
}};
// The save file holds the stats on consecutive lines, in the table's order.
constexpr bool StatLinesFollowTheTable() {
  for (std::size_t i = 0; i < kRecordStats.size(); ++i)
    if (kRecordStats[i].saveLine != kFirstStatLine + static_cast<int>(i)) return false;
  return true;
}
static_assert(StatLinesFollowTheTable());
// The word a stat's gauge label shows (its Japanese, the catalogs' key); none for exp.
constexpr const char* StatWord(Int32 trako::*field) {
  for (const StatRow& stat : kRecordStats)
    if (stat.field == field) return stat.word;
  return nullptr;
}

struct titem {
  std::string name;
  std::string about;
  std::int32_t kind = 0;
  std::int32_t value = 0;
};

struct tchar {
  std::string name;
  std::string about;
  std::string cg;
  std::array<std::string, 6> lines;     // numbered 1 to 5; [0] unused
  std::array<std::uint8_t, 6> gifts{};  // numbered 1 to 5; 199 = no gift; [0] unused
};

struct tpic {
  std::string name;
  std::string about;
  std::string file;
};

constexpr std::uint8_t kNoGift = 199;

// Condition codes.
enum : std::uint8_t {
  condNormal = 0,
  condRunaway = 1,
  condIllness = 2,
  condSorrow = 3,
  condKindness = 4,
  condFrustration = 5,
  condEvil = 6,
  condLaunch = 7,
  condExplosion = 8,
  condEnded = 9,
};

extern trako rako;
extern std::array<titem, kTableRows> itemTable;
extern std::array<tchar, kTableRows> charTable;
extern std::array<tpic, kTableRows> picTable;

// Transient values: never saved, never reset by a new game or a continue.
extern std::string givenName;
extern std::uint8_t titlePending;
extern std::uint8_t quitFromTitle;
extern Int32 expBase;
extern Int32 expBaseTenth;
extern std::int32_t animFrame;
extern std::int32_t phaseTicks;
extern std::uint8_t illnessStep;
extern std::uint8_t sorrowStep;
extern std::uint8_t kindnessStep;
extern std::int32_t countdownHours;
extern std::int32_t countdownMinutes;
extern std::int32_t countdownSeconds;
extern std::uint8_t visitActive;
extern std::uint8_t arrivalFrame;
extern std::uint8_t visitorNo;
extern std::uint8_t visitTopic;
extern std::uint8_t testPassed;
extern std::uint8_t selectedItem;

// Puts every piece of state back to its value at program start (a fresh run; used by tests).
void ResetProgramState();

// Fills the game record for a fresh missile named givenName.
void InitRecord();
