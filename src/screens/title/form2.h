// The title screen: the missile's name, and new game, continue or quit.
#pragma once

#include <cstdint>

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/label.h"

class TForm2 : public ui::Form {
 public:
  TForm2();

  ui::Label Label1{*this, 8, 140, 294, 21, ""};
  ui::Label Label2{*this, -8, 168, 342, 19, ""};
  ui::Label Label3{*this, 15, 232, 210, 21, ""};
  ui::Label Label4{*this, 231, 212, 96, 48, ""};
  ui::Button Button3{*this, 4, 4, 321, 57, ""};
  ui::Button start_b{*this, 4, 68, 321, 33, ""};
  ui::Button Button2{*this, 4, 100, 321, 33, ""};
  ui::Edit Edit1{*this, 8, 192, 221, 35, ""};

  void FormShow();
  // Ignores an empty name, and an odd byte count where the language's name rule demands even.
  void start_bClick();
  // With no stored game it throws before reaching close(), so the title stays open.
  void Button3Click();
  // Closes Form1, not this window; close requests come here too.
  void Button2Click();
  void Edit1KeyDown(std::uint16_t& key);
};

extern TForm2* Form2;
