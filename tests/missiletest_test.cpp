// The missile test window: the opening and each press show what the rules give, the firing's nine
// frames and pauses, the button caption, the drifting gauges, and a close before the verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/rules/missiletest_rules.h"
#include "platform/application.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"
#include "support/missile_courses.h"
#include "support/pictures.h"

namespace {

constexpr int kRow = 12;

class MissileTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The test sheet tells every pixel's place.
    UseProgramCopy(true);
    CreateWindows();
    charTable[kRow].name = SJ("ゲン");
    visitorNo = kRow;
    rako.name = SJ("ラコ");
    rako.level = 1;
    Form1->seimitu.setCaption("70");
    Form1->tuyosa.setCaption("20");
  }

  // Opens the test window modally; `inside` presses on while it shows and must close it.
  static void Open(const std::function<void()>& inside) {
    ui::SetModalDriver([&](ui::Form& f) {
      ASSERT_EQ(&f, Form5);
      ASSERT_TRUE(Form5->visible());
      inside();
    });
    Form5->showModal();
    ui::SetModalDriver(nullptr);
    EXPECT_FALSE(Form5->visible());
  }

  // The title-bar close box.
  static void CloseBox() { Form5->pressCloseBox(); }

  static const std::string& Visitor() { return charTable[kRow].name; }
  static std::string Said() { return Form5->kaiwa.caption(); }
};

// The opening reads the precision from the raising screen's label and copies its strength as it
// stands; the accuracy, the gauges and the line are what the rules give.
TEST_F(MissileTest, OpeningShowsWhatTheRulesGive) {
  const struct {
    const char* precision;
    int level;
    const char* strength;
    const char* accuracy;
  } cases[] = {
      {"70", 1, "20", "100"}, {"0000", 1, "0000", "0"}, {"100", 3, "-12", "47"}, {"-35", 0, "5", "-50"}};
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const auto& c = cases[seed - 1];
    SCOPED_TRACE(testing::Message() << "precision " << c.precision << " level " << c.level);
    Form1->seimitu.setCaption(c.precision);
    Form1->tuyosa.setCaption(c.strength);
    rako.level = static_cast<std::uint8_t>(c.level);
    ui::SeedRandom(seed);
    const rules::Opening expected = rules::OpenTest(rako, charTable[kRow], LabelNumber(Form1->seimitu));
    ui::SeedRandom(seed);
    Open([&] {
      EXPECT_EQ(Form5->meityu.caption(), c.accuracy);
      EXPECT_EQ(Form5->tuyosa.caption(), c.strength);
      EXPECT_EQ(Form5->h1.progress(), expected.gauge1);
      EXPECT_EQ(Form5->h2.progress(), expected.gauge2);
      EXPECT_EQ(Said(), expected.said);
      CloseBox();
    });
  }
  EXPECT_TRUE(ui::Dialogs().errors.empty()) << ui::Dialogs().errors.front();
}

// Minimising and restoring the window is no new opening: the verdict, the accuracy and the gauges
// stay as they were, and the course goes on where it was.
TEST_F(MissileTest, MinimiseAndRestoreKeepTheTestAsItWas) {
  Open([&] {
    Form5->go_b.click();
    const std::string said = Said();
    const int h1 = Form5->h1.progress();
    const int h2 = Form5->h2.progress();
    const std::uint8_t step = Form5->testStep;
    Form1->seimitu.setCaption("1");  // an opening now would show another accuracy
    Form5->sendMinimize();
    Form5->sendRestore();
    ui::ProcessEvents();
    EXPECT_EQ(Said(), said);
    EXPECT_EQ(Form5->meityu.caption(), "100");
    EXPECT_EQ(Form5->h1.progress(), h1);
    EXPECT_EQ(Form5->h2.progress(), h2);
    EXPECT_EQ(Form5->testStep, step);
    CloseBox();
  });
}

