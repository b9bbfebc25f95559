// The missile's condition: its evaluation every five seconds from the derived values and stats, and
// the condition display, which writes the word, alternates two frames, pulses the runaway, launch
// and explosion cells, and plays the launch and explosion phases through to the ending.
#include <array>
#include <cstdint>
#include <string>

#include "game/state.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "screens/raising/form1.h"
#include "screens/sheets.h"

namespace {

// The missile sheet's cells are the size of rako_cg.
constexpr int kCellSize = 128;
// The pulse: every other tick a cell is copied this much smaller on each side.
constexpr int kPulseInset = 4;
// The runaway and illness draws take place this far below half the experience base, and the mind
// is low or high this far from it.
constexpr int kConditionMargin = 50;
// Codes condNormal to condExplosion have a word.
constexpr std::uint8_t kConditionWords = 9;

// The cell at column, row of the missile sheet, made smaller by inset on each side.
ui::Rect Cell(int column, int row, int inset = 0) {
  return {kCellSize * column + inset, kCellSize * row + inset, kCellSize * (column + 1) - inset,
          kCellSize * (row + 1) - inset};
}

// The runaway and illness draws: q = value div expBaseTenth; r is drawn from 0 to q - 1 for q >= 1,
// is 0 for q = 0 and never 0 for q < 0. True when r is 0.
bool DrawHits(int value) {
  // exp -109 to -91 makes the divisor 0: it is taken as 1, as for exp -90 to -81 next to it, so a
  // value that far below zero gives q < 0 and no draw, the same as on that side.
  const Int32 divisor = expBaseTenth != 0 ? expBaseTenth : Int32(1);
  const Int32 q = Int32(value) / divisor;
  if (q >= 1) return ui::Random(q) == 0;
  return q == 0;
}

// The word each condition shows, by code; condEnded has none.
const std::string& Word(std::uint8_t condition) {
  static const std::array<std::string, kConditionWords> words = {SJ("通常"),   SJ("暴走"),   SJ("病気"),
                                                                 SJ("哀しみ"), SJ("優しさ"), SJ("挫折"),
                                                                 SJ("悪"),     SJ("発射"),   SJ("爆発")};
  return words[condition];
}

}  // namespace

void TForm1::Timer3Timer() { EvaluateCondition(); }

void TForm1::EvaluateCondition() {
  std::uint8_t& condition = rako.condition;
  // Launch and explosion run their course whatever the stats do.
  if (condition == condLaunch || condition == condExplosion) return;

  if (rako.aku >= aku_l.maxValue()) {
    condition = condEvil;
    return;
  }
  if (condition == condEvil) condition = condNormal;
  if (rako.zasetu >= zasetu_l.maxValue()) {
    condition = condFrustration;
    return;
  }
  if (condition == condFrustration) condition = condNormal;
  if (condition == condRunaway) return;

  const Int32 high = expBase / 2;
  const Int32 low = high - kConditionMargin;

  const int precision = LabelNumber(seimitu);
  if (precision < low && DrawHits(precision)) {
    condition = condRunaway;
    // The countdown goes on from the values it holds.
    time_cg.show();
  }
  if (condition == condRunaway) return;

  const int health = LabelNumber(helth);
  if (health < low) {
    if (DrawHits(health)) condition = condIllness;
  } else {
    condition = condNormal;
  }
  if (condition == condIllness) return;

  const int mindValue = LabelNumber(mind);
  if (mindValue < high - kConditionMargin) condition = condSorrow;
  if (mindValue > high + kConditionMargin) condition = condKindness;
  const Int32 third = expBase / 3;
  if (2 * third <= mindValue && mindValue <= 4 * third) condition = condNormal;
}

void TForm1::Timer4Timer() {
  animFrame = 1 - animFrame;
  const int f = animFrame;
  // The pulsing cells, copied smaller at every other tick, show slightly enlarged then.
  const int inset = kPulseInset * f;
  const auto show = [this](const ui::Rect& source) {
    rako_cg.canvas().copyRect({0, 0, kCellSize, kCellSize}, rako_haikei.picture().canvas(), source);
  };
  const std::uint8_t condition = rako.condition;

  if (condition == condEnded) return;
  if (condition == condExplosion) {
    feel_l.setCaption(Word(condition));
    ++phaseTicks;
    show(Cell(1, 1, inset));
    if (phaseTicks >= kPhaseTicks) {
      phaseTicks = 0;
      rako.condition = condEnded;
      EndGame();
    }
    return;
  }
  if (condition == condLaunch) {
    feel_l.setCaption(Word(condition));
    ++phaseTicks;
    show(Cell(0, 1, inset));
    if (phaseTicks >= kPhaseTicks) {
      phaseTicks = 0;
      rako.condition = condExplosion;
    }
    return;
  }
  // A stored game may hold a code the game does not know: it shows nothing.
  if (condition >= kConditionWords) return;

  feel_l.setCaption(Word(condition));
  if (condition == condEvil) show(Cell(1, 5));
  if (condition == condFrustration) show(Cell(0, 5));
  if (condition == condRunaway) {
    seimitu_b.setFontColor(ui::clRed);
    seimitu_b.setCaption(SJ("停止"));
    Timer4.setInterval(kRunawayDisplayIntervalMs);
    // The runaway pulses on the first normal frame.
    show(Cell(0, 0, inset));
  }

  // The two-frame cells: the column is the frame; the human body has frames of its own, except
  // when ill.
  int row = -1;
  const bool human = rako.body == 2;
  switch (condition) {
    case condNormal: row = human ? 6 : 0; break;
    case condIllness: row = 2; break;
    case condSorrow: row = human ? 6 : 3; break;
    case condKindness: row = human ? 6 : 4; break;
    default: break;
  }
  if (row >= 0) show(Cell(f, row));
}
