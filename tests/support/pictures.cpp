/*
 * Writes test pictures and compares images pixel by pixel. CoordinateColour packs a pixel's place
 * into its colour, WritePicture turns such colours into a BMP, and ShowsFile checks a bitmap
 * against a file. MatchesGolden grabs a window to a file, then either replaces the reviewed image
 * or compares with it, leaving the grabbed image behind on a mismatch.
 */
#include "support/pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

std::uint32_t CoordinateColour(int x, int y) {
  // Red and green hold the low bytes of x and y, blue the high parts, four bits each, so colours
  // are unique while x and y are below 4096. For (300, 100): r = 44, g = 100, b = 16, giving
  // 0x10642C.
  const int r = x & 0xFF, g = y & 0xFF, b = ((x >> 8) << 4) | (y >> 8);
  return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
}

void WritePicture(const std::string& path, int width, int height,
                  const std::function<std::uint32_t(int, int)>& colour) {
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = colour(x, y);
      // The layer keeps red in the lowest byte and QRgb keeps blue there, so the channels are
      // taken apart and put together again.
      img.setPixel(x, y,
                   qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                        static_cast<int>((c >> 16) & 0xFF)));
    }
  if (!img.save(QString::fromStdString(path), "BMP")) throw std::runtime_error("cannot write " + path);
}

void WriteCoordinateSheets(const std::string& dir) {
  const struct {
    const char* name;
    int w, h;
  } sheets[] = {
      {"sheet_scene.bmp", 600, 180}, {"sheet_missile.bmp", 256, 896}, {"sheet_test.bmp", 1280, 128}};
  for (const auto& s : sheets) WritePicture(dir + s.name, s.w, s.h, CoordinateColour);
}

testing::AssertionResult ShowsFile(const ui::Bitmap& shown, const std::string& utf8Path) {
  ui::Bitmap expected;
  expected.loadFromFile(utf8Path);
  // Sizes are compared first, so the loops below read both bitmaps only inside their bounds.
  if (shown.width() != expected.width() || shown.height() != expected.height())
    return testing::AssertionFailure()
           << "size " << shown.width() << " x " << shown.height() << ", " << utf8Path << " is "
           << expected.width() << " x " << expected.height();
  int wrong = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (shown.canvas().pixel(x, y) != expected.canvas().pixel(x, y)) ++wrong;
  if (wrong > 0) return testing::AssertionFailure() << wrong << " pixels differ from " << utf8Path;
  return testing::AssertionSuccess();
}

namespace {

bool Updating() {
  const char* v = std::getenv("RAKO_UPDATE_GOLDEN");
  // Unset, empty and "0" mean compare; any other value, even "no", means update.
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

std::string Hex(QRgb c) {
  // Seven characters, as in "#ff0000", and the terminating zero.
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", qRed(c), qGreen(c), qBlue(c));
  return s;
}

// Grabs the window and compares it with its reviewed image (or, when updating, replaces that).
}  // namespace

testing::AssertionResult MatchesGolden(const ui::Form& form, const std::string& name) {
  const std::string outDir = RAKO_GOLDEN_OUT_DIR;
  QDir().mkpath(QString::fromStdString(outDir));
  const std::string goldenPath = std::string(RAKO_GOLDEN_DIR) + "/" + name + ".png";
  const std::string actualPath = outDir + "/" + name + ".actual.png";
  const std::string diffPath = outDir + "/" + name + ".diff.png";
  // Removes the difference image of an earlier run, so one found afterwards belongs to this run.
  QFile::remove(QString::fromStdString(diffPath));
  form.grabImage(actualPath);
  // Read back from the saved file and brought to the same format as the reviewed image, so that
  // pixel values compare directly.
  const QImage actual = QImage(QString::fromStdString(actualPath)).convertToFormat(QImage::Format_RGB32);
  const std::string regenerate =
      "; if the change is meant, run scripts/update-golden " + name + " and review the new image";

  // Comes before the reviewed image is loaded, so a window that has none yet can get its first
  // one.
  if (Updating()) {
    // QFile::copy does not overwrite an existing file, so the old image has to go first.
    QFile::remove(QString::fromStdString(goldenPath));
    if (!QFile::copy(QString::fromStdString(actualPath), QString::fromStdString(goldenPath)))
      return testing::AssertionFailure() << "cannot write " << goldenPath;
    QFile::remove(QString::fromStdString(actualPath));
    std::printf("wrote %s\n", goldenPath.c_str());
    return testing::AssertionSuccess();
  }

  const QImage expected = QImage(QString::fromStdString(goldenPath)).convertToFormat(QImage::Format_RGB32);
  if (expected.isNull())
    return testing::AssertionFailure()
           << "no reviewed image " << goldenPath << "; the window's image is " << actualPath << regenerate;
  if (expected.size() != actual.size())
    return testing::AssertionFailure()
           << "the window is " << actual.width() << " x " << actual.height() << ", its reviewed image "
           << goldenPath << " is " << expected.width() << " x " << expected.height()
           << "; the image got: " << actualPath << regenerate;

  // The difference: the reviewed image faded, with every differing pixel in red.
  QImage diff(expected.size(), QImage::Format_RGB32);
  int wrong = 0;
  int firstX = 0, firstY = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
      // The count rises only for differing pixels, and its old value of 0 marks the first one, in
      // row order from the top.
      if (e != a && wrong++ == 0) {
        firstX = x;
        firstY = y;
      }
      // One part the pixel's grey to three parts white: black becomes 191 and white stays 255, so
      // red stands out.
      const int grey = (qGray(e) + 3 * 255) / 4;
      diff.setPixel(x, y, e != a ? qRgb(255, 0, 0) : qRgb(grey, grey, grey));
    }
  if (wrong == 0) {
    // The grabbed image stays only when there is something to look at.
    QFile::remove(QString::fromStdString(actualPath));
    return testing::AssertionSuccess();
  }
  diff.save(QString::fromStdString(diffPath), "PNG");
  return testing::AssertionFailure() << wrong << " pixels differ from " << goldenPath << ", the first at ("
                                     << firstX << ", " << firstY << "): reviewed "
                                     << Hex(expected.pixel(firstX, firstY)) << ", got "
                                     << Hex(actual.pixel(firstX, firstY)) << "; the image got: " << actualPath
                                     << ", the difference (red): " << diffPath << regenerate;
}
