// Screenshots of the program's windows, each as the player sees it mid-game, compared pixel for pixel
// with the reviewed images in tests/golden/. They are rendered on Qt's offscreen platform with
// the fonts the set-up installs, and with fixture pictures and data (not the shipped art): the
// sheets whose pixels tell their own coordinates, flat and checked pictures, a fixture record, a
// visitor, four items. Timers stay still (the virtual clock never advances) and the generator has
// a fixed seed, so every run paints the same pixels. The reviewed images are Qt 6.4's (Debian 12):
// under another release, which draws its own text and frames otherwise, the pictures the game
// draws are still compared pixel for pixel, the toolkit's drawing within a shade, and each text by
// its ink (tests/support/pictures.cpp says what was measured).
//
// When a change to a window's look is meant, regenerate the reviewed images and look at them:
//     scripts/update-golden              every window
//     scripts/update-golden raising      only those named (the names of ProgramWindowNames())
// (the script runs this test with RAKO_UPDATE_GOLDEN=1, which writes the images it gets into
// tests/golden/ instead of comparing). On a mismatch the test writes the image it got and a
// difference image (differing pixels in red) into the build's tests/golden-out/ and names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/edit.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/internal/access.h"
#include "platform/sjis.h"
#include "screens/help/formhelp.h"
#include "screens/windows.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"
#include "support/pictures.h"

