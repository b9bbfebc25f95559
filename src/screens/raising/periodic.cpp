// What the missile does by herself, on the raising screen: the five-second changes, the runaway
// countdown drawn in time_cg, and the ending with its verdict on ダナエ国 (the rules are
// game/rules/periodic_rules.h).
#include <optional>
#include <string>

#include "game/rules/periodic_rules.h"
#include "game/state.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "screens/raising/form1.h"

void TForm1::Timer5Timer() {
  rules::FiveSecondChanges(rako, hp_l.maxValue(), illnessStep, sorrowStep, kindnessStep);
}

void TForm1::CountdownTick() {
  const std::optional<std::string> text = rules::CountdownTick(rako, countdownMinutes, countdownSeconds);
  TellTimeLeft();
  // The bitmap is gone only once the window has closed.
  if (!text || !clockBitmap) return;
  ui::Canvas& clock = clockBitmap->canvas();
  clock.rectangle(0, 0, 200, 200);
  clock.textOut(0, 0, *text);
  time_cg.canvas().draw(0, 0, *clockBitmap);
  // The clock is a picture: a screen reader reads its time as its name.
  time_cg.setReaderName(*text);
}

void TForm1::EndGame() {
  ui::Font verdictFont = feel_l.font();
  verdictFont.height = 12;
  verdictFont.points = 0;
  verdictFont.color = ui::clRed;
  feel_l.setFont(verdictFont);
  feel_l.setCaption(rules::EndingVerdict(rako, LabelNumber(tuyosa), LabelNumber(seimitu), expBase));

  // Every timer stops before the box opens, so nothing runs behind it or after the reset.
  StopTimers();
  ui::ShowMessage(TX("終わりです"));

  // A fresh missile under the same name; closing the main window stores it and ends the program.
  InitRecord();
  close();
}
