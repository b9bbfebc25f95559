/*
 * Compares the checked fields exactly except hp, which is held to a range, and reports each
 * mismatch without stopping the test.
 */
#include "support/fresh_record.h"

#include <gtest/gtest.h>

void ExpectFreshMissile(const trako& r, const std::string& sjisName) {
  EXPECT_EQ(r.name, sjisName);
  EXPECT_EQ(r.condition, condNormal);
  EXPECT_EQ(r.body, 1);
  EXPECT_EQ(r.level, 0);
  EXPECT_EQ(r.exp, 0);
  EXPECT_EQ(r.aku, 0);
  EXPECT_EQ(r.zasetu, 0);
  EXPECT_EQ(r.owned, decltype(r.owned){});
  EXPECT_GE(r.hp, 30);
  EXPECT_LE(r.hp, 59);
}
