// The condition's rules, without windows: the evaluation's priority order and its runaway and
// illness draws, and the display's word, cell and runaway look for every condition, body and
// frame, with the launch and explosion phases of 51 ticks each that end the game.
#include "game/rules/condition_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/random.h"
#include "platform/sjis.h"

namespace {

using rules::Cell;

// One evaluation from a given state to the condition it leaves, with no draw of chance involved.
struct EvaluationCase {
  const char* what;
  std::uint8_t before;
  int aku, zasetu;
  int precision, health, mindValue;
  int base, tenth;
  std::uint8_t after;
  bool runawayStarts;
};

TEST(ConditionRules, EvaluationFollowsThePriorityOrder) {
  const EvaluationCase cases[] = {
      {"launch is never changed", condLaunch, 100, 100, -5, -5, -100, 100, 10, condLaunch, false},
      {"explosion is never changed", condExplosion, 100, 100, -5, -5, -100, 100, 10, condExplosion, false},
      {"evil wins over frustration", condNormal, 100, 100, 50, 50, 100, 100, 10, condEvil, false},
      {"evil ends a runaway", condRunaway, 100, 0, -5, 50, 100, 100, 10, condEvil, false},
      {"frustration ends a runaway", condRunaway, 0, 100, -5, 50, 100, 100, 10, condFrustration, false},
      {"frustration over illness", condIllness, 99, 100, 50, -5, 100, 100, 10, condFrustration, false},
      {"evil ends below the maximum", condEvil, 99, 0, 50, 50, 30, 100, 10, condNormal, false},
      {"frustration ends below the maximum", condFrustration, 0, 99, 50, 50, 30, 100, 10, condNormal, false},
      // Health below L with a draw that misses (q < 0) leaves the condition to steps 3 and 5 alone.
      {"evil ends while the illness draw misses", condEvil, 99, 0, 50, -20, 30, 100, 10, condNormal, false},
      {"frustration ends while the illness draw misses", condFrustration, 0, 99, 50, -20, 30, 100, 10,
       condNormal, false},
      {"a runaway goes on whatever the mind", condRunaway, 0, 0, 50, 50, -100, 100, 10, condRunaway, false},
      {"a runaway goes on with a low precision", condRunaway, 0, 0, -5, 50, 100, 100, 10, condRunaway, false},
      {"precision -1: q 0 always runs away", condNormal, 0, 0, -1, 50, 100, 100, 10, condRunaway, true},
      {"precision -9: q 0 always runs away", condSorrow, 0, 0, -9, -5, -100, 100, 10, condRunaway, true},
      {"precision -10: q < 0 never runs away", condNormal, 0, 0, -10, 50, 100, 100, 10, condNormal, false},
      {"precision 0 is not below L", condNormal, 0, 0, 0, 50, 100, 100, 10, condNormal, false},
      {"L 250: precision 30 gives q 0", condNormal, 0, 0, 30, 300, 400, 600, 60, condRunaway, true},
      // q 1: the draw is from 0 to 0, so it always hits.
      {"L 250: precision 60 gives q 1, always a runaway", condNormal, 0, 0, 60, 300, 400, 600, 60,
       condRunaway, true},
      {"L 250: precision 119 gives q 1, always a runaway", condKindness, 0, 0, 119, 300, 400, 600, 60,
       condRunaway, true},
      {"L 250: health 60 gives q 1, always an illness", condNormal, 0, 0, 300, 60, 400, 600, 60, condIllness,
       false},
      {"health -5: q 0 makes her ill", condNormal, 0, 0, 50, -5, -100, 100, 10, condIllness, false},
      {"ill and still low stays ill", condIllness, 0, 0, 50, -20, -100, 100, 10, condIllness, false},
      {"health back at L: normal", condIllness, 0, 0, 50, 0, 30, 100, 10, condNormal, false},
      {"health back, mind low: sorrow at once", condIllness, 0, 0, 50, 0, -1, 100, 10, condSorrow, false},
      {"health back, mind high: kindness at once", condIllness, 0, 0, 50, 0, 133, 100, 10, condKindness,
       false},
      // Health below L with q < 0 keeps the condition, so the mind bands show on their own.
      {"mind 30 keeps sorrow", condSorrow, 0, 0, 50, -20, 30, 100, 10, condSorrow, false},
      {"mind 0 is not low", condKindness, 0, 0, 50, -20, 0, 100, 10, condKindness, false},
      {"mind -1 is low", condKindness, 0, 0, 50, -20, -1, 100, 10, condSorrow, false},
      {"mind 65 keeps kindness", condKindness, 0, 0, 50, -20, 65, 100, 10, condKindness, false},
      {"mind 66 is normal", condKindness, 0, 0, 50, -20, 66, 100, 10, condNormal, false},
      {"mind 132 is normal", condSorrow, 0, 0, 50, -20, 132, 100, 10, condNormal, false},
      {"mind 133 is kind", condSorrow, 0, 0, 50, -20, 133, 100, 10, condKindness, false},
      {"exp base 1000: mind 600 is kind", condNormal, 0, 0, 500, 500, 600, 1000, 100, condKindness, false},
      // Kindness lies above H + 50, not at it.
      {"exp base 1000: mind 550 (H + 50) is not kind", condNormal, 0, 0, 500, 500, 550, 1000, 100, condNormal,
       false},
      {"exp base 1000: mind 551 is kind", condNormal, 0, 0, 500, 500, 551, 1000, 100, condKindness, false},
      {"exp base 1000: mind 450 (H - 50) is not sad", condNormal, 0, 0, 500, 500, 450, 1000, 100, condNormal,
       false},
      {"exp base 1000: mind 449 is sad", condNormal, 0, 0, 500, 500, 449, 1000, 100, condSorrow, false},
      {"exp base 1000: mind 700 is normal", condKindness, 0, 0, 500, 500, 700, 1000, 100, condNormal, false},
      {"exp base 1000: mind 1400 is kind", condNormal, 0, 0, 500, 500, 1400, 1000, 100, condKindness, false},
      // exp -109 to -91: the divisor 0 is taken as 1, so a value this far below zero never draws.
      {"zero divisor: no runaway", condNormal, 0, 0, -60, 50, 30, 5, 0, condNormal, false},
      {"zero divisor: no new illness", condNormal, 0, 0, 50, -60, 30, 5, 0, condNormal, false},
      {"zero divisor: ill stays ill", condIllness, 0, 0, 50, -60, 30, 5, 0, condIllness, false},
  };
  for (const EvaluationCase& c : cases) {
    SCOPED_TRACE(c.what);
    trako r;
    r.condition = c.before;
    r.aku = c.aku;
    r.zasetu = c.zasetu;
    const bool starts =
        rules::EvaluateCondition(r, 100, 100, {c.precision, c.health, c.mindValue}, {c.base, c.tenth});
    EXPECT_EQ(r.condition, c.after);
    EXPECT_EQ(starts, c.runawayStarts);
  }
}

// Evil and frustration are reached at their gauges' maxima, whatever those are.
TEST(ConditionRules, EvilAndFrustrationAtTheirGaugesMaxima) {
  trako r;
  r.aku = 60;
  rules::EvaluateCondition(r, 61, 100, {50, 50, 100}, {100, 10});
  EXPECT_EQ(r.condition, condNormal);
  rules::EvaluateCondition(r, 60, 100, {50, 50, 100}, {100, 10});
  EXPECT_EQ(r.condition, condEvil);
  r = trako{};
  r.zasetu = 60;
  rules::EvaluateCondition(r, 100, 60, {50, 50, 100}, {100, 10});
  EXPECT_EQ(r.condition, condFrustration);
}

// With q of 2 or more the draw decides: r = 0 starts the runaway (or the illness), anything else
// leaves the condition; over many seeds both outcomes happen.
TEST(ConditionRules, DrawWithSeveralChancesStartsOnlyOnZero) {
  const struct {
    const char* what;
    int precision, health;
    int q;
    std::uint8_t hit;
  } draws[] = {
      {"runaway, precision 130 of L 250", 130, 300, 2, condRunaway},
      {"runaway, precision 245", 245, 300, 4, condRunaway},
      {"illness, health 130 of L 250", 300, 130, 2, condIllness},
  };
  for (const auto& d : draws) {
    SCOPED_TRACE(d.what);
    int hits = 0;
    const int seeds = 200;
    for (int seed = 1; seed <= seeds; ++seed) {
      ui::SeedRandom(static_cast<std::uint64_t>(seed));
      const bool zero = ui::Random(d.q) == 0;
      ui::SeedRandom(static_cast<std::uint64_t>(seed));
      trako r;
      // Mind 300 lies in no band of expBase 600, so a miss leaves her normal.
      const bool starts = rules::EvaluateCondition(r, 100, 100, {d.precision, d.health, 300}, {600, 60});
      ASSERT_EQ(r.condition, zero ? d.hit : std::uint8_t{condNormal}) << "seed " << seed;
      EXPECT_EQ(starts, zero && d.hit == condRunaway) << "seed " << seed;
      if (zero) ++hits;
    }
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, seeds);
  }
}

