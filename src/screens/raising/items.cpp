// The item list and item use: a press on an entry shows the item's description and the mark
// "使う"; a press on the mark uses the item. An effect item is used up with a sound and leaves its
// result line; a picture item opens the picture window and stays; an unusable item only says so;
// the feelings item shows her feelings and is used up without a sound.
#include <cstddef>
#include <stdexcept>
#include <string>

#include "game/itemkinds.h"
#include "game/state.h"
#include "platform/files.h"
#include "platform/language.h"
#include "screens/picture/form3.h"
#include "screens/raising/form1.h"

namespace {

constexpr int kNoRow = -1;

// Using the feelings item strengthens her friendship this much.
constexpr int kFeelingsFriendship = 2;

}  // namespace

void TForm1::item_lMouseDown(ui::MouseButton) {
  const int row = item_l.itemIndex();
  if (row == kNoRow) return;
  // Kept: an entry is mapped back to its item by its name; the scan runs to the end, so of two items
  // with the same name the higher number wins. No match keeps the item found before.
  const std::string& name = item_l.item(row);
  for (int i = 0; i < kTableRows; ++i)
    if (itemTable[static_cast<std::size_t>(i)].name == name) selectedItem = static_cast<std::uint8_t>(i);
  itemabout.setFontColor(ui::clBlack);
  itemabout.setCaption(itemTable[selectedItem].about);
  item_use_mark.show();
}

void TForm1::FollowItemSelection() {
  // The description follows the keyboard as it does a press, so the item used is always the one
  // selected and described: otherwise the flag of one item would be cleared and the entry of
  // another deleted.
  item_lMouseDown(ui::MouseButton::Left);
}

void TForm1::item_use_markMouseDown(ui::MouseButton) {
  // The item used is the one selected and described: its flag and its entry go together, so
  // with no entry selected nothing is used.
  const int row = item_l.itemIndex();
  if (row == kNoRow) return;
  if (WaitsForThePause()) return;
  const titem& item = itemTable[selectedItem];
  const int amount = item.value;
  const int kind = item.kind;
  std::string result;
  itemabout.setFontColor(ui::clFuchsia);

  if (kind == kUnusableKind) {
    itemabout.setFontColor(ui::clBlack);
    itemabout.setCaption(TX("このアイテムは使用不可だ"));
    item_use_mark.hide();
    return;
  }
  if (kind == kPictureKind) {
    // A picture number outside the table is reported like a picture that cannot be loaded: the
    // item, the mark and the window stay as they were.
    if (amount < 0 || amount >= kTableRows)
      throw std::runtime_error(
          ui::Fill(TU("アイテム「%2」の絵の番号 %1 は pic.dat の行（0 から %3）ではありません"),
                   {std::to_string(amount), ui::Utf8FromGame(item.name), std::to_string(kTableRows - 1)}));
    const tpic& picture = picTable[static_cast<std::size_t>(amount)];
    Form3->pic_cg.loadPicture(picture.file);
    Form3->pic_name_l.setCaption(picture.name);
    Form3->pic_about_l.setCaption(picture.about);
    Form3->show();
    itemabout.setCaption("");
    item_use_mark.hide();
    return;
  }
  if (kind == kFeelingsKind) {
    // A feeling picture that cannot be loaded ends the use here: nothing is used up.
    ShowFeelings();
    Form3->show();
    rako.friend_ += kFeelingsFriendship;
    result = TX("友情が芽生えた");
  } else if (IsEffectKind(kind)) {
    result = ApplyItemEffect(kind, amount);
  }
  // An inert kind has no effect and is used up all the same.

  if (kind != kFeelingsKind) PlayCue(Cue::ItemUse);
  rako.owned[selectedItem] = 0;
  if (const int selected = item_l.itemIndex(); selected != kNoRow) item_l.remove(selected);
  item_l.setItemIndex(kNoRow);
  itemabout.setCaption(result);
  item_use_mark.hide();
}
