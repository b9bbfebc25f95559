// The raising screen's set-up, debug buttons, sound cues and closing.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "game/rules/missiletest_rules.h"
#include "game/savefile.h"
#include "platform/files.h"
#include "platform/session.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"
#include "support/pictures.h"

namespace {

class RaisingTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseProgramCopy(true);
  }
  std::string savePath() const { return programDir_ + "mydata.dat"; }
};

// After creation the scene shows cell 0, the portrait the first normal frame, the labels their
// design captions, and the timers stand as designed.
TEST_F(RaisingTest, CreationSetsUpTheScreen) {
  CreateWindows();
  EXPECT_TRUE(ui::Dialogs().errors.empty());
  EXPECT_EQ(titlePending, 1);
  for (auto [x, y] : {std::pair{0, 0}, {99, 179}, {50, 90}})
    EXPECT_EQ(Form1->boy_cg.picture().canvas().pixel(x, y), CoordinateColour(x, y));
  for (auto [x, y] : {std::pair{0, 0}, {127, 127}, {64, 3}})
    EXPECT_EQ(Form1->rako_cg.picture().canvas().pixel(x, y), CoordinateColour(x, y));

  const std::pair<const ui::Label*, std::string> captions[] = {{&Form1->feel_l, SJ("状況")},
                                                               {&Form1->kaiwa, SJ("会話")},
                                                               {&Form1->itemabout, SJ("アイテムアバウト")},
                                                               {&Form1->char_name, SJ("名前")},
                                                               {&Form1->char_about, SJ("経歴")},
                                                               {&Form1->tuyosa, "0000"},
                                                               {&Form1->seimitu, "0000"},
                                                               {&Form1->helth, "0000"},
                                                               {&Form1->mind, "0000"},
                                                               {&Form1->exp_l, "00000"},
                                                               {&Form1->lv_l, "00"}};
  for (const auto& [label, caption] : captions) EXPECT_EQ(label->caption(), caption);
  EXPECT_FALSE(Form1->sankaku.visible());
  EXPECT_FALSE(Form1->item_use_mark.visible());
  EXPECT_FALSE(Form1->time_cg.visible());
  EXPECT_EQ(Form1->caption(), "Form1");

  // The intervals as the game has them, written out: a table of the form's own constants would
  // pass whatever they were changed to.
  const std::tuple<const ui::Timer*, int, bool> timers[] = {
      {&Form1->Timer1, 1000, false}, {&Form1->Timer2, 100, true},  {&Form1->Timer3, 5000, true},
      {&Form1->Timer4, 600, false},  {&Form1->Timer5, 5000, true}, {&Form1->Timer6, 600, true}};
  for (const auto& [t, interval, on] : timers) {
    EXPECT_EQ(t->interval(), interval);
    EXPECT_EQ(t->enabled(), on);
  }
  ASSERT_NE(clockBitmap, nullptr);
  EXPECT_EQ(clockBitmap->width(), 100);
  EXPECT_EQ(clockBitmap->height(), 50);
  EXPECT_EQ(clockBitmap->canvas().brushColor, ui::clBtnFace);
  EXPECT_EQ(Form1->time_cg.canvas().brushColor, ui::clBtnFace);
  EXPECT_EQ(countdownHours, 0);
  EXPECT_EQ(countdownMinutes, 4);
  EXPECT_EQ(countdownSeconds, 59);
}

// papa.BMP and iede.BMP are not required: without them the set-up goes on silently; a broken one
// is reported, and the countdown bitmap is still made.
TEST_F(RaisingTest, UnderlayPicturesAreOptional) {
  std::filesystem::remove(programDir_ + "papa.BMP");
  std::filesystem::remove(programDir_ + "iede.BMP");
  CreateWindows();
  EXPECT_TRUE(ui::Dialogs().errors.empty());
  EXPECT_EQ(Form1->rako_cg.picture().canvas().pixel(10, 10), CoordinateColour(10, 10));
  EXPECT_NE(clockBitmap, nullptr);
  TearDown();
  SetUp();

  WriteFile(programDir_ + "papa.BMP", "BM not a picture");
  CreateWindows();
  ASSERT_EQ(ui::Dialogs().errors.size(), 1u);
  EXPECT_NE(ui::Dialogs().errors[0].find("papa.BMP"), std::string::npos);
  EXPECT_EQ(ui::Dialogs().captions[0], SJ("ラコ"));
  EXPECT_NE(clockBitmap, nullptr);
  EXPECT_EQ(Form1->boy_cg.picture().canvas().pixel(20, 20), CoordinateColour(20, 20));
}

