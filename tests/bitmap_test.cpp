// Copies between bitmaps: a palette sheet stays one byte a pixel and copies exactly as its true
// colour twin does, at any scale and clipped at either bitmap's edges; a copy that changes no
// pixel does not repaint; a copy over the whole picture, and any drawing, waits until its pixels
// are looked at and shows then what it would have shown at once.
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/internal/access.h"
#include "support/fixtures.h"
#include "support/pictures.h"

namespace {

constexpr int kSheetW = 200;
constexpr int kSheetH = 150;

// A colour per palette entry, and the entry of each pixel: neighbours differ, so a copy that takes
// the wrong column or row shows it.
ui::Color Entry(int i) { return ui::Rgb(i, 255 - i, (i * 37) & 0xFF); }
int IndexAt(int x, int y) { return (x * 7 + y * 13) & 0xFF; }

// Writes the sheet twice: as an 8-bit palette BMP and as a 24-bit one of the same colours.
void WriteSheets(const std::string& palettePath, const std::string& truePath) {
  QImage img(kSheetW, kSheetH, QImage::Format_Indexed8);
  img.setColorCount(256);
  for (int i = 0; i < 256; ++i) {
    const ui::Color c = Entry(i);
    img.setColor(i, qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                         static_cast<int>((c >> 16) & 0xFF)));
  }
  for (int y = 0; y < kSheetH; ++y)
    for (int x = 0; x < kSheetW; ++x) img.setPixel(x, y, static_cast<uint>(IndexAt(x, y)));
  ASSERT_TRUE(img.save(QString::fromStdString(palettePath), "BMP"));
  WritePicture(truePath, kSheetW, kSheetH, [](int x, int y) { return Entry(IndexAt(x, y)); });
}

struct CopyCase {
  const char* name;
  ui::Rect dst;
  ui::Rect src;
};

class SheetCopy : public ::testing::TestWithParam<CopyCase> {};

