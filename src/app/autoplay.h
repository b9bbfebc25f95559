// The autoplay: a random player, seeded, that plays through the same hooks the tests use and
// presses whatever a player can reach in the window in front. On the title screen it types into
// the name box, continues, starts afresh or (rarely) quits; on the raising screen it trains,
// answers the visitor's ▼, presses entries of the item list and "使う", moves the list's selection
// with the keyboard, reaches the hidden debug buttons with Tab and Space, presses the picture
// window's ▼ and, rarely, closes; in the missile test it presses the fire button and now and then
// the close box; it answers every message box. A random think time lies between two actions.
//
// When the program's run ends (an ending, or its own closing), the program starts again in the
// same process, until the autoplay's hours of game time are spent; after an ending it continues the
// stored game, after its own closing it chooses at the title screen as at any other.
// Then it winds up: answers what is open, lets the test end, and closes the raising screen, which
// stores the game (at a title screen it quits, and the stored game stays as it is). A save that
// fails, or data files that cannot be loaded, end its play where it stands (start-up's
// UntilAFileFails), with the stored game as it was.
//
// After every status refresh it checks that the thirteen stats are within 0 to 100, and it notes
// the levels she reaches and the endings it sees.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/drive.h"

// "1:30:00 of game time in 0.05 s of wall time, 108,000x real time".
std::string PaceFigures(std::int64_t gameMs, std::int64_t wallNanos);

class Autoplay : public ui::Driver {
 public:
  // Plays for gameMs of game time from now, drawing from its own generator seeded with seed.
  Autoplay(std::int64_t gameMs, std::uint64_t seed);

  std::optional<ui::DriverStep> next() override;

  // The program's windows exist (again): the checks go onto the status refresh.
  void started();
  // The program's run has ended (the raising screen closed): whether another run should start.
  bool wantsAnotherRun();
  // The seed of the next run's generator.
  std::uint64_t nextSeed() { return generator_(); }

  // One line: the seed, game time, wall time, speed-up, levels reached, endings seen, and any stat
  // found out of bounds.
  std::string summary(std::int64_t wallNanos) const;
  // How many status refreshes left a stat out of bounds.
  int breaches() const { return breaches_; }

 private:
  struct Choice {
    int weight;
    std::function<void()> act;
  };
  int draw(int n);
  ui::DriverStep after(int leastMs, int mostMs, std::function<void()> act);
  ui::DriverStep pick(const std::vector<Choice>& choices, int leastMs, int mostMs);
  ui::DriverStep onTitle(bool windingUp);
  ui::DriverStep inTest(bool windingUp);
  ui::DriverStep onRaisingScreen();
  void check();

  std::uint64_t seed_;
  std::mt19937_64 generator_;
  std::int64_t start_;
  std::int64_t end_;
  int runs_ = 0;
  bool closing_ = false;      // the run ends by the autoplay's own close or quit, not by an ending
  bool afterEnding_ = false;  // the run starts after an ending: the stored game is continued
  int closeTries_ = 0;
  int endings_ = 0;
  std::set<int> levels_;
  int lastLevel_ = 0;  // the level at the last check
  int breaches_ = 0;
  std::string firstBreach_;
};
