// An image component: holds one bitmap and shows it stretched to the component's size or at its
// own size. Its canvas is the bitmap's; an empty image gets a bitmap of its own size when drawn on.
#pragma once

#include <string>

#include "platform/bitmap.h"
#include "platform/control.h"

namespace ui {

class Image : public Control {
 public:
  Image(Form& form, int left, int top, int width, int height);

  void setStretch(bool on);
  bool stretch() const { return stretch_; }
  // Loads a BMP file as the picture (UTF-8 path); raises ui::LoadError and keeps the old picture
  // when it cannot be loaded.
  void loadFromFile(const std::string& utf8Path);
  // Loads the picture a fixed name or a data file names (Shift_JIS), as Bitmap::loadPicture does.
  void loadPicture(const std::string& sjisName);
  Bitmap& picture() { return picture_; }
  Canvas& canvas();

 private:
  void keepStart() override;
  Bitmap picture_;
  bool stretch_ = false;
};

}  // namespace ui
