// The rules of the missile test: the accuracy, the opening's draws, and the presses of the fire
// button with their draws: at the firing the hit roll, then on a hit the damage and the target's
// strength; after a miss the verdict; after a destroyed target the reward.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/int32.h"
#include "game/state.h"

namespace rules {

// The steps of the fire button: what its next press carries out.
enum : std::uint8_t {
  stepFire = 0,
  stepMissed = 2,     // the verdict after a miss
  stepDestroyed = 5,  // the visitor approves of her
  stepStands = 6,     // "the target stands"
  stepReward = 7,     // experience
  stepLeaves = 8,     // the visitor leaves
  stepClose = 99,
};

// The opening of a test.
struct Opening {
  Int32 accuracy;       // meityu: at most 100
  std::int32_t gauge1;  // h1's start
  std::int32_t gauge2;  // h2's start
  std::string said;     // kaiwa: the visitor's line (Shift_JIS)
};

// The accuracy from the precision the raising screen shows and the level, then three draws: h1's
// start, h2's start and the visitor's line.
Opening OpenTest(const trako& r, const tchar& visitor, Int32 precision);

// What a press on the fire button shows, and the step after it.
struct Press {
  std::string said;           // kaiwa (Shift_JIS)
  std::uint8_t next;          // testStep
  std::optional<Int32> roll;  // kekka: the hit roll, at the firing
};

// The firing, once its frames are shown, with the accuracy and strength this window shows. A hit
// draws the damage and then the target's strength, with exp and level as they are now.
Press Fire(const trako& r, const tchar& visitor, Int32 accuracy, Int32 strength);

// A press after the firing (steps 2, 5, 6, 7 and 8): the verdicts, with what a passed or failed
// test changes. None for any other step.
std::optional<Press> AfterTheShot(std::uint8_t step, trako& r, std::uint8_t& testPassed,
                                  const tchar& visitor);

}  // namespace rules
