// The status refresh's rules, without windows: the bounds (upper before lower, the upper one the
// gauge's), the derived values with their experience terms, the level byte, and the terms of exp.
#include "game/rules/status_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rules::GaugeNumbers;
using rules::Status;

constexpr GaugeNumbers kGaugeMaxima = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
constexpr rules::ExperienceTerms kStartTerms{100, 10};

// The record of the worked example: exp 0 and these stats.
trako WorkedExample() {
  trako r;
  r.nakayosi = 3, r.crazy = 2, r.uran = 4, r.cool = 1, r.heart = 2;
  r.ikuji = 3, r.picsy = 0, r.star = 4, r.friend_ = 1, r.justice = 2;
  return r;
}

struct DerivedCase {
  const char* what;
  trako record;
  rules::ExperienceTerms terms;
  int strength, precision, health, mind;
};

// The four derived values from the stats and the experience terms given; every halving applies to
// the experience term alone and truncates toward zero.
TEST(StatusRules, DerivedValues) {
  trako strong;
  strong.uran = 130;  // bounded to 100 first
  const DerivedCase cases[] = {
      {"the worked example", WorkedExample(), kStartTerms, 32, 59, 38, 48},
      {"the worked example with exp 250's terms",
       WorkedExample(),
       {350, 35},
       32,
       59 + 175 - 50,
       38 + 192 - 55,
       48 + 157 - 45},
      // -7 div 2 is -3, -5 div 2 is -2.
      {"negative terms", trako{}, {-6, -1}, 0, -3, -3, -2},
      {"a bounded stat counts as bounded", strong, kStartTerms, 500, 50, 55 - 300, 45},
  };
  for (const DerivedCase& c : cases) {
    SCOPED_TRACE(c.what);
    trako r = c.record;
    const Status shown = rules::RefreshStatus(r, kGaugeMaxima, c.terms);
    EXPECT_EQ(shown.strength, c.strength);
    EXPECT_EQ(shown.precision, c.precision);
    EXPECT_EQ(shown.health, c.health);
    EXPECT_EQ(shown.mind, c.mind);
  }
}

// Each gauge is given its stat before the bounds; the stat is then bounded by that gauge's maximum
// and by 0, and exp is never bounded.
TEST(StatusRules, StatsAreBoundedAfterTheGaugesHaveThem) {
  trako r;
  r.hp = 130;
  r.crazy = -5;
  r.aku = 250;
  r.zasetu = 70;
  r.exp = -500;
  GaugeNumbers maxima = kGaugeMaxima;
  maxima[12] = 60;  // the upper bound is the gauge's own
  const Status shown = rules::RefreshStatus(r, maxima, kStartTerms);

  //                          hp   nak cra uran cool heart friend picsy star justice ikuji aku  zasetu
  const GaugeNumbers given = {130, 0, -5, 0, 0, 0, 0, 0, 0, 0, 0, 250, 70};
  EXPECT_EQ(shown.gauges, given);
  EXPECT_EQ(r.hp, 100);
  EXPECT_EQ(r.crazy, 0);
  EXPECT_EQ(r.aku, 100);
  EXPECT_EQ(r.zasetu, 60);
  EXPECT_EQ(r.exp, -500);
  EXPECT_EQ(shown.exp, -500);
}

// The level byte keeps the low eight bits of exp div 100 + 1.
TEST(StatusRules, LevelByteWraps) {
  const std::pair<int, int> cases[] = {{0, 1},       {99, 1},    {100, 2},   {199, 2},  {-30, 1},
                                       {-99, 1},     {-100, 0},  {-130, 0},  {-199, 0}, {-200, 255},
                                       {25499, 255}, {25500, 0}, {25599, 0}, {25600, 1}};
  for (auto [exp, level] : cases) {
    trako r;
    r.exp = exp;
    r.level = 77;  // whatever the save file held
    const Status shown = rules::RefreshStatus(r, kGaugeMaxima, kStartTerms);
    EXPECT_EQ(r.level, level) << exp;
    EXPECT_EQ(shown.level, level) << exp;
  }
}

// The experience terms: exp + 100 and a tenth of that, toward zero.
TEST(StatusRules, ExperienceTerms) {
  const struct {
    int exp, base, tenth;
  } cases[] = {{0, 100, 10}, {250, 350, 35}, {-107, -7, 0}, {-115, -15, -1}, {-100, 0, 0}};
  for (const auto& c : cases) {
    const rules::ExperienceTerms terms = rules::TermsOf(c.exp);
    EXPECT_EQ(terms.base, c.base) << c.exp;
    EXPECT_EQ(terms.tenth, c.tenth) << c.exp;
  }
}

}  // namespace
