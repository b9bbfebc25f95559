// The art's generator of scattered details. Two random numbers drawn from one generator in one
// expression would be drawn in the order the compiler picks, and the pictures would then differ
// between compilers: such a draw stops the drawing and names both lines. Draws in statements of
// their own go on, and a point draws its y before its x, the order the pictures were made in.
#include <gtest/gtest.h>

#include <QPointF>
#include <functional>
#include <utility>
#include <vector>

#include "../tools/art/draw.h"

namespace {

using art::Rng;

TEST(ArtRngDeathTest, TwoDrawsInOneExpressionStopTheDrawingNamingBothLines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::pair<const char*, std::function<double(Rng&)>>> cases = {
      {"the arguments of one call", [](Rng& rng) { return QPointF(rng.Range(0, 1), rng.Range(0, 1)).y(); }},
      {"the operands of one product", [](Rng& rng) { return rng.Range(-1, 1) * rng.Range(4, 40); }},
      {"a number and a point", [](Rng& rng) { return rng.Uniform() + rng.Point(0, 1, 0, 1).x(); }},
      {"a bit pattern and a number", [](Rng& rng) { return (rng.Next() % 3) + rng.Range(0, 1); }},
  };
  for (const auto& [what, draw] : cases) {
    SCOPED_TRACE(what);
    EXPECT_DEATH(
        {
          Rng rng(5);
          volatile double drawn = draw(rng);
          (void)drawn;
        },
        "art_test\\.cpp:[0-9]+ draws a random number in the expression that drew one at "
        ".*art_test\\.cpp:[0-9]+");
  }
}

TEST(ArtRng, DrawsInStatementsOfTheirOwnGoOnAndAPointDrawsItsYFirst) {
  Rng rng(5);
  Rng same(5);
  const QPointF c = rng.Point(0, 100, 200, 300);
  const double y = same.Range(200, 300);
  const double x = same.Range(0, 100);
  EXPECT_EQ(c.x(), x);
  EXPECT_EQ(c.y(), y);
  EXPECT_GE(x, 0);
  EXPECT_LT(x, 100);
  EXPECT_GE(y, 200);
  EXPECT_LT(y, 300);
  // The mark of a draw ends with its expression, and each generator has marks of its own: both
  // go on drawing the same numbers.
  for (int i = 0; i < 3; ++i) {
    const double drawn = rng.Range(0, 1);
    EXPECT_EQ(drawn, same.Range(0, 1));
  }
  // A draw inside a call's argument is made before the call's own draw, in any order.
  const auto lo = [](Rng& r) { return r.Range(0, 1); };
  const double nested = rng.Range(lo(rng), 2);
  const double first = same.Range(0, 1);
  EXPECT_EQ(nested, same.Range(first, 2));
}

}  // namespace
