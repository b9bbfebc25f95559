#include "app/autoplay.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/state.h"
#include "platform/button.h"
#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/timer.h"
#include "screens/missiletest/form5.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"
#include "screens/title/form2.h"

namespace {

// What the name box is given, a character at a time: full-width ones, and half-width ones that
// leave a name of odd length (which the start button ignores).
const char* const kTyped[] = {"ラ", "コ", "ア", "ミ", "サ", "a", "7", "イ"};

// The list shows this many whole rows; below them, as long as there are fewer entries, an empty
// area a press can hit.
constexpr int kRowsWithRoomBelow = 20;

std::string HoursMinutesSeconds(std::int64_t ms) {
  const std::int64_t s = ms / 1000;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  return buf;
}

std::string Grouped(std::int64_t n) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return digits;
}

// "1-4, 6": the levels as runs of consecutive ones.
std::string Ranges(const std::set<int>& levels) {
  std::string out;
  for (auto it = levels.begin(); it != levels.end();) {
    const int first = *it;
    int last = first;
    for (++it; it != levels.end() && *it == last + 1; ++it) last = *it;
    out +=
        (out.empty() ? "" : ", ") + std::to_string(first) + (last > first ? "-" + std::to_string(last) : "");
  }
  return out.empty() ? "none" : out;
}

}  // namespace

Autoplay::Autoplay(std::int64_t gameMs, std::uint64_t seed)
    : seed_(seed),
      generator_(seed ^ 0x9e3779b97f4a7c15ULL),
      start_(ui::Clock::Now()),
      end_(ui::Clock::Now() + gameMs) {}

int Autoplay::draw(int n) {
  return n <= 0 ? 0 : static_cast<int>(generator_() % static_cast<std::uint64_t>(n));
}

ui::DriverStep Autoplay::after(int leastMs, int mostMs, std::function<void()> act) {
  return {ui::Clock::Now() + leastMs + draw(mostMs - leastMs + 1), std::move(act)};
}

ui::DriverStep Autoplay::pick(const std::vector<Choice>& choices, int leastMs, int mostMs) {
  int total = 0;
  for (const Choice& c : choices) total += c.weight;
  int at = draw(total);
  for (const Choice& c : choices) {
    if (at < c.weight) return after(leastMs, mostMs, c.act);
    at -= c.weight;
  }
  return after(leastMs, mostMs, nullptr);
}

std::optional<ui::DriverStep> Autoplay::next() {
  const bool windingUp = ui::Clock::Now() >= end_;
  if (ui::OpenMessageBox()) return after(300, 2000, [] { ui::AnswerMessageBox(); });
  const ui::Form* modal = ui::ActiveModalForm();
  if (modal == Form2) return onTitle(windingUp);
  if (modal == Form5) return inTest(windingUp);
  // A modal window the player has no moves for here is closed by its close box.
  if (modal)
    return after(300, 3000, [] {
      if (ui::Form* m = ui::ActiveModalForm()) m->pressCloseBox();
    });
  if (!windingUp) return onRaisingScreen();
  // The closing stores the game (a save that fails ends the run there: start-up's driver goes no
  // further); a close press that closed nothing is tried again, a few times.
  if (closeTries_ >= 3) return std::nullopt;
  return after(100, 500, [this] {
    ++closeTries_;
    closing_ = true;
    Form1->pressCloseBox();
  });
}

ui::DriverStep Autoplay::onTitle(bool windingUp) {
  const auto quit = [this] {
    closing_ = true;
    Form2->Button2.click();
  };
  if (windingUp) return after(100, 500, quit);
  const auto type = [this] { Form2->Edit1.type(kTyped[draw(static_cast<int>(std::size(kTyped)))]); };
  const auto enter = [] { Form2->Edit1.keyDown(ui::kKeyReturn); };
  const auto resume = [] { Form2->Button3.click(); };
  const auto fresh = [] { Form2->start_b.click(); };
  // After an ending the stored game is continued (the name box may be typed into first); the first
  // run tries everything.
  if (afterEnding_) return pick({{10, type}, {90, resume}}, 300, 3000);
  if (runs_ <= 1) return pick({{15, type}, {5, enter}, {45, resume}, {25, fresh}, {10, quit}}, 300, 3000);
  return pick({{15, type}, {65, resume}, {5, fresh}, {15, quit}}, 300, 3000);
}

ui::DriverStep Autoplay::inTest(bool windingUp) {
  const auto fire = [] { Form5->go_b.click(); };
  if (windingUp) return after(100, 500, fire);
  return pick({{90, fire}, {10, [] { Form5->pressCloseBox(); }}}, 300, 3000);
}

