// The game's six sound cues: each is a wave file of the program folder, played once for its
// event. The name of every cue's file is written here and nowhere else.
#pragma once

#include <array>
#include <cstdint>

enum class Cue : std::uint8_t {
  Gift,         // a visitor's gift received (▼)
  NuclearWork,  // 核
  Research,     // 研究 (and 停止)
  Repair,       // 修理
  Refusal,      // a training with no life force left
  ItemUse,      // an item used (but the feelings item)
};

inline constexpr std::array<Cue, 6> kCues = {Cue::Gift,   Cue::NuclearWork, Cue::Research,
                                             Cue::Repair, Cue::Refusal,     Cue::ItemUse};

// The cue's file in the program folder. No default: a new cue does not compile without its file.
constexpr const char* CueFileName(Cue cue) {
  switch (cue) {
    case Cue::Gift: return "wav0.wav";
    case Cue::NuclearWork: return "wav1.wav";
    case Cue::Research: return "wav2.wav";
    case Cue::Repair: return "wav3.wav";
    case Cue::Refusal: return "wav4.wav";
    case Cue::ItemUse: return "wav5.wav";
  }
  return "";
}