// Each debug button makes one addition and nothing else; exp_down four times gives -120.
TEST_F(RaisingTest, DebugButtonsEachMakeOneAddition) {
  CreateWindows();
  struct Case {
    ui::Button& button;
    Int32 trako::*field;
    int change;
  };
  const Case cases[] = {{Form1->Button2, &trako::exp, 30},    {Form1->Button4, &trako::exp, -30},
                        {Form1->Button5, &trako::hp, 30},     {Form1->Button6, &trako::aku, 30},
                        {Form1->Button7, &trako::aku, -30},   {Form1->Button8, &trako::zasetu, 30},
                        {Form1->Button9, &trako::zasetu, -30}};
  for (const Case& c : cases) {
    rako = trako{};
    c.button.click();
    EXPECT_EQ(rako.*c.field, c.change) << c.button.caption();
    EXPECT_EQ(rako.hp + rako.exp + rako.aku + rako.zasetu, c.change);
  }
  rako = trako{};
  for (int i = 0; i < 4; ++i) Form1->Button4.click();
  EXPECT_EQ(rako.exp, -120);
  Advance(200);
  EXPECT_EQ(Form1->exp_l.caption(), "-120");
  EXPECT_EQ(rako.level, 0);  // -120 div 100 + 1
}

// The debug buttons lie outside the client area, yet the Tab key reaches them, in tab order.
TEST_F(RaisingTest, TabReachesTheHiddenDebugButtons) {
  CreateWindows();
  EXPECT_GE(Form1->Button2.left(), Form1->clientWidth());
  const ui::WinControl* order[] = {&Form1->item_l,  &Form1->Button1, &Form1->seimitu_b, &Form1->Button3,
                                   &Form1->Button2, &Form1->Button4, &Form1->Button5,   &Form1->Button6,
                                   &Form1->Button7, &Form1->Button8, &Form1->Button9,   &Form1->Button10};
  for (std::size_t i = 1; i < std::size(order); ++i) EXPECT_EQ(order[i - 1]->nextInTabOrder(), order[i]) << i;
}

// The close box and "終了" store the game; quitting from the title stores nothing.
TEST_F(RaisingTest, ClosingStoresTheGameUnlessQuitFromTheTitle) {
  for (int path = 0; path < 2; ++path) {
    CreateWindows();
    StartNewGame(SJ("ぴぴぴ"));
    rako.exp = 77 + path;
    if (path == 0)
      Form1->pressCloseBox();
    else
      Form1->Button10.click();
    EXPECT_TRUE(Form1->closed());
    EXPECT_EQ(clockBitmap, nullptr);
    // Nothing runs after the closing: no timer acts on what it freed.
    rako.hp = 500;
    Advance(6000);
    EXPECT_EQ(rako.hp, 500);
    trako stored;
    std::swap(stored, rako);
    ReadSaveFile();
    EXPECT_EQ(rako.exp, 77 + path);
    EXPECT_EQ(rako.name, SJ("ぴぴぴ"));
    TearDown();
    SetUp();
  }
}

// The stored record, read back (the one in memory is kept).
trako Stored() {
  trako kept;
  std::swap(kept, rako);
  ReadSaveFile();
  std::swap(kept, rako);
  return kept;
}

enum class Modal { Title, MissileTest, MessageBox };

// While a modal window is up (the title screen, the missile test, a message box) the raising
// screen takes no input: its close request does nothing. Afterwards it closes and stores.
TEST_F(RaisingTest, CloseRequestsBehindAModalWindowAreIgnored) {
  const std::pair<const char*, Modal> cases[] = {
      {"title", Modal::Title}, {"missile test", Modal::MissileTest}, {"message box", Modal::MessageBox}};
  for (auto [name, modal] : cases) {
    CreateWindows();
    const auto request = [name = name] {
      Form1->pressCloseBox();
      EXPECT_FALSE(Form1->closed()) << name;
    };
    if (modal == Modal::Title) {
      ui::SetModalDriver([&](ui::Form&) {
        request();
        Form2->start_b.click();
      });
      Form1->sendActivation();
    } else {
      StartNewGame(SJ("ぴぴぴ"));
    }
    if (modal == Modal::MissileTest) {
      ui::SetModalDriver([&](ui::Form&) {
        request();
        Form5->pressCloseBox();
      });
      Form5->showModal();
    }
    if (modal == Modal::MessageBox) {
      ui::SetDialogHook(request);
      ui::ShowMessage("box");
    }
    ui::SetModalDriver(nullptr);
    ui::SetDialogHook(nullptr);
    EXPECT_FALSE(std::filesystem::exists(savePath())) << name;
    Form1->pressCloseBox();
    EXPECT_TRUE(Form1->closed()) << name;
    EXPECT_EQ(Stored().name, SJ("ぴぴぴ")) << name;
    TearDown();
    SetUp();
  }
}

