// The missile's condition on the raising screen: the evaluation every five seconds, and the
// condition display, which writes the word, draws her portrait from the missile sheet, gives the
// research button its runaway look and runs the ending (the rules are game/rules/condition_rules.h).
#include "game/rules/condition_rules.h"
#include "game/state.h"
#include "platform/language.h"
#include "screens/raising/form1.h"

namespace {

// The missile sheet's cells are the size of rako_cg.
constexpr int kCellSize = 128;

}  // namespace

void TForm1::Timer3Timer() { EvaluateCondition(); }

void TForm1::EvaluateCondition() {
  const rules::Shown shown{LabelNumber(seimitu), LabelNumber(helth), LabelNumber(mind)};
  if (rules::EvaluateCondition(rako, aku_l.maxValue(), zasetu_l.maxValue(), shown, {expBase, expBaseTenth}))
    time_cg.show();
}

void TForm1::Timer4Timer() {
  const rules::Display shown = rules::DisplayTick(rako, animFrame, phaseTicks);
  if (shown.word) ShowConditionWord(*shown.word);
  if (shown.runawayLook) {
    seimitu_b.setFontColor(ui::clRed);
    seimitu_b.setCaption(TX("停止"));
    Timer4.setInterval(kRunawayDisplayMs);
  }
  if (shown.cell) {
    const rules::Cell& c = *shown.cell;
    const ui::Rect source{kCellSize * c.column + c.inset, kCellSize * c.row + c.inset,
                          kCellSize * (c.column + 1) - c.inset, kCellSize * (c.row + 1) - c.inset};
    rako_cg.canvas().copyRect({0, 0, kCellSize, kCellSize}, rako_haikei.picture().canvas(), source);
  }
  if (shown.ending) EndGame();
}