// The word and the cell of every condition, body and frame.
struct DisplayCase {
  std::uint8_t condition;
  std::uint8_t body;
  int frame;  // animFrame after the tick's flip
  const char* word;
  Cell cell;
};

TEST(ConditionRules, DisplayShowsEachConditionsCell) {
  const DisplayCase cases[] = {
      {condNormal, 1, 0, "通常", {0, 0, 0}},      {condNormal, 1, 1, "通常", {1, 0, 0}},
      {condNormal, 2, 0, "通常", {0, 6, 0}},      {condNormal, 2, 1, "通常", {1, 6, 0}},
      {condIllness, 1, 0, "病気", {0, 2, 0}},     {condIllness, 1, 1, "病気", {1, 2, 0}},
      {condIllness, 2, 1, "病気", {1, 2, 0}},     {condSorrow, 1, 0, "哀しみ", {0, 3, 0}},
      {condSorrow, 1, 1, "哀しみ", {1, 3, 0}},    {condSorrow, 2, 0, "哀しみ", {0, 6, 0}},
      {condKindness, 1, 0, "優しさ", {0, 4, 0}},  {condKindness, 1, 1, "優しさ", {1, 4, 0}},
      {condKindness, 2, 1, "優しさ", {1, 6, 0}},  {condFrustration, 1, 0, "挫折", {0, 5, 0}},
      {condFrustration, 1, 1, "挫折", {0, 5, 0}}, {condEvil, 2, 0, "悪", {1, 5, 0}},
      {condEvil, 1, 1, "悪", {1, 5, 0}},          {condRunaway, 1, 0, "暴走", {0, 0, 0}},
      {condRunaway, 2, 1, "暴走", {0, 0, 4}},     {condLaunch, 1, 0, "発射", {0, 1, 0}},
      {condLaunch, 2, 1, "発射", {0, 1, 4}},      {condExplosion, 1, 0, "爆発", {1, 1, 0}},
      {condExplosion, 1, 1, "爆発", {1, 1, 4}},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << int{c.condition} << " body " << int{c.body}
                                    << " frame " << c.frame);
    trako r;
    r.condition = c.condition;
    r.body = c.body;
    std::int32_t frame = 1 - c.frame;
    std::int32_t ticks = 0;
    const rules::Display shown = rules::DisplayTick(r, frame, ticks);
    EXPECT_EQ(frame, c.frame);
    ASSERT_NE(shown.word, nullptr);
    EXPECT_EQ(*shown.word, ui::SjisFromUtf8(c.word));
    ASSERT_TRUE(shown.cell);
    EXPECT_EQ(shown.cell->column, c.cell.column);
    EXPECT_EQ(shown.cell->row, c.cell.row);
    EXPECT_EQ(shown.cell->inset, c.cell.inset);
    EXPECT_EQ(shown.runawayLook, c.condition == condRunaway);
    EXPECT_FALSE(shown.ending);
    EXPECT_EQ(r.condition, c.condition);
  }
}

