// The three training buttons: nuclear work, research (which also stops a runaway) and repair,
// each with its cue, or the refusal's, which a listener is told the reason of (the rules are
// game/rules/training_rules.h).
#include "game/rules/training_rules.h"
#include "game/state.h"
#include "platform/language.h"
#include "screens/raising/announcements.h"
#include "screens/raising/form1.h"

const std::string& TForm1::ResearchCaption() { return TX("研究"); }

bool TForm1::MayTrain() {
  if (WaitsForThePause()) return false;
  if (rules::CanTrain(rako)) return true;
  PlayCue(Cue::Refusal);
  announce(said::NoLifeToTrain());
  return false;
}

void TForm1::Button1Click() {
  if (!MayTrain()) return;
  PlayCue(Cue::NuclearWork);
  rules::NuclearWork(rako);
}

void TForm1::seimitu_bClick() {
  if (!MayTrain()) return;
  PlayCue(Cue::Research);
  // Kept: after a runaway that ended another way the button still reads 停止; research is then
  // ordinary, and the caption stays until a runaway is stopped here.
  if (!rules::Research(rako, countdownHours, countdownMinutes, countdownSeconds)) return;
  // Stopping a runaway undoes what the runaway display set up.
  seimitu_b.setCaption(ResearchCaption());
  seimitu_b.setFontColor(ui::clBlack);
  Timer4.setInterval(kDisplayMs);
  time_cg.hide();
}

void TForm1::Button3Click() {
  if (!MayTrain()) return;
  PlayCue(Cue::Repair);
  rules::Repair(rako);
}
