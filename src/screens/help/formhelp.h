// The list of the controls: every control of every window and what it does, in the game's
// language, from the table of controls (controls.h). F1 in any window opens it over that window,
// at that window's part of the list; F1 or Escape in it closes it. It is modeless and stands aside
// from the game: it takes input while the title screen or the missile test is up, and changes
// nothing (a recording holds none of it).
#pragma once

#include <vector>

#include "platform/form.h"
#include "platform/listbox.h"
#include "screens/help/controls.h"

class TFormHelp : public ui::Form {
 public:
  TFormHelp();
  ~TFormHelp() override;

  ui::ListBox controls_l{*this, 4, 4, 672, 516};
  // Where the list's second and third columns start: what else does the same, what it does.
  static constexpr int kAlsoColumn = 166;
  static constexpr int kDoesColumn = 278;

  // F1 in a window: opens the list over it at its part, or closes the list when pressed in it.
  void HelpKey(ui::Form& from);
  // The row of the list that heads a place's part.
  int HeadingRow(Place place) const;

 private:
  // The place each row of the list belongs to, heading rows included.
  std::vector<Place> rowPlaces_;
};

extern TFormHelp* FormHelp;
