#include "app/replay.h"

#include <utility>

#include "platform/input.h"
#include "platform/timer.h"

namespace {

std::string Describe(const ui::Input& in) {
  return "the input at game time " + std::to_string(in.time) + " (window " + std::to_string(in.form) +
         ", component " + std::to_string(in.control) + ")";
}

}  // namespace

Replay::Replay(Recording recording) : recording_(std::move(recording)) {
  // Whatever the run takes in must be what the recorded run took in, one by one.
  ui::SetInputObserver([this](const ui::Input& seen) {
    if (!left_.empty()) return;
    if (next_ >= recording_.entries.size() || recording_.entries[next_].start ||
        !(recording_.entries[next_].input == seen)) {
      leave("at game time " + std::to_string(seen.time) + " the run took an input the recorded run did not");
      return;
    }
    ++next_;
  });
}

Replay::~Replay() { ui::SetInputObserver(nullptr); }

void Replay::leave(const std::string& why) {
  if (left_.empty()) left_ = why;
}

std::optional<ui::DriverStep> Replay::next() {
  if (!left_.empty() || next_ >= recording_.entries.size() || recording_.entries[next_].start)
    return std::nullopt;
  const ui::Input in = recording_.entries[next_].input;
  return ui::DriverStep{
      in.time, [this, in] {
        if (ui::Clock::Now() != in.time) {
          leave("the run was at game time " + std::to_string(ui::Clock::Now()) + " for " + Describe(in));
          return;
        }
        const std::size_t before = next_;
        if (!ui::DeliverInput(in))
          leave(Describe(in) + " has nothing to go to");
        else if (next_ == before)
          leave(Describe(in) + " was not taken");
      }};
}

std::optional<std::uint64_t> Replay::nextStart() {
  if (!left_.empty() || next_ >= recording_.entries.size()) return std::nullopt;
  const RecordEntry& e = recording_.entries[next_];
  if (!e.start) {
    leave("the run ended at game time " + std::to_string(ui::Clock::Now()) + ", before " + Describe(e.input));
    return std::nullopt;
  }
  if (e.input.time != ui::Clock::Now()) {
    leave("the run ended at game time " + std::to_string(ui::Clock::Now()) + ", and the recorded one at " +
          std::to_string(e.input.time));
    return std::nullopt;
  }
  ++next_;
  return e.seed;
}

void Replay::ranOut() {
  leave("at game time " + std::to_string(ui::Clock::Now()) +
        " the recorded run had ended, and this one had not");
}

std::string Replay::outcome() const {
  if (!left_.empty()) return left_;
  if (next_ < recording_.entries.size()) {
    const RecordEntry& e = recording_.entries[next_];
    return "the run ended before the recording did, at game time " + std::to_string(e.input.time);
  }
  return {};
}