// In the ended condition, and in a code the game does not know (from an edited save file), the
// display only flips the frame.
TEST(ConditionRules, EndedAndUnknownConditionsShowNothing) {
  for (std::uint8_t condition : {std::uint8_t{condEnded}, std::uint8_t{12}}) {
    SCOPED_TRACE(int{condition});
    trako r;
    r.condition = condition;
    std::int32_t frame = 0;
    std::int32_t ticks = 7;
    const rules::Display shown = rules::DisplayTick(r, frame, ticks);
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(shown.word, nullptr);
    EXPECT_FALSE(shown.cell);
    EXPECT_FALSE(shown.runawayLook);
    EXPECT_FALSE(shown.ending);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(r.condition, condition);
  }
}

// Launch lasts 51 display ticks, explosion 51 more, and the ending comes on the explosion's 51st,
// with the condition ended.
TEST(ConditionRules, LaunchAndExplosionLast51TicksEach) {
  trako r;
  r.condition = condLaunch;
  std::int32_t frame = 0;
  std::int32_t ticks = 0;
  for (const std::uint8_t phase : {condLaunch, condExplosion}) {
    SCOPED_TRACE(int{phase});
    for (int tick = 1; tick < rules::kPhaseTicks; ++tick) {
      EXPECT_FALSE(rules::DisplayTick(r, frame, ticks).ending);
      ASSERT_EQ(r.condition, phase);
    }
    EXPECT_EQ(ticks, 50);
    const rules::Display last = rules::DisplayTick(r, frame, ticks);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(*last.word, phase == condLaunch ? SJ("発射") : SJ("爆発"));
    EXPECT_EQ(last.ending, phase == condExplosion);
  }
  EXPECT_EQ(r.condition, condEnded);
}

}  // namespace
