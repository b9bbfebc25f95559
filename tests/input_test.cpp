// The player's inputs at the layer: each kind is stamped with its game time and names its window
// and component; given again it takes the same way, with the same effect; once the program is
// ending none is taken. Driven runs: the driver's steps at their game times, modal windows and
// message boxes driven inside them, and the desk's own close requests not taken meanwhile.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/sjis.h"
#include "platform/timer.h"
#include "support/layer_fixture.h"

namespace {

// A window with one component of each kind that takes input, each handler writing what it got.
class Panel : public ui::Form {
 public:
  ui::Button button{*this, 0, 0, 50, 20, "b"};
  ui::Label label{*this, 60, 0, 40, 20, "l"};
  ui::ListBox list{*this, 0, 30, 100, 60};
  ui::Edit edit{*this, 0, 100, 100, 24, ""};
  std::vector<std::string> log;

  Panel() {
    setClientSize(200, 130);
    for (const char* row : {"a", "b", "c"}) list.add(row);
    button.OnClick = [this] { log.push_back("click"); };
    label.OnMouseDown = [this](ui::MouseButton b) {
      log.push_back("label " + std::to_string(static_cast<int>(b)));
    };
    list.OnMouseDown = [this](ui::MouseButton b) {
      log.push_back("list " + std::to_string(list.itemIndex()) + " " + std::to_string(static_cast<int>(b)));
    };
    list.OnKeySelect = [this] { log.push_back("select " + std::to_string(list.itemIndex())); };
    edit.OnKeyDown = [this](std::uint16_t& key) { log.push_back("key " + std::to_string(key)); };
    OnClose = [this] { log.push_back("close"); };
    button.setTabOrder(0);
    list.setTabOrder(1);
    edit.setTabOrder(2);
    finishLayout();
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Clock::Start(ui::Pacing::Manual);
    ui::SetModalDriver(nullptr);
    ui::SetInputObserver([this](const ui::Input& in) { seen_.push_back(in); });
    panel_.show();
    other_.show();
  }
  void TearDown() override {
    ui::SetInputObserver(nullptr);
    ui::SetDriver(nullptr, false);
    ui::SetDialogTestMode(true);
    ui::Clock::Start(ui::Pacing::Manual);
  }

  Panel panel_;
  Panel other_;
  std::vector<ui::Input> seen_;
};

struct InputCase {
  const char* name;
  std::function<void(Panel&)> act;  // the player's input, through the component's hook
  ui::InputKind kind;
  const ui::Control* (*target)(Panel&);
  int value;
  int extra;
  std::string text;
  std::vector<std::string> log;  // what the handlers got
};

const ui::Control* TheButton(Panel& p) { return &p.button; }
const ui::Control* TheLabel(Panel& p) { return &p.label; }
const ui::Control* TheList(Panel& p) { return &p.list; }
const ui::Control* TheEdit(Panel& p) { return &p.edit; }
const ui::Control* TheWindow(Panel&) { return nullptr; }

// Every kind of input is seen once, with its game time, window, component and values; given again
// from what was seen, it has the same effect and is seen the same.
TEST_F(InputTest, EveryKindIsSeenAndGivenAgainTheSameWay) {
  using K = ui::InputKind;
  const InputCase cases[] = {
      {"ButtonClick", [](Panel& p) { p.button.click(); }, K::Click, TheButton, 0, 0, "", {"click"}},
      {"ButtonSpace",
       [](Panel& p) { p.button.keyDown(ui::kKeySpace); },
       K::Click,
       TheButton,
       0,
       0,
       "",
       {"click"}},
      {"ButtonEnter",
       [](Panel& p) { p.button.keyDown(ui::kKeyReturn); },
       K::Click,
       TheButton,
       0,
       0,
       "",
       {"click"}},
      {"LabelRightPress",
       [](Panel& p) { p.label.press(ui::MouseButton::Right); },
       K::LabelPress,
       TheLabel,
       1,
       0,
       "",
       {"label 1"}},
      {"ListRowPress",
       [](Panel& p) { p.list.press(2, ui::MouseButton::Middle); },
       K::ListPress,
       TheList,
       2,
       2,
       "",
       {"list 2 2"}},
      {"ListBelowRows", [](Panel& p) { p.list.press(-1); }, K::ListPress, TheList, -1, 0, "", {"list 0 0"}},
      {"ListKeyMove",
       [](Panel& p) { p.list.keyDown(ui::kKeyDown); },
       K::ListSelect,
       TheList,
       1,
       0,
       "",
       {"select 1"}},
      {"EditKey",
       [](Panel& p) { p.edit.keyDown(ui::kKeyReturn); },
       K::EditKey,
       TheEdit,
       13,
       0,
       "",
       {"key 13"}},
      {"EditTyping", [](Panel& p) { p.edit.type("アイ"); }, K::EditText, TheEdit, 0, 0, SJ("アイ"), {}},
      {"CloseBox", [](Panel& p) { p.pressCloseBox(); }, K::CloseRequest, TheWindow, 0, 0, "", {"close"}},
  };
  std::int64_t at = 0;
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The same start for the input and for its second giving.
    const auto reset = [&] {
      other_.log.clear();
      other_.list.setItemIndex(0);
      other_.edit.setText("");
      seen_.clear();
    };
    reset();
    at += 250;
    ui::Clock::Advance(250);
    c.act(other_);
    ASSERT_EQ(seen_.size(), 1u);
    const ui::Input in = seen_[0];
    EXPECT_EQ(in.time, at);
    EXPECT_EQ(in.kind, c.kind);
    EXPECT_EQ(in.form, 1) << "the second window";
    EXPECT_EQ(ui::InputControl(in), c.target(other_));
    EXPECT_EQ(in.value, c.value);
    EXPECT_EQ(in.extra, c.extra);
    EXPECT_EQ(in.text, c.text);
    EXPECT_EQ(other_.log, c.log);
    const std::string text = other_.edit.text();

    reset();
    ASSERT_TRUE(ui::DeliverInput(in));
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0], in);
    EXPECT_EQ(other_.log, c.log);
    EXPECT_EQ(other_.edit.text(), text);
  }
  EXPECT_TRUE(panel_.log.empty());
}

