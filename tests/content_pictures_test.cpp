// The game's pictures as the build puts them in the program folder: each is there under its exact
// name, with the size the screens copy it by; the sprite sheets are 256-colour palette bitmaps
// whose cells each show a frame of their own.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <cctype>
#include <ostream>
#include <string>

#include "support/content_files.h"

namespace {

const PictureCase kPictures[] = {
    {"sheet_scene.bmp", 600, 180, true},   {"sheet_missile.bmp", 256, 896, true},
    {"sheet_test.bmp", 1280, 128, true},   {"papa.BMP", 100, 180, false},
    {"iede.BMP", 128, 128, false},         {"feel_crazy.bmp", 256, 256, false},
    {"feel_justice.bmp", 256, 256, false}, {"feel_star.bmp", 256, 256, false},
    {"feel_cool.bmp", 256, 256, false},    {"feel_heart.bmp", 256, 256, false},
    {"feel_ikuji.bmp", 256, 256, false},
};

class PictureFile : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, IsAPictureOfItsSizeUnderItsExactName) { ExpectBitmap(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Content, PictureFile, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<PictureCase>& test) {
                           std::string name = test.param.file;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// ---------------------------------------------------------------------------------------------
// Sprite sheet cells
// ---------------------------------------------------------------------------------------------

struct SheetCase {
  const char* file;
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
};

const SheetCase kSheets[] = {
    {"sheet_scene.bmp", 100, 180, 6, 1},
    {"sheet_missile.bmp", 128, 128, 2, 7},
    {"sheet_test.bmp", 128, 128, 10, 1},
};

void PrintTo(const SheetCase& s, std::ostream* os) { *os << s.file; }

// Share of the pixels of two equal rectangles that differ.
double Differing(const QImage& image, const QRect& a, const QRect& b) {
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (image.pixel(a.x() + x, a.y() + y) != image.pixel(b.x() + x, b.y() + y)) ++differ;
  return static_cast<double>(differ) / (a.width() * a.height());
}

class SheetCells : public testing::TestWithParam<SheetCase> {
 protected:
  void SetUp() override {
    QImage loaded;
    ASSERT_TRUE(loaded.load(QString::fromStdString(ProgramFile(GetParam().file)), "BMP"));
    image = loaded.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.width(), GetParam().cellWidth * GetParam().columns);
    ASSERT_EQ(image.height(), GetParam().cellHeight * GetParam().rows);
  }
  QRect Cell(int column, int row) const {
    return QRect(column * GetParam().cellWidth, row * GetParam().cellHeight, GetParam().cellWidth,
                 GetParam().cellHeight);
  }
  QImage image;
};

// Every cell shows a frame of its own, so a cell copied from the wrong place shows on screen.
TEST_P(SheetCells, EachCellDiffersFromTheCellsBesideAndBelowIt) {
  const SheetCase& s = GetParam();
  for (int row = 0; row < s.rows; ++row) {
    for (int col = 0; col < s.columns; ++col) {
      if (col + 1 < s.columns) {
        EXPECT_GT(Differing(image, Cell(col, row), Cell(col + 1, row)), 0.005)
            << "cells (" << col << ", " << row << ") and (" << col + 1 << ", " << row << ")";
      }
      if (row + 1 < s.rows) {
        EXPECT_GT(Differing(image, Cell(col, row), Cell(col, row + 1)), 0.005)
            << "cells (" << col << ", " << row << ") and (" << col << ", " << row + 1 << ")";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Content, SheetCells, testing::ValuesIn(kSheets),
                         [](const testing::TestParamInfo<SheetCase>& test) {
                           std::string name = test.param.file;
                           return name.substr(0, name.find('.'));
                         });

// The condition display alternates the two frames of rows 0, 2, 3, 4 and 6 of the missile sheet:
// they are one picture that moves a little, not two different pictures, while a row's frames
// look unlike the frames of any other row.
TEST(MissileSheet, TwoFrameRowsMoveSlightlyAndRowsDiffer) {
  QImage loaded;
  ASSERT_TRUE(loaded.load(QString::fromStdString(ProgramFile("sheet_missile.bmp")), "BMP"));
  const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
  auto cell = [](int column, int row) { return QRect(128 * column, 128 * row, 128, 128); };
  for (int row : {0, 2, 3, 4, 6}) {
    const double frames = Differing(image, cell(0, row), cell(1, row));
    EXPECT_GT(frames, 0.01) << "row " << row << " frames look the same";
    EXPECT_LT(frames, 0.7) << "row " << row << " frames are different pictures";
    for (int other : {0, 2, 3, 4, 6}) {
      if (other == row) continue;
      EXPECT_GT(Differing(image, cell(0, row), cell(0, other)), frames)
          << "row " << row << " is closer to row " << other << " than to its own second frame";
    }
  }
}

}  // namespace
