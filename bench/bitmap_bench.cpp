// Drawing a frame: one 128 x 128 cell of the shipped missile sheet (a palette bitmap) copied into
// the portrait, as the condition display does every 600 ms; the same cell again (no pixel changes,
// no repaint); the pulsing frame, a 120 x 120 inset enlarged to 128 x 128; and a copy from a true
// colour bitmap, row by row.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/files.h"

namespace {

ui::Bitmap& Sheet() {
  static ui::Bitmap sheet;
  if (sheet.empty()) sheet.loadFromFile(ui::ProgramPath("sheet_missile.bmp"));
  return sheet;
}

void BM_CopyCell(benchmark::State& state) {
  ui::Bitmap portrait(128, 128);
  int f = 0;
  for (auto _ : state) {
    f = 1 - f;
    portrait.canvas().copyRect({0, 0, 128, 128}, Sheet().canvas(), {128 * f, 0, 128 * f + 128, 128});
  }
}
BENCHMARK(BM_CopyCell)->Unit(benchmark::kMicrosecond);

void BM_CopySameCell(benchmark::State& state) {
  ui::Bitmap portrait(128, 128);
  for (auto _ : state) portrait.canvas().copyRect({0, 0, 128, 128}, Sheet().canvas(), {0, 640, 128, 768});
}
BENCHMARK(BM_CopySameCell)->Unit(benchmark::kMicrosecond);

void BM_CopyPulse(benchmark::State& state) {
  ui::Bitmap portrait(128, 128);
  int f = 0;
  for (auto _ : state) {
    f = 1 - f;
    const int inset = 4 * f;
    portrait.canvas().copyRect({0, 0, 128, 128}, Sheet().canvas(), {inset, inset, 128 - inset, 128 - inset});
  }
}
BENCHMARK(BM_CopyPulse)->Unit(benchmark::kMicrosecond);

void BM_CopyTrueColour(benchmark::State& state) {
  ui::Bitmap source(256, 128);
  source.canvas().brushColor = ui::clTeal;
  source.canvas().rectangle(0, 0, 128, 128);
  ui::Bitmap portrait(128, 128);
  int f = 0;
  for (auto _ : state) {
    f = 1 - f;
    portrait.canvas().copyRect({0, 0, 128, 128}, source.canvas(), {128 * f, 0, 128 * f + 128, 128});
  }
}
BENCHMARK(BM_CopyTrueColour)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
