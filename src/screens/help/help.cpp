// The list of the controls, a window of our own beside the game's four.
#include <algorithm>

#include "platform/graphics.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "screens/help/formhelp.h"
#include "screens/missiletest/form5.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"
#include "screens/title/form2.h"

TFormHelp* FormHelp = nullptr;

namespace {

// The list's rows: one line of the raising screen's small print each, in three columns: what is
// pressed, what else does the same, what it does.
constexpr int kRowHeight = 16;
constexpr const char* kRowIndent = "  ";
// Where the list opens: beside the window it is opened over, right of it, so that the window's
// own controls stay in sight (where the screen is too narrow the layer moves it back onto the
// screen, over the window's right part).
constexpr int kBesideGap = 16;

// The part of the list for the window F1 was pressed in.
Place PlaceOf(const ui::Form& form) {
  if (&form == Form2) return Place::Title;
  if (&form == Form5) return Place::MissileTest;
  if (&form == Form3) return Place::Picture;
  if (&form == FormHelp) return Place::Controls;
  return Place::Raising;
}

}  // namespace

TFormHelp::TFormHelp() {
  setPosition(0, 0);
  setClientSize(680, 524);
  setBorder(ui::BorderKind::Single);
  setCaption(TX("操作の一覧（F1）"));
  setAside(true);

  controls_l.setFont(ui::GothicFont(12, true));
  controls_l.setRowHeight(kRowHeight);
  controls_l.setColumns({kAlsoColumn, kDoesColumn});
  controls_l.setReaderName(TX("操作の一覧"));
  controls_l.setTabOrder(0);
  const ui::Language language = ui::CurrentLanguage();
  for (const PlaceRows& place : ControlsByPlace()) {
    controls_l.add(ui::GameFromUtf8(PlaceHeading(place.place).in(language)));
    rowPlaces_.push_back(place.place);
    for (const ControlRow* row : place.rows) {
      // A place's rows stand in from its heading.
      controls_l.add(ui::GameFromUtf8(kRowIndent + ControlLine(*row, language)));
      rowPlaces_.push_back(place.place);
    }
  }
  finishLayout();

  ui::SetHelpKey([this](ui::Form& from) { HelpKey(from); });
}

TFormHelp::~TFormHelp() { ui::SetHelpKey(nullptr); }

int TFormHelp::HeadingRow(Place place) const {
  const auto at = std::find(rowPlaces_.begin(), rowPlaces_.end(), place);
  return at == rowPlaces_.end() ? -1 : static_cast<int>(at - rowPlaces_.begin());
}

void TFormHelp::HelpKey(ui::Form& from) {
  if (&from == this) {
    close();
    return;
  }
  if (!visible()) setPosition(from.left() + from.clientWidth() + kBesideGap, from.top());
  controls_l.setItemIndex(HeadingRow(PlaceOf(from)));
  showOver(from);
  controls_l.setFocus();
}
