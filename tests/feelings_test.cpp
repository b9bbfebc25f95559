// Her feelings in the picture window: the picture, the title and the monologue the rules give,
// and a missing feeling picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/rules/feelings_rules.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/sjis.h"
#include "support/game_fixture.h"
#include "support/pictures.h"

namespace {

class FeelingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartQuietGame();
  }
};

// The feelings fill the picture window: the picture, her name as the title and the monologue that
// the rules give for the group drawn; the window itself is shown by the item use.
TEST_F(FeelingsTest, ShowsTheFeelingsInThePictureWindow) {
  rako.star = 60;
  rako.crazy = rako.justice = 10;
  rako.ikuji = 60;
  std::set<std::string> shown;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    ui::SeedRandom(seed);
    const rules::Feelings expected = rules::DrawFeelings(rako);
    ui::SeedRandom(seed);
    Form1->ShowFeelings();
    EXPECT_TRUE(ShowsFile(Form3->pic_cg.picture(), ui::ProgramPath(expected.pictureFile)));
    EXPECT_EQ(Form3->pic_name_l.caption(), SJ("ぴぴぴの気持ち"));
    EXPECT_EQ(Form3->pic_about_l.caption(), expected.monologue);
    shown.insert(expected.pictureFile);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"feel_star.bmp", "feel_ikuji.bmp"}));
  EXPECT_FALSE(Form3->visible());
  EXPECT_TRUE(ui::Dialogs().errors.empty());
}

// A missing feeling picture is reported; the window keeps its texts and stays hidden, and the
// feelings item is neither used up nor does it strengthen her friendship.
TEST_F(FeelingsTest, MissingFeelingPictureEndsTheUse) {
  for (const char* feeling : {"crazy", "justice", "star", "cool", "heart", "ikuji"})
    std::filesystem::remove(programDir_ + "feel_" + feeling + ".bmp");
  rako.friend_ = 30;
  itemTable[100] = {SJ("日記"), SJ("説明"), 202, 0};
  rako.owned[100] = 1;
  Form1->item_l.add(SJ("日記"));
  Form1->item_l.press(0);

  Form1->item_use_mark.press();

  EXPECT_EQ(ui::Dialogs().errors.size(), 1u);
  EXPECT_EQ(Form3->pic_name_l.caption(), "pic_name_l");
  EXPECT_EQ(Form3->pic_about_l.caption(), "pic_about_l");
  EXPECT_FALSE(Form3->visible());
  EXPECT_EQ(rako.friend_, 30);
  EXPECT_EQ(rako.owned[100], 1);
  EXPECT_EQ(Form1->item_l.count(), 1);
  EXPECT_TRUE(Form1->item_use_mark.visible());
}

}  // namespace
