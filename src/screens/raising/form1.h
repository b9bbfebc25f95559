// The raising screen, the main window. Its components are named members, declared in creation
// order (later graphic components are drawn over earlier ones); its handlers are its methods.
// The behaviour of each concern lives in its own file of this folder:
//   setup.cpp      layout, creation set-up, first activation (the title screen), sound cues,
//                  closing, destruction, the debug buttons
//   status.cpp     the status refresh (Timer2)            condition.cpp  evaluation and display
//   periodic.cpp   five-second changes, countdown, ending training.cpp   the three trainings
//   visitors.cpp   visitors and dialogue                  items.cpp      item list and item use
//   effects.cpp    item effects                           feelings.cpp   her feelings
//   listener.cpp   what a player who listens is told, the keys for a reader, the pause
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/cues.h"
#include "platform/bitmap.h"
#include "platform/button.h"
#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/language.h"
#include "platform/listbox.h"
#include "platform/shape.h"
#include "platform/timer.h"
#include "platform/wavemix.h"

class TForm1 : public ui::Form {
 public:
  TForm1();
  ~TForm1() override;
  // The program starts again: the window as made, its six timers as made, its creation set-up.
  void restart() override;

  ui::Image boy_cg{*this, 135, 1, 100, 180};  // the hilltop: approach frames, then the visitor
  ui::Shape Shape2{*this, 134, 0, 102, 182};
  ui::Image rako_cg{*this, 1, 1, 128, 128};  // her portrait, by condition
  ui::Shape Shape1{*this, 0, 0, 130, 130};
  ui::Label Label3{*this, 320, 411, 49, 21, ""};
  ui::Label kaiwa{*this, 0, 184, 365, 65, ""};           // the visitor's line and the gift message
  ui::Label itemabout{*this, 0, 252, 313, 49, ""};       // an item's description, or its result line
  ui::Label feel_l{*this, 0, 132, 125, 49, ""};          // the condition word; the ending's verdict
  ui::Label sankaku{*this, 340, 232, 21, 21, ""};        // ▼: answers the visitor
  ui::Label item_use_mark{*this, 316, 252, 45, 25, ""};  // "使う": uses the selected item
  ui::Label Label1{*this, 20, 304, 41, 13, ""};
  ui::Label Label2{*this, 172, 384, 85, 13, ""};
  ui::Label Label4{*this, 20, 336, 41, 13, ""};
  ui::Label Label5{*this, 4, 352, 57, 13, ""};
  ui::Label Label6{*this, 20, 368, 41, 13, ""};
  ui::Label Label7{*this, 212, 336, 41, 13, ""};
  ui::Label Label8{*this, 172, 320, 85, 13, ""};
  ui::Label Label9{*this, 212, 352, 41, 13, ""};
  ui::Label Label10{*this, 20, 384, 41, 13, ""};
  ui::Label Label11{*this, 224, 368, 29, 13, ""};
  ui::Label Label12{*this, 32, 320, 29, 13, ""};
  ui::Gauge justice_l{*this, 68, 320, 101, 13};
  ui::Gauge crazy_l{*this, 68, 336, 101, 13};
  ui::Gauge uran_l{*this, 68, 352, 101, 13};
  ui::Gauge picsy_l{*this, 260, 352, 101, 13};
  ui::Gauge cool_l{*this, 68, 368, 101, 13};
  ui::Gauge ikuji_l{*this, 260, 320, 101, 13};
  ui::Gauge heart_l{*this, 260, 336, 101, 13};
  ui::Gauge star_l{*this, 68, 384, 101, 13};
  ui::Gauge friend_l{*this, 260, 368, 101, 13};
  ui::Gauge nakayosi_l{*this, 260, 384, 101, 13};
  ui::Gauge hp_l{*this, 68, 304, 293, 13};
  ui::Label Label13{*this, 0, 416, 30, 15, ""};
  ui::Label tuyosa{*this, 36, 416, 37, 15, ""};  // strength, held only as this caption
  ui::Label Label15{*this, 80, 416, 49, 15, ""};
  ui::Label Label17{*this, 176, 416, 30, 15, ""};
  ui::Label seimitu{*this, 129, 416, 40, 15, ""};  // precision, held only as this caption
  ui::Label helth{*this, 209, 416, 40, 15, ""};    // health, held only as this caption
  ui::Label Label19{*this, 256, 416, 15, 15, ""};
  ui::Label mind{*this, 273, 416, 40, 15, ""};  // mind, held only as this caption
  ui::Label exp_l{*this, 368, 411, 61, 22, ""};
  ui::Label Label14{*this, 48, 400, 13, 13, ""};
  ui::Label Label16{*this, 212, 400, 43, 13, ""};
  ui::Gauge aku_l{*this, 68, 400, 101, 13};
  ui::Gauge zasetu_l{*this, 260, 400, 101, 13};
  ui::Label char_name{*this, 240, 4, 125, 37, ""};
  ui::Label char_about{*this, 240, 44, 121, 129, ""};
  ui::Image haikei{*this, 512, 108, 105, 73};      // hidden: the hilltop sheet (six cells)
  ui::Image rako_haikei{*this, 516, 188, 41, 41};  // hidden: her portrait sheet (2 x 7 cells)
  ui::Image time_cg{*this, 364, 380, 101, 29};     // the runaway countdown, shown from a runaway
  ui::Label Label18{*this, 440, 410, 37, 21, ""};
  ui::Label lv_l{*this, 472, 409, 25, 22, ""};
  ui::ListBox item_l{*this, 364, 32, 137, 301};
  ui::Button Button1{*this, 364, 336, 33, 42, ""};    // "核": nuclear work
  ui::Button seimitu_b{*this, 396, 336, 33, 42, ""};  // "研究": research; "停止" in a runaway
  ui::Button Button3{*this, 428, 336, 33, 42, ""};    // "修理": repair
  // The debug buttons, right of the client area: only the keyboard reaches them.
  ui::Button Button2{*this, 528, 248, 61, 33, ""};
  ui::Button Button4{*this, 592, 248, 61, 33, ""};
  ui::Button Button5{*this, 528, 284, 61, 29, ""};
  ui::Button Button6{*this, 528, 316, 61, 29, ""};
  ui::Button Button7{*this, 592, 316, 61, 29, ""};
  ui::Button Button8{*this, 528, 348, 61, 29, ""};
  ui::Button Button9{*this, 592, 348, 61, 29, ""};
  ui::Button Button10{*this, 364, 0, 137, 17, ""};  // "終了": closes (stores and ends)
  ui::WaveMix WaveMix1;
  // The six timers, each with its interval in ms of game time. Kept: Timer2, Timer3, Timer5 and
  // Timer6 run from creation, so also while the title screen is open; a new game or a continue
  // overwrites what they change.
  static constexpr int kVisitorChanceMs = 1000;
  ui::Timer Timer1{kVisitorChanceMs, false};  // a visitor's chance to come, from a new game or a continue
  static constexpr int kStatusRefreshMs = 100;
  // The runaway countdown steps once per status refresh (Timer2Timer runs CountdownTick): a
  // second of its clock lasts one refresh.
  static constexpr int kCountdownStepMs = kStatusRefreshMs;
  ui::Timer Timer2{kStatusRefreshMs, true};  // the status refresh and the runaway countdown
  static constexpr int kEvaluationMs = 5000;
  ui::Timer Timer3{kEvaluationMs, true};  // the condition evaluation
  // The condition display's pace; in a runaway the display itself quickens it, and only research
  // sets it back.
  static constexpr int kDisplayMs = 600;
  static constexpr int kRunawayDisplayMs = 100;
  ui::Timer Timer4{kDisplayMs, false};  // the condition display, launch, explosion
  static constexpr int kPeriodicChangesMs = 5000;
  ui::Timer Timer5{kPeriodicChangesMs, true};  // the five-second changes by condition
  static constexpr int kVisitorApproachMs = 600;
  ui::Timer Timer6{kVisitorApproachMs, true};  // a visitor's approach and arrival

