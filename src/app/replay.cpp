#include "app/replay.h"

#include <utility>

#include "platform/input.h"
#include "platform/language.h"
#include "platform/timer.h"

namespace {

std::string Describe(const RecordEntry& e) {
  return ui::Fill(TU("%1 行目：ゲーム時刻 %2 の入力（窓 %3、部品 %4）"),
                  {std::to_string(e.line), std::to_string(e.input.time), std::to_string(e.input.form),
                   std::to_string(e.input.control)});
}

}  // namespace

Replay::Replay(RecordingReader reader) : reader_(std::move(reader)) {
  // Whatever the run takes in must be what the recorded run took in, one by one.
  ui::SetInputObserver([this](const ui::Input& seen) {
    if (!left_.empty()) return;
    const RecordEntry* e = peek();
    if (!e || e->start || !(e->input == seen)) {
      leave(ui::Fill(TU("ゲーム時刻 %1 に、記録した遊びにはない入力を受けました"),
                     {std::to_string(seen.time)}));
      return;
    }
    taken();
  });
}

Replay::~Replay() { ui::SetInputObserver(nullptr); }

// The first reason stands, since later differences may only follow from it.
void Replay::leave(const std::string& why) {
  if (left_.empty()) left_ = why;
}

const RecordEntry* Replay::peek() {
  if (!left_.empty()) return nullptr;
  if (!pending_) {
    // After its last entry the reader gives none, and no error.
    std::string error;
    pending_ = reader_.next(error);
    if (!error.empty()) {
      leave(error);
      return nullptr;
    }
    if (pending_) {
      const std::int64_t t = pending_->input.time;
      const std::string line = std::to_string(pending_->line);
      if (t < lastTime_)
        leave(ui::Fill(TU("%1 行目：ゲーム時刻 %2 は、その前の行のゲーム時刻 %3 より前です"),
                       {line, std::to_string(t), std::to_string(lastTime_)}));
      else if (t > kLatestInputMs)
        leave(ui::Fill(TU("%1 行目：ゲーム時刻 %2 は、遊びが届くいちばん遅い時刻 %3 より後です"),
                       {line, std::to_string(t), std::to_string(kLatestInputMs)}));
      if (!left_.empty()) return nullptr;
    }
  }
  return pending_ ? &*pending_ : nullptr;
}

// Needs a pending entry, so call it only after peek() has returned one.
void Replay::taken() {
  lastTime_ = pending_->input.time;
  pending_.reset();
}

std::optional<ui::DriverStep> Replay::next() {
  const RecordEntry* e = peek();
  if (!e || e->start) return std::nullopt;
  const RecordEntry entry = *e;
  return ui::DriverStep{entry.input.time, [this, entry] {
                          const ui::Input& in = entry.input;
                          // Given meanwhile, inside a window that opened while the run waited for it.
                          if (!pending_ || pending_->line != entry.line) return;
                          if (ui::Clock::Now() != in.time) {
                            leave(ui::Fill(TU("%2 のとき、遊びはゲーム時刻 %1 にありました"),
                                           {std::to_string(ui::Clock::Now()), Describe(entry)}));
                            return;
                          }
                          // A player presses only what is in front of them.
                          if (const std::string why = ui::Unreachable(in); !why.empty()) {
                            leave(ui::Fill(TU("%1は%2"), {Describe(entry), why}));
                            return;
                          }
                          if (!ui::DeliverInput(in))
                            leave(ui::Fill(TU("%1 の行き先がありません"), {Describe(entry)}));
                          else if (pending_ && pending_->line == entry.line)
                            leave(ui::Fill(TU("%1 が受け取られませんでした"), {Describe(entry)}));
                        }};
}

std::optional<std::uint64_t> Replay::nextStart() {
  const RecordEntry* e = peek();
  if (!e) return std::nullopt;
  if (!e->start) {
    leave(ui::Fill(TU("遊びはゲーム時刻 %1 に、%2 より前に終わりました"),
                   {std::to_string(ui::Clock::Now()), Describe(*e)}));
    return std::nullopt;
  }
  if (e->input.time != ui::Clock::Now()) {
    leave(ui::Fill(TU("遊びはゲーム時刻 %1 に終わり、記録した遊びは %2 に終わりました"),
                   {std::to_string(ui::Clock::Now()), std::to_string(e->input.time)}));
    return std::nullopt;
  }
  const std::uint64_t seed = e->seed;
  taken();
  return seed;
}

void Replay::ranOut() {
  leave(ui::Fill(TU("ゲーム時刻 %1 に、記録した遊びは終わっていましたが、この遊びは終わっていませんでした"),
                 {std::to_string(ui::Clock::Now())}));
}

void Replay::stopped(const std::string& why) {
  // What came after it (the end of the session's close requests and answers) was no input of the
  // recorded run: this is the reason, whatever the replay saw after it.
  left_ = why;
}

std::string Replay::outcome() {
  if (!left_.empty()) return left_;
  if (const RecordEntry* e = peek())
    return ui::Fill(TU("遊びは記録より前に、ゲーム時刻 %1 で終わりました"), {std::to_string(e->input.time)});
  return left_;
}
