// The cost of the raising screen's busiest handlers: the 100 ms status refresh (with and without
// changes to show) and the runaway countdown's drawing, on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "game/state.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "screens/raising/form1.h"
#include "screens/windows.h"

namespace {

void RefreshUnchanged(benchmark::State& state) {
  for (auto _ : state) Form1->Timer2Timer();
}
BENCHMARK(RefreshUnchanged);

void RefreshChanging(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    rako.hp = i % 100;
    rako.exp = i;
    ++i;
    Form1->Timer2Timer();
  }
}
BENCHMARK(RefreshChanging);

void CountdownStep(benchmark::State& state) {
  for (auto _ : state) {
    rako.condition = condRunaway;
    countdownMinutes = 4;
    countdownSeconds = 30;
    Form1->CountdownTick();
  }
}
BENCHMARK(CountdownStep);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QApplication app(argc, argv);
  ui::PrepareToolkit();
  ui::SetDialogTestMode(true);
  ui::Clock::Start(ui::Pacing::Manual);
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
  const ProgramWindows windows;
  givenName = "bench";
  InitRecord();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
