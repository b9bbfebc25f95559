// The training rules, without windows: what each training changes and in which order it draws,
// research stopping a runaway, and the refusal below 1 life force.
#include "game/rules/training_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/random.h"

namespace {

enum class Training { nuclear, research, repair };

// A change of one stat: fixed, plus a draw of 0 or 1 (the first or second of the press), or not.
struct Change {
  Int32 trako::*stat;
  int fixed;
  int draw;  // -1: none
};

struct TrainingCase {
  const char* what;
  Training training;
  std::uint8_t before;  // the condition
  std::vector<Change> changes;
  std::uint8_t after;
  bool stops;  // research stopped a runaway
};

constexpr int kStart = 50;

trako Record(std::uint8_t condition) {
  trako r;
  r.condition = condition;
  for (const StatRow& s : kRecordStats) r.*s.field = kStart;
  return r;
}

// Presses the training on the record; true when research stopped a runaway.
bool Train(Training training, trako& r, std::int32_t& hours, std::int32_t& minutes, std::int32_t& seconds) {
  switch (training) {
    case Training::nuclear: rules::NuclearWork(r); return false;
    case Training::research: return rules::Research(r, hours, minutes, seconds);
    case Training::repair: rules::Repair(r); return false;
  }
  return false;
}

TEST(TrainingRules, EachTrainingChangesItsStatsWithItsDraws) {
  const TrainingCase cases[] = {
      {"nuclear work",
       Training::nuclear,
       condNormal,
       {{&trako::hp, -10, -1},
        {&trako::exp, 1, 0},
        {&trako::uran, 1, -1},
        {&trako::star, 1, -1},
        {&trako::crazy, 1, -1}},
       condNormal,
       false},
      {"nuclear work in a runaway goes on running away",
       Training::nuclear,
       condRunaway,
       {{&trako::hp, -10, -1},
        {&trako::exp, 1, 0},
        {&trako::uran, 1, -1},
        {&trako::star, 1, -1},
        {&trako::crazy, 1, -1}},
       condRunaway,
       false},
      {"research",
       Training::research,
       condIllness,
       {{&trako::hp, -10, -1}, {&trako::exp, 1, 0}, {&trako::nakayosi, 1, -1}, {&trako::star, 1, -1}},
       condIllness,
       false},
      {"research during a launch does not stop it",
       Training::research,
       condLaunch,
       {{&trako::hp, -10, -1}, {&trako::exp, 1, 0}, {&trako::nakayosi, 1, -1}, {&trako::star, 1, -1}},
       condLaunch,
       false},
      {"research stops a runaway, earning no experience",
       Training::research,
       condRunaway,
       {{&trako::hp, -5, -1}, {&trako::nakayosi, 2, 0}, {&trako::star, 1, 1}},
       condNormal,
       true},
      {"repair leaves an illness alone",
       Training::repair,
       condIllness,
       {{&trako::hp, -10, -1}, {&trako::exp, 1, 0}, {&trako::picsy, 1, 1}},
       condIllness,
       false},
  };
  for (const TrainingCase& c : cases) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
      ui::SeedRandom(seed);
      const int draws[] = {ui::Random(2), ui::Random(2)};
      ui::SeedRandom(seed);
      trako r = Record(c.before);
      std::int32_t hours = 0, minutes = 1, seconds = 10;
      EXPECT_EQ(Train(c.training, r, hours, minutes, seconds), c.stops);
      EXPECT_EQ(r.condition, c.after);
      for (const StatRow& s : kRecordStats) {
        int expected = kStart;
        for (const Change& ch : c.changes)
          if (ch.stat == s.field) expected += ch.fixed + (ch.draw >= 0 ? draws[ch.draw] : 0);
        EXPECT_EQ(r.*s.field, expected) << s.name;
      }
      // Only stopping a runaway puts the countdown back to 0:04:59.
      EXPECT_EQ(minutes, c.stops ? 4 : 1);
      EXPECT_EQ(seconds, c.stops ? 59 : 10);
      // The press drew as many numbers as its changes name, no more.
      int used = 0;
      for (const Change& ch : c.changes) used += ch.draw >= 0;
      ui::SeedRandom(seed);
      for (int i = 0; i < used; ++i) ui::Random(2);
      const std::int32_t next = ui::Random(1000);
      ui::SeedRandom(seed);
      trako again = Record(c.before);
      Train(c.training, again, hours, minutes, seconds);
      EXPECT_EQ(ui::Random(1000), next);
    }
  }
}

// Life force 1 is enough to train, and leaves hp at -9 (the refresh bounds it later); below 1
// every training is refused.
TEST(TrainingRules, TrainingNeedsLifeForceOneOrMore) {
  const struct {
    int hp;
    bool can;
  } cases[] = {{100, true}, {1, true}, {0, false}, {-9, false}, {INT32_MIN, false}};
  for (const auto& c : cases) {
    trako r = Record(condNormal);
    r.hp = c.hp;
    EXPECT_EQ(rules::CanTrain(r), c.can) << c.hp;
  }
  trako r = Record(condNormal);
  r.hp = 1;
  rules::Repair(r);
  EXPECT_EQ(r.hp, -9);
}

}  // namespace