// The firing copies cells 1 to 9 into the scene, each followed by a pause of 100 ms in which no
// timer of any window fires; since the pause holds the loop, the window is painted by hand before
// each one (else the flight never reaches the screen). Once the press is done, each timer that
// came due behind the pauses fires once.
TEST_F(MissileTest, FiringShowsNineFramesWithPauses) {
  struct Frame {
    std::int64_t at;
    ui::Color first;
    ui::Color last;
    int h1;
    int h2;
    std::string exp;
    int paints;  // the window's paints so far
  };
  std::vector<Frame> frames;
  rako.exp = 777;
  int paints = 0;
  ui::SetPaintObserver([&](const ui::Form& f) {
    if (&f == Form5) ++paints;
  });
  Open([&] {
    const int h1 = Form5->h1.progress();
    const int h2 = Form5->h2.progress();
    ui::Bitmap& scene = Form5->rako_cg.picture();
    const auto shows = scene.OnChange;
    scene.OnChange = [&] {
      frames.push_back({ui::Clock::Now(), scene.canvas().pixel(0, 0), scene.canvas().pixel(127, 127),
                        Form5->h1.progress(), Form5->h2.progress(), Form1->exp_l.caption(), paints});
      if (shows) shows();
    };
    // The window is on the screen, as it is by the time a player presses the button.
    ui::ProcessEvents();
    const std::int64_t start = ui::Clock::Now();
    const int paintsBefore = paints;
    Form5->go_b.click();
    scene.OnChange = shows;

    EXPECT_EQ(ui::Clock::Now() - start, 900);
    ASSERT_EQ(frames.size(), 9u);
    for (int c = 1; c <= 9; ++c) {
      const Frame& f = frames[static_cast<std::size_t>(c - 1)];
      EXPECT_EQ(f.at - start, 100 * (c - 1)) << "cell " << c;
      EXPECT_EQ(f.first, CoordinateColour(128 * c, 0)) << "cell " << c;
      EXPECT_EQ(f.last, CoordinateColour(128 * c + 127, 127)) << "cell " << c;
      EXPECT_EQ(f.h1, h1) << "the gauges' timer fired before cell " << c;
      EXPECT_EQ(f.h2, h2) << "the gauges' timer fired before cell " << c;
      EXPECT_EQ(f.exp, "00000") << "the status refresh ran before cell " << c;
      EXPECT_GT(f.paints, c == 1 ? paintsBefore : frames[static_cast<std::size_t>(c - 2)].paints)
          << "no paint reached the window before the pause of cell " << c;
    }
    // Behind the pauses: one drift of each gauge, one status refresh.
    EXPECT_EQ(std::abs(Form5->h1.progress() - h1), 1);
    EXPECT_EQ(std::abs(Form5->h2.progress() - h2), 1);
    EXPECT_EQ(Form1->exp_l.caption(), "777");
    CloseBox();
  });
  ui::SetPaintObserver(nullptr);
}

// Each press shows what the rules give for it: the roll in kekka at the firing, from the accuracy
// and strength this window shows, the line in kaiwa, the next step, and the changes to the record
// and the outcome.
TEST_F(MissileTest, EachPressShowsWhatTheRulesGive) {
  for (const CourseStart& c : kCourseStarts) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(testing::Message() << c.what << " seed " << seed);
      rako.exp = 10;
      rako.ikuji = 3;
      rako.zasetu = 4;
      testPassed = 7;
      Open([&] {
        Form5->meityu.setCaption(std::to_string(c.accuracy));
        Form5->tuyosa.setCaption(std::to_string(c.strength));
        for (int press = 1; Form5->testStep != rules::stepClose; ++press) {
          SCOPED_TRACE(testing::Message() << "press " << press);
          ASSERT_LE(press, 4);
          trako record = rako;
          std::uint8_t passed = testPassed;
          const std::uint64_t s = seed * 10 + static_cast<std::uint64_t>(press);
          ui::SeedRandom(s);
          const std::optional<rules::Press> expected =
              Form5->testStep == rules::stepFire
                  ? rules::Fire(record, charTable[kRow], LabelNumber(Form5->meityu),
                                LabelNumber(Form5->tuyosa))
                  : rules::AfterTheShot(Form5->testStep, record, passed, charTable[kRow]);
          ASSERT_TRUE(expected);
          ui::SeedRandom(s);
          Form5->go_b.click();
          if (expected->roll) {
            EXPECT_EQ(Form5->kekka.caption(), std::to_string(*expected->roll));
          }
          EXPECT_EQ(Said(), expected->said);
          EXPECT_EQ(Form5->testStep, expected->next);
          EXPECT_EQ(testPassed, passed);
          EXPECT_EQ(rako.exp, record.exp);
          EXPECT_EQ(rako.ikuji, record.ikuji);
          EXPECT_EQ(rako.zasetu, record.zasetu);
        }
        Form5->go_b.click();
      });
    }
  }
}

// The button reads "発射ボタン" until the first firing and "▼" from then on, also when the window
// opens for a later test.
TEST_F(MissileTest, ButtonCaptionChangesOnceForGood) {
  EXPECT_EQ(Form5->go_b.caption(), SJ("発射ボタン"));
  Open([] {
    EXPECT_EQ(Form5->go_b.caption(), SJ("発射ボタン"));
    Form5->go_b.click();
    EXPECT_EQ(Form5->go_b.caption(), SJ("▼"));
    for (int press = 0; press < 4 && Form5->testStep != 0; ++press) Form5->go_b.click();
    EXPECT_EQ(Form5->testStep, 0);
  });
  Open([] {
    EXPECT_EQ(Form5->go_b.caption(), SJ("▼"));
    CloseBox();
  });
}