ui::DriverStep Autoplay::onRaisingScreen() {
  const auto button = [this] {
    const int b = draw(10);
    return b == 0 ? ui::MouseButton::Right : b == 1 ? ui::MouseButton::Middle : ui::MouseButton::Left;
  };
  TForm1& f = *Form1;
  std::vector<Choice> choices;
  if (f.sankaku.visible()) choices.push_back({250, [&f, b = button()] { f.sankaku.press(b); }});
  if (f.item_l.count() > 0)
    choices.push_back({150, [this, &f, b = button()] {
                         // A row, or now and then the empty area below the rows.
                         const int count = f.item_l.count();
                         if (count < kRowsWithRoomBelow && draw(10) == 0)
                           f.item_l.press(-1, b);
                         else if (count > 0)
                           f.item_l.press(draw(count), b);
                       }});
  if (f.item_use_mark.visible()) choices.push_back({150, [&f, b = button()] { f.item_use_mark.press(b); }});
  for (ui::Button* training : {&f.Button1, &f.seimitu_b, &f.Button3})
    choices.push_back({40, [training] { training->click(); }});
  choices.push_back({30, [this, &f] { f.item_l.keyDown(draw(2) == 0 ? ui::kKeyUp : ui::kKeyDown); }});
  // The keyboard: Tab from the list to a button (the training ones, or the debug ones that lie
  // outside the window), then Space or Enter on it.
  choices.push_back({40, [this, &f] {
                       ui::WinControl* at = &f.item_l;
                       for (int tabs = 1 + draw(10); tabs > 0 && at; --tabs) at = at->nextInTabOrder();
                       if (auto* b = dynamic_cast<ui::Button*>(at))
                         b->keyDown(draw(5) == 0 ? ui::kKeySpace : ui::kKeyReturn);
                     }});
  if (Form3->visible()) {
    choices.push_back({80, [] {
                         if (Form3->visible()) Form3->Button1.click();
                       }});
    choices.push_back({20, [] {
                         if (Form3->visible()) Form3->pressCloseBox();
                       }});
  }
  // Rarely the player ends the run: "終了" or the close box; the game is stored, and the next run
  // continues it.
  const auto close = [this](ui::Button* b) {
    closing_ = true;
    if (b)
      b->click();
    else
      Form1->pressCloseBox();
  };
  choices.push_back({1, [close, &f] { close(&f.Button10); }});
  choices.push_back({1, [close] { close(nullptr); }});
  return pick(choices, 300, 5000);
}

void Autoplay::started() {
  ++runs_;
  closing_ = false;
  closeTries_ = 0;
  const auto refresh = Form1->Timer2.OnTimer;
  Form1->Timer2.OnTimer = [this, refresh] {
    if (refresh) refresh();
    check();
  };
}

void Autoplay::check() {
  // The level changes seldom: the set is looked at only when it does.
  if (levels_.empty() || rako.level != lastLevel_) levels_.insert(rako.level);
  lastLevel_ = rako.level;
  for (const StatRow& stat : kRecordStats) {
    const std::int32_t v = rako.*stat.field;
    if (!stat.bounded || (v >= 0 && v <= 100)) continue;
    if (++breaches_ == 1)
      firstBreach_ = std::string(stat.name) + " was " + std::to_string(v) + " after the status refresh at " +
                     HoursMinutesSeconds(ui::Clock::Now() - start_);
  }
}

bool Autoplay::wantsAnotherRun() {
  afterEnding_ = !closing_;
  if (afterEnding_) ++endings_;
  return ui::Clock::Now() < end_;
}

std::string Autoplay::summary(std::int64_t wallNanos) const {
  std::string line = "autoplay (seed " + std::to_string(seed_) +
                     "): " + PaceFigures(ui::Clock::Now() - start_, wallNanos) + "; levels reached " +
                     Ranges(levels_) + "; endings seen " + std::to_string(endings_);
  if (breaches_ > 0)
    line += "; " + std::to_string(breaches_) +
            " status refreshes left a stat out of bounds, first: " + firstBreach_;
  return line;
}

std::string PaceFigures(std::int64_t gameMs, std::int64_t wallNanos) {
  const double game = static_cast<double>(gameMs);
  const double wall = static_cast<double>(std::max<std::int64_t>(wallNanos, 1));
  char wallText[32];
  std::snprintf(wallText, sizeof wallText, "%.2f", wall / 1e9);
  return HoursMinutesSeconds(gameMs) + " of game time in " + wallText + " s of wall time, " +
         Grouped(static_cast<std::int64_t>(game * 1e6 / wall)) + "x real time";
}
