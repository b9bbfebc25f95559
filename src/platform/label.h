// A label: a Shift_JIS caption in a font, aligned, optionally word-wrapped (with Japanese line
// breaking), transparent or filled with its colour, fixed in size or sized to its text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"

namespace ui {

enum class Align { Left, Right, Center };

class Label : public Control {
 public:
  Label(Form& form, int left, int top, int width, int height, const std::string& sjisCaption);
  ~Label() override;

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& sjis);
  // Shows a number (in decimal, as std::to_string writes it) as the caption. A refresh that sets
  // the number the label already shows costs one comparison of numbers.
  void setNumber(std::int64_t value);
  // Sets the caption; a live label's announcement says `said` instead (what the caption shows, in
  // the words a listener needs), even where the caption stays as it was.
  void setCaption(const std::string& sjis, const std::string& said);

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

  // A screen reader announces every new caption of a live label as it appears (a visitor's line,
  // an item's result), and the caption it shows when its window opens.
  void setLive(bool on) { live_ = on; }
  bool live() const { return live_; }
  // The key (a Windows key code: a letter or a digit) that presses the label, wherever the focus
  // is in its window, while it shows: the keyboard's way to a mark the mouse presses. 0: none.
  void setPressKey(std::uint16_t key);
  std::uint16_t pressKey() const { return pressKey_; }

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
  void keepStart() override;
  // The label was pressed.
  void pressed(MouseButton b);
  // A key or the reader presses the label with the left button, as the mouse could: only while
  // it shows and its window takes input.
  void pressedAsTheMouseCould();
  // The caption, font, wrapping or size changed: the text is laid out again when shown; a label
  // sized to its text takes its new size now.
  void relayout();
  std::vector<Control*> dependents_;
  bool live_ = false;
  std::uint16_t pressKey_ = 0;
  int designWidth_;
  int designHeight_;
  std::string caption_;
  // The number the caption shows, when setNumber wrote it last.
  std::int64_t number_ = 0;
  bool showsNumber_ = false;
  Font font_;
  Align align_ = Align::Left;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool fixedSize_ = false;
  Color color_;
};

}  // namespace ui
