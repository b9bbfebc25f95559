/*
 * Keeps one PCG32 state that each draw advances, so the same seed and the same calls give the same
 * numbers. Until it is seeded, it starts from constants.
 */
#include "platform/random.h"

#include <chrono>
#include <optional>

namespace ui {
namespace {

struct Pcg32 {
  std::uint64_t state = 0x853c49e6748fea9bULL;
  std::uint64_t inc = 0xda3e39cb94b95bdbULL;

  void seed(std::uint64_t s) {
    state = 0;
    // The increment must be odd for the state to pass through all 2^64 values.
    inc = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    next();
    state += s;
    next();
  }
  std::uint32_t next() {
    const std::uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }
};

Pcg32 generator;
std::optional<std::uint64_t> fixedSeed;

}  // namespace

std::int32_t Random(std::int32_t n) {
  if (n <= 0) return 0;
  // Lemire's multiply-and-reject: unbiased for every n.
  const auto range = static_cast<std::uint32_t>(n);
  std::uint64_t m = static_cast<std::uint64_t>(generator.next()) * range;
  auto low = static_cast<std::uint32_t>(m);
  if (low < range) {
    // This is 2^32 mod n: for n = 3 it is 1, so only the draw 0 is rejected, leaving 1431655765
    // draws for each result.
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(generator.next()) * range;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<std::int32_t>(m >> 32u);
}

void Randomize() {
  if (fixedSeed) {
    generator.seed(*fixedSeed);
    return;
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  generator.seed(
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

// Takes effect at the next Randomize; the generator's state stays as it is.
void SetFixedSeed(std::uint64_t seed) { fixedSeed = seed; }
void ClearFixedSeed() { fixedSeed.reset(); }
void SeedRandom(std::uint64_t seed) { generator.seed(seed); }

}  // namespace ui