// An input that names nothing this program has is not given; once the program is ending, no input
// is taken at all.
TEST_F(InputTest, NothingIsTakenThatCannotBeOrOnceTheProgramEnds) {
  ui::Input wrong;
  wrong.kind = ui::InputKind::Click;
  wrong.form = 0;
  wrong.control = 1;  // the label
  EXPECT_FALSE(ui::DeliverInput(wrong));
  wrong.form = 7;
  EXPECT_FALSE(ui::DeliverInput(wrong));
  wrong = {};
  wrong.kind = ui::InputKind::Answer;
  EXPECT_FALSE(ui::DeliverInput(wrong)) << "no message box is open";
  EXPECT_TRUE(seen_.empty());

  ui::Clock::Halt();
  panel_.button.click();
  panel_.label.press();
  EXPECT_TRUE(panel_.log.empty());
  EXPECT_TRUE(seen_.empty());
}

// The driver's steps come at their game times, with every tick before them; a modal window and a
// message box opened by a step run the driver's further steps inside until they close, while the
// timers keep firing; when the driver has no more, the run ends where it stands.
TEST_F(InputTest, DriverStepsComeAtTheirTimesAlsoInsideModalLoops) {
  ui::SetDialogTestMode(false);
  std::vector<std::string> log;
  const auto note = [&](const std::string& what) {
    log.push_back(what + "@" + std::to_string(ui::Clock::Now()));
  };
  int ticks = 0;
  ui::Timer t(100, true);
  t.OnTimer = [&] { ++ticks; };
  Script script;
  script.steps = {
      {300,
       [&] {
         note("modal");
         other_.showModal();
         note("modal closed");
       }},
      {450,
       [&] {
         note("message");
         ui::ShowMessage("x");
         note("answered");
       }},
      {700,
       [&] {
         EXPECT_TRUE(ui::OpenMessageBox());
         ui::AnswerMessageBox();
       }},
      {900, [&] { other_.close(); }},
      {1000, [&] { panel_.button.click(); }},
  };
  ui::SetDriver(&script, true);
  ui::RunDriven([] { return false; });
  EXPECT_TRUE(ui::DriverRanOut());
  EXPECT_EQ(log, (std::vector<std::string>{"modal@300", "message@450", "answered@700", "modal closed@900"}));
  EXPECT_EQ(ticks, 10);
  EXPECT_FALSE(other_.visible());
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].kind, ui::InputKind::Answer);
  EXPECT_EQ(seen_[0].time, 700);
  EXPECT_EQ(seen_[1].kind, ui::InputKind::Click);
  EXPECT_EQ(seen_[1].time, 1000);
}

// While a driver runs, a close request from the desk is not taken; the same request from a step of
// the driver is.
TEST_F(InputTest, DrivenRunTakesNoDeskInput) {
  Script script;
  script.steps = {{500, [&] { panel_.pressCloseBox(); }}};
  ui::SetDriver(&script, false);
  panel_.pressCloseBox();
  EXPECT_TRUE(panel_.log.empty());
  ui::RunDriven([] { return false; });
  EXPECT_EQ(panel_.log, (std::vector<std::string>{"close"}));
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].time, 500);
}

}  // namespace
