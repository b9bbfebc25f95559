// What the raising screen tells a player who listens through a screen reader, beyond the captions
// its live labels announce: the runaway and how it ends, the time left, a level reached, a
// training refused, life running low, the game stored, the pause, her state on demand and a
// visitor with their history. Each is a line of Shift_JIS text in the game's language.
#pragma once

#include <string>

namespace said {

// The time left, in whole seconds of the player's real time (rounded to the nearest).
int SecondsLeft(int stepsLeft, int stepMs, double speed);

// A runaway starts: what to do (the key and the caption that stop her), and the time left.
std::string RunawayStarted(int secondsLeft, const std::string& stopKey, const std::string& stopCaption);
// The countdown passes one of the times it is told at (20, 10 and 5 seconds).
std::string TimeLeft(int seconds);
// A runaway ended: stopped (she is normal again), launched, or another condition, by its word.
std::string RunawayStopped();
std::string RunawayLaunched();
std::string RunawayEndedIn(const std::string& conditionWord);

// Her level rose to, or fell to, this level.
std::string LevelReached(int level);
std::string LevelFell(int level);
// Her life force fell below the low mark; it is now this much.
std::string LifeLow(int life);
// A training button was pressed with no life force left.
std::string NoLifeToTrain();

// The game was stored (the closing).
std::string GameStored();

// The pause: begun, and ended (with the time a runaway still has, when one runs: 0 for none).
std::string Paused();
std::string GoingOn(int runawaySecondsLeft);
// Something that plays the game was pressed during the pause.
std::string WaitsForThePause();

// Her state in one line, as the screen shows it: her condition word (with the time a runaway
// still has; 0 for none), then each value with its name.
struct State {
  std::string condition;  // Shift_JIS, as shown
  int runawaySecondsLeft;
  int life;
  int strength;
  int precision;
  int health;
  int mind;
  int level;
  int experience;
};
std::string StateLine(const State& s);

// A visitor arrives: the name, what the visitor is (the history), and the line.
std::string VisitorArrives(const std::string& name, const std::string& history, const std::string& line);

// The missile test's button, named by what it does next.
std::string FireButton();
std::string NextButton();
std::string CloseButton();

// A debug button, outside the window: its caption, and what it is.
std::string DebugButton(const std::string& caption);

}  // namespace said
