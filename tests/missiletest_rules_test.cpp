// The missile test's rules, without windows: accuracy from precision and level, the opening's
// draws, the hit roll and its range, damage against the target, the three courses press by press
// with their draws and outcomes, and the verdicts.
#include "game/rules/missiletest_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/sjis.h"
#include "support/missile_courses.h"

namespace {

// The verdicts after a miss, by draw; the dots are four half-width ones.
const std::array<std::string, 6>& Verdicts() {
  static const std::array<std::string, 6> verdicts = {SJ("「精密性に欠けています\uFF65\uFF65\uFF65\uFF65」"),
                                                      SJ("「話にならない」"),
                                                      SJ("「弱いですね」"),
                                                      SJ("「修行が足りないかもしれませんね」"),
                                                      SJ("「\uFF65\uFF65\uFF65\uFF65」"),
                                                      SJ("「当たらなければ意味がありません」")};
  return verdicts;
}

class MissileTestRules : public testing::Test {
 protected:
  void SetUp() override {
    visitor_.name = SJ("ゲン");
    rako_.name = SJ("ラコ");
    rako_.level = 1;
  }
  tchar visitor_;
  trako rako_;
  std::uint8_t passed_ = 7;  // neither outcome, so that a press that sets it shows
};

// Accuracy is precision x 100 div (level x 70) in the game's wrapping 32-bit arithmetic, at most
// 100, and as it is below that, 0 and negative values too; a level-0 missile counts as level 1.
TEST_F(MissileTestRules, Accuracy) {
  const struct {
    int precision, level, accuracy;
  } cases[] = {{70, 1, 100},   {71, 1, 100},
               {1000, 1, 100}, {69, 1, 98},
               {35, 1, 50},    {70, 2, 50},
               {100, 3, 47},   {1, 2, 0},
               {0, 1, 0},      {-35, 2, -25},
               {35, 0, 50},    {-35, 0, -50},
               {0, 0, 0},      {2000000000, 1, -26620898}};
  for (const auto& c : cases) {
    rako_.level = static_cast<std::uint8_t>(c.level);
    EXPECT_EQ(rules::OpenTest(rako_, visitor_, c.precision).accuracy, c.accuracy)
        << "precision " << c.precision << " level " << c.level;
  }
}

// The opening draws h1's start, h2's start (0 to 99 each) and then one of six lines, said by the
// visitor in brackets (line 0 names the visitor twice).
TEST_F(MissileTestRules, OpeningDrawsGaugesAndALine) {
  const std::string lines[] = {
      SJ("ゲンが興味深そうに見ている"),     SJ("どれくらいの力と精密性かな？"),
      SJ("ラコの威力を見せてください。"),   SJ("ラコがただの鉄屑でないということを証明してほしい"),
      SJ("いつでもいいよ、ドキドキします"), SJ("この用意した目標を破壊できますか？")};
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ui::SeedRandom(seed);
    const int h1 = ui::Random(100);
    const int h2 = ui::Random(100);
    const int line = ui::Random(6);
    ui::SeedRandom(seed);
    const rules::Opening opening = rules::OpenTest(rako_, visitor_, 70);
    EXPECT_EQ(opening.gauge1, h1);
    EXPECT_EQ(opening.gauge2, h2);
    EXPECT_EQ(opening.said, SJ("ゲン「") + lines[line] + SJ("」"));
    seen.insert(line);
  }
  EXPECT_EQ(seen.size(), 6u);
}

// The roll is drawn from 1000 div accuracy; 10 or less hits. From accuracy 84 up every shot hits;
// an accuracy below 1 rolls as 1. A miss draws nothing more, a hit draws damage and then the
// target.
TEST_F(MissileTestRules, HitRollDrawsFromItsRange) {
  const struct {
    int accuracy, range;
  } cases[] = {{100, 10}, {99, 10},  {84, 11},  {83, 12},  {50, 20},
               {10, 100}, {1, 1000}, {0, 1000}, {-7, 1000}};
  for (const auto& c : cases) {
    int misses = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE(testing::Message() << "accuracy " << c.accuracy << " seed " << seed);
      ui::SeedRandom(seed);
      const int roll = ui::Random(c.range);
      const bool hit = roll <= 10;
      if (hit) {
        ui::Random(10);
        ui::Random(5);
      }
      const int after = ui::Random(1000000);
      ui::SeedRandom(seed);
      const rules::Press press = rules::Fire(rako_, visitor_, c.accuracy, 20);
      EXPECT_EQ(press.roll, roll);
      EXPECT_EQ(press.next == rules::stepMissed, !hit);
      EXPECT_EQ(ui::Random(1000000), after);
      if (!hit) ++misses;
    }
    if (c.range <= 11)
      EXPECT_EQ(misses, 0) << "accuracy " << c.accuracy;
    else
      EXPECT_GT(misses, 0) << "accuracy " << c.accuracy;
  }
}

// Damage is the strength shown plus 0..9; the target is 5 x 0..4 + exp + 30 x level. Only a
// damage above the target destroys it; an equal one leaves it standing.
TEST_F(MissileTestRules, DamageMustExceedTheTarget) {
  const struct {
    int margin;
    std::uint8_t step;
  } cases[] = {{-1, rules::stepStands}, {0, rules::stepStands}, {1, rules::stepDestroyed}};
  rako_.exp = 40;
  rako_.level = 2;
  for (const auto& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(testing::Message() << "margin " << c.margin << " seed " << seed);
      ui::SeedRandom(seed);
      ui::Random(10);
      const int extra = ui::Random(10);
      const int target = 5 * ui::Random(5) + 40 + 60;
      const int damage = target + c.margin;
      ui::SeedRandom(seed);
      const rules::Press press = rules::Fire(rako_, visitor_, 100, damage - extra);
      EXPECT_EQ(press.said, SJ("ゲンの用意した目標に") + std::to_string(damage) + SJ("のダメージを与えた！"));
      EXPECT_EQ(press.next, c.step);
    }
  }
}

