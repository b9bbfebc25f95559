// The missile test: accuracy from precision and level, the opening line and gauges, the firing's
// nine frames and pauses, the hit roll and its range, damage against the target, the three
// courses press by press, the verdicts, the button caption, the drifting gauges, and a close
// before the verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"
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

struct AccuracyCase {
  const char* precision;
  int level;
  const char* strength;
  const char* accuracy;
};

// Accuracy is precision x 100 div (level x 70) in the game's wrapping 32-bit arithmetic, shown as
// at most "100" and as it is below that, 0 and negative values too; a level-0 missile counts as
// level 1. The strength is copied as the raising screen shows it.
TEST_F(MissileTest, OpeningShowsStrengthAndAccuracy) {
  const AccuracyCase cases[] = {
      {"70", 1, "20", "100"}, {"71", 1, "20", "100"}, {"1000", 1, "0000", "100"},
      {"69", 1, "-12", "98"}, {"35", 1, "5", "50"},   {"70", 2, "5", "50"},
      {"100", 3, "5", "47"},  {"1", 2, "5", "0"},     {"0", 1, "5", "0"},
      {"0000", 1, "5", "0"},  {"-35", 2, "5", "-25"}, {"35", 0, "5", "50"},
      {"-35", 0, "5", "-50"}, {"0", 0, "5", "0"},     {"2000000000", 1, "5", "-26620898"}};
  for (const AccuracyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "precision " << c.precision << " level " << c.level);
    Form1->seimitu.setCaption(c.precision);
    Form1->tuyosa.setCaption(c.strength);
    rako.level = static_cast<std::uint8_t>(c.level);
    Open([&] {
      EXPECT_EQ(Form5->meityu.caption(), c.accuracy);
      EXPECT_EQ(Form5->tuyosa.caption(), c.strength);
      CloseBox();
    });
  }
  EXPECT_TRUE(ui::Dialogs().errors.empty()) << ui::Dialogs().errors.front();
}

// Each opening sets the two gauges to 0..99 and then draws one of six lines, said by the visitor
// in brackets (line 0 names the visitor twice).
TEST_F(MissileTest, OpeningDrawsGaugesAndALine) {
  const std::string lines[] = {
      Visitor() + SJ("が興味深そうに見ている"), SJ("どれくらいの力と精密性かな？"),
      SJ("ラコの威力を見せてください。"),       SJ("ラコがただの鉄屑でないということを証明してほしい"),
      SJ("いつでもいいよ、ドキドキします"),     SJ("この用意した目標を破壊できますか？")};
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ui::SeedRandom(seed);
    const int h1 = ui::Random(100);
    const int h2 = ui::Random(100);
    const int line = ui::Random(6);
    ui::SeedRandom(seed);
    Open([&] {
      EXPECT_EQ(Form5->h1.progress(), h1);
      EXPECT_EQ(Form5->h2.progress(), h2);
      EXPECT_EQ(Said(), Visitor() + SJ("「") + lines[line] + SJ("」"));
      CloseBox();
    });
    seen.insert(line);
  }
  EXPECT_EQ(seen.size(), 6u);
}

// The firing copies cells 1 to 9 into the scene, each followed by a pause of 100 ms in which no
// timer of any window fires.
TEST_F(MissileTest, FiringShowsNineFramesWithPauses) {
  struct Frame {
    std::int64_t at;
    ui::Color first;
    ui::Color last;
  };
  std::vector<Frame> frames;
  rako.exp = 777;
  Open([&] {
    const int h1 = Form5->h1.progress();
    const int h2 = Form5->h2.progress();
    ui::Bitmap& scene = Form5->rako_cg.picture();
    const auto shows = scene.OnChange;
    scene.OnChange = [&] {
      frames.push_back({ui::Clock::Now(), scene.canvas().pixel(0, 0), scene.canvas().pixel(127, 127)});
      if (shows) shows();
    };
    const std::int64_t start = ui::Clock::Now();
    Form5->go_b.click();
    scene.OnChange = shows;

    EXPECT_EQ(ui::Clock::Now() - start, 900);
    ASSERT_EQ(frames.size(), 9u);
    for (int c = 1; c <= 9; ++c) {
      const Frame& f = frames[static_cast<std::size_t>(c - 1)];
      EXPECT_EQ(f.at - start, 100 * (c - 1)) << "cell " << c;
      EXPECT_EQ(f.first, CoordinateColour(128 * c, 0)) << "cell " << c;
      EXPECT_EQ(f.last, CoordinateColour(128 * c + 127, 127)) << "cell " << c;
    }
    EXPECT_EQ(Form5->h1.progress(), h1) << "the gauges' timer did not fire";
    EXPECT_EQ(Form5->h2.progress(), h2);
    EXPECT_NE(Form1->exp_l.caption(), "777") << "the status refresh did not run";
    CloseBox();
  });
}

