// The rules of what the missile does by herself: the five-second changes by condition with the
// cycles of the ill, sad and kind conditions, the runaway countdown, and the ending's verdict on
// ダナエ国.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/int32.h"
#include "game/state.h"

namespace rules {

// The runaway countdown starts from 0:04:59 (hours are never shown).
inline constexpr int kCountdownStartMinutes = 4;
inline constexpr int kCountdownStartSeconds = 59;

// The five-second changes: +2 life force, friendship following it (lifeMaximum is the maximum of
// the life force's gauge), then the operation of the record's condition. The condition stays.
void FiveSecondChanges(trako& r, Int32 lifeMaximum, std::uint8_t& illnessStep, std::uint8_t& sorrowStep,
                       std::uint8_t& kindnessStep);

// The operations of the conditions. A step is advanced before use: 1, 2, ..., the cycle's length,
// then 1 again; a cycle broken off by another condition resumes where it stopped.
void RunawayTick(trako& r);
void IllnessTick(trako& r, std::uint8_t& illnessStep);
void SorrowTick(trako& r, std::uint8_t& sorrowStep);
void KindnessTick(trako& r, std::uint8_t& kindnessStep);
void FrustrationTick(trako& r);
void EvilTick(trako& r);

// Puts the countdown back to its start (at creation, and when research stops a runaway).
void ResetCountdown(std::int32_t& hours, std::int32_t& minutes, std::int32_t& seconds);

// One step of the countdown (each status refresh in a runaway): the time to show, or none out of
// a runaway. At zero it shows "00:00:00" and the launch begins.
std::optional<std::string> CountdownTick(trako& r, std::int32_t& minutes, std::int32_t& seconds);

// The countdown's steps still to come before the one that starts the launch is done with it
// included: 295 from its start (0:04:59). A value the countdown cannot hold counts as one step.
int CountdownStepsLeft(std::int32_t minutes, std::int32_t seconds);

// The ending's verdict, behind the missile's name: strength and precision as last shown, against
// half the experience base.
std::string EndingVerdict(const trako& r, Int32 strength, Int32 precision, Int32 expBase);

}  // namespace rules
