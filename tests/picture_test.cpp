// The picture window: its layout, its caption that nothing changes, a second picture replacing
// the first in the same window, its button that hides it, and the shipped picture items.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/sjis.h"
#include "support/game_fixture.h"
#include "support/pictures.h"

namespace {

class PictureTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    CreateWindows();
    StartNewGame(SJ("ぴぴぴ"));
    Form1->Timer1.setEnabled(false);
    Form1->Timer6.setEnabled(false);
  }

  // Lists an item and uses it, as the player does.
  static void Use(int number) {
    rako.owned[static_cast<std::size_t>(number)] = 1;
    Form1->item_l.add(itemTable[static_cast<std::size_t>(number)].name);
    Form1->item_l.press(Form1->item_l.count() - 1);
    Form1->item_use_mark.press();
  }
};

// The window as designed, hidden until a caller shows it.
TEST_F(PictureTest, LayoutAsDesigned) {
  EXPECT_FALSE(Form3->visible());
  EXPECT_EQ(Form3->caption(), "Form3");
  EXPECT_EQ(Form3->left(), 303);
  EXPECT_EQ(Form3->top(), 142);
  EXPECT_EQ(Form3->clientWidth(), 465);
  EXPECT_EQ(Form3->clientHeight(), 299);
  const struct {
    const ui::Control& c;
    int left, top, width, height;
  } bounds[] = {{Form3->pic_cg, 4, 4, 256, 256},
                {Form3->pic_about_l, 264, 52, 197, 209},
                {Form3->pic_name_l, 264, 4, 197, 41},
                {Form3->Button1, 368, 264, 97, 33}};
  for (const auto& b : bounds) {
    EXPECT_EQ(b.c.left(), b.left);
    EXPECT_EQ(b.c.top(), b.top);
    EXPECT_EQ(b.c.width(), b.width);
    EXPECT_EQ(b.c.height(), b.height);
  }
  EXPECT_TRUE(Form3->pic_cg.stretch());
  EXPECT_EQ(Form3->pic_name_l.font().color, ui::clFuchsia);
  EXPECT_EQ(Form3->pic_name_l.font().pixelHeight(), 19);
  EXPECT_EQ(Form3->pic_about_l.font().pixelHeight(), 15);
  EXPECT_EQ(Form3->Button1.caption(), SJ("▼"));
}

// Every shipped picture item shows its picture row: file, title and text.
TEST_F(PictureTest, ShippedPictureItemsShowTheirRows) {
  int pictures = 0;
  for (int number = 0; number < kTableRows; ++number) {
    const titem& item = itemTable[static_cast<std::size_t>(number)];
    if (item.kind != 200) continue;
    SCOPED_TRACE(ui::Utf8FromSjis(item.name));
    ++pictures;
    const tpic& row = picTable[static_cast<std::size_t>(item.value)];
    Use(number);
    EXPECT_TRUE(Form3->visible());
    EXPECT_TRUE(ShowsFile(Form3->pic_cg.picture(), ui::ProgramPath(row.file)));
    EXPECT_EQ(Form3->pic_name_l.caption(), row.name);
    EXPECT_EQ(Form3->pic_about_l.caption(), row.about);
  }
  // One picture item for each picture row.
  int rows = 0;
  for (const tpic& row : picTable) rows += row.name.empty() ? 0 : 1;
  EXPECT_EQ(pictures, rows);
  EXPECT_TRUE(ui::Dialogs().errors.empty());
}

// A second picture replaces the first in the same open window; the title bar keeps "Form3".
TEST_F(PictureTest, SecondPictureReplacesTheFirst) {
  picTable[0] = {SJ("一枚め"), SJ("最初の絵"), "pic1.bmp"};
  picTable[1] = {SJ("二枚め"), SJ("次の絵"), "pic2.bmp"};
  itemTable[100] = {SJ("一枚めの品"), SJ("説明"), 200, 0};
  itemTable[101] = {SJ("二枚めの品"), SJ("説明"), 200, 1};
  itemTable[102] = {SJ("日記"), SJ("説明"), 202, 0};
  Use(100);
  ASSERT_TRUE(Form3->visible());
  Use(101);
  EXPECT_TRUE(Form3->visible());
  EXPECT_TRUE(ShowsFile(Form3->pic_cg.picture(), ui::ProgramPath("pic2.bmp")));
  EXPECT_EQ(Form3->pic_name_l.caption(), SJ("二枚め"));
  EXPECT_EQ(Form3->pic_about_l.caption(), SJ("次の絵"));
  EXPECT_EQ(Form3->caption(), "Form3");
  Use(102);
  EXPECT_EQ(Form3->pic_name_l.caption(), SJ("ぴぴぴの気持ち"));
  EXPECT_EQ(Form3->caption(), "Form3");
}

// The window is modeless: the raising screen's timers go on while it is open, and "▼" or its close
// box hides it with its contents kept for the next showing.
TEST_F(PictureTest, ModelessAndHiddenByItsButton) {
  picTable[0] = {SJ("一枚め"), SJ("最初の絵"), "pic1.bmp"};
  itemTable[100] = {SJ("一枚めの品"), SJ("説明"), 200, 0};
  Use(100);
  EXPECT_FALSE(Form3->modal());
  rako.hp = 130;
  Advance(100);
  EXPECT_EQ(rako.hp, 100);
  Form3->Button1.click();
  EXPECT_FALSE(Form3->visible());
  EXPECT_FALSE(Form1->closed());
  // Its close box does the same as "▼".
  Form3->show();
  Form3->pressCloseBox();
  EXPECT_FALSE(Form3->visible());
  EXPECT_FALSE(Form1->closed());
  EXPECT_EQ(Form3->pic_name_l.caption(), SJ("一枚め"));
  Form3->show();
  EXPECT_EQ(Form3->pic_about_l.caption(), SJ("最初の絵"));
  EXPECT_TRUE(ShowsFile(Form3->pic_cg.picture(), ui::ProgramPath("pic1.bmp")));
}

}  // namespace