struct RollCase {
  const char* accuracy;  // as meityu shows it
  int range;
};

// The roll is drawn from 1000 div accuracy and shown in kekka; 10 or less hits. From accuracy 84
// up every shot hits; an accuracy below 1 rolls as 1. A miss draws nothing more, a hit draws
// damage and then the target.
TEST_F(MissileTest, HitRollDrawsFromItsRange) {
  const RollCase cases[] = {{"100", 10}, {"99", 10},  {"84", 11},  {"83", 12},  {"50", 20},
                            {"10", 100}, {"1", 1000}, {"0", 1000}, {"-7", 1000}};
  for (const RollCase& c : cases) {
    int misses = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
      SCOPED_TRACE(testing::Message() << "accuracy " << c.accuracy << " seed " << seed);
      Open([&] {
        Form5->meityu.setCaption(c.accuracy);
        ui::SeedRandom(seed);
        const int roll = ui::Random(c.range);
        const bool hit = roll <= 10;
        if (hit) {
          ui::Random(10);
          ui::Random(5);
        }
        const int after = ui::Random(1000000);
        ui::SeedRandom(seed);
        Form5->go_b.click();
        EXPECT_EQ(Form5->kekka.caption(), std::to_string(roll));
        EXPECT_EQ(Form5->testStep == 2, !hit);
        EXPECT_EQ(ui::Random(1000000), after);
        if (!hit) ++misses;
        CloseBox();
      });
    }
    if (c.range <= 11)
      EXPECT_EQ(misses, 0) << "accuracy " << c.accuracy;
    else
      EXPECT_GT(misses, 0) << "accuracy " << c.accuracy;
  }
}

