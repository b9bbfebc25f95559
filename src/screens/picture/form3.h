// The picture window: one picture with a title and a text beside it, shown modelessly.
#pragma once

#include "platform/button.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"

class TForm3 : public ui::Form {
 public:
  TForm3();

  ui::Image pic_cg{*this, 4, 4, 256, 256};
  ui::Label pic_about_l{*this, 264, 52, 197, 209, ""};
  ui::Label pic_name_l{*this, 264, 4, 197, 41, ""};
  ui::Button Button1{*this, 368, 264, 97, 33, ""};

  void Button1Click();
};

extern TForm3* Form3;