  // Events.
  void FormCreate();
  void FormActivate();
  void FormClose();
  // A close request from the window system or the end of the session.
  void FormCloseRequest();
  void FormDestroy();
  void Button10Click();
  void Button2Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();
  void Timer2Timer();
  // Visitors.
  void Timer1Timer();
  void Timer6Timer();
  void sankakuMouseDown();
  // Item list, item use, feelings.
  void item_lMouseDown(ui::MouseButton button);
  void item_use_markMouseDown(ui::MouseButton button);
  // Condition, periodic changes, countdown, ending, training.
  void Timer3Timer();
  void Timer4Timer();
  void Timer5Timer();
  void Button1Click();
  void seimitu_bClick();
  void Button3Click();
  // Keys of the window: S her state in one line, R the last line again, P the pause and back.
  void SayState();
  void SayAgain();
  void PauseOrGoOn();

  // Shared operations.
  void PlayCue(Cue cue);
  void ShowStatus();
  void LoadData(bool withSave);
  void SaveData();
  // Item effects, feelings.
  // Applies an effect kind (game/itemkinds.h) to the game record; returns the result line
  // (Shift_JIS).
  std::string ApplyItemEffect(int kind, int amount);
  void ShowFeelings();
  // Condition, periodic changes, countdown, ending, training.
  void EvaluateCondition();
  void CountdownTick();
  void EndGame();

