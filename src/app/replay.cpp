#include "app/replay.h"

#include <utility>

#include "platform/input.h"
#include "platform/timer.h"

namespace {

std::string Describe(const RecordEntry& e) {
  return "line " + std::to_string(e.line) + ": the input at game time " + std::to_string(e.input.time) +
         " (window " + std::to_string(e.input.form) + ", component " + std::to_string(e.input.control) + ")";
}

}  // namespace

Replay::Replay(RecordingReader reader) : reader_(std::move(reader)) {
  // Whatever the run takes in must be what the recorded run took in, one by one.
  ui::SetInputObserver([this](const ui::Input& seen) {
    if (!left_.empty()) return;
    const RecordEntry* e = peek();
    if (!left_.empty()) return;
    if (!e || e->start || !(e->input == seen)) {
      leave("at game time " + std::to_string(seen.time) + " the run took an input the recorded run did not");
      return;
    }
    taken();
  });
}

Replay::~Replay() { ui::SetInputObserver(nullptr); }

void Replay::leave(const std::string& why) {
  if (left_.empty()) left_ = why;
}

const RecordEntry* Replay::peek() {
  if (!left_.empty()) return nullptr;
  if (!pending_ && !finished_) {
    std::string error;
    pending_ = reader_.next(error);
    finished_ = !pending_;
    if (!error.empty()) {
      leave(error);
      return nullptr;
    }
    if (pending_) {
      const std::int64_t t = pending_->input.time;
      const std::string where = "line " + std::to_string(pending_->line) + ": game time " + std::to_string(t);
      if (t < lastTime_)
        leave(where + " comes before the game time of the entry before it, " + std::to_string(lastTime_));
      else if (t > kLatestInputMs)
        leave(where + " lies past the latest a run can reach, " + std::to_string(kLatestInputMs));
      if (!left_.empty()) return nullptr;
    }
  }
  return pending_ ? &*pending_ : nullptr;
}

void Replay::taken() {
  lastTime_ = pending_->input.time;
  pending_.reset();
}

std::optional<ui::DriverStep> Replay::next() {
  const RecordEntry* e = peek();
  if (!e || e->start) return std::nullopt;
  const RecordEntry entry = *e;
  return ui::DriverStep{
      entry.input.time, [this, entry] {
        const ui::Input& in = entry.input;
        // Given meanwhile, inside a window that opened while the run waited for it.
        if (!pending_ || pending_->line != entry.line) return;
        if (ui::Clock::Now() != in.time) {
          leave("the run was at game time " + std::to_string(ui::Clock::Now()) + " for " + Describe(entry));
          return;
        }
        // A player presses only what is in front of them.
        if (const std::string why = ui::Unreachable(in); !why.empty()) {
          leave(Describe(entry) + " " + why);
          return;
        }
        if (!ui::DeliverInput(in))
          leave(Describe(entry) + " has nothing to go to");
        else if (pending_ && pending_->line == entry.line)
          leave(Describe(entry) + " was not taken");
      }};
}

std::optional<std::uint64_t> Replay::nextStart() {
  const RecordEntry* e = peek();
  if (!e) return std::nullopt;
  if (!e->start) {
    leave("the run ended at game time " + std::to_string(ui::Clock::Now()) + ", before " + Describe(*e));
    return std::nullopt;
  }
  if (e->input.time != ui::Clock::Now()) {
    leave("the run ended at game time " + std::to_string(ui::Clock::Now()) + ", and the recorded one at " +
          std::to_string(e->input.time));
    return std::nullopt;
  }
  const std::uint64_t seed = e->seed;
  taken();
  return seed;
}

void Replay::ranOut() {
  leave("at game time " + std::to_string(ui::Clock::Now()) +
        " the recorded run had ended, and this one had not");
}

void Replay::stoppedBy(const std::string& signal) {
  // What the end of the session gave (its close requests and answers) was no input of the recorded
  // run: the signal is the reason, whatever the replay saw after it.
  left_ = signal + " ended the run at game time " + std::to_string(ui::Clock::Now()) +
          ", before the replay was done";
}

std::string Replay::outcome() {
  if (!left_.empty()) return left_;
  if (const RecordEntry* e = peek())
    return "the run ended before the recording did, at game time " + std::to_string(e->input.time);
  return left_;
}
