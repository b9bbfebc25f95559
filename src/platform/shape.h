// A rectangle shape: a frame in the pen colour, filled with the brush unless the brush is clear.
#pragma once

#include "platform/control.h"

namespace ui {

class Shape : public Control {
 public:
  Shape(Form& form, int left, int top, int width, int height);
  void setBrushClear(bool clear);

  Color penColor() const { return pen_; }
  Color brushColor() const { return brush_; }
  bool brushClear() const { return clear_; }

 private:
  void keepStart() override;
  Color pen_ = clBlack;
  Color brush_ = clWhite;
  bool clear_ = false;
};

}  // namespace ui