// Damage is the strength shown plus 0..9; the target is 5 x 0..4 + exp + 30 x level at the press.
// Only a damage above the target destroys it; an equal one leaves it standing.
TEST_F(MissileTest, DamageMustExceedTheTarget) {
  const struct {
    int margin;
    int step;
  } cases[] = {{-1, 6}, {0, 6}, {1, 5}};
  for (const auto& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(testing::Message() << "margin " << c.margin << " seed " << seed);
      Open([&] {
        rako.exp = 40;
        rako.level = 2;
        Form5->meityu.setCaption("100");
        ui::SeedRandom(seed);
        ui::Random(10);
        const int extra = ui::Random(10);
        const int target = 5 * ui::Random(5) + 40 + 60;
        const int damage = target + c.margin;
        Form5->tuyosa.setCaption(std::to_string(damage - extra));
        ui::SeedRandom(seed);
        Form5->go_b.click();
        EXPECT_EQ(Said(),
                  Visitor() + SJ("の用意した目標に") + std::to_string(damage) + SJ("のダメージを与えた！"));
        EXPECT_EQ(Form5->testStep, c.step);
        CloseBox();
      });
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
  int stepAfter;
  int passedAfter;  // -1: as before the test
  int lossesAfter;  // ikuji and zasetu gained so far
};

struct Course {
  const char* what;
  const char* accuracy;
  const char* strength;
  std::vector<Press> presses;
};

// The three courses press by press: the miss, the hit that leaves the target standing, and the
// destroyed target; each ends with a press that closes the window.
TEST_F(MissileTest, ThreeCoursesPressByPress) {
  const std::string verdicts[] = {SJ("「精密性に欠けています\uFF65\uFF65\uFF65\uFF65」"),
                                  SJ("「話にならない」"),
                                  SJ("「弱いですね」"),
                                  SJ("「修行が足りないかもしれませんね」"),
                                  SJ("「\uFF65\uFF65\uFF65\uFF65」"),
                                  SJ("「当たらなければ意味がありません」")};
  const auto hitLine = [](int strength) {
    return [strength] {
      ui::Random(10);
      const int damage = strength + ui::Random(10);
      return Expect{Visitor() + SJ("の用意した目標に") + std::to_string(damage) + SJ("のダメージを与えた！")};
    };
  };
  const auto closing = [] { return Expect{Said()}; };
  const Course courses[] = {
      {"miss",
       "1",
       "20",
       {{[] { return Expect{SJ("ラコは命中しなかった！")}; }, 2, -1, 0},
        {[&] { return Expect{Visitor() + verdicts[ui::Random(6)]}; }, 99, 0, 1},
        {closing, 0, 0, 1}}},
      {"target stands",
       "100",
       "0",
       {{hitLine(0), 6, -1, 0},
        {[] { return Expect{SJ("目標は破壊できなかった")}; }, 8, -1, 0},
        {[] { return Expect{SJ("ゲンは去って行った")}; }, 99, 0, 1},
        {closing, 0, 0, 1}}},
      {"target destroyed",
       "100",
       "500",
       {{hitLine(500), 5, -1, 0},
        {[] { return Expect{SJ("ラコはゲンに認められた")}; }, 7, -1, 0},
        {[] {
           const int k = 3 + ui::Random(2);
           return Expect{SJ("経験値") + std::to_string(k) + SJ("を取得した！"), k};
         },
         99, 1, 0},
        {closing, 0, 1, 0}}},
  };
  for (const Course& c : courses) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << c.what << " seed " << seed);
      rako.exp = 10;
      rako.ikuji = 3;
      rako.zasetu = 4;
      testPassed = 7;  // neither outcome, so that a press that sets it shows
      Open([&] {
        Form5->meityu.setCaption(c.accuracy);
        Form5->tuyosa.setCaption(c.strength);
        int exp = 10;
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
          SCOPED_TRACE(testing::Message() << "press " << i + 1);
          const Press& p = c.presses[i];
          // The miss course fires with a roll of more than 10.
          std::uint64_t s = seed * 100 + i;
          if (i == 0 && c.accuracy == std::string("1"))
            for (ui::SeedRandom(s); ui::Random(1000) <= 10; ui::SeedRandom(++s)) {
            }
          ui::SeedRandom(s);
          const Expect e = p.expect();
          ui::SeedRandom(s);
          Form5->go_b.click();
          exp += e.exp;
          EXPECT_EQ(Said(), e.said);
          EXPECT_EQ(Form5->testStep, p.stepAfter);
          EXPECT_EQ(testPassed, p.passedAfter < 0 ? 7 : p.passedAfter);
          EXPECT_EQ(rako.exp, exp);
          EXPECT_EQ(rako.ikuji, 3 + p.lossesAfter);
          EXPECT_EQ(rako.zasetu, 4 + p.lossesAfter);
        }
      });
    }
  }
}

// Each verdict after a miss is the visitor's name followed by one of six bracketed lines; the
// dots are four half-width ones.
TEST_F(MissileTest, VerdictsAfterAMiss) {
  const std::string verdicts[] = {SJ("「精密性に欠けています\uFF65\uFF65\uFF65\uFF65」"),
                                  SJ("「話にならない」"),
                                  SJ("「弱いですね」"),
                                  SJ("「修行が足りないかもしれませんね」"),
                                  SJ("「\uFF65\uFF65\uFF65\uFF65」"),
                                  SJ("「当たらなければ意味がありません」")};
  EXPECT_EQ(verdicts[4], "\x81\x75\xA5\xA5\xA5\xA5\x81\x76");
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    ui::SeedRandom(seed);
    const int v = ui::Random(6);
    ui::SeedRandom(seed);
    Form5->testStep = 2;
    Form5->go_b.click();
    EXPECT_EQ(Said(), Visitor() + verdicts[v]) << "seed " << seed;
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 6u);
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
