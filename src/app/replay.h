// The replay: a driver that gives a recorded run's inputs again at their game times, and checks on
// the way that the run goes as it went: every input meets the component it met then, at the game
// time it came at, and the program ends and starts again where the recorded one did.
//
// It gives only what a player could have given: an input behind an open message box or modal
// window, to a hidden window or component, at a game time before the entry before it or past what
// a run can reach (kLatestInputMs) leaves the recorded run there, and the run ends at once. So no
// recording can open boxes inside boxes without end, or wait for a game time never reached.
// The recording is read as the replay goes (RecordingReader): what is held is the next entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/recording.h"
#include "platform/drive.h"

// The latest game time an entry may have: the autoplay's longest run (100,000 hours) and an hour
// for its winding up.
inline constexpr std::int64_t kLatestInputMs = (100'000LL + 1) * 3'600'000;

class Replay : public ui::Driver {
 public:
  explicit Replay(RecordingReader reader);
  ~Replay() override;
  Replay(const Replay&) = delete;
  Replay& operator=(const Replay&) = delete;

  std::optional<ui::DriverStep> next() override;

  // Once a run of the program has ended: the seed of the start that follows in the recording.
  std::optional<std::uint64_t> nextStart();
  // The run ended where the driver had no more to give: the recorded run had ended there.
  void ranOut();
  // The run was ended before the replay was played out (a signal; a save that failed, data files
  // that could not be loaded), for this reason.
  void stopped(const std::string& why);
  // Every entry was given and the runs ended where the recorded ones did; else why not.
  std::string outcome();
  const RecordHeader& header() const { return reader_.header(); }
  const std::optional<std::uint64_t>& stored() const { return reader_.stored(); }

 private:
  // The entry to give next, read when needed; none at the end of the recording or once the replay
  // has left the recorded run.
  const RecordEntry* peek();
  void taken();
  void leave(const std::string& why);
  RecordingReader reader_;
  std::optional<RecordEntry> pending_;
  std::int64_t lastTime_ = 0;  // the game time of the entry before
  std::string left_;           // why the replay left the recorded run
};
