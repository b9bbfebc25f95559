// The visitors' rules, without windows: the row of the visitor table a visitor comes from at each
// level, with its one draw.
#include "game/rules/visitors_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/random.h"

namespace {

struct RowCase {
  int level;
  int draws;    // the draw is a number from 0 to draws - 1
  int first;    // the row of draw 0; the row of draw d is first + d, as a byte
  bool always;  // always the row first, whatever the draw
};

TEST(VisitorRules, TheRowFollowsTheLevel) {
  const RowCase cases[] = {
      {1, 11, 0, false},
      {2, 10, 11, false},
      {3, 10, 21, false},
      {5, 10, 41, false},
      {6, 10, 51, true},
      {7, 10, 51, true},
      {255, 10, 51, true},
      // Level 0 wraps round the byte: rows 247 to 255, then row 0.
      {0, 10, 247, false},
  };
  for (const RowCase& c : cases) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << "level " << c.level << ", seed " << seed);
      ui::SeedRandom(seed);
      const int draw = ui::Random(c.draws);
      const std::int32_t next = ui::Random(1000);
      ui::SeedRandom(seed);
      const std::uint8_t row = rules::VisitorRow(static_cast<std::uint8_t>(c.level));
      EXPECT_EQ(row, static_cast<std::uint8_t>(c.always ? c.first : c.first + draw));
      // One draw, and only one, also where the row is always the same.
      EXPECT_EQ(ui::Random(1000), next);
    }
  }
}

}  // namespace