  // The wave slots: wav0 and wav1 from creation; wav2, then the most recent cue.
  ui::WaveHandle waveSlot0;
  ui::WaveHandle waveSlot1;
  ui::WaveHandle waveSlot2;

 private:
  void LayOut();
  // The English words' places: the gauges' labels and the derived values' row.
  void LayOutLabels(const ui::LayoutAdjustments& layout);
  // The research button's own caption, at start and once research has stopped a runaway.
  static const std::string& ResearchCaption();
  // The six timers, Timer1 to Timer6.
  std::array<ui::Timer*, 6> Timers();
  // Switches off the six timers, Timer1 to Timer6 in that order (the two endings).
  void StopTimers();
  // Visitors: the visitor leaves and the scene is empty again.
  void EndVisit();
  // What a listener is told, and when (listener.cpp). A new game or a continue starts afresh: her
  // level and her life are learnt at the next refresh, her condition is told as it is shown.
  void ListenAfresh();
  // The condition display's word, with what its change means to a listener: a runaway, with what
  // to do, and how it ended.
  void ShowConditionWord(const std::string& word);
  // A refresh's level and life; a countdown step's time left. Told together once Timer2's tick is
  // done (one line interrupts another).
  void TellStatus(int life, int level);
  void TellTimeLeft();
  void Tell(const std::string& line);
  void SayTold();
  // During the pause nothing that plays the game is done: true (and the player told so) then.
  bool WaitsForThePause();
  // A training goes ahead outside the pause and with life force left; otherwise it is refused,
  // with the refusal's cue and its reason told to a listener.
  bool MayTrain();
  // The seconds of the player's time a runaway still has, or 0 out of a runaway.
  int RunawaySecondsLeft() const;
  // Item list: shows the description of the entry the keyboard moved the selection to.
  void FollowItemSelection();

  // The countdown bitmap, from creation until the closing stores the game.
  std::unique_ptr<ui::Bitmap> clock_;

  // What a listener was last told: her condition, her level (none yet: -1), whether her life is
  // low, the last time left of a runaway; and what Timer2's tick will say.
  std::uint8_t toldCondition_ = 0;
  int toldLevel_ = -1;
  bool toldLifeLow_ = false;
  int toldSecondsLeft_ = 0;
  std::string told_;
  // The caption the pause's mark was added to.
  std::string captionBeforePause_;

  // What the last status refresh started from (its gauge stats, experience and level, the gauges'
  // bounds, the experience terms), while that refresh changed none of it: a refresh from the same
  // again shows what the components show already.
  std::array<std::int32_t, 32> refreshedFrom_{};
  bool refreshedFromKnown_ = false;
};

extern TForm1* Form1;

// The off-screen bitmap the countdown is drawn on (owned by the raising screen; none once it has
// closed).
extern ui::Bitmap* clockBitmap;

// The number a label shows (the derived values exist only as label captions).
int LabelNumber(const ui::Label& label);
