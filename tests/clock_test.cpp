// Game time against the real clock: N times real time, a loop held up that goes on by one firing of
// each timer, the blocking pause at N times real time, and fast runs that give the message loop its
// turn. The real clock here is a stand-in that moves only when the test (or a wait) moves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/pause.h"
#include "platform/timer.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;  // nanoseconds

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Clock::UseRealClock([this] { return real_ += step_; },
                            [this](std::int64_t micros) {
                              real_ += micros * 1000;
                              slept_ += micros;
                            });
  }
  void TearDown() override {
    ui::Clock::UseRealClock(nullptr, nullptr);
    ui::Clock::Start(ui::Pacing::Manual);
  }
  // Lets real time pass, then lets the clock pace game time as the message loop's wake-up does.
  void Wait(std::int64_t ms) {
    real_ += ms * kMs;
    ui::Clock::Pace();
  }

  std::int64_t real_ = 1000 * kMs;
  std::int64_t step_ = 0;  // how far each look at the real clock moves it
  std::int64_t slept_ = 0;
};

// Counts the ticks of timers of several intervals.
struct Ticks {
  ui::Timer t100{100, true};
  ui::Timer t600{600, true};
  ui::Timer t5000{5000, true};
  std::map<int, int> count;
  Ticks() {
    for (ui::Timer* t : {&t100, &t600, &t5000}) t->OnTimer = [this, t] { ++count[t->interval()]; };
  }
};

