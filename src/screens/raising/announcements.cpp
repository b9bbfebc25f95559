/*
 * Words each line from the values passed in and returns it; nothing is stored or spoken here, so
 * when to tell it is the caller's matter. Fixed lines are catalog texts as they stand, the others
 * fill numbered places in one, so a translation can reorder the values.
 */
#include "screens/raising/announcements.h"

#include <cmath>

#include "platform/language.h"

namespace said {
namespace {

std::string N(int n) { return std::to_string(n); }

}  // namespace

int SecondsLeft(int stepsLeft, int stepMs, double speed) {
  // Keeps a zero or negative speed out of the division below.
  if (speed <= 0) speed = 1;
  // 200 steps of 100 ms at speed 2 are 20 s of game time and 10 s of the player's. The product is
  // taken in double, so large counts cannot overflow an int.
  return static_cast<int>(std::lround(static_cast<double>(stepsLeft) * stepMs / 1000.0 / speed));
}

std::string RunawayStarted(int secondsLeft, const std::string& stopKey, const std::string& stopCaption) {
  // The seconds are %1 although the Japanese names them last: the list follows the numbers, not
  // the sentence.
  return ui::Fill(TX("暴走！ %2 キーか「%3」で止めて。残り %1 秒"), {N(secondsLeft), stopKey, stopCaption});
}

std::string TimeLeft(int seconds) { return ui::Fill(TX("残り %1 秒"), {N(seconds)}); }

std::string RunawayStopped() { return TX("暴走が止まった"); }

std::string RunawayLaunched() { return TX("発射！ 暴走は止まらなかった"); }

std::string RunawayEndedIn(const std::string& conditionWord) {
  return ui::Fill(TX("暴走が終わって、%1になった"), {conditionWord});
}

std::string LevelReached(int level) { return ui::Fill(TX("レベル %1 になった！"), {N(level)}); }

std::string LevelFell(int level) { return ui::Fill(TX("レベルが %1 に下がった"), {N(level)}); }

std::string LifeLow(int life) { return ui::Fill(TX("生命力が残りわずか、%1"), {N(life)}); }

std::string NoLifeToTrain() { return TX("生命力がないので訓練できない。生命力は五秒ごとに戻る"); }

std::string GameStored() { return TX("ゲームを保存した"); }

std::string Paused() { return TX("一時停止。P で再開"); }

std::string GoingOn(int runawaySecondsLeft) {
  if (runawaySecondsLeft <= 0) return TX("再開");
  return ui::Fill(TX("再開。暴走中、残り %1 秒"), {N(runawaySecondsLeft)});
}

std::string WaitsForThePause() { return TX("一時停止中。P で再開"); }

std::string StateLine(const State& s) {
  const std::string condition = s.runawaySecondsLeft > 0
                                    ? ui::Fill(TX("%1、残り %2 秒"), {s.condition, N(s.runawaySecondsLeft)})
                                    : s.condition;
  // All eight values are strings, so the compiler cannot notice two swapped; their order must
  // follow %1 to %8.
  return ui::Fill(TX("%1。生命力 %2、強さ %3、精密性 %4、健康 %5、心 %6、レベル %7、経験値 %8"),
                  {condition, N(s.life), N(s.strength), N(s.precision), N(s.health), N(s.mind), N(s.level),
                   N(s.experience)});
}

std::string VisitorArrives(const std::string& name, const std::string& history, const std::string& line) {
  // Without a history the text below would show empty brackets.
  if (history.empty()) return ui::Spoken(name, line);
  return ui::Fill(TX("%1（%2）「%3」"), {name, history, line});
}

std::string FireButton() { return TXC("button", "発射"); }
std::string NextButton() { return TX("次へ"); }
std::string CloseButton() { return TX("閉じる"); }

std::string DebugButton(const std::string& caption) {
  return ui::Fill(TX("%1（デバッグ用のボタン、画面の外）"), {caption});
}

}  // namespace said
