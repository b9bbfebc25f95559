// The windows at twice their size, as --scale 2 draws them: every window's size, a picture's
// pixels each a 2 x 2 block of the nearest source pixel, text drawn at the doubled size (not a
// doubled picture of small text), and windows kept on the screen. Also the rules that choose the
// scale and the window system before the toolkit starts. This program starts the toolkit itself,
// at the scale the program sets.
#include "app/scale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <cstdlib>
#include <string>

#include "platform/screen.h"
#include "platform/sjis.h"
#include "support/fixtures.h"
#include "support/game_fixture.h"
#include "support/pictures.h"

namespace {

constexpr int kScale = 2;

QImage Grab(const ui::Form& form) {
  const std::string path = MakeTempDir() + "window.png";
  form.grabImage(path);
  return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

ui::Color At(const QImage& img, int x, int y) {
  const QRgb c = img.pixel(x, y);
  return ui::Rgb(qRed(c), qGreen(c), qBlue(c));
}

class ScaledWindowsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The sheets' pixels tell their coordinates: her first portrait shows sheet pixel (x, y) at
    // (x, y) of rako_cg.
    UseProgramCopy(true);
    CreateWindows();
  }
};

TEST_F(ScaledWindowsTest, EveryWindowIsTwiceItsSize) {
  EXPECT_EQ(Form1->clientHeight(), kRaisingScreenHeight);
  for (const ui::Form* form : {static_cast<ui::Form*>(Form1), static_cast<ui::Form*>(Form2),
                               static_cast<ui::Form*>(Form3), static_cast<ui::Form*>(Form5)}) {
    const QImage shot = Grab(*form);
    EXPECT_EQ(shot.width(), kScale * form->clientWidth()) << form->caption();
    EXPECT_EQ(shot.height(), kScale * form->clientHeight()) << form->caption();
  }
}

// rako_cg sits at (1, 1) of the raising screen and shows sheet cell (0, 0) at its own size.
TEST_F(ScaledWindowsTest, PicturesTakeTheNearestPixel) {
  const QImage shot = Grab(*Form1);
  int wrong = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx)
          if (At(shot, kScale * (1 + x) + dx, kScale * (1 + y) + dy) != CoordinateColour(x, y)) ++wrong;
  EXPECT_EQ(wrong, 0) << "pixels of her portrait that are not their source pixel";
}

// A caption drawn small and then doubled would come in uniform 2 x 2 blocks; text drawn at the
// doubled size has edges within them.
TEST_F(ScaledWindowsTest, TextIsDrawnAtTheScaledSize) {
  Form1->kaiwa.setCaption(SJ("今夜は星がよく見えるね"));
  const QImage shot = Grab(*Form1);
  int inked = 0, split = 0;
  for (int y = kScale * Form1->kaiwa.top(); y < kScale * (Form1->kaiwa.top() + 20); y += kScale)
    for (int x = 0; x < kScale * Form1->kaiwa.width(); x += kScale) {
      const ui::Color c = At(shot, x, y);
      if (c != At(shot, 0, kScale * Form1->kaiwa.top())) ++inked;
      if (c != At(shot, x + 1, y) || c != At(shot, x, y + 1) || c != At(shot, x + 1, y + 1)) ++split;
    }
  EXPECT_GT(inked, 100) << "the caption is drawn";
  EXPECT_GT(split, 100) << "blocks of 2 x 2 device pixels that a glyph's edge crosses";
}

// The offscreen screen is 800 x 800 device pixels, 400 x 400 at this scale: every window is
// moved back onto it, and one larger than it goes to its top-left corner.
TEST_F(ScaledWindowsTest, WindowsStayOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(area, QRect(0, 0, 400, 400));
  const struct {
    ui::Form* form;
    int left, top;
  } cases[] = {{Form1, 0, 0}, {Form2, 400 - 326, 400 - 261}, {Form3, 0, 400 - 299}, {Form5, 400 - 383, 6}};
  for (const auto& c : cases) {
    ui::KeepOnScreen(*c.form);
    EXPECT_EQ(c.form->left(), c.left) << c.form->caption();
    EXPECT_EQ(c.form->top(), c.top) << c.form->caption();
  }
}

TEST(FittingScaleTest, LargestThatKeepsTheRaisingScreenWithin60Percent) {
  const struct {
    const char* name;
    std::optional<int> height;
    int scale;
  } cases[] = {
      {"Unknown", std::nullopt, 1}, {"Offscreen600", 600, 1}, {"Hd1080", 1080, 1},  {"Wqhd1440", 1440, 2},
      {"Just2At1434", 1434, 2},     {"Not2At1433", 1433, 1},  {"Uhd2160", 2160, 3}, {"Five2880", 2880, 4},
      {"Eight4320", 4320, 4},       {"Zero", 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(FittingScale(c.height), c.scale) << c.name;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ui::PrepareWindowSystem({}, kScale);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  EnterTestMode();
  return RUN_ALL_TESTS();
}
