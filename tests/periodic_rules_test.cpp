// The rules of what she does by herself, without windows: the five-second regeneration and the
// changes of each condition with their cycles, the countdown's times, and the ending's verdicts.
#include "game/rules/periodic_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/sjis.h"

namespace {

// The thirteen gauge stats, in the order the tables below give their changes.
constexpr std::array<Int32 trako::*, 13> kStats = {
    &trako::hp,      &trako::nakayosi, &trako::crazy, &trako::uran, &trako::cool,
    &trako::heart,   &trako::ikuji,    &trako::picsy, &trako::star, &trako::friend_,
    &trako::justice, &trako::aku,      &trako::zasetu};
using Changes = std::array<int, 13>;
//                                hp nak cra ura coo hea iku pic sta fri jus aku zas
constexpr Changes kOnlyRegeneration{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The cycle steps, 0 at program start.
struct Steps {
  std::uint8_t illness = 0, sorrow = 0, kindness = 0;
};

// Every stat at 50: away from every bound, and neither low nor full life force.
trako MiddleStats(std::uint8_t condition) {
  trako r;
  for (auto stat : kStats) r.*stat = 50;
  r.condition = condition;
  return r;
}

// One five-second tick with the life force's gauge at its maximum of 100; what it changed.
Changes Tick(trako& r, Steps& steps) {
  const trako before = r;
  rules::FiveSecondChanges(r, 100, steps.illness, steps.sorrow, steps.kindness);
  Changes c{};
  for (std::size_t i = 0; i < kStats.size(); ++i) c[i] = r.*kStats[i] - before.*kStats[i];
  return c;
}

// Regeneration: +2 life force, friendship -1 below 10 and +1 from the gauge maximum on.
TEST(PeriodicRules, RegenerationMovesFriendshipWithLifeForce) {
  const struct {
    int hp, hpAfter, friendChange;
  } cases[] = {{7, 9, -1}, {8, 10, 0}, {-5, -3, -1}, {50, 52, 0}, {97, 99, 0}, {98, 100, 1}, {99, 101, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    trako r = MiddleStats(condNormal);
    r.hp = c.hp;
    Steps steps;
    Tick(r, steps);
    EXPECT_EQ(r.hp, c.hpAfter);
    EXPECT_EQ(r.friend_, 50 + c.friendChange);
  }
  // The full life force is the gauge's maximum.
  trako r = MiddleStats(condNormal);
  r.hp = 58;
  Steps steps;
  rules::FiveSecondChanges(r, 60, steps.illness, steps.sorrow, steps.kindness);
  EXPECT_EQ(r.friend_, 51);
}

// The first tick of each condition, with every cycle at its start; the condition stays.
TEST(PeriodicRules, EachConditionMakesItsChanges) {
  const struct {
    std::uint8_t condition;
    Changes changes;
  } cases[] = {
      //                             hp nak cra ura coo hea iku pic sta fri jus aku zas
      {condNormal, kOnlyRegeneration},
      {condRunaway, Changes{2, 0, 0, -1, 0, 0, 0, 0, 0, 0, -1, 0, 0}},
      {condIllness, Changes{1, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {condSorrow, Changes{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {condKindness, Changes{2, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {condFrustration, Changes{2, 0, -1, -1, 0, 0, 1, 0, 0, 0, 0, -1, 0}},
      {condEvil, Changes{2, 0, 1, 1, 0, -1, -1, 0, 1, -1, -1, 0, -1}},
      {condLaunch, kOnlyRegeneration},
      {condExplosion, kOnlyRegeneration},
      {condEnded, kOnlyRegeneration},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.condition});
    trako r = MiddleStats(c.condition);
    Steps steps;
    EXPECT_EQ(Tick(r, steps), c.changes);
    EXPECT_EQ(r.condition, c.condition);
  }
}

// The cycles step through their changes one tick at a time and start over.
TEST(PeriodicRules, CyclesStepThroughTheirChanges) {
  const struct {
    std::uint8_t condition;
    std::vector<Changes> ticks;  // one cycle and the first step again
  } cases[] = {
      //                        hp nak cra ura coo hea iku pic sta fri jus aku zas
      {condIllness,
       {Changes{1, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Changes{1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        Changes{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, Changes{1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        Changes{1, 0, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {condSorrow,
       {Changes{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Changes{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        Changes{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0}, Changes{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
      {condKindness,
       {Changes{2, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Changes{2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        Changes{2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, Changes{2, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0},
        Changes{2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, Changes{2, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.condition});
    Steps steps;
    for (std::size_t tick = 0; tick < c.ticks.size(); ++tick) {
      trako r = MiddleStats(c.condition);
      EXPECT_EQ(Tick(r, steps), c.ticks[tick]) << "tick " << tick + 1;
    }
  }
}

// Eight ill ticks make two whole cycles; a cycle broken off by another condition resumes.
TEST(PeriodicRules, IllnessOverEightTicksAndResumedCycles) {
  trako r = MiddleStats(condIllness);
  const trako before = r;
  Steps steps;
  for (int tick = 0; tick < 8; ++tick) Tick(r, steps);
  Changes total{};
  for (std::size_t i = 0; i < kStats.size(); ++i) total[i] = r.*kStats[i] - before.*kStats[i];
  //                     hp nak cra ura coo hea iku pic sta fri jus aku zas
  EXPECT_EQ(total, (Changes{8, -2, -2, -2, 2, 2, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(steps.illness, 4);

  steps = {};
  Tick(r, steps);  // illness step 1
  r.condition = condSorrow;
  Tick(r, steps);  // sorrow step 1
  r = MiddleStats(condIllness);
  EXPECT_EQ(Tick(r, steps), (Changes{1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));  // illness step 2
  EXPECT_EQ(steps.sorrow, 1);
  EXPECT_EQ(steps.kindness, 0);
}

// The countdown shows 00:04:58 first, a minute 59 values from :59 to :01, and on the 295th tick
// 00:00:00, which starts the launch; out of a runaway it shows nothing and stands still.
TEST(PeriodicRules, CountdownShowsEveryTimeAndEndsInTheLaunch) {
  std::vector<std::string> texts;
  const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  for (int s = 58; s >= 1; --s) texts.push_back("00:04:" + two(s));
  for (int m = 3; m >= 0; --m)
    for (int s = 59; s >= 1; --s) texts.push_back("00:" + two(m) + ":" + two(s));
  texts.push_back("00:00:00");
  ASSERT_EQ(texts.size(), 295u);

  trako r;
  r.condition = condRunaway;
  std::int32_t hours = 7, minutes = 0, seconds = 0;
  rules::ResetCountdown(hours, minutes, seconds);
  EXPECT_EQ(hours, 0);
  for (std::size_t tick = 0; tick < texts.size(); ++tick) {
    SCOPED_TRACE(testing::Message() << "tick " << tick + 1);
    EXPECT_EQ(rules::CountdownTick(r, minutes, seconds), texts[tick]);
    EXPECT_EQ(r.condition, tick + 1 < texts.size() ? condRunaway : condLaunch);
    if (tick + 1 == 59) {
      EXPECT_EQ(minutes, 3);
      EXPECT_EQ(seconds, 59);
    }
  }
  EXPECT_EQ(minutes, 0);
  EXPECT_EQ(seconds, 0);
  EXPECT_EQ(rules::CountdownTick(r, minutes, seconds), std::nullopt);
  EXPECT_EQ(seconds, 0);
}

// A runaway that ends otherwise than by research leaves the countdown where it stood; the next
// one goes on from there.
TEST(PeriodicRules, CountdownKeepsItsPlaceBetweenRunaways) {
  trako r;
  std::int32_t hours = 0, minutes = 0, seconds = 0;
  rules::ResetCountdown(hours, minutes, seconds);
  r.condition = condRunaway;
  for (int tick = 0; tick < 40; ++tick) rules::CountdownTick(r, minutes, seconds);
  r.condition = condEvil;
  for (int tick = 0; tick < 20; ++tick) EXPECT_EQ(rules::CountdownTick(r, minutes, seconds), std::nullopt);
  r.condition = condRunaway;
  EXPECT_EQ(rules::CountdownTick(r, minutes, seconds), "00:04:18");
}

// The verdict: strength and precision as shown, against half the experience base; missing the
// target wins over a strength too low.
// The steps a countdown has left are the steps it takes to the launch, from its start (295) and
// from every time on its way, the last step (the one that starts the launch) counted.
TEST(PeriodicRules, CountdownStepsLeftAreTheStepsToTheLaunch) {
  trako r{};
  r.condition = condRunaway;
  std::int32_t hours = 0, minutes = 0, seconds = 0;
  rules::ResetCountdown(hours, minutes, seconds);
  EXPECT_EQ(rules::CountdownStepsLeft(minutes, seconds), 295);
  for (int taken = 0; r.condition == condRunaway; ++taken) {
    ASSERT_LT(taken, 295);
    ASSERT_EQ(rules::CountdownStepsLeft(minutes, seconds), 295 - taken) << minutes << ":" << seconds;
    rules::CountdownTick(r, minutes, seconds);
  }
  EXPECT_EQ(r.condition, condLaunch);
}

TEST(PeriodicRules, EndingVerdicts) {
  const struct {
    int strength, precision, base;
    const char* verdict;
  } cases[] = {{50, 50, 100, "はダナエ国を滅ぼした"},
               {40, 60, 100, "はダナエ国を滅ぼせなかった"},
               {40, 40, 100, "はダナエ国を外れた"},
               {60, 49, 100, "はダナエ国を外れた"},
               {49, 50, 101, "はダナエ国を滅ぼせなかった"},  // 101 div 2 is 50
               // -7 div 2 is -3: toward zero
               {-3, -3, -7, "はダナエ国を滅ぼした"},
               {-4, -3, -7, "はダナエ国を滅ぼせなかった"}};
  trako r;
  r.name = SJ("ぴぴぴ");
  for (const auto& c : cases)
    EXPECT_EQ(rules::EndingVerdict(r, c.strength, c.precision, c.base),
              SJ("ぴぴぴ") + ui::SjisFromUtf8(c.verdict))
        << "strength " << c.strength << " precision " << c.precision << " expBase " << c.base;
}

}  // namespace
