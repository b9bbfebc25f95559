// The item list and item use: a press shows the description and the mark, duplicate names find
// the higher item, and using an item consumes it with its sound and result line, except picture
// items (the picture window), unusable items (a notice) and the feelings item (no sound). The
// description follows a selection that the keyboard moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/sjis.h"
#include "support/game_fixture.h"
#include "support/pictures.h"

namespace {

class ItemsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartQuietGame();
  }

  // Puts an item into the table, owned and listed (rows from 100 on are not in the shipped data).
  static void Give(int number, const char* name, int kind, int value, const char* about = "説明") {
    titem& row = itemTable[static_cast<std::size_t>(number)];
    row = {ui::SjisFromUtf8(name), ui::SjisFromUtf8(about), kind, value};
    rako.owned[static_cast<std::size_t>(number)] = 1;
    Form1->item_l.add(row.name);
  }

  static std::size_t Queued() { return Form1->WaveMix1.QueuedWaves(); }

  static void ExpectKept(int number, int listed) {
    EXPECT_EQ(rako.owned[static_cast<std::size_t>(number)], 1);
    EXPECT_EQ(Form1->item_l.count(), listed);
  }
};

// A press on the empty area while nothing is selected changes nothing.
TEST_F(ItemsTest, PressWithoutSelectionChangesNothing) {
  Give(100, "試験の品", 0, 5);
  selectedItem = 7;
  Form1->item_l.press(-1);
  EXPECT_EQ(selectedItem, 7);
  EXPECT_EQ(Form1->itemabout.caption(), SJ("アイテムアバウト"));
  EXPECT_EQ(Form1->itemabout.font().color, ui::clFuchsia);
  EXPECT_FALSE(Form1->item_use_mark.visible());
}

// Any button shows the selected entry's description in black, and the mark.
TEST_F(ItemsTest, PressShowsTheDescriptionAndTheMark) {
  Give(100, "試験の品", 0, 5, "よく効く");
  Give(101, "二つめの品", 1, 5, "少し効く");
  for (auto button : {ui::MouseButton::Left, ui::MouseButton::Right}) {
    Form1->item_l.press(1, button);
    EXPECT_EQ(selectedItem, 101);
    EXPECT_EQ(Form1->itemabout.caption(), SJ("少し効く"));
    EXPECT_EQ(Form1->itemabout.font().color, ui::clBlack);
    EXPECT_TRUE(Form1->item_use_mark.visible());
    // The empty area below the entries leaves the selection: its description is shown again.
    Form1->itemabout.setCaption("");
    Form1->item_l.press(-1, button);
    EXPECT_EQ(Form1->itemabout.caption(), SJ("少し効く"));
    Form1->item_l.press(0, button);
    EXPECT_EQ(selectedItem, 100);
    EXPECT_EQ(Form1->itemabout.caption(), SJ("よく効く"));
  }
}

// Of two items with the same name, the higher number is found and used up.
TEST_F(ItemsTest, DuplicateNamesSelectTheHigherItem) {
  Give(140, "同じ名前", 0, 5, "高いほう");
  Give(120, "同じ名前", 0, 5, "低いほう");
  Form1->item_l.press(1);
  EXPECT_EQ(selectedItem, 140);
  EXPECT_EQ(Form1->itemabout.caption(), SJ("高いほう"));
  Form1->item_use_mark.press();
  EXPECT_EQ(rako.owned[140], 0);
  EXPECT_EQ(rako.owned[120], 1);
}

// Items that are used up: the effect's line in fuchsia (blank without one), the sound of
// the item cue, the flag and the entry gone, no selection, the mark hidden.
struct ConsumeCase {
  const char* name;
  int kind;
  int value;
  const char* line;  // UTF-8
};

class ConsumeTest : public ItemsTest, public testing::WithParamInterface<ConsumeCase> {};

