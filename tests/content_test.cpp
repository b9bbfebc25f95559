// The pictures and sound cues the game reads from its program folder, as the build makes them:
// each is there under its exact name, pictures have the sizes the screens copy their cells by,
// the sprite sheets are 256-colour palette bitmaps whose cells each show a frame of their own,
// and every cue is a short, audible 16-bit mono PCM wave without a click at either end.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "support/fixtures.h"

namespace {

std::string ProgramFile(const std::string& name) { return std::string(RAKO_PROGRAM_DIR) + "/" + name; }

std::uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                            << 8);
}

// ---------------------------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------------------------

struct PictureCase {
  const char* file;
  int width;
  int height;
  bool palette;  // must be 8 bits per pixel with a colour table
};

const PictureCase kPictures[] = {
    {"sheet_scene.bmp", 600, 180, true},   {"sheet_missile.bmp", 256, 896, true},
    {"sheet_test.bmp", 1280, 128, true},   {"papa.BMP", 100, 180, false},
    {"iede.BMP", 128, 128, false},         {"visitor1.bmp", 100, 180, false},
    {"visitor2.bmp", 100, 180, false},     {"visitor3.bmp", 100, 180, false},
    {"visitor4.bmp", 100, 180, false},     {"visitor5.bmp", 100, 180, false},
    {"visitor6.bmp", 100, 180, false},     {"visitor7.bmp", 100, 180, false},
    {"visitor8.bmp", 100, 180, false},     {"pic1.bmp", 256, 256, false},
    {"pic2.bmp", 256, 256, false},         {"pic3.bmp", 256, 256, false},
    {"pic4.bmp", 256, 256, false},         {"feel_crazy.bmp", 256, 256, false},
    {"feel_justice.bmp", 256, 256, false}, {"feel_star.bmp", 256, 256, false},
    {"feel_cool.bmp", 256, 256, false},    {"feel_heart.bmp", 256, 256, false},
    {"feel_ikuji.bmp", 256, 256, false},
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

class PictureFile : public testing::TestWithParam<PictureCase> {};

// The header as written on disk: the game's sheets must be palette bitmaps, and the name must
// match in upper and lower case, since the program folder's file system tells them apart.
TEST_P(PictureFile, IsABitmapOfItsSizeUnderItsExactName) {
  const PictureCase& c = GetParam();
  const std::string bytes = ReadFile(ProgramFile(c.file));
  ASSERT_GE(bytes.size(), 54u) << c.file << " is missing or too short";
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Le32(bytes, 2), bytes.size()) << "file size in the header";
  EXPECT_EQ(static_cast<int>(Le32(bytes, 18)), c.width);
  EXPECT_EQ(std::abs(static_cast<std::int32_t>(Le32(bytes, 22))), c.height);
  const int bits = Le16(bytes, 28);
  EXPECT_EQ(Le32(bytes, 30), 0u) << "uncompressed";
  if (c.palette) {
    EXPECT_EQ(bits, 8);
    const std::uint32_t used = Le32(bytes, 46);
    EXPECT_LE(used, 256u);
  } else {
    EXPECT_TRUE(bits == 8 || bits == 24) << bits << " bits per pixel";
  }
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(ProgramFile(c.file)), "BMP"));
  EXPECT_EQ(image.width(), c.width);
  EXPECT_EQ(image.height(), c.height);
}

// A picture, not a filled rectangle: a drawing that failed leaves one flat colour.
TEST_P(PictureFile, ShowsAPictureRatherThanOneColour) {
  const PictureCase& c = GetParam();
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(ProgramFile(c.file)), "BMP"));
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::set<QRgb> colours;
  for (int y = 0; y < rgb.height(); y += 2)
    for (int x = 0; x < rgb.width(); x += 2) colours.insert(rgb.pixel(x, y));
  EXPECT_GT(colours.size(), 40u);
}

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

// ---------------------------------------------------------------------------------------------
// Sound cues
// ---------------------------------------------------------------------------------------------

const char* const kCues[] = {"wav0.wav", "wav1.wav", "wav2.wav", "wav3.wav", "wav4.wav", "wav5.wav"};

class CueFile : public testing::TestWithParam<const char*> {};

TEST_P(CueFile, IsAShortAudibleMonoPcmWaveWithoutClicks) {
  const std::string bytes = ReadFile(ProgramFile(GetParam()));
  ASSERT_GE(bytes.size(), 44u) << GetParam() << " is missing or too short";
  ASSERT_EQ(bytes.substr(0, 4), "RIFF");
  ASSERT_EQ(bytes.substr(8, 4), "WAVE");
  EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
  // Walk the chunks, checking each size against what the file holds.
  size_t at = 12;
  bool haveFormat = false;
  std::string data;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = Le32(bytes, at + 4);
    ASSERT_LE(at + 8 + size, bytes.size()) << "chunk " << id << " runs past the end";
    if (id == "fmt ") {
      ASSERT_GE(size, 16u);
      EXPECT_EQ(Le16(bytes, at + 8), 1) << "PCM";
      EXPECT_EQ(Le16(bytes, at + 10), 1) << "mono";
      EXPECT_EQ(Le32(bytes, at + 12), 22050u) << "sample rate";
      EXPECT_EQ(Le32(bytes, at + 16), 44100u) << "bytes per second";
      EXPECT_EQ(Le16(bytes, at + 20), 2) << "block size";
      EXPECT_EQ(Le16(bytes, at + 22), 16) << "bits per sample";
      haveFormat = true;
    } else if (id == "data") {
      data = bytes.substr(at + 8, size);
    }
    at += 8 + size + (size % 2);
  }
  ASSERT_TRUE(haveFormat);
  ASSERT_FALSE(data.empty());
  ASSERT_EQ(data.size() % 2, 0u);
  const size_t count = data.size() / 2;
  const double seconds = static_cast<double>(count) / 22050;
  EXPECT_GE(seconds, 0.25);
  EXPECT_LE(seconds, 1.0);
  auto sample = [&data](size_t i) { return static_cast<std::int16_t>(Le16(data, 2 * i)); };
  double peak = 0, energy = 0;
  for (size_t i = 0; i < count; ++i) {
    const double v = sample(i) / 32768.0;
    peak = std::max(peak, std::abs(v));
    energy += v * v;
  }
  const double peakDb = 20 * std::log10(peak);
  EXPECT_GT(peakDb, -9.0);
  EXPECT_LT(peakDb, -3.0);
  EXPECT_GT(std::sqrt(energy / static_cast<double>(count)), 0.02) << "too quiet to hear";
  // Faded in and out: the first and last samples are near silence.
  for (size_t i : {size_t{0}, size_t{1}, count - 2, count - 1})
    EXPECT_LT(std::abs(sample(i)), 600) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Content, CueFile, testing::ValuesIn(kCues),
                         [](const testing::TestParamInfo<const char*>& test) {
                           return std::string(test.param).substr(0, 4);
                         });

// Each event has a sound of its own.
TEST(CueFiles, AreAllDifferent) {
  std::set<std::string> seen;
  for (const char* cue : kCues) {
    const std::string bytes = ReadFile(ProgramFile(cue));
    ASSERT_FALSE(bytes.empty()) << cue;
    EXPECT_TRUE(seen.insert(bytes).second) << cue << " repeats an earlier cue";
  }
}

}  // namespace