// What a test leaves behind: the stats it changes, its outcome, and the generator's next draw
// (which tells that the same draws were made).
struct TestOutcome {
  std::int32_t exp, ikuji, zasetu;
  int passed;
  int nextDraw;
  bool operator==(const TestOutcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TestOutcome& o) {
  return out << "exp " << o.exp << " ikuji " << o.ikuji << " zasetu " << o.zasetu << " passed " << o.passed
             << " next draw " << o.nextDraw;
}

struct CloseCase {
  const char* name;
  const char* precision;  // of the raising screen: 1000 always hits, 0 almost never
  const char* strength;
  std::int32_t exp;   // a high one keeps the target standing
  int pressesBefore;  // presses on the button before the close box
  std::uint8_t stepAtClose;
};

// The close box before the shot is a failed test with nothing won or lost. After the shot the
// outcome is drawn, and the close finishes the course at once: the same stat changes, outcome and
// draws, in the same order, as pressing on to the end. Either way the next test fires first.
class CloseBoxTest : public MissileTest, public testing::WithParamInterface<CloseCase> {
 protected:
  // One test from the same start: with the close box after the case's presses, or pressed on
  // until the window closes itself.
  static TestOutcome Run(bool closeBox) {
    const CloseCase& c = GetParam();
    Form1->seimitu.setCaption(c.precision);
    Form1->tuyosa.setCaption(c.strength);
    rako.exp = c.exp;
    rako.ikuji = rako.zasetu = 0;
    testPassed = 7;  // neither outcome
    ui::SeedRandom(11);
    Open([&] {
      if (!closeBox) {
        for (int press = 0; press < 10; ++press) {
          Form5->go_b.click();
          if (Form5->testStep == 0) return;
        }
        ADD_FAILURE() << "the test did not close";
        return;
      }
      for (int i = 0; i < c.pressesBefore; ++i) Form5->go_b.click();
      EXPECT_EQ(Form5->testStep, c.stepAtClose);
      CloseBox();
    });
    EXPECT_EQ(Form5->testStep, 0);
    return {rako.exp, rako.ikuji, rako.zasetu, testPassed, ui::Random(1000000)};
  }
};

TEST_P(CloseBoxTest, FinishesTheDrawnCourse) {
  const CloseCase& c = GetParam();
  const TestOutcome closed = Run(true);
  if (c.pressesBefore == 0)
    EXPECT_EQ(closed, (TestOutcome{c.exp, 0, 0, 0, closed.nextDraw}));
  else
    EXPECT_EQ(closed, Run(false));
  Open([] {
    Form5->go_b.click();
    EXPECT_NE(Form5->testStep, 0) << "the next test fires first";
    CloseBox();
  });
}

INSTANTIATE_TEST_SUITE_P(Steps, CloseBoxTest,
                         testing::Values(CloseCase{"BeforeTheShot", "1000", "500", 0, 0, 0},
                                         CloseCase{"AfterAMiss", "0", "0", 0, 1, 2},
                                         CloseCase{"AfterAHitThatDestroys", "1000", "500", 0, 1, 5},
                                         CloseCase{"AfterAHitThatLeavesTheTarget", "1000", "0", 1000, 1, 6},
                                         CloseCase{"AfterTheApproval", "1000", "500", 0, 2, 7},
                                         CloseCase{"AfterTheTargetStood", "1000", "0", 1000, 2, 8},
                                         CloseCase{"AfterTheReward", "1000", "500", 0, 3, 99}),
                         [](const testing::TestParamInfo<CloseCase>& test) { return test.param.name; });

// Every 100 ms each gauge moves down by 1 on a 0 and up on a 1 (h1 first), kept within 0 to 100;
// they wander while the window is hidden too.
TEST_F(MissileTest, GaugesDrift) {
  const std::pair<int, int> starts[] = {{50, 50}, {0, 100}, {100, 0}};
  for (auto [a, b] : starts) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(testing::Message() << a << "," << b << " seed " << seed);
      Form5->h1.setProgress(a);
      Form5->h2.setProgress(b);
      ui::SeedRandom(seed);
      const int d1 = ui::Random(2) == 0 ? -1 : 1;
      const int d2 = ui::Random(2) == 0 ? -1 : 1;
      ui::SeedRandom(seed);
      Form5->Timer1Timer();
      EXPECT_EQ(Form5->h1.progress(), std::clamp(a + d1, 0, 100));
      EXPECT_EQ(Form5->h2.progress(), std::clamp(b + d2, 0, 100));
    }
  }

  ASSERT_FALSE(Form5->visible());
  Form5->h1.setProgress(1);
  Form5->h2.setProgress(99);
  std::set<int> values;
  for (int tick = 0; tick < 300; ++tick) {
    const int h1 = Form5->h1.progress();
    const int h2 = Form5->h2.progress();
    Advance(100);
    EXPECT_LE(std::abs(Form5->h1.progress() - h1), 1);
    EXPECT_LE(std::abs(Form5->h2.progress() - h2), 1);
    for (int v : {Form5->h1.progress(), Form5->h2.progress()}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 100);
    }
    values.insert(Form5->h1.progress());
  }
  EXPECT_GT(values.size(), 3u) << "the timer moves the gauges";
}

}  // namespace
