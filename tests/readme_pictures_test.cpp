// README's pictures, played from the shipped content as a player plays, in Japanese and in
// English: the title screen with a name typed in, the raising screen with a visitor on the hill
// and the gifts in her list, the missile test after the firing, and the picture window opened by a
// picture item. The suite runs it offscreen, where it proves that the shipped game reaches every
// scene the README shows in either language, with no error on the way, and in English with no
// Japanese left in any window; scripts/update-readme-pictures runs it under a virtual X server
// with RAKO_README_PICTURES=docs, and it writes the pictures there (the English ones named
// title-en.png and so on), grabbed as the reviewed images are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "platform/application.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"

namespace {

constexpr int kItemsShown = 4;
// Game time the player waits at most for the scenes (a visitor comes every few seconds).
constexpr int kLongestWaitMs = 60 * 60 * 1000;
constexpr int kTickMs = 100;
constexpr int kPictureItem = 200;
// The life force below which the player lets her rest instead of training her.
constexpr int kTrainingLifeForce = 60;

// A language the pictures are taken in, and what their file names end in.
struct PictureLanguage {
  ui::Language language;
  const char* suffix;
  const char* name;  // the test's name
};

void PrintTo(const PictureLanguage& l, std::ostream* os) { *os << l.name; }

class ReadmePicturesTest : public GameTest, public testing::WithParamInterface<PictureLanguage> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const char* dir = std::getenv("RAKO_README_PICTURES");
    outDir_ = dir && *dir ? std::string(dir) + "/" : MakeTempDir();
    ui::SetLanguage(GetParam().language);
    foreign_ = ForeignTexts(GetParam().language);
    CreateWindows();
  }

  // Takes the picture of a window; every window shows only the game's language at that moment
  // (and in a language in letters, no Japanese).
  void Grab(const ui::Form& form, const char* name) {
    ui::ProcessEvents();
    form.grabImage(outDir_ + name + GetParam().suffix + ".png");
    SCOPED_TRACE(std::string("at the picture ") + name);
    const std::pair<const ui::Form*, const char*> windows[] = {{Form1, "raising screen"},
                                                               {Form2, "title screen"},
                                                               {Form3, "picture window"},
                                                               {Form5, "missile test"}};
    for (const auto& [window, what] : windows) {
      ExpectOnlyItsLanguage(*window, what, foreign_);
      if (!ui::CurrentLanguage().isJapanese()) ExpectNoJapanese(*window, what);
    }
  }

  // Waits, a tick at a time, until the visitor has spoken. On the way she is trained, nuclear
  // work, research and repair in turn, whenever she has the life force for it, and research
  // stops a runaway, as a player would, so that the raising goes on.
  bool VisitorSpeaks() {
    for (int waited = 0; waited < kLongestWaitMs; waited += kTickMs) {
      if (Form1->sankaku.visible()) return true;
      if (rako.condition == condRunaway) {
        Form1->seimitu_b.click();
      } else if (rako.hp >= kTrainingLifeForce) {
        ui::Button* training[] = {&Form1->Button1, &Form1->seimitu_b, &Form1->Button3};
        training[trained_++ % 3]->click();
      }
      Advance(kTickMs);
    }
    return false;
  }

  // The missile test as the player goes through it: the fire button until the window closes;
  // the picture is taken after the firing, with the outcome on screen.
  void GoThroughTheTest() {
    ui::SetModalDriver([this](ui::Form& f) {
      ASSERT_EQ(&f, Form5);
      Form5->go_b.click();
      Grab(*Form5, "missiletest");
      testPictured_ = true;
      for (int press = 0; press < 10 && Form5->testStep != 0; ++press) Form5->go_b.click();
    });
    Form1->sankaku.press();
    ui::SetModalDriver(nullptr);
  }

  std::string outDir_;
  std::set<std::string> foreign_;
  bool testPictured_ = false;
  int trained_ = 0;
};

TEST_P(ReadmePicturesTest, ThePlayedGameReachesEveryScene) {
  const std::string name = TX("ラコ");
  Form2->Edit1.setText(name);
  Form2->show();
  Grab(*Form2, "title");
  StartNewGame(name);
  ASSERT_EQ(Form1->caption(), name);
  Form1->show();

  // Visitors come and go, handing over their gifts, until her list holds a few and one of them
  // has put her through a missile test; the next one stays on the hill for the picture.
  while (Form1->item_l.count() < kItemsShown || !testPictured_) {
    ASSERT_TRUE(VisitorSpeaks()) << "no visitor came";
    if (visitTopic == 5)
      GoThroughTheTest();
    else
      Form1->sankaku.press();
    // The gift is handled; the next press sends the visitor away.
    Form1->sankaku.press();
  }
  ASSERT_TRUE(VisitorSpeaks()) << "no visitor came";
  Form1->item_l.press(1);
  ASSERT_TRUE(Form1->item_use_mark.visible());
  Grab(*Form1, "raising");

  // A picture item, as a visitor may give one, opens the picture window.
  int picture = 0;
  while (picture < 256 && itemTable[static_cast<std::size_t>(picture)].kind != kPictureItem) ++picture;
  ASSERT_LT(picture, 256) << "the shipped items hold no picture item";
  const titem& row = itemTable[static_cast<std::size_t>(picture)];
  if (rako.owned[static_cast<std::size_t>(picture)] != 1) {
    rako.owned[static_cast<std::size_t>(picture)] = 1;
    Form1->item_l.add(row.name);
  }
  int entry = 0;
  while (entry < Form1->item_l.count() && Form1->item_l.item(entry) != row.name) ++entry;
  Form1->item_l.press(entry);
  Form1->item_use_mark.press();
  ASSERT_TRUE(Form3->visible());
  Grab(*Form3, "picture");

  EXPECT_TRUE(ui::Dialogs().errors.empty()) << ui::Dialogs().errors.front();
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmePicturesTest,
                         testing::Values(PictureLanguage{ui::Language::Japanese(), "", "Japanese"},
                                         PictureLanguage{ui::Language::Named("en"), "-en", "English"},
                                         PictureLanguage{ui::Language::Named("fr"), "-fr", "French"}),
                         [](const testing::TestParamInfo<PictureLanguage>& test) { return test.param.name; });

}  // namespace
