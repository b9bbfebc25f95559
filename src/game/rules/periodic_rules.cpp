#include "game/rules/periodic_rules.h"

#include "platform/language.h"

namespace rules {

namespace {

// Below this much life force her friendship fades at every five-second tick.
constexpr int kLowLife = 10;

// The cycles of the ill, sad and kind conditions.
constexpr std::uint8_t kIllnessCycle = 4;
constexpr std::uint8_t kSorrowCycle = 3;
constexpr std::uint8_t kKindnessCycle = 5;

std::uint8_t Advance(std::uint8_t& step, std::uint8_t length) {
  step = static_cast<std::uint8_t>(step + 1);
  if (step > length) step = 1;
  return step;
}

// A minute of the countdown starts at this second.
constexpr int kTopSecond = 59;

// A countdown field: two digits below 10, plain decimal from 10 on.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

void FiveSecondChanges(trako& r, Int32 lifeMaximum, std::uint8_t& illnessStep, std::uint8_t& sorrowStep,
                       std::uint8_t& kindnessStep) {
  r.hp += 2;
  if (r.hp < kLowLife) r.friend_ -= 1;
  if (r.hp >= lifeMaximum) r.friend_ += 1;
  switch (r.condition) {
    case condRunaway: RunawayTick(r); break;
    case condIllness: IllnessTick(r, illnessStep); break;
    case condSorrow: SorrowTick(r, sorrowStep); break;
    case condKindness: KindnessTick(r, kindnessStep); break;
    case condFrustration: FrustrationTick(r); break;
    case condEvil: EvilTick(r); break;
    default: break;
  }
}

void RunawayTick(trako& r) {
  r.uran -= 1;
  r.justice -= 1;
}

void IllnessTick(trako& r, std::uint8_t& illnessStep) {
  switch (Advance(illnessStep, kIllnessCycle)) {
    case 1:
      r.uran -= 1;
      r.crazy -= 1;
      break;
    case 2:
      r.heart += 1;
      r.cool += 1;
      break;
    case 3: r.ikuji += 1; break;
    default: r.nakayosi -= 1; break;
  }
  r.hp -= 1;
}

void SorrowTick(trako& r, std::uint8_t& sorrowStep) {
  switch (Advance(sorrowStep, kSorrowCycle)) {
    case 1: r.crazy += 1; break;
    case 2: r.cool += 1; break;
    default: r.heart -= 1; break;
  }
  r.hp -= 1;
}

void KindnessTick(trako& r, std::uint8_t& kindnessStep) {
  switch (Advance(kindnessStep, kKindnessCycle)) {
    case 1: r.uran -= 1; break;
    case 2: r.friend_ += 1; break;
    case 3: r.picsy += 1; break;
    case 4: r.cool -= 1; break;
    default: r.heart += 1; break;
  }
}

void FrustrationTick(trako& r) {
  r.aku -= 1;
  r.uran -= 1;
  r.crazy -= 1;
  r.ikuji += 1;
}

void EvilTick(trako& r) {
  r.zasetu -= 1;
  r.uran += 1;
  r.crazy += 1;
  r.ikuji -= 1;
  r.heart -= 1;
  r.justice -= 1;
  r.star += 1;
  r.friend_ -= 1;
}

void ResetCountdown(std::int32_t& hours, std::int32_t& minutes, std::int32_t& seconds) {
  hours = 0;
  minutes = kCountdownStartMinutes;
  seconds = kCountdownStartSeconds;
}

std::optional<std::string> CountdownTick(trako& r, std::int32_t& minutes, std::int32_t& seconds) {
  if (r.condition != condRunaway) return std::nullopt;
  // Kept: only research resets the countdown: a runaway that ended another way leaves it where it stood.
  seconds -= 1;
  if (minutes <= 0 && seconds <= 0) {
    r.condition = condLaunch;
    return "00:00:00";
  }
  // Kept: a seconds field of 00 is never shown before the end: 00:04:01 is followed by 00:03:59.
  if (seconds == 0) {
    seconds = kTopSecond;
    minutes -= 1;
  }
  // Kept: the hours are always shown as 00.
  return "00:" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

int CountdownStepsLeft(std::int32_t minutes, std::int32_t seconds) {
  // A minute is counted down to its seconds field's 1, then stands at 59 of the next: 59 steps a
  // minute, and the seconds of the last one.
  if (seconds < 1 || seconds > kTopSecond || minutes < 0) return 1;
  return seconds + kTopSecond * minutes;
}

std::string EndingVerdict(const trako& r, Int32 strength, Int32 precision, Int32 expBase) {
  // Kept: missing the target wins over a strength too low (its test comes last).
  const Int32 half = expBase / 2;
  if (precision < half) return ui::Fill(TX("%1はダナエ国を外れた"), {r.name});
  if (strength < half) return ui::Fill(TX("%1はダナエ国を滅ぼせなかった"), {r.name});
  return ui::Fill(TX("%1はダナエ国を滅ぼした"), {r.name});
}

}  // namespace rules
