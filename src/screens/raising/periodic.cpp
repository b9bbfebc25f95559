// What the missile does by herself: the five-second changes by condition, the runaway countdown
// shown in time_cg, and the ending with its verdict on ダナエ国.
#include <cstdint>
#include <string>

#include "game/state.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/sjis.h"
#include "screens/raising/form1.h"
#include "screens/sheets.h"

namespace {

// Below this much life force her friendship fades at every five-second tick.
constexpr int kLowLife = 10;

// The cycles of the ill, sad and kind conditions.
constexpr std::uint8_t kIllnessCycle = 4;
constexpr std::uint8_t kSorrowCycle = 3;
constexpr std::uint8_t kKindnessCycle = 5;

// Advances a cycle step: 1, 2, ..., length, then 1 again. A cycle broken off by another condition
// resumes where it stopped.
std::uint8_t Advance(std::uint8_t& step, std::uint8_t length) {
  step = static_cast<std::uint8_t>(step + 1);
  if (step > length) step = 1;
  return step;
}

// A minute of the countdown starts at this second.
constexpr int kTopSecond = 59;

// A countdown field: two digits below 10, plain decimal from 10 on.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

void TForm1::Timer5Timer() {
  rako.hp += 2;
  if (rako.hp < kLowLife) rako.friend_ -= 1;
  if (rako.hp >= hp_l.maxValue()) rako.friend_ += 1;
  switch (rako.condition) {
    case condRunaway: RunawayTick(); break;
    case condIllness: IllnessTick(); break;
    case condSorrow: SorrowTick(); break;
    case condKindness: KindnessTick(); break;
    case condFrustration: FrustrationTick(); break;
    case condEvil: EvilTick(); break;
    default: break;
  }
}

void TForm1::RunawayTick() {
  rako.uran -= 1;
  rako.justice -= 1;
}

void TForm1::IllnessTick() {
  switch (Advance(illnessStep, kIllnessCycle)) {
    case 1:
      rako.uran -= 1;
      rako.crazy -= 1;
      break;
    case 2:
      rako.heart += 1;
      rako.cool += 1;
      break;
    case 3: rako.ikuji += 1; break;
    default: rako.nakayosi -= 1; break;
  }
  rako.hp -= 1;
}

void TForm1::SorrowTick() {
  switch (Advance(sorrowStep, kSorrowCycle)) {
    case 1: rako.crazy += 1; break;
    case 2: rako.cool += 1; break;
    default: rako.heart -= 1; break;
  }
  rako.hp -= 1;
}

void TForm1::KindnessTick() {
  switch (Advance(kindnessStep, kKindnessCycle)) {
    case 1: rako.uran -= 1; break;
    case 2: rako.friend_ += 1; break;
    case 3: rako.picsy += 1; break;
    case 4: rako.cool -= 1; break;
    default: rako.heart += 1; break;
  }
}

void TForm1::FrustrationTick() {
  rako.aku -= 1;
  rako.uran -= 1;
  rako.crazy -= 1;
  rako.ikuji += 1;
}

void TForm1::EvilTick() {
  rako.zasetu -= 1;
  rako.uran += 1;
  rako.crazy += 1;
  rako.ikuji -= 1;
  rako.heart -= 1;
  rako.justice -= 1;
  rako.star += 1;
  rako.friend_ -= 1;
}

void TForm1::CountdownTick() {
  if (rako.condition != condRunaway) return;
  // Only research resets the countdown: a runaway that ended another way leaves it where it stood.
  countdownSeconds -= 1;
  std::string text;
  const bool atZero = countdownMinutes <= 0 && countdownSeconds <= 0;
  if (atZero) {
    text = "00:00:00";
  } else {
    // A seconds field of 00 is never shown before the end: 00:04:01 is followed by 00:03:59.
    if (countdownSeconds == 0) {
      countdownSeconds = kTopSecond;
      countdownMinutes -= 1;
    }
    // The hours are always shown as 00.
    text = "00:" + TwoDigits(countdownMinutes) + ":" + TwoDigits(countdownSeconds);
  }

  // The bitmap is gone only once the window has closed.
  if (clockBitmap) {
    ui::Canvas& clock = clockBitmap->canvas();
    clock.rectangle(0, 0, 200, 200);
    clock.textOut(0, 0, text);
    time_cg.canvas().draw(0, 0, *clockBitmap);
  }
  if (atZero) rako.condition = condLaunch;
}

void TForm1::EndGame() {
  ui::Font verdictFont = feel_l.font();
  verdictFont.height = 12;
  verdictFont.points = 0;
  verdictFont.color = ui::clRed;
  feel_l.setFont(verdictFont);

  // Strength and precision as last shown, against half the experience base; missing the target
  // is told last, so it wins over a strength too low.
  const int half = expBase / 2;
  feel_l.setCaption(rako.name + SJ("はダナエ国を滅ぼした"));
  if (LabelNumber(tuyosa) < half) feel_l.setCaption(rako.name + SJ("はダナエ国を滅ぼせなかった"));
  if (LabelNumber(seimitu) < half) feel_l.setCaption(rako.name + SJ("はダナエ国を外れた"));

  // Every timer stops before the box opens, so nothing runs behind it or after the reset.
  StopTimers();
  ui::ShowMessage(SJ("終わりです"));

  // A fresh missile under the same name; closing the main window stores it and ends the program.
  InitRecord();
  close();
}
