// What a player who listens through a screen reader is told on the raising screen, and the keys
// that stand in for the eyes and the mouse: a runaway with what to do and the time left, how it
// ends; a level reached; a training refused for want of life; life running low; S and R; keys 1,
// 2 and 3; the pause; the game stored; the missile test's button named by what it does next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/missiletest_rules.h"
#include "game/rules/periodic_rules.h"
#include "platform/application.h"
#include "platform/edit.h"
#include "platform/input.h"
#include "platform/internal/accessible.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "screens/raising/announcements.h"
#include "screens/raising/keys.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

// What the raising screen said (its own lines and its live labels'), as a reader hears it.
class Heard {
 public:
  Heard() {
    ui::accessible::SetObserver([this](const ui::accessible::Sent& s) {
      if (s.kind == ui::accessible::Sent::Kind::Announced && s.form == Form1) lines.push_back(s.text);
    });
  }
  ~Heard() { ui::accessible::SetObserver(nullptr); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  // The lines heard that hold this text.
  std::vector<std::string> with(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) found.push_back(l);
    return found;
  }
  bool heard(const std::string& sjisLine) const {
    for (const std::string& l : lines)
      if (l.find(ui::Utf8FromSjis(sjisLine)) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

class ListenerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartQuietGame();
    Form1->show();
    // What the window says as the desktop activates it is said now.
    Form1->sendActivation();
    ui::ProcessEvents();
    rako.hp = 50;
    Advance(1000);
  }
  void TearDown() override {
    ui::Clock::SetPaused(false);
    GameTest::TearDown();
  }
  // Runs the game until the runaway's countdown has told this many seconds (or ended).
  static void RunawayUntil(const Heard& heard, const std::string& line) {
    for (int step = 0; step < 400 && !heard.heard(line); ++step) Advance(100);
  }
};

// A runaway is told with what to do and the time left, then at 20, 10 and 5 seconds left, each
// once; stopped by key 2 within the countdown, the listener hears that she stopped.
TEST_F(ListenerTest, RunawayIsToldInTimeAndKeyTwoStopsIt) {
  Heard heard;
  rako.condition = condRunaway;
  Advance(600);
  // Told at the display's first tick, when the countdown (29.5 s from its start) has gone a few
  // steps.
  const std::vector<std::string> started = heard.with("暴走！");
  ASSERT_EQ(started.size(), 1U);
  EXPECT_TRUE(started[0] == ui::Utf8FromSjis(said::RunawayStarted(29, "2", SJ("停止"))) ||
              started[0] == ui::Utf8FromSjis(said::RunawayStarted(30, "2", SJ("停止"))))
      << started[0];
  EXPECT_EQ(Form1->feel_l.caption(), SJ("暴走"));
  RunawayUntil(heard, said::TimeLeft(10));
  EXPECT_EQ(heard.with("残り 20 秒").size(), 1U);
  EXPECT_EQ(heard.with("残り 10 秒").size(), 1U);
  EXPECT_TRUE(heard.with("残り 5 秒").empty());

  EXPECT_EQ(Form1->seimitu_b.pressKey(), ui::kKey2);
  Form1->seimitu_b.pressKeyDown();
  EXPECT_EQ(rako.condition, condNormal) << "research stopped her";
  Advance(600);
  EXPECT_TRUE(heard.heard(said::RunawayStopped()));
  Advance(10'000);
  EXPECT_TRUE(heard.with("残り 5 秒").empty()) << "after the runaway";
}

// A runaway that nobody stops counts down to every mark, and its end is told: the launch, and at
// the ending the game stored.
TEST_F(ListenerTest, RunawayNotStoppedIsToldToItsEnd) {
  Heard heard;
  rako.condition = condRunaway;
  for (int step = 0; step < 400 && rako.condition == condRunaway; ++step) Advance(100);
  Advance(200);
  for (const int mark : {20, 10, 5})
    EXPECT_EQ(heard.with("残り " + std::to_string(mark) + " 秒").size(), 1U) << mark;
  EXPECT_TRUE(heard.heard(said::RunawayLaunched()));
  for (int step = 0; step < 200 && !Form1->closed(); ++step) Advance(100);
  ASSERT_TRUE(Form1->closed()) << "the ending closes the raising screen";
  EXPECT_TRUE(heard.heard(said::GameStored()));
}

// A runaway that turns into another condition is told how it ended.
TEST_F(ListenerTest, RunawayEndedByEvilIsToldSo) {
  Heard heard;
  rako.condition = condRunaway;
  Advance(600);
  rako.aku = 100;
  Advance(5000);
  EXPECT_EQ(rako.condition, condEvil);
  EXPECT_TRUE(heard.heard(said::RunawayEndedIn(SJ("悪"))));
}

// A level reached is told with the new level, once; her life below 20 is told once, and again
// after it has been back above.
TEST_F(ListenerTest, LevelAndLowLifeAreToldOnce) {
  Heard heard;
  rako.exp = 99;
  Advance(200);
  Form1->Button1.pressKeyDown();
  Advance(300);
  EXPECT_EQ(heard.with("レベル 2 になった").size(), 1U) << "exp " << rako.exp;
  rako.hp = 15;
  Advance(100);
  Advance(1000);
  EXPECT_EQ(heard.with("生命力が残りわずか").size(), 1U);
  EXPECT_TRUE(heard.heard(said::LifeLow(15)));
  rako.hp = 40;
  Advance(100);
  rako.hp = 12;
  Advance(100);
  EXPECT_EQ(heard.with("生命力が残りわずか").size(), 2U);
}

// Keys 1, 2 and 3 press the training buttons as the mouse could; with no life left each says why
// it is refused and changes nothing; behind the missile test they press nothing.
TEST_F(ListenerTest, TrainingKeysPressAsTheMouseCould) {
  const struct {
    ui::Button TForm1::*button;
    std::uint16_t key;
  } buttons[] = {
      {&TForm1::Button1, ui::kKey1}, {&TForm1::seimitu_b, ui::kKey2}, {&TForm1::Button3, ui::kKey3}};
  for (const auto& b : buttons) {
    ui::Button& button = Form1->*b.button;
    SCOPED_TRACE(ui::Utf8FromSjis(button.caption()));
    EXPECT_EQ(button.pressKey(), b.key);
    rako.hp = 50;
    button.pressKeyDown();
    EXPECT_EQ(rako.hp, 40) << "trained";

    Heard heard;
    rako.hp = 0;
    const trako before = rako;
    button.pressKeyDown();
    EXPECT_EQ(heard.lines, std::vector<std::string>{ui::Utf8FromSjis(said::NoLifeToTrain())});
    EXPECT_EQ(rako.exp, before.exp);

    rako.hp = 50;
    ui::SetModalDriver([&](ui::Form& test) {
      button.pressKeyDown();
      test.close();
    });
    Form5->showModal();
    ui::SetModalDriver(nullptr);
    EXPECT_EQ(rako.hp, 50) << "behind the missile test";
    // Back from it, the window speaks again once the desktop has activated it.
    Form1->sendActivation();
    ui::ProcessEvents();
  }
}

// S says her state in one line, as the screen shows it; R says the last line again. Both are keys
// of the window, taken as the player's inputs.
TEST_F(ListenerTest, StateAndTheLastLineOnDemand) {
  std::vector<ui::Input> taken;
  ui::SetInputObserver([&](const ui::Input& in) { taken.push_back(in); });
  Heard heard;
  Form1->keyDown(ui::kKeyS);
  const std::string state = ui::Utf8FromSjis(
      said::StateLine({Form1->feel_l.caption(), 0, Form1->hp_l.progress(), LabelNumber(Form1->tuyosa),
                       LabelNumber(Form1->seimitu), LabelNumber(Form1->helth), LabelNumber(Form1->mind),
                       LabelNumber(Form1->lv_l), LabelNumber(Form1->exp_l)}));
  ASSERT_EQ(heard.lines, std::vector<std::string>{state});
  EXPECT_EQ(state.rfind(ui::Utf8FromSjis(Form1->feel_l.caption()) + "。生命力 ", 0), 0U) << state;
  Form1->keyDown(ui::kKeyR);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{state, state}));
  ui::SetInputObserver(nullptr);
  ASSERT_EQ(taken.size(), 2U);
  EXPECT_EQ(taken[0].kind, ui::InputKind::WindowKey);
  EXPECT_EQ(taken[0].value, ui::kKeyS);
  EXPECT_EQ(taken[1].value, ui::kKeyR);
}