TEST_P(ConsumeTest, UsesUpTheItemWithItsSound) {
  const ConsumeCase& c = GetParam();
  ASSERT_TRUE(Form1->WaveMix1.HasDevice()) << "the tests run with SDL's dummy audio driver";
  Give(100, "最初の品", 0, 1);
  Give(101, "使う品", c.kind, c.value);
  Give(102, "最後の品", 0, 1);
  rako.hp = 50;
  Form1->item_l.press(1);
  const std::size_t queued = Queued();

  Form1->item_use_mark.press(ui::MouseButton::Right);

  EXPECT_EQ(Queued(), queued + 1);
  EXPECT_EQ(rako.owned[101], 0);
  ASSERT_EQ(Form1->item_l.count(), 2);
  EXPECT_EQ(Form1->item_l.item(0), SJ("最初の品"));
  EXPECT_EQ(Form1->item_l.item(1), SJ("最後の品"));
  EXPECT_EQ(Form1->item_l.itemIndex(), -1);
  EXPECT_EQ(Form1->itemabout.caption(), ui::SjisFromUtf8(c.line));
  EXPECT_EQ(Form1->itemabout.font().color, ui::clFuchsia);
  EXPECT_FALSE(Form1->item_use_mark.visible());
  EXPECT_TRUE(ui::Dialogs().errors.empty());

  // The next press shows a description in black again.
  Form1->item_l.press(0);
  EXPECT_EQ(Form1->itemabout.font().color, ui::clBlack);
  EXPECT_TRUE(Form1->item_use_mark.visible());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConsumeTest,
                         testing::Values(ConsumeCase{"OneStat", 0, 5, "生命力が5変化した"},
                                         ConsumeCase{"Experience", 50, -20, "経験値が-20変更した"},
                                         ConsumeCase{"Runaway", 23, 0, ""},
                                         ConsumeCase{"Inert100", 100, 9, ""},
                                         ConsumeCase{"Inert54", 54, 9, ""},
                                         ConsumeCase{"Inert203", 203, 9, ""},
                                         ConsumeCase{"InertNegative", -1, 9, ""}),
                         [](const testing::TestParamInfo<ConsumeCase>& test) { return test.param.name; });

// The effect is the one of the item's kind and value, applied once.
TEST_F(ItemsTest, UseAppliesTheEffect) {
  Give(100, "ブースター", 13, 4);
  rako.star = 10;
  rako.crazy = 20;
  Form1->item_l.press(0);
  Form1->item_use_mark.press();
  EXPECT_EQ(rako.star, 14);
  EXPECT_EQ(rako.crazy, 24);
  EXPECT_EQ(Form1->itemabout.caption(), SJ("強さがみなぎる"));
}

// The sound is the item cue's: without its file the use is silent, and nothing is reported.
TEST_F(ItemsTest, UseSoundIsTheItemCue) {
  std::filesystem::remove(programDir_ + CueFileName(Cue::ItemUse));
  Give(100, "試験の品", 0, 5);
  Form1->item_l.press(0);
  const std::size_t queued = Queued();
  Form1->item_use_mark.press();
  EXPECT_EQ(Queued(), queued);
  EXPECT_EQ(rako.owned[100], 0);
  EXPECT_TRUE(ui::Dialogs().errors.empty());
}

// An unusable item only says so, in black; it stays, selected, and nothing sounds.
TEST_F(ItemsTest, UnusableItemStays) {
  Give(100, "壊れた品", 201, 0);
  Form1->item_l.press(0);
  const std::size_t queued = Queued();
  const trako before = rako;
  Form1->item_use_mark.press();
  EXPECT_EQ(Form1->itemabout.caption(), SJ("このアイテムは使用不可だ"));
  EXPECT_EQ(Form1->itemabout.font().color, ui::clBlack);
  EXPECT_FALSE(Form1->item_use_mark.visible());
  ExpectKept(100, 1);
  EXPECT_EQ(Form1->item_l.itemIndex(), 0);
  EXPECT_EQ(Queued(), queued);
  EXPECT_EQ(rako.hp, before.hp);
  EXPECT_EQ(rako.friend_, before.friend_);
}

