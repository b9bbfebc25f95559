// The three training buttons: nuclear work, research (which also stops a runaway) and repair.
// Each costs life force and earns a little experience; a missile with no life force left refuses.
#include "game/rules/condition_rules.h"
#include "game/rules/periodic_rules.h"
#include "game/state.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "screens/raising/form1.h"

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

void TForm1::Button1Click() {
  if (rako.hp < kLeastLife) {
    PlayCue("wav4.wav");
    return;
  }
  PlayCue("wav1.wav");
  rako.hp -= kTrainingCost;
  rako.exp += OneOrTwo();
  rako.uran += 1;
  rako.star += 1;
  rako.crazy += 1;
}

void TForm1::seimitu_bClick() {
  if (rako.hp < kLeastLife) {
    PlayCue("wav4.wav");
    return;
  }
  PlayCue("wav2.wav");
  if (rako.condition != condRunaway) {
    rako.hp -= kTrainingCost;
    rako.exp += OneOrTwo();
    rako.nakayosi += 1;
    rako.star += 1;
    return;
  }

  // Stopping a runaway undoes what the runaway display set up; it earns no experience.
  seimitu_b.setCaption(SJ("研究"));
  seimitu_b.setFontColor(ui::clBlack);
  rako.condition = condNormal;
  rako.hp -= kStopCost;
  rako.nakayosi += TwoOrThree();
  Timer4.setInterval(kDisplayMs);
  rules::ResetCountdown(countdownHours, countdownMinutes, countdownSeconds);
  time_cg.hide();
  rako.star += OneOrTwo();
}

void TForm1::Button3Click() {
  if (rako.hp < kLeastLife) {
    PlayCue("wav4.wav");
    return;
  }
  PlayCue("wav3.wav");
  // Repair leaves the condition alone: illness ends only by the evaluation, once health is up.
  rako.hp -= kTrainingCost;
  rako.exp += OneOrTwo();
  rako.picsy += OneOrTwo();
}