// Every target pixel inside the target shows the source pixel at left + x * width / target
// width (and likewise down) when that lies inside the sheet; every other keeps what it had.
TEST_P(SheetCopy, PaletteSheetCopiesAsItsTrueColourTwin) {
  const CopyCase& c = GetParam();
  const std::string dir = MakeTempDir();
  WriteSheets(dir + "palette.bmp", dir + "true.bmp");
  for (const char* file : {"palette.bmp", "true.bmp"}) {
    SCOPED_TRACE(file);
    ui::Bitmap sheet;
    sheet.loadFromFile(dir + file);
    ui::Bitmap target(120, 100);
    target.canvas().brushColor = target.canvas().penColor = ui::clTeal;
    target.canvas().rectangle(0, 0, 120, 100);
    target.canvas().copyRect(c.dst, sheet.canvas(), c.src);
    int wrong = 0;
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) {
        const int i = x - c.dst.left, j = y - c.dst.top;
        ui::Color want = ui::clTeal;
        if (i >= 0 && i < c.dst.width() && j >= 0 && j < c.dst.height()) {
          const int sx = c.src.left + i * c.src.width() / c.dst.width();
          const int sy = c.src.top + j * c.src.height() / c.dst.height();
          if (sx >= 0 && sx < kSheetW && sy >= 0 && sy < kSheetH) want = Entry(IndexAt(sx, sy));
        }
        if (target.canvas().pixel(x, y) != want) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Bitmap, SheetCopy,
                         ::testing::Values(CopyCase{"SameSize", {0, 0, 100, 80}, {50, 20, 150, 100}},
                                           CopyCase{"Enlarged", {0, 0, 120, 100}, {10, 10, 47, 41}},
                                           CopyCase{"Shrunk", {5, 5, 105, 95}, {0, 0, 200, 150}},
                                           CopyCase{"ZoomedInset", {0, 0, 100, 100}, {4, 4, 97, 97}},
                                           CopyCase{"TargetEdges", {-30, -20, 150, 130}, {0, 0, 180, 150}},
                                           CopyCase{"SheetEdges", {0, 0, 120, 100}, {150, 120, 270, 220}},
                                           CopyCase{"NothingInside", {130, 0, 200, 50}, {0, 0, 70, 50}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A palette picture is held at one byte a pixel until it is drawn on; drawing keeps its pixels.
TEST(Bitmap, PalettePictureStaysOneByteAPixelUntilDrawnOn) {
  const std::string dir = MakeTempDir();
  WriteSheets(dir + "palette.bmp", dir + "true.bmp");
  ui::Bitmap sheet;
  sheet.loadFromFile(dir + "palette.bmp");
  EXPECT_EQ(ui::LayerAccess::image(sheet).format(), QImage::Format_Indexed8);
  sheet.canvas().brushColor = sheet.canvas().penColor = ui::clRed;
  sheet.canvas().rectangle(0, 0, 1, 1);
  EXPECT_EQ(ui::LayerAccess::image(sheet).format(), QImage::Format_RGB32);
  EXPECT_EQ(sheet.canvas().pixel(0, 0), ui::clRed);
  EXPECT_EQ(sheet.canvas().pixel(1, 0), Entry(IndexAt(1, 0)));
  EXPECT_EQ(sheet.canvas().pixel(kSheetW - 1, kSheetH - 1), Entry(IndexAt(kSheetW - 1, kSheetH - 1)));
}

// A 50 x 50 picture that counts its repaints, beside the two sheets in a folder of their own.
class Shown : public ::testing::Test {
 protected:
  Shown() {
    WriteSheets(dir + "palette.bmp", dir + "true.bmp");
    shown.OnChange = [this] { ++repaints; };
  }
  const std::string dir = MakeTempDir();
  ui::Bitmap shown{50, 50};
  int repaints = 0;
};

// Drawing the frame a picture already shows repaints nothing; another frame repaints once.
TEST_F(Shown, CopyThatChangesNoPixelDoesNotRepaint) {
  ui::Bitmap sheet;
  sheet.loadFromFile(dir + "palette.bmp");
  shown.canvas().copyRect({0, 0, 50, 50}, sheet.canvas(), {0, 0, 50, 50});
  EXPECT_EQ(repaints, 1);
  shown.canvas().copyRect({0, 0, 50, 50}, sheet.canvas(), {0, 0, 50, 50});
  EXPECT_EQ(repaints, 1);
  shown.canvas().copyRect({0, 0, 50, 50}, sheet.canvas(), {50, 0, 100, 50});
  EXPECT_EQ(repaints, 2);
}

// A copy over the whole picture shows what it would have shown at once, however much later its
// pixels are looked at: the source as it was at the copy (not as drawn on since), under what a
// later copy put on part of it; a failed load keeps it; frames in turn each repaint.
TEST_F(Shown, WholeCopyShowsTheSourceAsItWasWhenCopied) {
  ui::Bitmap sheet;
  sheet.loadFromFile(dir + "true.bmp");
  const auto showsSheetAt = [&](int left, int top, int from) {
    for (int y = from; y < 50; y += 7)
      for (int x = from; x < 50; x += 7) {
        SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
        EXPECT_EQ(shown.canvas().pixel(x, y), Entry(IndexAt(left + x, top + y)));
      }
  };

  shown.canvas().copyRect({0, 0, 50, 50}, sheet.canvas(), {10, 20, 60, 70});
  EXPECT_EQ(repaints, 1);
  sheet.canvas().brushColor = ui::clRed;
  sheet.canvas().rectangle(0, 0, kSheetW, kSheetH);
  EXPECT_THROW(shown.loadFromFile(dir + "missing.bmp"), ui::LoadError);
  showsSheetAt(10, 20, 0);

  // Frames in turn, from a sheet kept as loaded. Looked at and untouched since, the frame shown is
  // copied again without a repaint; once a small copy has changed its corner, with one.
  ui::Bitmap frames;
  frames.loadFromFile(dir + "palette.bmp");
  const ui::Rect a{0, 0, 50, 50}, b{50, 0, 100, 50};
  for (const ui::Rect& frame : {a, b, a, b}) shown.canvas().copyRect({0, 0, 50, 50}, frames.canvas(), frame);
  EXPECT_EQ(repaints, 5);
  showsSheetAt(50, 0, 0);
  shown.canvas().copyRect({0, 0, 50, 50}, frames.canvas(), b);
  EXPECT_EQ(repaints, 5);
  ui::Bitmap white(10, 10);
  shown.canvas().copyRect({0, 0, 10, 10}, white.canvas(), {0, 0, 10, 10});
  EXPECT_EQ(repaints, 6);
  EXPECT_EQ(shown.canvas().pixel(9, 9), ui::clWhite);
  showsSheetAt(50, 0, 10);
  shown.canvas().copyRect({0, 0, 50, 50}, frames.canvas(), b);
  EXPECT_EQ(repaints, 7);
  showsSheetAt(50, 0, 0);
}

struct PictureChange {
  const char* name;
  bool settled;  // the file's time is set long past once written
  // Changes the picture file; false when it is then gone.
  bool (*change)(const std::string& path);
  bool kept;        // the picture read before is given again
  ui::Color holds;  // the colour the file holds afterwards
};

void WriteColour(const std::string& path, ui::Color c) {
  WritePicture(path, 16, 8, [c](int, int) { return c; });
}

const PictureChange kPictureChanges[] = {
    {"Unchanged", true, [](const std::string&) { return true; }, true, ui::clRed},
    {"JustWritten", false, [](const std::string&) { return true; }, false, ui::clRed},
    {"Rewritten", true,
     [](const std::string& path) {
       WriteColour(path, ui::clBlue);
       return true;
     },
     false, ui::clBlue},
    {"NewTime", true,
     [](const std::string& path) {
       SetModifiedTime(path, 1'000'000'000);
       return true;
     },
     false, ui::clRed},
    {"ReplacedByAnother", true,
     [](const std::string& path) {
       WriteColour(path + ".new", ui::clBlue);
       SetModifiedTime(path + ".new", 1'500'000'000);
       // Over the old file, on Windows too (its C library's rename will not replace a file).
       std::error_code ec;
       std::filesystem::rename(ui::FilePath(path + ".new"), ui::FilePath(path), ec);
       return !ec;
     },
     false, ui::clBlue},
    {"Removed", true,
     [](const std::string& path) {
       std::remove(path.c_str());
       return false;
     },
     false, ui::clRed},
};

class PictureFiles : public ::testing::TestWithParam<PictureChange> {};

// A picture file read again gives the picture read before, its pixels shared, only while the file
// is unchanged and settled: a changed, replaced or just written file is read anew and shows what
// it holds now, a removed one fails.
TEST_P(PictureFiles, ReadAgainFollowsTheFile) {
  const PictureChange& c = GetParam();
  const std::string path = MakeTempDir() + "pic1.bmp";
  WriteColour(path, ui::clRed);
  if (c.settled) SetModifiedTime(path, 1'500'000'000);
  ui::Bitmap before, after;
  before.loadFromFile(path);
  if (!c.change(path)) {
    EXPECT_THROW(after.loadFromFile(path), ui::LoadError);
    return;
  }
  after.loadFromFile(path);
  EXPECT_EQ(ui::LayerAccess::image(after).constBits() == ui::LayerAccess::image(before).constBits(), c.kept);
  EXPECT_EQ(after.canvas().pixel(3, 3), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Bitmap, PictureFiles, ::testing::ValuesIn(kPictureChanges),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// A picture file is read by the BMP reader alone: another format under a .bmp name is refused
// with the load error, and no other format's reader is loaded to be asked. In a process of its own,
// where nothing else has written or read a picture.
TEST(BitmapDeathTest, OnlyTheBmpReaderReadsPictures) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dir = MakeTempDir();
  // A 1 x 1 red PNG, and a 1 x 1 red 24-bit BMP (rows of 4 bytes, blue first).
  const std::string png(
      "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90\x77\x53\xde\0\0\0\x0cIDAT"
      "\x78\x9c\x63\xf8\xcf\xc0\0\0\x03\x01\x01\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae\x42\x60\x82",
      69);
  const std::string bmp =
      std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 30) +
      std::string(24, '\0') + std::string("\0\0\xff\0", 4);
  WriteFile(dir + "png.bmp", png);
  WriteFile(dir + "real.bmp", bmp);
  EXPECT_EXIT(
      {
        ui::Bitmap b;
        bool refused = false;
        try {
          b.loadFromFile(dir + "png.bmp");
        } catch (const ui::LoadError&) {
          refused = true;
        }
        b.loadFromFile(dir + "real.bmp");
        const bool read = b.canvas().pixel(0, 0) == ui::clRed;
        const bool alone = ReadFile("/proc/self/maps").find("imageformats") == std::string::npos;
        std::exit(refused && read && alone ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

// The same picture read by its name: as the file is named, the picture kept from it is given again
// under the same rule; a file named otherwise but for case stands in once the exact one is gone.
TEST_P(PictureFiles, ByNameFollowsTheFile) {
  const PictureChange& c = GetParam();
  const std::string dir = MakeTempDir();
  const std::string path = dir + "pic1.bmp";
  WriteColour(path, ui::clRed);
  if (c.settled) SetModifiedTime(path, 1'500'000'000);
  ui::SetProgramDir(dir);
  struct Back {
    ~Back() { ui::SetProgramDir(RAKO_PROGRAM_DIR); }
  } back;
  ui::Bitmap before, after;
  before.loadPicture("pic1.bmp");
  if (!c.change(path)) {
    EXPECT_THROW(after.loadPicture("pic1.bmp"), ui::LoadError);
    WriteColour(dir + "PIC1.BMP", ui::clTeal);
    after.loadPicture("pic1.bmp");
    EXPECT_EQ(after.canvas().pixel(3, 3), ui::clTeal);
    return;
  }
  after.loadPicture("pic1.bmp");
  EXPECT_EQ(ui::LayerAccess::image(after).constBits() == ui::LayerAccess::image(before).constBits(), c.kept);
  EXPECT_EQ(after.canvas().pixel(3, 3), c.holds);
}

namespace {

// Drawings wait until their pixels are looked at, and drawings over them drop them: whatever
// waited, the pixels looked at are those that drawing each step at once gives. Each case draws on a
// 60 x 40 picture from a 30 x 20 one (drawn on itself) and a sheet, and is played twice: looking
// at both pictures after each drawing, and only at the end.
struct Drawings {
  const char* name;
  void (*play)(ui::Bitmap& shown, ui::Bitmap& small, const ui::Bitmap& sheet,
               const std::function<void()>& look);
};

void Clock(ui::Bitmap& clock, const std::string& text) {
  clock.canvas().brushColor = ui::clWhite;
  clock.canvas().rectangle(0, 0, clock.width(), clock.height());
  clock.canvas().textOut(0, 0, text);
}

const Drawings kDrawings[] = {
    {"ClockDrawnEveryTick",
     [](ui::Bitmap& shown, ui::Bitmap& small, const ui::Bitmap&, const std::function<void()>& look) {
       for (int s = 59; s > 20; --s) {
         Clock(small, "00:" + std::to_string(s));
         look();
         shown.canvas().draw(0, 0, small);
         look();
       }
     }},
    {"FramesOverPartOfAPicture",
     [](ui::Bitmap& shown, ui::Bitmap&, const ui::Bitmap& sheet, const std::function<void()>& look) {
       shown.canvas().copyRect({0, 0, 60, 40}, sheet.canvas(), {0, 0, 60, 40});
       look();
       for (int f = 0; f < 30; ++f) {
         shown.canvas().copyRect({5, 5, 25, 25}, sheet.canvas(), {20 * (f % 7), 0, 20 * (f % 7) + 20, 20});
         look();
       }
     }},
    {"SourceDrawnOnAfterTheCopy",
     [](ui::Bitmap& shown, ui::Bitmap& small, const ui::Bitmap&, const std::function<void()>& look) {
       Clock(small, "12");
       look();
       shown.canvas().copyRect({10, 10, 40, 30}, small.canvas(), {0, 0, 30, 20});
       look();
       small.canvas().brushColor = ui::clRed;
       small.canvas().rectangle(0, 0, 30, 20);
       look();
       shown.canvas().draw(35, 25, small);
       look();
       Clock(small, "34");
       look();
     }},
    {"SourceWaitingForItsCopy",
     [](ui::Bitmap& shown, ui::Bitmap& small, const ui::Bitmap& sheet, const std::function<void()>& look) {
       small.canvas().copyRect({0, 0, 30, 20}, sheet.canvas(), {40, 40, 70, 60});
       look();
       shown.canvas().draw(10, 10, small);
       look();
       shown.canvas().copyRect({30, 0, 60, 20}, small.canvas(), {0, 0, 30, 20});
       look();
       small.canvas().brushColor = ui::clBlue;
       small.canvas().rectangle(0, 0, 30, 20);
       look();
     }},
    {"CopyOntoItselfAndOutlines",
     [](ui::Bitmap& shown, ui::Bitmap&, const ui::Bitmap& sheet, const std::function<void()>& look) {
       shown.canvas().copyRect({0, 0, 60, 40}, sheet.canvas(), {30, 30, 90, 70});
       look();
       shown.canvas().brushClear = true;
       shown.canvas().penColor = ui::clBlue;
       shown.canvas().rectangle(2, 2, 50, 30);
       look();
       shown.canvas().copyRect({20, 10, 60, 40}, shown.canvas(), {0, 0, 40, 30});
       look();
       shown.canvas().brushClear = false;
       // A fill the copy onto itself takes along, then drawn over.
       shown.canvas().brushColor = ui::clRed;
       shown.canvas().rectangle(5, 5, 15, 15);
       look();
       shown.canvas().copyRect({40, 20, 60, 40}, shown.canvas(), {0, 0, 20, 20});
       look();
       shown.canvas().brushColor = ui::clTeal;
       shown.canvas().rectangle(0, 0, 30, 30);
       look();
       shown.canvas().brushColor = ui::clTeal;
       shown.canvas().rectangle(30, 0, 70, 20);
       look();
       shown.canvas().textOut(-3, 25, "ab");
       look();
     }},
    {"StretchedAndClippedCopies",
     [](ui::Bitmap& shown, ui::Bitmap&, const ui::Bitmap& sheet, const std::function<void()>& look) {
       for (int i = 0; i < 40; ++i) {
         shown.canvas().copyRect({i - 10, i % 9 - 4, i + 25, i % 9 + 20}, sheet.canvas(),
                                 {kSheetW - 30 + i, 5 * i, kSheetW + i, 5 * i + 50});
         look();
       }
     }},
    {"WholeCopiesBetweenDrawings",
     [](ui::Bitmap& shown, ui::Bitmap& small, const ui::Bitmap& sheet, const std::function<void()>& look) {
       for (int i = 0; i < 5; ++i) {
         Clock(small, std::to_string(i));
         look();
         shown.canvas().draw(i * 7, i * 3, small);
         look();
         shown.canvas().copyRect({0, 0, 60, 40}, sheet.canvas(), {i * 10, 0, i * 10 + 60, 40});
         look();
         shown.canvas().draw(40 - i * 7, 20, small);
         look();
       }
     }},
};

class WaitingDrawings : public ::testing::TestWithParam<Drawings> {};

}  // namespace

TEST_P(WaitingDrawings, ShowWhatDrawingAtOnceShows) {
  const std::string dir = MakeTempDir();
  WriteSheets(dir + "palette.bmp", dir + "true.bmp");
  QImage pictures[2];
  for (const bool lookEachStep : {true, false}) {
    ui::Bitmap shown(60, 40), small(30, 20), sheet;
    sheet.loadFromFile(dir + "palette.bmp");
    const auto look = [&] {
      if (!lookEachStep) return;
      for (const ui::Bitmap* b : {&shown, &small}) (void)b->canvas().pixel(1, 1);
    };
    GetParam().play(shown, small, sheet, look);
    pictures[lookEachStep ? 0 : 1] = ui::LayerAccess::image(shown).convertToFormat(QImage::Format_RGB32);
  }
  ASSERT_EQ(pictures[0].size(), QSize(60, 40));
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
      ASSERT_EQ(pictures[1].pixel(x, y), pictures[0].pixel(x, y));
    }
  // Something was drawn: the picture is no longer the white it was made.
  EXPECT_NE(pictures[0], [] {
    QImage white(60, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
  }());
}

INSTANTIATE_TEST_SUITE_P(Bitmap, WaitingDrawings, ::testing::ValuesIn(kDrawings),
                         [](const auto& row) { return std::string(row.param.name); });