// A picture item opens the picture window with its picture row and stays, selected, silent;
// it can be viewed again and again.
TEST_F(ItemsTest, PictureItemShowsItsPictureAndStays) {
  picTable[2] = {SJ("題"), SJ("絵の説明"), "pic3.bmp"};
  Give(100, "絵の品", 200, 2);
  ASSERT_FALSE(Form3->visible());
  const std::size_t queued = Queued();
  for (int view = 0; view < 2; ++view) {
    Form1->item_l.press(0);
    ASSERT_TRUE(Form1->item_use_mark.visible());
    Form1->item_use_mark.press();
    EXPECT_TRUE(Form3->visible());
    EXPECT_TRUE(ShowsFile(Form3->pic_cg.picture(), ui::ProgramPath("pic3.bmp")));
    EXPECT_EQ(Form3->pic_name_l.caption(), SJ("題"));
    EXPECT_EQ(Form3->pic_about_l.caption(), SJ("絵の説明"));
    EXPECT_EQ(Form1->itemabout.caption(), "");
    EXPECT_FALSE(Form1->item_use_mark.visible());
    ExpectKept(100, 1);
    EXPECT_EQ(Form1->item_l.itemIndex(), 0);
    Form3->Button1Click();
    EXPECT_FALSE(Form3->visible());
  }
  EXPECT_EQ(Queued(), queued);
  EXPECT_TRUE(ui::Dialogs().errors.empty());
}

// A picture that cannot be shown ends the use in the error box: the window stays as it was, hidden,
// the mark stays, the item stays. A number outside the picture table is reported the same way.
TEST_F(ItemsTest, PictureThatCannotBeShownIsReported) {
  picTable[5] = {SJ("題"), SJ("絵の説明"), "no_such_picture.bmp"};
  for (int value : {5, 256, 300, -1}) {
    SCOPED_TRACE(value);
    ui::Dialogs() = {};
    itemTable[100] = {SJ("絵の品"), SJ("説明"), 200, value};
    if (Form1->item_l.count() == 0) Give(100, "絵の品", 200, value);
    Form1->item_l.press(0);
    Form1->item_use_mark.press();
    EXPECT_EQ(ui::Dialogs().errors.size(), 1u);
    EXPECT_FALSE(Form3->visible());
    EXPECT_EQ(Form3->pic_name_l.caption(), "pic_name_l");
    EXPECT_EQ(Form3->pic_about_l.caption(), "pic_about_l");
    EXPECT_TRUE(Form1->item_use_mark.visible());
    ExpectKept(100, 1);
  }
}

// A picture row whose file lies outside the program folder is refused before it is opened: the
// window is not shown, though the file is a picture that would load.
TEST_F(ItemsTest, PictureOutsideTheProgramFolderIsRefused) {
  const std::string inner = programDir_ + "game/";
  std::filesystem::create_directories(inner);
  ui::SetProgramDir(inner);
  picTable[5] = {SJ("題"), SJ("絵の説明"), "..\\pic3.bmp"};
  Give(100, "絵の品", 200, 5);
  Form1->item_l.press(0);
  Form1->item_use_mark.press();
  ASSERT_EQ(ui::Dialogs().errors.size(), 1u);
  EXPECT_NE(ui::Dialogs().errors[0].find("プログラムのフォルダの外を指しています"), std::string::npos)
      << ui::Dialogs().errors[0];
  EXPECT_FALSE(Form3->visible());
  EXPECT_EQ(Form3->pic_name_l.caption(), "pic_name_l");
  ExpectKept(100, 1);
}

