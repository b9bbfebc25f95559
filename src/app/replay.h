// The replay: a driver that gives a recorded run's inputs again at their game times, and checks on
// the way that the run goes as it went: every input meets the component it met then, at the game
// time it came at, and the program ends and starts again where the recorded one did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/recording.h"
#include "platform/drive.h"

class Replay : public ui::Driver {
 public:
  explicit Replay(Recording recording);
  ~Replay() override;
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  std::optional<ui::DriverStep> next() override;

  // Once a run of the program has ended: the seed of the start that follows in the recording.
  std::optional<std::uint64_t> nextStart();
  // The run ended where the driver had no more to give: the recorded run had ended there.
  void ranOut();
  // Every entry was given and the runs ended where the recorded ones did; else why not.
  std::string outcome() const;
  const Recording& recording() const { return recording_; }

 private:
  void leave(const std::string& why);
  Recording recording_;
  std::size_t next_ = 0;
  std::string left_;  // why the replay left the recorded run
};
