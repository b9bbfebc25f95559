// What a player who listens through a screen reader is told on the raising screen, beyond the live
// labels' captions: a runaway with what to do and the time left, how it ended, a level reached,
// life running low; the keys for a reader (S her state, R the last line again); and the pause (P),
// which holds the game's time while the windows stay there to be read. The lines themselves are
// announcements.cpp.
#include "game/rules/periodic_rules.h"
#include "game/state.h"
#include "platform/language.h"
#include "platform/timer.h"
#include "screens/raising/announcements.h"
#include "screens/raising/form1.h"

namespace {

// Life below this is told as running low.
constexpr int kLowLife = 20;
// The times left that a runaway's countdown tells, in seconds of the player's time.
constexpr int kTimeMarks[] = {20, 10, 5};

const std::string& StopCaption() { return TX("停止"); }
const std::string& PausedMark() { return TX("（一時停止）"); }

}  // namespace

void TForm1::ListenAfresh() {
  toldCondition_ = condNormal;
  toldLevel_ = -1;
  toldLifeLow_ = false;
  told_.clear();
}

int TForm1::RunawaySecondsLeft() const {
  if (rako.condition != condRunaway) return 0;
  return said::SecondsLeft(rules::CountdownStepsLeft(countdownMinutes, countdownSeconds), kCountdownStepMs,
                           ui::Clock::speed());
}

void TForm1::ShowConditionWord(const std::string& word) {
  const std::uint8_t before = toldCondition_;
  const std::uint8_t now = rako.condition;
  toldCondition_ = now;
  if (now == before || (now != condRunaway && before != condRunaway)) {
    feel_l.setCaption(word);
    return;
  }
  if (now == condRunaway) {
    toldSecondsLeft_ = RunawaySecondsLeft();
    feel_l.setCaption(word, said::RunawayStarted(toldSecondsLeft_, "2", StopCaption()));
  } else if (now == condLaunch) {
    feel_l.setCaption(word, said::RunawayLaunched());
  } else if (now == condNormal) {
    feel_l.setCaption(word, said::RunawayStopped());
  } else {
    feel_l.setCaption(word, said::RunawayEndedIn(word));
  }
}

void TForm1::TellStatus(int life, int level) {
  if (toldLevel_ >= 0 && level > toldLevel_) Tell(said::LevelReached(level));
  if (toldLevel_ >= 0 && level < toldLevel_) Tell(said::LevelFell(level));
  toldLevel_ = level;
  if (life < kLowLife && !toldLifeLow_) Tell(said::LifeLow(life));
  toldLifeLow_ = life < kLowLife;
}

void TForm1::TellTimeLeft() {
  if (rako.condition != condRunaway) return;
  const int left = RunawaySecondsLeft();
  for (const int mark : kTimeMarks)
    if (left <= mark && toldSecondsLeft_ > mark) {
      Tell(said::TimeLeft(mark));
      toldSecondsLeft_ = mark;
    }
}

void TForm1::Tell(const std::string& line) {
  if (!told_.empty()) told_ += ' ';
  told_ += line;
}

void TForm1::SayTold() {
  // Behind the title screen nothing is said: what the record told before it became the game's is
  // forgotten when the game is loaded (ListenAfresh), what the loaded game told waits for the
  // title screen to go.
  if (titlePending != 0 || told_.empty()) return;
  announce(told_);
  told_.clear();
}

bool TForm1::WaitsForThePause() {
  if (!ui::Clock::Paused()) return false;
  announce(said::WaitsForThePause());
  return true;
}

void TForm1::SayState() {
  announce(said::StateLine({feel_l.caption(), RunawaySecondsLeft(), hp_l.progress(), LabelNumber(tuyosa),
                            LabelNumber(seimitu), LabelNumber(helth), LabelNumber(mind), LabelNumber(lv_l),
                            LabelNumber(exp_l)}));
}

void TForm1::SayAgain() { announceAgain(); }

void TForm1::PauseOrGoOn() {
  // The game's time stands still: the timers, the countdown, the visitors. The windows stay as
  // they are, to be read; what would play the game waits (WaitsForThePause).
  if (!ui::Clock::Paused()) {
    ui::Clock::SetPaused(true);
    captionBeforePause_ = caption();
    setCaption(captionBeforePause_ + PausedMark());
    announce(said::Paused());
    return;
  }
  ui::Clock::SetPaused(false);
  setCaption(captionBeforePause_);
  announce(said::GoingOn(RunawaySecondsLeft()));
}
