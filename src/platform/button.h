// A push button: caption, font and font colour (changeable at run time), hint, tab order; pressed
// by the mouse, or by Enter or Space while it has the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/control.h"

class QShortcut;

namespace ui {

class Button : public WinControl {
 public:
  Button(Form& form, int left, int top, int width, int height, const std::string& sjisCaption);
  ~Button() override;

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& sjis);
  const Font& font() const { return font_; }
  void setFont(const Font& f);
  void setFontColor(Color c);

  std::function<void()> OnClick;
  // Presses the button as a click does (tests and keyboard).
  void click();
  // Sends a key press to the button as the player would, through the toolkit's own key handling:
  // Space (kKeySpace) or Enter (kKeyReturn) press the button.
  void keyDown(std::uint16_t key);

  // The key (a Windows key code: a letter or a digit) that presses the button wherever the focus
  // is in its window, as the mouse could: only while it shows and its window takes input. 0: none.
  void setPressKey(std::uint16_t key);
  std::uint16_t pressKey() const { return pressKey_; }
  // Presses the button as its key does (tests).
  void pressKeyDown();

 private:
  void keepStart() override;
  void pressedAsTheMouseCould();
  // Hands the font and its colour, or the caption, to the toolkit's button.
  void showFont();
  void showCaption();
  std::string caption_;
  Font font_;
  // What the toolkit's button was given last.
  const void* shownFont_ = nullptr;
  Color shownColor_ = 0;
  bool colorShown_ = false;
  std::uint16_t pressKey_ = 0;
  QShortcut* pressShortcut_ = nullptr;  // owned by the window's widget
};

}  // namespace ui
