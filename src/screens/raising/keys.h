// The raising screen's keys, as the help text and README name them: what the keyboard presses
// besides Tab, Space and the arrows. The screen binds them in its set-up (setup.cpp); a test holds
// each row to its binding.
#pragma once

#include <cstdint>
#include <span>

struct RaisingKey {
  const char* key;     // as written on the keyboard
  std::uint16_t code;  // its key code
  const char* what;    // what it does, by its Japanese (the catalogs translate it)
};

std::span<const RaisingKey> RaisingKeys();