// What a press is expected to show; it may replay the press's draws from the generator.
struct Expect {
  std::string said;
  int exp = 0;  // what the press adds to exp
};

struct Press {
  std::function<Expect()> expect;
  std::uint8_t stepAfter;
  int passedAfter;  // -1: as before the test
  int lossesAfter;  // ikuji and zasetu gained so far
};

struct Course {
  CourseStart start;
  std::vector<Press> presses;
};

// The three courses press by press: the miss, the hit that leaves the target standing, and the
// destroyed target, each up to the press that closes.
TEST_F(MissileTestRules, ThreeCoursesPressByPress) {
  const std::array<std::string, 6>& verdicts = Verdicts();
  EXPECT_EQ(verdicts[4], "\x81\x75\xA5\xA5\xA5\xA5\x81\x76");
  const auto hitLine = [](int strength) {
    return [strength] {
      ui::Random(10);
      const int damage = strength + ui::Random(10);
      return Expect{SJ("ゲンの用意した目標に") + std::to_string(damage) + SJ("のダメージを与えた！")};
    };
  };
  const Course courses[] = {
      {kCourseStarts[0],
       {{[] { return Expect{SJ("ラコは命中しなかった！")}; }, rules::stepMissed, -1, 0},
        {[&] { return Expect{SJ("ゲン") + verdicts[static_cast<std::size_t>(ui::Random(6))]}; },
         rules::stepClose, 0, 1}}},
      {kCourseStarts[1],
       {{hitLine(kCourseStarts[1].strength), rules::stepStands, -1, 0},
        {[] { return Expect{SJ("目標は破壊できなかった")}; }, rules::stepLeaves, -1, 0},
        {[] { return Expect{SJ("ゲンは去って行った")}; }, rules::stepClose, 0, 1}}},
      {kCourseStarts[2],
       {{hitLine(kCourseStarts[2].strength), rules::stepDestroyed, -1, 0},
        {[] { return Expect{SJ("ラコはゲンに認められた")}; }, rules::stepReward, -1, 0},
        {[] {
           const int k = 3 + ui::Random(2);
           return Expect{SJ("経験値") + std::to_string(k) + SJ("を取得した！"), k};
         },
         rules::stepClose, 1, 0}}},
  };
  for (const Course& c : courses) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << c.start.what << " seed " << seed);
      rako_.exp = 10;
      rako_.ikuji = 3;
      rako_.zasetu = 4;
      passed_ = 7;
      int exp = 10;
      std::uint8_t step = rules::stepFire;
      for (std::size_t i = 0; i < c.presses.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "press " << i + 1);
        const Press& p = c.presses[i];
        // The miss course fires with a roll of more than 10.
        std::uint64_t s = seed * 100 + i;
        if (i == 0 && c.start.accuracy == 1)
          for (ui::SeedRandom(s); ui::Random(1000) <= 10; ui::SeedRandom(++s)) {
          }
        ui::SeedRandom(s);
        const Expect e = p.expect();
        ui::SeedRandom(s);
        const std::optional<rules::Press> press =
            step == rules::stepFire ? rules::Fire(rako_, visitor_, c.start.accuracy, c.start.strength)
                                    : rules::AfterTheShot(step, rako_, passed_, visitor_);
        ASSERT_TRUE(press);
        EXPECT_EQ(press->roll.has_value(), step == rules::stepFire);
        step = press->next;
        exp += e.exp;
        EXPECT_EQ(press->said, e.said);
        EXPECT_EQ(step, p.stepAfter);
        EXPECT_EQ(passed_, p.passedAfter < 0 ? 7 : p.passedAfter);
        EXPECT_EQ(rako_.exp, exp);
        EXPECT_EQ(rako_.ikuji, 3 + p.lossesAfter);
        EXPECT_EQ(rako_.zasetu, 4 + p.lossesAfter);
      }
    }
  }
}

// Each verdict after a miss is the visitor's name followed by the bracketed line drawn.
TEST_F(MissileTestRules, VerdictsAfterAMiss) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    ui::SeedRandom(seed);
    const int v = ui::Random(6);
    ui::SeedRandom(seed);
    EXPECT_EQ(rules::AfterTheShot(rules::stepMissed, rako_, passed_, visitor_)->said,
              SJ("ゲン") + Verdicts()[static_cast<std::size_t>(v)])
        << "seed " << seed;
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);
}

// The closing and the firing are no press after the shot.
TEST_F(MissileTestRules, OnlyTheStepsAfterTheShotArePressesAfterIt) {
  for (std::uint8_t step : {std::uint8_t{rules::stepFire}, std::uint8_t{rules::stepClose}, std::uint8_t{3}}) {
    const trako before = rako_;
    EXPECT_FALSE(rules::AfterTheShot(step, rako_, passed_, visitor_)) << int{step};
    EXPECT_EQ(rako_.exp, before.exp);
    EXPECT_EQ(passed_, 7);
  }
}

}  // namespace
