// A one-line edit box holding text in the game's bytes (platform/gametext.h), with a limit in
// those bytes or in characters. A character that the game's bytes cannot hold (in the Japanese
// game: one that Shift_JIS has no form for) is not accepted, nor an edit that would pass the limit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/control.h"

namespace ui {

// Windows key codes for the keys the game looks at.
enum KeyCode : std::uint16_t {
  kKeyBack = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyDelete = 46,
  kKey1 = '1',
  kKey2 = '2',
  kKey3 = '3',
  kKeyP = 'P',
  kKeyR = 'R',
  kKeyS = 'S',
  kKeyV = 'V',
  kKeyF1 = 112,
};

class Edit : public WinControl {
 public:
  Edit(Form& form, int left, int top, int width, int height, const std::string& sjisText);

  const std::string& text() const { return text_; }
  // Sets the text as the program does (no limit applies, as with a typed-in text set by code).
  void setText(const std::string& sjis);
  int maxBytes() const { return maxBytes_; }
  void setMaxBytes(int bytes);
  int maxCharacters() const { return maxCharacters_; }
  void setMaxCharacters(int characters);
  void setFont(const Font& f);
  // The input method is switched on when the box takes the focus.
  void setInputMethod(bool on);
  bool inputMethodOn() const;

  // Types UTF-8 text at the cursor as the player would; returns whether it was accepted.
  bool type(const std::string& utf8);
  // Sends a key press as the keyboard does (runs OnKeyDown, then the box's own handling).
  void keyDown(std::uint16_t key);
  // The input method shows a composition (preedit, empty when none is left) and commits a text, as
  // in one event of an input method (tests).
  void inputMethod(const std::string& preeditUtf8, const std::string& commitUtf8);
  // A composition of the input method is open.
  bool composing() const;

  // A key pressed in the box, as a Windows key code; set it to 0 to swallow the key.
  std::function<void(std::uint16_t& key)> OnKeyDown;

 private:
  friend struct LayerAccess;
  void keepStart() override;
  // The widget's text was edited.
  void edited();
  // A text the player typed, given again (a replay).
  void typed(const std::string& sjis);
  // A key pressed in the box: runs OnKeyDown, which may swallow it (key 0).
  void keyPressed(std::uint16_t& key);
  std::string text_;
  int maxBytes_ = 0;
  int maxCharacters_ = 0;
};

}  // namespace ui