namespace {

// The fixture pictures of the program folder.
constexpr const char* kVisitorFile = "visitor.bmp";
constexpr const char* kPictureFile = "picture.bmp";

// A program folder of fixture pictures: the coordinate sheets, flat pictures under the sheet
// cells, a visitor checked in 10-pixel squares (shown twice its size), and a picture of four
// quarters (shown four times its size).
std::string MakeFixtureProgramDir() {
  const std::string dir = MakeTempDir();
  WriteCoordinateSheets(dir);
  const auto flat = [](int, int) { return ui::Rgb(40, 40, 40); };
  WritePicture(dir + "papa.BMP", 100, 180, flat);
  WritePicture(dir + "iede.BMP", 128, 128, flat);
  WritePicture(dir + kVisitorFile, 50, 90, [](int x, int y) {
    return (x / 10 + y / 10) % 2 == 0 ? ui::Rgb(64, 128, 192) : ui::Rgb(224, 224, 160);
  });
  WritePicture(dir + kPictureFile, 64, 64, [](int x, int y) {
    static const ui::Color quarters[] = {ui::Rgb(200, 40, 40), ui::Rgb(40, 160, 40), ui::Rgb(40, 40, 200),
                                         ui::Rgb(230, 200, 40)};
    return quarters[(y / 32) * 2 + x / 32];
  });
  return dir;
}

void Show(ui::Form& form) {
  form.show();
  // Lets the shown window take its place, its activation and its focus before it is grabbed.
  ui::ProcessEvents();
}

// The raising screen with the visitor's line and ▼, and the second item selected: its
// description and "使う".
const ui::Form& RaisingScreen() {
  Form1->item_l.press(1);
  Show(*Form1);
  return *Form1;
}

// The title screen as it opens.
const ui::Form& TitleScreen() {
  Show(*Form2);
  return *Form2;
}

// The picture window filled as a picture item fills it.
const ui::Form& PictureWindow() {
  Form3->pic_cg.loadFromFile(ui::ProgramPath(kPictureFile));
  Form3->pic_name_l.setCaption(SJ("天文台の夜"));
  Form3->pic_about_l.setCaption(
      SJ("丘のふもとの天文台から見上げた夜空。博士はここで毎晩、星の位置をノートに書きとめている。"));
  Show(*Form3);
  return *Form3;
}

// The missile test opened for the visitor, after the firing: the last frame, the outcome line
// and the button's "▼".
const ui::Form& MissileTestFired() {
  Form5->boy_cg.loadFromFile(ui::ProgramPath(kVisitorFile));
  Form5->rako_cg.canvas().copyRect({0, 0, 128, 128}, Form5->haikei.picture().canvas(), {0, 0, 128, 128});
  Show(*Form5);
  // The gauges hold still: the drift that comes due behind the firing's pauses would move them.
  Form5->Timer1.setEnabled(false);
  Form5->go_b.click();
  ui::ProcessEvents();
  return *Form5;
}

// The list of the controls as F1 on the raising screen opens it.
const ui::Form& ControlsList() {
  Show(*Form1);
  Form1->sendKey(ui::kKeyF1);
  ui::ProcessEvents();
  return *FormHelp;
}

struct Shot {
  const char* name;  // also the name of the reviewed image
  const ui::Form& (*prepare)();
};

void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

// The windows made over the fixture program folder, with the fixture game in them.
class WindowsShot : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    programDir_ = MakeFixtureProgramDir();
    ui::SetProgramDir(programDir_);
    CreateWindows();
    // The title screen has been answered: showing the raising screen does not bring it up.
    titlePending = 0;
    FillGame();
  }

  // A missile with a known record and four items, a visitor standing on the hill, the status and
  // the condition shown once.
  static void FillGame() {
    rako.name = SJ("ラコ");
    rako.condition = condNormal;
    rako.body = 1;
    rako.hp = 80;
    rako.nakayosi = 10;
    rako.crazy = 20;
    rako.uran = 30;
    rako.cool = 40;
    rako.heart = 50;
    rako.ikuji = 60;
    rako.picsy = 70;
    rako.star = 90;
    rako.friend_ = 100;
    rako.justice = 5;
    rako.aku = 15;
    rako.zasetu = 25;
    rako.exp = 1234;

    // Every row is the same visitor, who says the same line whatever the draws.
    tchar visitor;
    visitor.name = SJ("星見の博士");
    visitor.about = SJ("丘のふもとの天文台に住む。夜ごとミサイルの様子を見に来る。");
    visitor.cg = kVisitorFile;
    for (int i = 1; i <= 5; ++i) {
      visitor.lines[static_cast<std::size_t>(i)] = SJ("今夜は星がよく見えるね。きみも見てごらん");
      visitor.gifts[static_cast<std::size_t>(i)] = kNoGift;
    }
    charTable.fill(visitor);

    const struct {
      const char* name;
      const char* about;
    } items[] = {{"燃料タンク", "満タンの燃料。使うと放射能率が上がる。"},
                 {"星の地図", "夜空の星をしるした古い地図。使うと占星学が上がる。"},
                 {"軍用レーダー", "遠くの目標も見つける。"},
                 {"ねじ", "ただのねじ。"}};
    int number = 100;
    for (const auto& item : items) {
      titem& row = itemTable[static_cast<std::size_t>(number)];
      row = {ui::SjisFromUtf8(item.name), ui::SjisFromUtf8(item.about), 0, 1};
      rako.owned[static_cast<std::size_t>(number)] = 1;
      Form1->item_l.add(row.name);
      ++number;
    }

    // Twice, so that the experience terms have caught up with exp.
    Form1->Timer2Timer();
    Form1->Timer2Timer();
    Form1->Timer4Timer();
    visitActive = 1;
    for (int tick = 0; tick < 6; ++tick) Form1->Timer6Timer();
  }
};

class ScreenshotTest : public WindowsShot, public testing::WithParamInterface<Shot> {};

TEST_P(ScreenshotTest, LooksAsReviewed) {
  const ui::Form& window = GetParam().prepare();
  EXPECT_TRUE(ui::Dialogs().errors.empty());
  EXPECT_TRUE(MatchesGolden(window, GetParam().name));
}

const Shot kShots[] = {{"raising", RaisingScreen},
                       {"title", TitleScreen},
                       {"picture", PictureWindow},
                       {"missiletest", MissileTestFired},
                       {"help", ControlsList}};

// Every window of the program has its screenshot, in creation order: a new window fails here
// until it has one.
TEST(ScreenshotsTest, EveryWindowHasOne) {
  std::vector<std::string> shot;
  for (const Shot& s : kShots) shot.emplace_back(s.name);
  EXPECT_EQ(shot, ProgramWindowNames());
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenshotTest, testing::ValuesIn(kShots),
                         [](const testing::TestParamInfo<Shot>& shot) {
                           return std::string(shot.param.name);
                         });

