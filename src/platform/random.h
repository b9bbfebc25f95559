// The one random generator of the program. Every draw of the game comes from here.
// It is our own PCG32 with an unbiased bounded draw: std::uniform_int_distribution is not used
// because its results differ between standard libraries, and runs must be reproducible.
#pragma once

#include <cstdint>

namespace ui {

// A uniform random integer from 0 to n - 1 (0 when n <= 0).
std::int32_t Random(std::int32_t n);

// Seeds the generator from the clock, unless a fixed seed was given (--seed N, or a test).
void Randomize();

// A fixed seed: Randomize() then uses it instead of the clock.
void SetFixedSeed(std::uint64_t seed);
void ClearFixedSeed();

// Seeds the generator at once (tests).
void SeedRandom(std::uint64_t seed);

}  // namespace ui
