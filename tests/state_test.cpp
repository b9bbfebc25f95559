// A fresh missile: InitRecord's eleven draws, each in its own range and in its own order, the
// fixed fields, and what it leaves alone; and the game's wrapping 32-bit arithmetic.
#include "game/state.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <set>

#include "game/int32.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/fresh_record.h"

namespace {

struct Draw {
  const char* stat;
  Int32 trako::*field;
  int n;       // drawn from 0 to n - 1
  int offset;  // then added
};

// The eleven draws of a fresh record, in the order they are made.
const Draw kDraws[] = {
    {"hp", &trako::hp, 30, 30},     {"nakayosi", &trako::nakayosi, 10, 0}, {"cool", &trako::cool, 5, 0},
    {"heart", &trako::heart, 5, 0}, {"crazy", &trako::crazy, 5, 0},        {"ikuji", &trako::ikuji, 5, 0},
    {"picsy", &trako::picsy, 5, 0}, {"star", &trako::star, 5, 0},          {"friend", &trako::friend_, 5, 0},
    {"uran", &trako::uran, 10, 0},  {"justice", &trako::justice, 5, 0},
};

class InitRecordTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
};

// Each stat takes the draw of its place in the order: replaying the generator from the same seed
// gives exactly these values; over many seeds each stat covers its whole range and no more.
TEST_F(InitRecordTest, ElevenDrawsInTheirOrderAndRanges) {
  std::map<const char*, std::set<int>> seen;
  for (std::uint64_t seed = 1; seed <= 400; ++seed) {
    ui::SeedRandom(seed);
    InitRecord();
    ui::SeedRandom(seed);
    for (const Draw& d : kDraws) {
      const int expected = ui::Random(d.n) + d.offset;
      EXPECT_EQ(rako.*d.field, expected) << d.stat << " with seed " << seed;
      seen[d.stat].insert(rako.*d.field);
    }
  }
  for (const Draw& d : kDraws) {
    SCOPED_TRACE(d.stat);
    ASSERT_EQ(seen[d.stat].size(), static_cast<std::size_t>(d.n));
    EXPECT_EQ(*seen[d.stat].begin(), d.offset);
    EXPECT_EQ(*seen[d.stat].rbegin(), d.offset + d.n - 1);
  }
}

// Everything else is fixed: the name from givenName, normal, the missile body, no experience,
// evil or frustration, level 0 until the next refresh, nothing owned. Transient values stay.
TEST_F(InitRecordTest, FixedFieldsAndNothingElseTouched) {
  rako.condition = condRunaway;
  rako.body = 2;
  rako.level = 9;
  rako.exp = 500;
  rako.aku = rako.zasetu = 70;
  rako.owned.fill(1);
  givenName = SJ("ぴぴぴ");
  expBase = 600;
  visitorNo = 12;
  InitRecord();
  ExpectFreshMissile(rako, SJ("ぴぴぴ"));
  EXPECT_EQ(givenName, SJ("ぴぴぴ"));
  EXPECT_EQ(expBase, 600);
  EXPECT_EQ(visitorNo, 12);
}

// The game's numbers wrap around at the ends of the signed 32-bit range and divide toward zero.
TEST(Int32Test, WrapsAsTheMachineDoes) {
  const struct {
    const char* what;
    Int32 got;
    std::int32_t expected;
  } cases[] = {
      {"max + 1", Int32(INT_MAX) + 1, INT_MIN},
      {"min - 1", Int32(INT_MIN) - 1, INT_MAX},
      {"100 + max", 100 + Int32(INT_MAX), INT_MIN + 99},
      {"max * 2", Int32(INT_MAX) * 2, -2},
      {"2000000000 * 100", Int32(2000000000) * 100, -1863462912},
      {"-min", -Int32(INT_MIN), INT_MIN},
      {"min / -1", Int32(INT_MIN) / -1, INT_MIN},
      {"-7 / 2", Int32(-7) / 2, -3},
      {"7 / -2", 7 / Int32(-2), -3},
      {"compound +=",
       [] {
         Int32 n = INT_MAX - 1;
         n += 3;
         return n;
       }(),
       INT_MIN + 1},
      {"compound -=",
       [] {
         Int32 n = INT_MIN;
         n -= 30;
         return n;
       }(),
       INT_MAX - 29},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<std::int32_t>(c.got), c.expected) << c.what;
}

}  // namespace
