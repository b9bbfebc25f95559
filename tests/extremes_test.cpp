// Stored games with numbers at the ends of the 32-bit range (an edited save file, or items with
// huge amounts): the refresh, the condition, the five-second changes, the training and the
// missile test compute with the game's wrapping arithmetic and give the machine's answers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "support/game_fixture.h"

namespace {

struct ExtremeCase {
  const char* name;
  std::int32_t exp;
  std::int32_t stats;  // every gauge stat
  // After two status refreshes (the experience terms lag one tick):
  const char* precision;
  const char* health;
  const char* mind;
  const char* level;
};

// The derived values with every stat bounded to 100 (or 0) and the experience terms of exp + 100,
// wrapped.
const ExtremeCase kCases[] = {
    {"HighestExp", INT_MAX, 0, "-1073741774", "966367696", "-966367597", "21"},
    {"LowestExp", INT_MIN, 0, "-1073741774", "966367697", "-966367597", "237"},
    // Every stat bounded to 100 adds +100, -200 and +300 to the three.
    {"HighestExpAndStats", INT_MAX, INT_MAX, "-1073741674", "966367496", "-966367297", "21"},
    {"NearHighestExpLowestStats", INT_MAX - 50, INT_MIN, "-1073741799", "966367669", "-966367620", "20"},
};

class HighestExpTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartQuietGame();
    rako.exp = INT_MAX;
  }
};

class ExtremesTest : public HighestExpTest, public testing::WithParamInterface<ExtremeCase> {
 protected:
  void SetUp() override {
    HighestExpTest::SetUp();
    const ExtremeCase& c = GetParam();
    rako.exp = c.exp;
    for (const StatRow& stat : kRecordStats)
      if (stat.bounded) rako.*stat.field = c.stats;
  }
};

TEST_P(ExtremesTest, RefreshConditionAndChangesWrap) {
  const ExtremeCase& c = GetParam();
  Form1->Timer2Timer();
  Form1->Timer2Timer();
  EXPECT_EQ(Form1->seimitu.caption(), c.precision);
  EXPECT_EQ(Form1->helth.caption(), c.health);
  EXPECT_EQ(Form1->mind.caption(), c.mind);
  EXPECT_EQ(Form1->lv_l.caption(), c.level);
  EXPECT_EQ(Form1->exp_l.caption(), std::to_string(c.exp));
  // The evaluation and the five-second changes run on these numbers without a fault.
  Form1->EvaluateCondition();
  Form1->Timer5Timer();
  Form1->Timer2Timer();
  EXPECT_GE(rako.hp, 0);
  EXPECT_LE(rako.hp, 100);
}

INSTANTIATE_TEST_SUITE_P(StoredGames, ExtremesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExtremeCase>& test) { return test.param.name; });

// Training past the highest experience wraps to the lowest.
TEST_F(HighestExpTest, TrainingWraps) {
  for (ui::Button* b : {&Form1->Button1, &Form1->seimitu_b, &Form1->Button3}) {
    rako.exp = INT_MAX;
    rako.hp = 50;
    rako.condition = condNormal;
    b->click();
    EXPECT_TRUE(rako.exp == INT_MIN || rako.exp == INT_MIN + 1) << rako.exp;
  }
}

// A missile whose experience is the highest faces a target whose strength wraps below zero: any
// hit destroys it, and the reward wraps the experience to the lowest numbers.
TEST_F(HighestExpTest, MissileTestWraps) {
  Form1->Timer2Timer();
  Form1->seimitu.setCaption("100000");  // accuracy 100: every shot hits
  Form1->tuyosa.setCaption("0");
  ui::SetModalDriver([](ui::Form&) {
    Form5->go_b.click();
    EXPECT_EQ(Form5->testStep, 5) << "the target is destroyed";
    Form5->go_b.click();
    Form5->go_b.click();
    Form5->go_b.click();
  });
  Form5->showModal();
  ui::SetModalDriver(nullptr);
  EXPECT_EQ(testPassed, 1);
  EXPECT_TRUE(rako.exp == INT_MIN + 2 || rako.exp == INT_MIN + 3) << rako.exp;
}

}  // namespace
