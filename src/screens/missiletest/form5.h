// The missile test: a modal window in which a visitor watches her fire at a target.
#pragma once

#include <cstdint>

#include "platform/button.h"
#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/timer.h"

class TForm5 : public ui::Form {
 public:
  TForm5();
  // The program starts again: the window and its timer as made, its creation set-up.
  void restart() override;

  ui::Shape Shape2{*this, 259, 0, 102, 182};
  ui::Image boy_cg{*this, 260, 1, 100, 180};
  ui::Image rako_cg{*this, 1, 1, 256, 256};
  ui::Label kaiwa{*this, 0, 260, 253, 101, ""};
  ui::Image haikei{*this, 436, 28, 69, 45};
  ui::Shape Shape1{*this, 0, 0, 258, 258};
  ui::Gauge h2{*this, 364, -4, 5, 313, ui::Gauge::Kind::Vertical};
  ui::Gauge h1{*this, 370, 0, 5, 309, ui::Gauge::Kind::Vertical};
  ui::Label Label1{*this, 0, 368, 51, 24, ""};
  ui::Label tuyosa{*this, 56, 368, 69, 24, ""};
  ui::Label Label3{*this, 144, 368, 73, 24, ""};
  ui::Label meityu{*this, 224, 368, 69, 24, ""};
  ui::Label Label5{*this, 296, 368, 25, 24, ""};
  ui::Label Label2{*this, 363, 312, 10, 66, ""};
  ui::Label Label4{*this, 372, 312, 11, 33, ""};
  ui::Label kekka{*this, 388, 380, 30, 12, ""};
  ui::Button go_b{*this, 260, 184, 101, 177, ""};
  // The two decorative gauges wander at this pace, in ms of game time.
  static constexpr int kWanderMs = 100;
  ui::Timer Timer1{kWanderMs, true};

  void FormCreate();
  void FormShow();
  void FormClose();
  void Timer1Timer();
  void go_bClick();
  // Carries out the step testStep names, but for the closing.
  void TakeStep();
  // Names the button for a reader by what its next press does.
  void NameTheButton();

  // The step the next press on go_b carries out: 0 fire; 2 verdict after a miss; 5 approval;
  // 6 "target stands"; 7 experience; 8 the visitor leaves; 99 close.
  std::uint8_t testStep = 0;
};

extern TForm5* Form5;