// A component's box in a window's grab, and what is done to the pixels in it.
struct Box {
  int left, top, width, height;
  static Box Of(const ui::Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }
  bool Holds(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};
std::uint32_t& PixelAt(std::vector<std::uint32_t>& pixels, int width, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}
void EachPixel(std::vector<std::uint32_t>& pixels, int width, const Box& box,
               const std::function<void(std::uint32_t&, int x, int y)>& change) {
  for (int y = box.top; y < box.top + box.height; ++y)
    for (int x = box.left; x < box.left + box.width; ++x) change(PixelAt(pixels, width, x, y), x, y);
}
// A shade apart: each channel one step lighter (darker where it is white).
std::uint32_t Shade(std::uint32_t rgb) {
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) {
    const std::uint32_t c = (rgb >> shift) & 0xFF;
    out |= (c == 0xFF ? c - 1 : c + 1) << shift;
  }
  return out;
}
bool Ink(std::uint32_t rgb, std::uint32_t background) {
  int far = 0;
  for (int shift : {0, 8, 16})
    far = std::max(far, std::abs(static_cast<int>((rgb >> shift) & 0xFF) -
                                 static_cast<int>((background >> shift) & 0xFF)));
  return far > 128;
}

// Another Qt release draws the toolkit's own parts otherwise (measured with Qt 6.8: faces a shade
// apart, glyphs a pixel narrower, so a line ends earlier): the screenshot test lets that pass under
// another release, and still fails a picture's pixel moved or a shade apart, a text gone or in
// another colour.
TEST_F(WindowsShot, AnotherReleaseDrawsTheTextsOtherwiseAndThePicturesTheSame) {
  const ui::Form& raising = RaisingScreen();
  const Box portrait = Box::Of(Form1->rako_cg), line = Box::Of(Form1->kaiwa), list = Box::Of(Form1->item_l);
  std::vector<Box> components;
  for (const ui::Control* c : ui::LayerAccess::controls(raising)) components.push_back(Box::Of(*c));
  const struct {
    const char* name;
    bool passes;
    Alteration alter;
  } cases[] = {
      {"as grabbed", true, [](std::vector<std::uint32_t>&, int) {}},
      {"the window's face a shade apart outside its components", true,
       [&](std::vector<std::uint32_t>& p, int width) {
         for (std::size_t i = 0; i < p.size(); ++i) {
           const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
           if (std::none_of(components.begin(), components.end(),
                            [&](const Box& b) { return b.Holds(x, y); }))
             p[i] = Shade(p[i]);
         }
       }},
      {"the list's face a shade apart", true,
       [&](std::vector<std::uint32_t>& p, int width) {
         EachPixel(p, width, list, [](std::uint32_t& c, int, int) { c = Shade(c); });
       }},
      {"the visitor's line a pixel narrower from its middle on", true,
       [&](std::vector<std::uint32_t>& p, int width) {
         for (int y = line.top; y < line.top + line.height; ++y)
           for (int x = line.left + line.width / 2; x < line.left + line.width - 1; ++x)
             PixelAt(p, width, x, y) = PixelAt(p, width, x + 1, y);
       }},
      {"a pixel of the portrait moved", false,
       [&](std::vector<std::uint32_t>& p, int width) {
         std::swap(PixelAt(p, width, portrait.left + 60, portrait.top + 60),
                   PixelAt(p, width, portrait.left + 61, portrait.top + 60));
       }},
      {"a pixel of the portrait a shade apart", false,
       [&](std::vector<std::uint32_t>& p, int width) {
         std::uint32_t& c = PixelAt(p, width, portrait.left + 60, portrait.top + 60);
         c = Shade(c);
       }},
      {"the visitor's line gone", false,
       [&](std::vector<std::uint32_t>& p, int width) {
         const std::uint32_t background = PixelAt(p, width, line.left, line.top);
         EachPixel(p, width, line, [&](std::uint32_t& c, int, int) { c = background; });
       }},
      {"the visitor's line in red", false,
       [&](std::vector<std::uint32_t>& p, int width) {
         const std::uint32_t background = PixelAt(p, width, line.left, line.top);
         EachPixel(p, width, line, [&](std::uint32_t& c, int, int) {
           if (Ink(c, background)) c = 0xC00000;
         });
       }},
  };
  for (const auto& c : cases) {
    const testing::AssertionResult result = MatchesGoldenUnderAnotherRelease(raising, "raising", c.alter);
    EXPECT_EQ(static_cast<bool>(result), c.passes) << c.name << ": " << result.message();
  }
}

}  // namespace
