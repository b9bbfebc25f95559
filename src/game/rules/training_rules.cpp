#include "game/rules/training_rules.h"

#include "game/rules/periodic_rules.h"
#include "platform/random.h"

namespace rules {

namespace {

// What an ordinary training costs, and what stopping a runaway costs.
constexpr int kTrainingCost = 10;
constexpr int kStopCost = 5;

// Below this much life force every training is refused.
constexpr int kLeastLife = 1;

// A random 1 or 2, and a random 2 or 3.
int OneOrTwo() { return 1 + ui::Random(2); }
int TwoOrThree() { return 2 + ui::Random(2); }

}  // namespace

bool CanTrain(const trako& r) { return r.hp >= kLeastLife; }

void NuclearWork(trako& r) {
  r.hp -= kTrainingCost;
  r.exp += OneOrTwo();
  r.uran += 1;
  r.star += 1;
  r.crazy += 1;
}

bool Research(trako& r, std::int32_t& countdownHours, std::int32_t& countdownMinutes,
              std::int32_t& countdownSeconds) {
  if (r.condition != condRunaway) {
    r.hp -= kTrainingCost;
    r.exp += OneOrTwo();
    r.nakayosi += 1;
    r.star += 1;
    return false;
  }
  r.condition = condNormal;
  r.hp -= kStopCost;
  r.nakayosi += TwoOrThree();
  ResetCountdown(countdownHours, countdownMinutes, countdownSeconds);
  r.star += OneOrTwo();
  return true;
}

void Repair(trako& r) {
  r.hp -= kTrainingCost;
  r.exp += OneOrTwo();
  r.picsy += OneOrTwo();
}

}  // namespace rules
