#include "game/rules/condition_rules.h"

#include <array>

#include "platform/language.h"
#include "platform/random.h"

namespace rules {

namespace {

// The runaway and illness draws take place this far below half the experience base, and the mind
// is low or high this far from it.
constexpr int kConditionMargin = 50;
// Codes condNormal to condExplosion have a word.
constexpr std::uint8_t kConditionWords = 9;
// The pulse: every other tick a cell is copied this much smaller on each side.
constexpr int kPulseInset = 4;
// The human body's frames.
constexpr int kHumanRow = 6;

// The runaway and illness draws: q = value div expBaseTenth; r is drawn from 0 to q - 1 for q >= 1,
// is 0 for q = 0 and never 0 for q < 0. True when r is 0.
bool DrawHits(Int32 value, Int32 tenth) {
  // Departs: exp -109 to -91 makes the divisor 0, a division fault that would end the evaluation;
  // it is taken as 1, as for exp -90 to -81 next to it, so a value that far below zero gives q < 0
  // and no draw, the same as on that side.
  const Int32 divisor = tenth != 0 ? tenth : Int32(1);
  const Int32 q = value / divisor;
  if (q >= 1) return ui::Random(q) == 0;
  return q == 0;
}

// The word each condition shows, by code; condEnded has none.
const std::string& Word(std::uint8_t condition) {
  static const std::array<ui::Phrase, kConditionWords> words = {{{TN("通常")},
                                                                 {TN("暴走")},
                                                                 {TN("病気")},
                                                                 {TN("哀しみ")},
                                                                 {TN("優しさ")},
                                                                 {TN("挫折")},
                                                                 {TN("悪")},
                                                                 {TN("発射")},
                                                                 {TN("爆発")}}};
  return words[condition].text();
}

}  // namespace

bool EvaluateCondition(trako& r, Int32 evilMaximum, Int32 frustrationMaximum, const Shown& shown,
                       ExperienceTerms terms) {
  std::uint8_t& condition = r.condition;
  // Launch and explosion run their course whatever the stats do.
  if (condition == condLaunch || condition == condExplosion) return false;

  if (r.aku >= evilMaximum) {
    condition = condEvil;
    return false;
  }
  if (condition == condEvil) condition = condNormal;
  if (r.zasetu >= frustrationMaximum) {
    condition = condFrustration;
    return false;
  }
  if (condition == condFrustration) condition = condNormal;
  if (condition == condRunaway) return false;

  const Int32 high = terms.base / 2;
  const Int32 low = high - kConditionMargin;

  if (shown.precision < low && DrawHits(shown.precision, terms.tenth)) {
    condition = condRunaway;
    return true;
  }

  if (shown.health < low) {
    if (DrawHits(shown.health, terms.tenth)) condition = condIllness;
  } else {
    condition = condNormal;
  }
  if (condition == condIllness) return false;

  if (shown.mind < high - kConditionMargin) condition = condSorrow;
  if (shown.mind > high + kConditionMargin) condition = condKindness;
  const Int32 third = terms.base / 3;
  if (2 * third <= shown.mind && shown.mind <= 4 * third) condition = condNormal;
  return false;
}

Display DisplayTick(trako& r, std::int32_t& animFrame, std::int32_t& phaseTicks) {
  animFrame = 1 - animFrame;
  const int f = animFrame;
  // The pulsing cells, copied smaller at every other tick, show slightly enlarged then.
  const int inset = kPulseInset * f;
  const std::uint8_t condition = r.condition;
  Display shown;

  if (condition == condEnded) return shown;
  if (condition == condLaunch || condition == condExplosion) {
    shown.word = &Word(condition);
    ++phaseTicks;
    const bool launch = condition == condLaunch;
    shown.cell = Cell{launch ? 0 : 1, 1, inset};
    if (phaseTicks >= kPhaseTicks) {
      phaseTicks = 0;
      r.condition = launch ? condExplosion : condEnded;
      shown.ending = !launch;
    }
    return shown;
  }
  // A stored game may hold a code the game does not know: it shows nothing.
  if (condition >= kConditionWords) return shown;

  shown.word = &Word(condition);
  // The two-frame cells: the column is the frame; the human body has frames of its own, except
  // when ill.
  const bool human = r.body == 2;
  switch (condition) {
    case condEvil: shown.cell = Cell{1, 5, 0}; break;
    case condFrustration: shown.cell = Cell{0, 5, 0}; break;
    case condRunaway:
      shown.runawayLook = true;
      // The runaway pulses on the first normal frame.
      shown.cell = Cell{0, 0, inset};
      break;
    case condNormal: shown.cell = Cell{f, human ? kHumanRow : 0, 0}; break;
    case condIllness: shown.cell = Cell{f, 2, 0}; break;
    case condSorrow: shown.cell = Cell{f, human ? kHumanRow : 3, 0}; break;
    case condKindness: shown.cell = Cell{f, human ? kHumanRow : 4, 0}; break;
    default: break;
  }
  return shown;
}

}  // namespace rules