// P holds the game's time: no timer fires (her life does not come back, the countdown stands),
// what plays the game is refused with the reason, the caption says so; P again goes on.
TEST_F(ListenerTest, PauseHoldsTheGameAndSaysSo) {
  Heard heard;
  rako.condition = condRunaway;
  Advance(600);
  const std::string caption = Form1->caption();
  Form1->keyDown(ui::kKeyP);
  EXPECT_TRUE(ui::Clock::Paused());
  EXPECT_EQ(Form1->caption(), caption + SJ("（一時停止）"));
  EXPECT_TRUE(heard.heard(said::Paused()));
  const trako held = rako;
  const std::int32_t seconds = countdownSeconds;
  Advance(60'000);
  EXPECT_EQ(rako.hp, held.hp);
  EXPECT_EQ(countdownSeconds, seconds);
  Form1->Button1.click();
  Form1->seimitu_b.pressKeyDown();
  EXPECT_EQ(rako.hp, held.hp) << "no training in the pause";
  EXPECT_EQ(rako.condition, condRunaway);
  EXPECT_EQ(heard.with("一時停止中").size(), 2U);

  Form1->keyDown(ui::kKeyP);
  EXPECT_FALSE(ui::Clock::Paused());
  EXPECT_EQ(Form1->caption(), caption);
  const int left = said::SecondsLeft(rules::CountdownStepsLeft(countdownMinutes, countdownSeconds),
                                     TForm1::kCountdownStepMs, ui::Clock::speed());
  EXPECT_GT(left, 0);
  EXPECT_TRUE(heard.heard(said::GoingOn(left)));
  Advance(5000);
  EXPECT_NE(countdownSeconds, seconds);
}

// The missile test's button is named by what its next press does, its pictures by whom they show.
TEST_F(ListenerTest, MissileTestButtonSaysWhatItDoesNext) {
  std::vector<std::string> names;
  ui::SetModalDriver([&](ui::Form& test) {
    EXPECT_EQ(Form5->rako_cg.readerName(), rako.name);
    EXPECT_EQ(Form5->boy_cg.readerName(), charTable[visitorNo].name);
    for (int press = 0; press < 10; ++press) {
      names.push_back(ui::Utf8FromSjis(Form5->go_b.readerName()));
      const bool closes = Form5->testStep == rules::stepClose;
      Form5->go_b.click();
      if (closes) return;
    }
    test.close();
  });
  Form5->showModal();
  ui::SetModalDriver(nullptr);
  ASSERT_GE(names.size(), 3U);
  EXPECT_EQ(names.front(), "発射");
  EXPECT_EQ(names.back(), "閉じる");
  for (std::size_t i = 1; i + 1 < names.size(); ++i) EXPECT_EQ(names[i], "次へ") << i;
}

// Every key the help names is bound on the raising screen to what it says: a key of the window, a
// training button's, ▼'s, or Enter in the item list.
TEST_F(ListenerTest, EveryKeyTheHelpNamesIsBound) {
  const auto bound = [](std::uint16_t code) {
    if (Form1->hasKey(code)) return true;
    for (const ui::Button* b : {&Form1->Button1, &Form1->seimitu_b, &Form1->Button3})
      if (b->pressKey() == code) return true;
    if (Form1->sankaku.pressKey() == code) return true;
    return code == ui::kKeyReturn && Form1->item_l.enterPresses() == &Form1->item_use_mark;
  };
  ASSERT_FALSE(RaisingKeys().empty());
  for (const RaisingKey& k : RaisingKeys()) EXPECT_TRUE(bound(k.code)) << k.key;
  for (const std::uint16_t code : {ui::kKeyS, ui::kKeyR, ui::kKeyP, ui::kKey1, ui::kKey2, ui::kKey3}) {
    bool named = false;
    for (const RaisingKey& k : RaisingKeys()) named = named || k.code == code;
    EXPECT_TRUE(named) << "key " << code << " is bound but the help does not name it";
  }
}

}  // namespace
