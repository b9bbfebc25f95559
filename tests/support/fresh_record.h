// What a fresh missile's record holds whatever the draws, for the tests of everything that makes
// one (InitRecord, the ending, the end item) and stores it.
#pragma once

#include <string>

#include "game/state.h"

// Her name, normal, the missile body, level 0, no experience, evil or frustration, nothing owned,
// and life force within its draw's range (30 to 59).
void ExpectFreshMissile(const trako& r, const std::string& sjisName);
