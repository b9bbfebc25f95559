// A label: a Shift_JIS caption in a font, aligned, optionally word-wrapped (with Japanese line
// breaking), transparent or filled with its colour, fixed in size or sized to its text.
#pragma once

#include <functional>
#include <string>

#include "platform/control.h"

namespace ui {

enum class Align { Left, Right, Center };

class Label : public Control {
 public:
  Label(Form& form, int left, int top, int width, int height, const std::string& sjisCaption);

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& sjis);

  const Font& font() const { return font_; }
  void setFont(const Font& f);
  void setFontColor(Color c);

  Align alignment() const { return align_; }
  void setAlignment(Align a);
  void setWordWrap(bool on);
  void setTransparent(bool on);
  // Fixed size (true) or sized to the caption (false, the default).
  void setFixedSize(bool on);
  bool fixedSize() const { return fixedSize_; }
  void setColor(Color c);

  // A press of any mouse button on the label.
  std::function<void(MouseButton)> OnMouseDown;
  // Sends a real mouse press and release on the label's middle, as the player's mouse does; a
  // hidden label takes none.
  void press(MouseButton b = MouseButton::Left);
  // The lines laid out to show the caption as it is now (tests): a fixed label lays out only the
  // lines that fit its height, however long its caption.
  int linesLaidOut() const;
  // The width of the widest of those lines, in pixels (tests).
  int widestLine() const;

 private:
  friend struct LayerAccess;
  // The label was pressed.
  void pressed(MouseButton b);
  // The caption, font, wrapping or size changed: the text is laid out again when shown; a label
  // sized to its text takes its new size now.
  void relayout();
  int designWidth_;
  int designHeight_;
  std::string caption_;
  Font font_;
  Align align_ = Align::Left;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool fixedSize_ = false;
  Color color_;
};

}  // namespace ui
