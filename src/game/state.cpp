/*
 * Holds the program-wide variables and the two ways to set them. ResetProgramState repeats the
 * starting values given here, so a changed default must be changed in both places. InitRecord
 * touches the record alone and leaves tables and transient values as they are.
 */
#include "game/state.h"

#include "platform/random.h"

trako rako;
std::array<titem, kTableRows> itemTable;
std::array<tchar, kTableRows> charTable;
std::array<tpic, kTableRows> picTable;

std::string givenName;
std::uint8_t titlePending = 0;
std::uint8_t quitFromTitle = 0;
// These match TermsOf(0): 0 + 100 = 100, and a tenth of it is 10.
Int32 expBase = 100;
Int32 expBaseTenth = 10;
std::int32_t animFrame = 0;
std::int32_t phaseTicks = 0;
std::uint8_t illnessStep = 0;
std::uint8_t sorrowStep = 0;
std::uint8_t kindnessStep = 0;
// Zeros are no usable start: CountdownTick would take the seconds to -1 and launch at its first
// step, so ResetCountdown has to run before a runaway.
std::int32_t countdownHours = 0;
std::int32_t countdownMinutes = 0;
std::int32_t countdownSeconds = 0;
std::uint8_t visitActive = 0;
std::uint8_t arrivalFrame = 0;
std::uint8_t visitorNo = 0;
std::uint8_t visitTopic = 0;
std::uint8_t testPassed = 0;
std::uint8_t selectedItem = 0;

void ResetProgramState() {
  rako = trako{};
  itemTable.fill(titem{});
  charTable.fill(tchar{});
  picTable.fill(tpic{});
  givenName.clear();
  titlePending = 0;
  quitFromTitle = 0;
  expBase = 100;
  expBaseTenth = 10;
  animFrame = 0;
  phaseTicks = 0;
  illnessStep = sorrowStep = kindnessStep = 0;
  countdownHours = countdownMinutes = countdownSeconds = 0;
  visitActive = arrivalFrame = visitorNo = visitTopic = testPassed = selectedItem = 0;
}

// givenName must be set beforehand, as it is copied here.
void InitRecord() {
  rako.name = givenName;
  rako.condition = condNormal;
  rako.body = 1;
  // Eleven draws, in exactly this order.
  rako.hp = ui::Random(30) + 30;
  rako.nakayosi = ui::Random(10);
  rako.cool = ui::Random(5);
  rako.heart = ui::Random(5);
  rako.crazy = ui::Random(5);
  rako.ikuji = ui::Random(5);
  rako.picsy = ui::Random(5);
  rako.star = ui::Random(5);
  rako.friend_ = ui::Random(5);
  rako.uran = ui::Random(10);
  rako.justice = ui::Random(5);
  rako.aku = 0;
  rako.zasetu = 0;
  rako.exp = 0;
  // The next status refresh makes it 1.
  rako.level = 0;
  rako.owned.fill(0);
}
