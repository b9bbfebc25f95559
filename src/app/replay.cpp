#include "app/replay.h"

#include <utility>

#include "platform/input.h"
#include "platform/language.h"
#include "platform/timer.h"

namespace {

std::string Describe(const ui::Input& in) {
  return ui::Fill(
      TU("ゲーム時刻 %1 の入力（窓 %2、部品 %3）", "the input at game time %1 (window %2, component %3)"),
      {std::to_string(in.time), std::to_string(in.form), std::to_string(in.control)});
}

}  // namespace

Replay::Replay(Recording recording) : recording_(std::move(recording)) {
  // Whatever the run takes in must be what the recorded run took in, one by one.
  ui::SetInputObserver([this](const ui::Input& seen) {
    if (!left_.empty()) return;
    if (next_ >= recording_.entries.size() || recording_.entries[next_].start ||
        !(recording_.entries[next_].input == seen)) {
      leave(ui::Fill(TU("ゲーム時刻 %1 に、記録した遊びにはない入力を受けました",
                        "at game time %1 the run took an input the recorded run did not"),
                     {std::to_string(seen.time)}));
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
          leave(ui::Fill(
              TU("%2 のとき、遊びはゲーム時刻 %1 にありました", "the run was at game time %1 for %2"),
              {std::to_string(ui::Clock::Now()), Describe(in)}));
          return;
        }
        const std::size_t before = next_;
        if (!ui::DeliverInput(in))
          leave(ui::Fill(TU("%1 の行き先がありません", "%1 has nothing to go to"), {Describe(in)}));
        else if (next_ == before)
          leave(ui::Fill(TU("%1 が受け取られませんでした", "%1 was not taken"), {Describe(in)}));
      }};
}

std::optional<std::uint64_t> Replay::nextStart() {
  if (!left_.empty() || next_ >= recording_.entries.size()) return std::nullopt;
  const RecordEntry& e = recording_.entries[next_];
  if (!e.start) {
    leave(ui::Fill(
        TU("遊びはゲーム時刻 %1 に、%2 より前に終わりました", "the run ended at game time %1, before %2"),
        {std::to_string(ui::Clock::Now()), Describe(e.input)}));
    return std::nullopt;
  }
  if (e.input.time != ui::Clock::Now()) {
    leave(ui::Fill(TU("遊びはゲーム時刻 %1 に終わり、記録した遊びは %2 に終わりました",
                      "the run ended at game time %1, and the recorded one at %2"),
                   {std::to_string(ui::Clock::Now()), std::to_string(e.input.time)}));
    return std::nullopt;
  }
  ++next_;
  return e.seed;
}

void Replay::ranOut() {
  leave(ui::Fill(TU("ゲーム時刻 %1 に、記録した遊びは終わっていましたが、この遊びは終わっていませんでした",
                    "at game time %1 the recorded run had ended, and this one had not"),
                 {std::to_string(ui::Clock::Now())}));
}

std::string Replay::outcome() const {
  if (!left_.empty()) return left_;
  if (next_ < recording_.entries.size()) {
    const RecordEntry& e = recording_.entries[next_];
    return ui::Fill(TU("遊びは記録より前に、ゲーム時刻 %1 で終わりました",
                       "the run ended before the recording did, at game time %1"),
                    {std::to_string(e.input.time)});
  }
  return {};
}
