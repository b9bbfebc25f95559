// Reading the shipped data files: LoadData as a new game runs it (the three tables) against the
// bare reading of the same three files' bytes (open, read, close), the floor no reader goes below.
// bench/measure takes the ratio of the two.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game/datafiles.h"
#include "platform/files.h"

namespace {

const char* const kDataFiles[] = {"item.dat", "pic.dat", "stage1.dat"};

void BM_LoadData(benchmark::State& state) {
  for (auto _ : state) LoadData(false);
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMicrosecond);

void BM_RawRead(benchmark::State& state) {
  std::vector<std::string> paths;
  for (const char* name : kDataFiles) paths.push_back(ui::ProgramPath(name));
  std::vector<char> buffer(1 << 20);
  for (auto _ : state) {
    for (const std::string& path : paths) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        state.SkipWithError("a data file is missing");
        return;
      }
      while (::read(fd, buffer.data(), buffer.size()) > 0) {
      }
      ::close(fd);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ui::SetProgramDir(RAKO_PROGRAM_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
