// The item effects on the raising screen: the countdown picture of the runaway item, the condition
// word of the human-body item, and the end item's box and closing (the rules are
// game/rules/effects_rules.h).
#include <string>

#include "game/rules/effects_rules.h"
#include "game/state.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "screens/raising/form1.h"

std::string TForm1::ApplyItemEffect(int kind, int amount) {
  const rules::Effect effect = rules::ApplyItemEffect(rako, kind, amount, phaseTicks);
  switch (effect.course) {
    case rules::Course::stats: break;
    // The countdown goes on from the values it holds.
    case rules::Course::runaway: time_cg.show(); break;
    case rules::Course::human: feel_l.setCaption(ui::Fill(TX("%1は人間になった"), {rako.name})); break;
    case rules::Course::end:
      // Kept: the timers go on while the box is open.
      ui::ShowMessage(TX("終わりです。長い間ご苦労様でした。"));
      // The ending may have run behind the box: the raising is then over and stored already.
      if (closed()) break;
      StopTimers();
      // A fresh missile under the same name; closing the main window stores it and ends the
      // program.
      InitRecord();
      close();
      break;
  }
  return effect.line;
}
