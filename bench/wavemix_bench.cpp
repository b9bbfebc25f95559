// The wave mixer's two figures: how soon a played cue is handed to the device, and what mixing
// costs. The engine is driven like SDL's audio callback: one thread renders a 512-frame buffer once
// every device period while the GUI thread plays cues. bench/RESULTS.md holds the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/mixengine.h"
#include "platform/wavfile.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;
constexpr int kPeriodFrames = 512;

std::shared_ptr<const ui::Wave> FlatWave(std::size_t frames, std::int16_t value) {
  return std::make_shared<ui::Wave>(std::vector<std::int16_t>(2 * frames, value), kRate);
}

// The audio thread's part: a buffer every period, like the device's callback, which sleeps while
// nothing plays (as the mixer's callback does) and starts again at once when woken, like a device
// that ran dry. After each render it notes when a buffer carrying a cue (a sample of 1000 or more)
// left the mixer.
class CallbackDriver {
 public:
  explicit CallbackDriver(ui::MixEngine& engine) : engine_(engine), thread_([this] { Run(); }) {}
  ~CallbackDriver() {
    stop_.store(true);
    engine_.StopWaiting();
    thread_.join();
  }

  // Clock time (ns) at which the last non-silent buffer was handed out; 0 until then.
  std::atomic<std::int64_t> handedOut{0};

  static Clock::duration Period() {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double{kPeriodFrames} / kRate));
  }

 private:
  void Run() {
    std::vector<std::int16_t> buffer(2 * kPeriodFrames);
    auto next = Clock::now();
    while (!stop_.load()) {
      engine_.WaitForCue();
      if (stop_.load()) break;
      next = std::max(next, Clock::now());
      engine_.Render(buffer.data(), kPeriodFrames);
      const auto done = Clock::now();
      if (std::any_of(buffer.begin(), buffer.end(), [](std::int16_t s) { return s >= 1000; })) {
        handedOut.store(done.time_since_epoch().count());
      }
      next += Period();
      std::this_thread::sleep_until(next);
    }
  }

  ui::MixEngine& engine_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Cue latency: from Play (Submit) on the GUI thread to the end of the render that hands out the
// cue's first frame, in device periods. Plays land at random points of the period. range(0) = 0:
// the mixer is quiet before every cue (the game's case: every cue plays on channel 1, so a cue
// either finds the mixer quiet or queues behind the cue still playing); 1: another channel plays
// throughout, so the cue waits for the next buffer.
void BM_CueLatency(benchmark::State& state) {
  ui::MixEngine engine(kRate);
  if (state.range(0) == 1) engine.Submit(5, FlatWave(10 * kRate, 1), 1000000);
  CallbackDriver driver(engine);
  const auto cue = FlatWave(64, 1000);
  const double period = std::chrono::duration<double>(CallbackDriver::Period()).count();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> phase(0.0, period);
  double total = 0;
  double worst = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::duration<double>(phase(random)));
    driver.handedOut.store(0);
    const auto played = Clock::now();
    engine.Submit(1, cue, 0);
    std::int64_t out = 0;
    while ((out = driver.handedOut.load()) == 0) std::this_thread::yield();
    const double seconds =
        std::chrono::duration<double>(Clock::duration(out) - played.time_since_epoch()).count();
    state.SetIterationTime(seconds);
    total += seconds / period;
    worst = std::max(worst, seconds / period);
    // The 64-frame cue ends inside the buffer that started it; wait out the following one as well.
    std::this_thread::sleep_for(CallbackDriver::Period() * 2);
  }
  state.counters["periods_mean"] = total / static_cast<double>(state.iterations());
  state.counters["periods_max"] = worst;
  state.counters["period_ms"] = period * 1000;
}
BENCHMARK(BM_CueLatency)->Arg(0)->Arg(1)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// Mixing cost: one second of sound (44,100 frames in 512-frame renders) with `range(0)` channels
// busy. core_percent is the share of one core the mixing thread needs to keep up.
void BM_MixOneSecond(benchmark::State& state) {
  ui::MixEngine engine(kRate);
  const auto busy = static_cast<int>(state.range(0));
  for (int c = 0; c < busy; ++c) {
    engine.Submit(c, FlatWave(10 * kRate, static_cast<std::int16_t>(1000 + c)), 1000000);
  }
  std::vector<std::int16_t> buffer(2 * kPeriodFrames);
  const auto start = Clock::now();
  for (auto _ : state) {
    for (int left = kRate; left > 0; left -= kPeriodFrames) {
      engine.Render(buffer.data(), std::min(left, kPeriodFrames));
      benchmark::DoNotOptimize(buffer.data());
    }
    benchmark::ClobberMemory();
  }
  // One iteration is one second of sound, so its time in seconds x 100 is the core share in percent.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.counters["core_percent"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixOneSecond)->Arg(0)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

// The GUI side of a cue: decoding a half-second 22,050 Hz mono file and converting it to the device
// format, which the raising screen does at every cue before handing it over.
void BM_DecodeCue(benchmark::State& state) {
  const std::uint32_t rate = 22050;
  const std::uint32_t frames = rate / 2;
  auto le = [](std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string file = "RIFF";
  le(file, 36 + 2 * frames, 4);
  file += "WAVEfmt ";
  le(file, 16, 4);
  le(file, 1, 2);
  le(file, 1, 2);
  le(file, rate, 4);
  le(file, 2 * rate, 4);
  le(file, 2, 2);
  le(file, 16, 2);
  file += "data";
  le(file, 2 * frames, 4);
  for (std::uint32_t i = 0; i < frames; ++i) le(file, (i * 37) & 0x7FFF, 2);
  for (auto _ : state) {
    auto stereo = ui::ToStereoAtRate(ui::ParseWav(file, "cue.wav"), kRate);
    benchmark::DoNotOptimize(stereo.data());
  }
}
BENCHMARK(BM_DecodeCue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