// At speed N game time runs N times as fast as the real clock, every tick on its game time; slower
// than real time too, down to a quarter.
TEST_F(ClockTest, PacedRunsNTimesRealTime) {
  const struct {
    double speed;
    std::int64_t thousandths;
  } speeds[] = {{1, 1000}, {4, 4000}, {1000, 1'000'000}, {0.25, 250}, {0.5, 500}, {2.5, 2500}};
  for (const auto& s : speeds) {
    SCOPED_TRACE(testing::Message() << "speed " << s.speed);
    ui::Clock::Start(ui::Pacing::Paced, s.speed);
    EXPECT_EQ(ui::Clock::speed(), s.speed);
    Ticks ticks;
    slept_ = 0;
    for (int pass = 0; pass < 10; ++pass) Wait(25);
    // A pass may also wait within its frame for the next tick: game time keeps to real time.
    EXPECT_EQ(ui::Clock::Now(), (250'000 + slept_) * s.thousandths / 1'000'000);
    EXPECT_EQ(ticks.count[100], ui::Clock::Now() / 100);
    EXPECT_EQ(ticks.count[600], ui::Clock::Now() / 600);
    EXPECT_EQ(ticks.count[5000], ui::Clock::Now() / 5000);
  }
}

// The real time until a game time comes (what the message loop sleeps, rounded up) and the real
// time a blocking pause holds the thread (rounded down), at N times.
TEST_F(ClockTest, RealWaitIsGameTimeOverSpeed) {
  const struct {
    double speed;
    std::int64_t gameMs;
    std::int64_t untilMicros;
    std::int64_t pauseMicros;
  } cases[] = {{1, 100, 100'000, 100'000}, {10, 1000, 100'000, 100'000},  {1000, 100, 100, 100},
               {3, 1, 334, 333},           {0.25, 100, 400'000, 400'000}, {0.5, 1, 2000, 2000},
               {0.75, 1, 1334, 1333}};
  for (const auto& c : cases) {
    ui::Clock::Start(ui::Pacing::Paced, c.speed);
    EXPECT_EQ(ui::Clock::RealMicrosUntil(c.gameMs), c.untilMicros) << "speed " << c.speed;
    EXPECT_EQ(ui::Clock::RealMicrosFor(c.gameMs), c.pauseMicros) << "speed " << c.speed;
  }
  ui::Clock::Start(ui::Pacing::Fast);
  EXPECT_EQ(ui::Clock::RealMicrosUntil(5000), 0);
  EXPECT_EQ(ui::Clock::RealMicrosFor(100), 0);
}

// A loop held up (a suspended machine) goes on by no more than lets each timer fire once; the rest
// of the held time is dropped, and the pace goes on from there.
TEST_F(ClockTest, HeldLoopFiresEachTimerOnceAndDropsTheRest) {
  ui::Clock::Start(ui::Pacing::Paced, 1);
  Ticks ticks;
  Wait(50);
  Wait(3'600'000);
  // The held hour brought the 100 ms tick once, up to just before its second; the pass then waited
  // 1 ms of real time within its frame for the next one.
  EXPECT_EQ(ticks.count[100], 2);
  EXPECT_EQ(slept_, 1000);
  EXPECT_EQ(ticks.count[600], 0);
  EXPECT_EQ(ui::Clock::Now(), 200);
  // Then the loop's wake-ups come on time again.
  for (int pass = 0; pass < 10; ++pass) Wait(100);
  EXPECT_EQ(ui::Clock::Now(), 1200);
  EXPECT_EQ(ticks.count[100], 12);
  EXPECT_EQ(ticks.count[600], 2);
}

// The blocking pause holds the thread for its game time over the speed, passes in game time, and
// its real time does not come back as game time afterwards.
TEST_F(ClockTest, PausePassesInGameTimeAtTheSpeed) {
  const struct {
    double speed;
    std::int64_t sleptMicros;
  } cases[] = {{1, 100'000}, {4, 25'000}, {1000, 100}, {0.25, 400'000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    ui::Clock::Start(ui::Pacing::Paced, c.speed);
    int ticks = 0;
    ui::Timer t(100, true);
    t.OnTimer = [&] { ++ticks; };
    slept_ = 0;
    ui::Pause(100);
    EXPECT_EQ(slept_, c.sleptMicros);
    EXPECT_EQ(ui::Clock::Now(), 100);
    EXPECT_EQ(ticks, 0);
    ui::Clock::CatchUp();
    EXPECT_EQ(ticks, 1);
    slept_ = 0;
    ui::Clock::Pace();
    EXPECT_EQ(ui::Clock::Now(), 100 + static_cast<std::int64_t>(static_cast<double>(slept_) * c.speed / 1000))
        << "the pause's own real time came back";
  }
  // As fast as the machine goes, the pause holds nothing.
  ui::Clock::Start(ui::Pacing::Fast);
  slept_ = 0;
  ui::Pause(100);
  EXPECT_EQ(slept_, 0);
  EXPECT_EQ(ui::Clock::Now(), 100);
}

// As fast as the machine goes, game time runs on for one screen frame of real time at a pass, every
// tick in order, and stops where it is told to; with no timer running it does not move.
TEST_F(ClockTest, FastRunsForAFrameAtAPass) {
  ui::Clock::Start(ui::Pacing::Fast);
  ui::Clock::Pace();
  EXPECT_EQ(ui::Clock::Now(), 0) << "nothing runs";
  std::vector<std::int64_t> at;
  ui::Timer t(100, true);
  t.OnTimer = [&] { at.push_back(ui::Clock::Now()); };
  ui::Clock::Pace(2550);
  EXPECT_EQ(ui::Clock::Now(), 2550);
  ASSERT_EQ(at.size(), 25u);
  for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], 100 * static_cast<std::int64_t>(i + 1));
  // Each look at the real clock lets a millisecond pass: the pass ends with its frame.
  step_ = kMs;
  const std::int64_t before = ui::Clock::Now();
  ui::Clock::Pace();
  EXPECT_GT(ui::Clock::Now(), before);
  EXPECT_LT(ui::Clock::Now(), before + 60'000);
}

// The player's pause: game time stands still and nothing fires, whatever the pacing and however
// long the pause lasts in real time; unpaused, the ticks go on from where they stood, the pause's
// real time not caught up. A new start is never paused.
TEST_F(ClockTest, PauseHoldsGameTimeWhereItStood) {
  for (const ui::Pacing pacing : {ui::Pacing::Paced, ui::Pacing::Fast, ui::Pacing::Manual}) {
    SCOPED_TRACE(testing::Message() << "pacing " << static_cast<int>(pacing));
    ui::Clock::Start(pacing);
    Ticks ticks;
    ui::Clock::Advance(650);
    const std::int64_t stood = ui::Clock::Now();
    const std::map<int, int> before = ticks.count;
    ui::Clock::SetPaused(true);
    EXPECT_TRUE(ui::Clock::Paused());
    EXPECT_EQ(ui::Clock::NextDue(), ui::Clock::kForever);
    Wait(3'600'000);
    ui::Clock::Advance(10'000);
    ui::Clock::CatchUp();
    ui::Clock::Pace(stood + 5000);
    EXPECT_EQ(ui::Clock::Now(), stood);
    EXPECT_EQ(ticks.count, before);

    ui::Clock::SetPaused(false);
    EXPECT_FALSE(ui::Clock::Paused());
    ui::Clock::Advance(100);
    if (pacing == ui::Pacing::Paced) {
      // At the pace of the real clock from here on: an hour held is not an hour caught up.
      Wait(100);
      EXPECT_LE(ui::Clock::Now(), stood + 200 + slept_ / 1000);
    }
    EXPECT_GE(ui::Clock::Now(), stood + 100);
    EXPECT_GT(ticks.count[100], before.at(100));
    EXPECT_LT(ticks.count[100], before.at(100) + 10);

    ui::Clock::SetPaused(true);
    ui::Clock::Start(pacing);
    EXPECT_FALSE(ui::Clock::Paused()) << "a new start";
  }
}

}  // namespace