// SIGTERM or SIGHUP during a game is the raising screen's close request: the game is stored and
// the program ends.
TEST_F(RaisingTest, SignalsStoreTheGame) {
  for (int sig : {SIGTERM, SIGHUP}) {
    CreateWindows();
    StartNewGame(SJ("ぴぴぴ"));
    rako.exp = 77;
    {
      const ui::SessionEnd watch(*Form1);
      std::raise(sig);
      EXPECT_TRUE(ProcessEventsUntil([] { return Form1->closed(); })) << sig;
    }
    const trako stored = Stored();
    EXPECT_EQ(stored.name, SJ("ぴぴぴ")) << sig;
    EXPECT_EQ(stored.exp, 77) << sig;
    TearDown();
    SetUp();
  }
}

// A signal while the missile test is up closes the test first, as its close box does (a drawn
// course is finished with its changes), and then stores the game with the outcome.
TEST_F(RaisingTest, ASignalDuringTheTestFinishesItBeforeStoring) {
  CreateWindows();
  StartNewGame(SJ("ぴぴぴ"));
  Form1->seimitu.setCaption("1000");  // every shot hits
  rako.exp = 0;
  rako.level = 1;
  const Int32 ikuji = rako.ikuji;
  const ui::SessionEnd watch(*Form1);
  ui::SetModalDriver([](ui::Form&) {
    Form5->go_b.click();
    ASSERT_NE(Form5->testStep, 0);
    std::raise(SIGTERM);
    EXPECT_TRUE(ProcessEventsUntil([] { return Form5->testStep == 0; }));
  });
  Form5->showModal();
  ui::SetModalDriver(nullptr);
  ASSERT_TRUE(ProcessEventsUntil([] { return Form1->closed(); }));
  const trako stored = Stored();
  // The course ran to its verdict: a pass brought experience, a failure cowardice.
  if (testPassed == 1) {
    EXPECT_GE(stored.exp, 3);
    EXPECT_EQ(stored.ikuji, ikuji);
  } else {
    EXPECT_EQ(stored.exp, 0);
    EXPECT_EQ(stored.ikuji, ikuji + 1);
  }
}

// Before the title screen has been answered there is no game: an end then (a close request or a
// signal at start-up) stores nothing, and the stored game stays byte for byte.
TEST_F(RaisingTest, AnEndBeforeTheTitleStoresNothing) {
  const std::string before = std::string("old\r\n") + std::string(300, '5');
  for (int sig : {0, SIGTERM}) {
    WriteFile(savePath(), before);
    CreateWindows();
    {
      const ui::SessionEnd watch(*Form1);
      if (sig == 0)
        Form1->pressCloseBox();
      else
        std::raise(sig);
      EXPECT_TRUE(ProcessEventsUntil([] { return Form1->closed(); })) << sig;
    }
    EXPECT_EQ(ReadFile(savePath()), before) << sig;
    TearDown();
    SetUp();
  }
}

// What is up when the signal comes.
enum class State {
  Title,
  RaisingScreen,
  TestBeforeTheShot,
  TestAfterTheShot,
  PictureWindow,
  MessageBox,
  ErrorBoxOfAFailedClose
};

// Sends the signal to this process a moment from now, once the state's own loop runs. The alarm is
// the case's time limit: a case that still waits after it ends the test program.
class SignalSoon {
 public:
  explicit SignalSoon(int sig)
      : thread_([sig] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          ::kill(::getpid(), sig);
        }) {
    ::alarm(10);
  }
  ~SignalSoon() {
    thread_.join();
    ::alarm(0);
  }
  SignalSoon(const SignalSoon&) = delete;
  SignalSoon& operator=(const SignalSoon&) = delete;

 private:
  std::thread thread_;
};