// The feelings item shows her feelings, strengthens her friendship and is used up without a sound.
TEST_F(ItemsTest, FeelingsItemIsUsedUpSilently) {
  Give(100, "日記", 202, 0);
  rako.friend_ = 30;
  Form1->item_l.press(0);
  const std::size_t queued = Queued();
  Form1->item_use_mark.press();
  EXPECT_TRUE(Form3->visible());
  EXPECT_EQ(Form3->pic_name_l.caption(), SJ("ぴぴぴの気持ち"));
  EXPECT_EQ(rako.friend_, 32);
  EXPECT_EQ(Form1->itemabout.caption(), SJ("友情が芽生えた"));
  EXPECT_EQ(Form1->itemabout.font().color, ui::clFuchsia);
  EXPECT_EQ(rako.owned[100], 0);
  EXPECT_EQ(Form1->item_l.count(), 0);
  EXPECT_FALSE(Form1->item_use_mark.visible());
  EXPECT_EQ(Queued(), queued);
}

// A selection moved by the keyboard is followed at once: its description and the mark show, and
// Enter in the list uses it (as a press on the mark does): that item, flag and entry together.
TEST_F(ItemsTest, DescriptionFollowsTheKeyboardSelection) {
  Give(100, "最初の品", 0, 1, "ひとつめ");
  Give(101, "次の品", 0, 2, "ふたつめ");
  Form1->item_l.press(0);
  Form1->item_l.keyDown(ui::kKeyDown);
  EXPECT_EQ(Form1->item_l.itemIndex(), 1);
  EXPECT_EQ(selectedItem, 101);
  EXPECT_EQ(Form1->itemabout.caption(), SJ("ふたつめ"));
  EXPECT_EQ(Form1->itemabout.font().color, ui::clBlack);
  EXPECT_TRUE(Form1->item_use_mark.visible());
  Form1->item_l.keyDown(ui::kKeyReturn);
  EXPECT_EQ(rako.owned[101], 0);
  EXPECT_EQ(rako.owned[100], 1);
  ASSERT_EQ(Form1->item_l.count(), 1);
  EXPECT_EQ(Form1->item_l.item(0), SJ("最初の品"));
  EXPECT_EQ(Form1->itemabout.caption(), SJ("生命力が2変化した"));
  // A key that does not move the selection changes nothing.
  Form1->item_l.press(0);
  Form1->item_l.keyDown(ui::kKeyUp);
  EXPECT_EQ(selectedItem, 100);
}

// Ctrl+Space, which would clear a toolkit list's selection, leaves it: the entry stays selected and
// described, so one entry is used exactly once (a fuel item could raise strength twice when the
// selection was cleared under the description).
TEST_F(ItemsTest, CtrlSpaceKeepsTheSelectionSoAnItemIsUsedOnce) {
  Give(100, "燃料", 1, 5, "よく燃える");
  Give(101, "予備の燃料", 1, 5, "これも燃える");
  rako.uran = 10;
  Form1->item_l.press(0, ui::MouseButton::Middle);
  Form1->item_l.keyDown(ui::kKeySpace, true);
  Form1->item_l.keyDown(ui::kKeySpace);
  EXPECT_EQ(Form1->item_l.itemIndex(), 0);
  EXPECT_EQ(Form1->itemabout.caption(), SJ("よく燃える"));

  Form1->item_use_mark.press();
  EXPECT_EQ(rako.uran, 15);
  EXPECT_EQ(rako.owned[100], 0);
  ASSERT_EQ(Form1->item_l.count(), 1);
  EXPECT_EQ(Form1->item_l.item(0), SJ("予備の燃料"));
  // The mark is hidden after the use: a second press uses nothing.
  EXPECT_FALSE(Form1->item_use_mark.visible());
  Form1->item_use_mark.press();
  EXPECT_EQ(rako.uran, 15);
  EXPECT_EQ(rako.owned[101], 1);
  EXPECT_EQ(Form1->item_l.count(), 1);
}

}  // namespace
