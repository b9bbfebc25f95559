// A list box of Shift_JIS entries with a fixed row height. The selected index is -1 for none.
// A press of any mouse button runs OnMouseDown after the selection has moved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"

namespace ui {

class Label;

class ListBox : public WinControl {
 public:
  ListBox(Form& form, int left, int top, int width, int height);

  int count() const;
  const std::string& item(int index) const;
  void add(const std::string& sjis);
  // Removes the entry. Should the list have the keyboard focus, a screen reader is told so anew
  // (its entry is gone); the last entry gone, the focus moves on as Tab moves it.
  void remove(int index);
  void clear();
  int itemIndex() const;
  void setItemIndex(int index);
  void setRowHeight(int px);
  void setFont(const Font& f);
  // Entries in columns: the parts of an entry between tabs start at these distances in pixels
  // from the list's inner left edge, the first part at the usual indent (none, the default: one
  // column, a tab drawn as it comes). A screen reader reads each tab as a space. Set before the
  // entries are added.
  void setColumns(std::vector<int> px);
  // How far the entries reach from the list's inner left edge, in pixels, column by column: the
  // widest first part, the widest second part, ... (tests).
  std::vector<int> widestEntry() const;

  // Enter on the selected entry presses this label while it shows (the keyboard's way to the mark
  // beside the list that the mouse presses); none by default.
  void setEnterPresses(Label& label) { enterPresses_ = &label; }
  const Label* enterPresses() const { return enterPresses_; }

  std::function<void(MouseButton)> OnMouseDown;
  // The player moved the selection with the keyboard (not a press, not the program).
  std::function<void()> OnKeySelect;
  // Sends a key press as the player would (Windows key code, e.g. kKeyDown), with Ctrl held or
  // not, through the toolkit's own key handling.
  void keyDown(std::uint16_t key, bool ctrl = false);
  // Sends a real mouse press and release on a row (or on the empty area below the rows, with
  // row -1), through the same path as the player's mouse.
  void press(int row, MouseButton b = MouseButton::Left);

 private:
  friend struct LayerAccess;
  void keepStart() override;
  // A press of a mouse button on a row (-1: the empty area below the rows).
  void pressedAt(int row, MouseButton b);
  // The keyboard moved the selection.
  void keySelected();
  // Enter was pressed in the list.
  void enterPressed();
  std::vector<std::string> items_;
  Label* enterPresses_ = nullptr;
  int rowHeight_ = 13;
  std::vector<int> columns_;
};

}  // namespace ui