// SIGTERM, SIGHUP and SIGINT end the program in every state within a second, with real boxes and
// modal loops (no test driver): the game stored as the closing stores it, nothing at the title
// screen, and when the save fails (a save once left the program waiting on its error box for good)
// the failure on the error output, no box, the folder in the save's place left as it was, the
// vanished folder not made again.
TEST_F(RaisingTest, ASignalEndsEveryStateWithinASecondEvenWhenTheSaveFails) {
  const std::pair<const char*, State> states[] = {
      {"title", State::Title},
      {"raising screen", State::RaisingScreen},
      {"test before the shot", State::TestBeforeTheShot},
      {"test after the shot", State::TestAfterTheShot},
      {"picture window", State::PictureWindow},
      {"message box", State::MessageBox},
      {"error box of a failed close", State::ErrorBoxOfAFailedClose}};
  const std::pair<const char*, SaveFault> saves[] = {{"save goes", SaveFault::None},
                                                     {"folder in its place", SaveFault::FolderInItsPlace},
                                                     {"folder gone", SaveFault::FolderGone}};
  const std::pair<const char*, int> signals[] = {
      {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
  const std::string before = std::string("old\r\n") + std::string(300, '5');
  for (const auto& [stateName, state] : states)
    for (const auto& [saveName, save] : saves)
      for (const auto& [signalName, sig] : signals) {
        // Only a save that fails leaves the error box of a close up.
        if (state == State::ErrorBoxOfAFailedClose && save == SaveFault::None) continue;
        const std::string name = std::string(stateName) + ", " + saveName + ", " + signalName;
        SCOPED_TRACE(name);
        std::cout << name << std::endl;
        // (Every closing before ended the toolkit's loops.)
        LetLoopsRunAgain();
        CreateWindows();
        const std::string folder = MakeTempDir();
        const std::string stored = folder + kSaveFileName;
        ui::SetSaveDir(folder);
        WriteFile(stored, before);
        if (state != State::Title) {
          StartNewGame(SJ("ぴぴぴ"));
          rako.exp = 77;
        }
        BreakTheSave(save, folder, kSaveFileName);
        ui::SetDialogTestMode(false);
        testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        {
          const ui::SessionEnd watch(*Form1);
          const SignalSoon soon(sig);
          // Each state's own loop runs until the end has closed the raising screen.
          switch (state) {
            case State::Title: Form1->sendActivation(); break;
            case State::RaisingScreen: break;
            case State::TestBeforeTheShot: Form5->showModal(); break;
            case State::TestAfterTheShot:
              Form5->testStep = rules::stepStands;
              Form5->showModal();
              break;
            case State::PictureWindow: Form3->show(); break;
            case State::MessageBox: ui::ShowMessage(SJ("箱")); break;
            case State::ErrorBoxOfAFailedClose: Form1->Button10.click(); break;
          }
          EXPECT_TRUE(ProcessEventsUntil([] { return Form1->closed(); }));
        }
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const std::string said = testing::internal::GetCapturedStderr();
        ui::SetDialogTestMode(true);
        EXPECT_LT(took.count(), 1100) << said;
        const std::string failed = "rako: mydata.dat を保存できませんでした：";
        if (state == State::Title) {
          EXPECT_EQ(quitFromTitle, 1);
        } else if (save == SaveFault::None) {
          EXPECT_EQ(Stored().exp, 77);
        } else {
          EXPECT_NE(said.find(failed), std::string::npos) << said;
        }
        if (save == SaveFault::None && state == State::Title) {
          EXPECT_EQ(ReadFile(stored), before);
        } else if (save == SaveFault::FolderInItsPlace) {
          EXPECT_EQ(ReadFile(stored + "/kept"), "kept");
        } else if (save == SaveFault::FolderGone) {
          EXPECT_FALSE(std::filesystem::exists(folder));
        }
        ui::SetSaveDir("");
        TearDown();
        SetUp();
      }
}

// A save that fails keeps the window open with an error box; closing again tries again.
TEST_F(RaisingTest, FailedSaveKeepsTheWindowOpen) {
  CreateWindows();
  StartNewGame(SJ("ぴぴぴ"));
  std::filesystem::create_directory(savePath());  // a folder where the file must go
  Form1->Button10.click();
  EXPECT_FALSE(Form1->closed());
  ASSERT_EQ(ui::Dialogs().errors.size(), 1u);
  EXPECT_NE(ui::Dialogs().errors[0].find("mydata.dat"), std::string::npos);
  EXPECT_NE(clockBitmap, nullptr);
  Advance(1000);  // the game goes on
  std::filesystem::remove(savePath());
  Form1->Button10.click();
  EXPECT_TRUE(Form1->closed());
  EXPECT_FALSE(ReadFile(savePath()).empty());
}

// A cue whose file is missing is silent and changes nothing; the slot keeps its wave.
TEST_F(RaisingTest, MissingCueIsSilent) {
  CreateWindows();
  const ui::WaveHandle before = Form1->waveSlot2;
  std::filesystem::remove(programDir_ + CueFileName(Cue::Repair));
  Form1->PlayCue(Cue::Repair);
  EXPECT_EQ(Form1->waveSlot2, before);
  EXPECT_TRUE(ui::Dialogs().errors.empty());
  ASSERT_TRUE(std::filesystem::exists(programDir_ + CueFileName(Cue::NuclearWork)));
  Form1->PlayCue(Cue::NuclearWork);
  EXPECT_NE(Form1->waveSlot2, before);
}

// Two cues in quick succession both reach the mixer's channel 1, queued one after the other.
TEST_F(RaisingTest, CuesQueueOnTheMixer) {
  CreateWindows();
  ASSERT_TRUE(Form1->WaveMix1.HasDevice()) << "the tests run with SDL's dummy audio driver";
  const std::size_t before = Form1->WaveMix1.QueuedWaves();
  Form1->PlayCue(Cue::NuclearWork);
  Form1->PlayCue(Cue::NuclearWork);
  EXPECT_EQ(Form1->WaveMix1.QueuedWaves(), before + 2);
}

}  // namespace
