// A gauge: a bar from 0 to 100, horizontal or vertical, with no text. Setting the progress keeps
// it within the range.
#pragma once

#include "platform/control.h"

namespace ui {

class Gauge : public Control {
 public:
  enum class Kind { Horizontal, Vertical };
  Gauge(Form& form, int left, int top, int width, int height, Kind kind = Kind::Horizontal);

  int minValue() const { return 0; }
  int maxValue() const { return 100; }
  int progress() const { return progress_; }
  void setProgress(int value);
  void setForeColor(Color c);
  // The colour of the part of the bar not filled.
  void setBackColor(Color c);

  Kind kind() const { return kind_; }
  Color foreColor() const { return fore_; }
  Color backColor() const { return back_; }

 private:
  void keepStart() override;
  Kind kind_;
  int progress_ = 0;
  Color fore_ = clBlack;
  Color back_ = clWhite;
};

}  // namespace ui
