// The rules of the three trainings: nuclear work, research (which also stops a runaway) and
// repair. Each costs life force and earns a little experience, with its draws in this order; a
// missile with no life force left is refused every training.
#pragma once

#include <cstdint>

#include "game/state.h"

namespace rules {

// Whether she has the life force to train (hp 1 or more); else every training is refused.
bool CanTrain(const trako& r);

// Nuclear work: hp -10, exp + 1 or 2 (drawn), uran, star and crazy +1.
void NuclearWork(trako& r);

// Research. Out of a runaway: hp -10, exp + 1 or 2, nakayosi and star +1; false. In a runaway it
// stops it, earning no experience: condition normal, hp -5, nakayosi + 2 or 3, the countdown put
// back to its start, star + 1 or 2 (drawn in that order); true, and the handler undoes what the
// runaway display set up.
bool Research(trako& r, std::int32_t& countdownHours, std::int32_t& countdownMinutes,
              std::int32_t& countdownSeconds);

// Repair: hp -10, exp + 1 or 2, picsy + 1 or 2 (drawn in that order). The condition stays: an
// illness ends only by the evaluation, once health is up.
void Repair(trako& r);

}  // namespace rules
