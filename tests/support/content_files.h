// What the tests of the game's content share: the files of the program folder and of the source
// tree, the little-endian fields of the pictures' and cues' headers, and the check of a picture
// file.
#pragma once

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "support/fixtures.h"

inline std::string ProgramFile(const std::string& name) { return std::string(RAKO_PROGRAM_DIR) + "/" + name; }

inline std::uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

inline std::uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                            << 8);
}

// A file of the source tree (named by the build: a package build maps __FILE__ to a relative name).
inline std::string SourceFile(const std::string& relative) {
  return std::string(RAKO_SOURCE_DIR) + "/" + relative;
}

struct PictureCase {
  const char* file;
  int width;
  int height;
  bool palette;  // must be 8 bits per pixel with a colour table
};

inline void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

// The header as written on disk: the game's sheets must be palette bitmaps, and the name must
// match in upper and lower case, since the program folder's file system tells them apart.
inline void ExpectBitmap(const PictureCase& c) {
  SCOPED_TRACE(c.file);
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
  // A picture, not a filled rectangle: a drawing that failed leaves one flat colour.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::set<QRgb> colours;
  for (int y = 0; y < rgb.height(); y += 2)
    for (int x = 0; x < rgb.width(); x += 2) colours.insert(rgb.pixel(x, y));
  EXPECT_GT(colours.size(), 40u);
}
