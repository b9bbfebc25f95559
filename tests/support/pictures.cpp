#include "support/pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/image.h"
#include "platform/internal/access.h"
#include "platform/label.h"
#include "platform/listbox.h"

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

// The Qt release the reviewed images are made with (Debian 12's, where ./test makes them). Another
// release draws the toolkit's own parts otherwise; measured against Qt 6.8 (Debian 13): the faces
// and frames of buttons and boxes a shade apart (#f4f4f4 for #f5f5f5), and text laid out with
// other advances (each glyph of a synthetic bold a pixel narrower), so that a line ends pixels
// earlier. Under another release the pictures the game draws must still be the same pixel for
// pixel, the rest of the toolkit's drawing the same within a shade, and each text the same ink.
constexpr int kReviewedMajor = 6, kReviewedMinor = 4;
bool ReviewedRelease() { return QT_VERSION_MAJOR == kReviewedMajor && QT_VERSION_MINOR == kReviewedMinor; }
// How far another release's drawing outside the texts may lie from the reviewed one, in each
// channel: a shade (measured against Qt 6.8: none).
constexpr int kShade = 1;
// A text's ink: the pixels far from its component's background (the glyphs' bodies, not their
// anti-aliased edges, nor a face a shade lighter). Another release lays the glyphs out a little
// narrower or wider, in the same rows; measured against Qt 6.8, the amount of ink differed by 6 %
// at most, its top and bottom by a pixel, its colour by 3 in a channel. Allowed: 10 %, a pixel, 8.
constexpr int kInk = 128;
constexpr double kInkAmount = 0.1;
constexpr int kInkRows = 1;
constexpr int kInkColour = 8;

int Distance(QRgb a, QRgb b) {
  return std::max(
      {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// What the window shows where: the toolkit's text (labels with a caption, buttons, boxes, lists),
// over the pictures the game draws (images); the rest is the toolkit's drawing.
struct Part {
  QRect rect;
  bool text;
  std::string what;
};
std::vector<Part> PartsOf(const ui::Form& form) {
  std::vector<Part> texts, pictures;
  int index = 0;
  for (const ui::Control* c : ui::LayerAccess::controls(form)) {
    const std::string what = "component " + std::to_string(index++);
    if (!c->visible()) continue;
    const QRect rect(c->left(), c->top(), c->width(), c->height());
    const auto* label = dynamic_cast<const ui::Label*>(c);
    if ((label && !label->caption().empty()) || dynamic_cast<const ui::Button*>(c) ||
        dynamic_cast<const ui::Edit*>(c) || dynamic_cast<const ui::ListBox*>(c))
      texts.push_back({rect, true, what});
    else if (dynamic_cast<const ui::Image*>(c))
      pictures.push_back({rect, false, what});
  }
  texts.insert(texts.end(), pictures.begin(), pictures.end());
  return texts;
}

// The ink of a text's box in one image: how many pixels, their rows, their mean colour.
struct Ink {
  int amount = 0, top = 0, bottom = -1;
  long long red = 0, green = 0, blue = 0;
  QRgb colour() const {
    return amount ? qRgb(static_cast<int>(red / amount), static_cast<int>(green / amount),
                         static_cast<int>(blue / amount))
                  : 0;
  }
};
Ink InkIn(const QImage& image, const QRect& box, QRgb background) {
  Ink ink;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (Distance(p, background) <= kInk) continue;
      if (ink.amount++ == 0) ink.top = y;
      ink.bottom = y;
      ink.red += qRed(p);
      ink.green += qGreen(p);
      ink.blue += qBlue(p);
    }
  return ink;
}
QRgb CommonestColour(const QImage& image, const QRect& box) {
  std::map<QRgb, int> count;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) ++count[image.pixel(x, y)];
  return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

// Where the image got under another Qt release departs from the reviewed one more than that
// release may; empty where it does not. Differing pixels go red in `diff`.
std::string DepartureOfAnotherRelease(const ui::Form& form, const QImage& expected, const QImage& actual,
                                      QImage& diff) {
  const QRect whole = expected.rect();
  const std::vector<Part> parts = PartsOf(form);
  std::ostringstream why;
  int wrong = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
      const auto part =
          std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.rect.contains(x, y); });
      if (part != parts.end() && part->text) continue;  // its ink is weighed below
      const bool picture = part != parts.end();
      if (Distance(e, a) <= (picture ? 0 : kShade)) continue;
      diff.setPixel(x, y, qRgb(255, 0, 0));
      if (wrong++ == 0)
        why << (picture ? "a pixel of the picture " + part->what : std::string("the toolkit's drawing"))
            << " at (" << x << ", " << y << ") is " << Hex(a) << ", reviewed " << Hex(e) << "; ";
    }
  if (wrong) why << wrong << " such pixels; ";
  for (const Part& p : parts) {
    if (!p.text) continue;
    const QRect box = p.rect.intersected(whole);
    if (box.isEmpty()) continue;
    const QRgb background = CommonestColour(expected, box);
    const Ink e = InkIn(expected, box, background), a = InkIn(actual, box, background);
    const bool same =
        std::abs(a.amount - e.amount) <= kInkAmount * e.amount &&
        (e.amount == 0 || (std::abs(a.top - e.top) <= kInkRows && std::abs(a.bottom - e.bottom) <= kInkRows &&
                           Distance(a.colour(), e.colour()) <= kInkColour));
    if (same) continue;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (expected.pixel(x, y) != actual.pixel(x, y)) diff.setPixel(x, y, qRgb(255, 0, 0));
    why << "the text of " << p.what << " has " << a.amount << " pixels of ink in rows " << a.top << " to "
        << a.bottom << ", of " << Hex(a.colour()) << ", reviewed " << e.amount << " in rows " << e.top
        << " to " << e.bottom << ", of " << Hex(e.colour()) << "; ";
  }
  return why.str();
}

}  // namespace

// Grabs the window and compares it with its reviewed image (or, when updating, replaces that).
testing::AssertionResult MatchesGolden(const ui::Form& form, const std::string& name) {
  const std::string outDir = RAKO_GOLDEN_OUT_DIR;
  QDir().mkpath(QString::fromStdString(outDir));
  const std::string goldenPath = std::string(RAKO_GOLDEN_DIR) + "/" + name + ".png";
  const std::string actualPath = outDir + "/" + name + ".actual.png";
  const std::string diffPath = outDir + "/" + name + ".diff.png";
  QFile::remove(QString::fromStdString(diffPath));
  form.grabImage(actualPath);
  const QImage actual = QImage(QString::fromStdString(actualPath)).convertToFormat(QImage::Format_RGB32);
  const std::string regenerate =
      "; if the change is meant, run scripts/update-golden " + name + " and review the new image";

  if (Updating()) {
    if (!ReviewedRelease())
      return testing::AssertionFailure() << "the reviewed images are made with Qt " << kReviewedMajor << "."
                                         << kReviewedMinor << ", not with " << qVersion();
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
  if (!ReviewedRelease()) {
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x) {
        const int grey = (qGray(expected.pixel(x, y)) + 3 * 255) / 4;
        diff.setPixel(x, y, qRgb(grey, grey, grey));
      }
    const std::string why = DepartureOfAnotherRelease(form, expected, actual, diff);
    if (why.empty()) {
      QFile::remove(QString::fromStdString(actualPath));
      return testing::AssertionSuccess();
    }
    diff.save(QString::fromStdString(diffPath), "PNG");
    return testing::AssertionFailure()
           << "under Qt " << qVersion() << ", " << why << "the image got: " << actualPath
           << ", the difference (red): " << diffPath << regenerate;
  }
  int wrong = 0;
  int firstX = 0, firstY = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
      if (e != a && wrong++ == 0) {
        firstX = x;
        firstY = y;
      }
      const int grey = (qGray(e) + 3 * 255) / 4;
      diff.setPixel(x, y, e != a ? qRgb(255, 0, 0) : qRgb(grey, grey, grey));
    }
  if (wrong == 0) {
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

testing::AssertionResult MatchesGoldenUnderAnotherRelease(const ui::Form& form, const std::string& name,
                                                          const Alteration& alter) {
  const std::string grabbed = std::string(RAKO_GOLDEN_OUT_DIR) + "/" + name + ".altered.png";
  QDir().mkpath(QString::fromStdString(RAKO_GOLDEN_OUT_DIR));
  form.grabImage(grabbed);
  QImage actual = QImage(QString::fromStdString(grabbed)).convertToFormat(QImage::Format_RGB32);
  QFile::remove(QString::fromStdString(grabbed));
  const QImage expected = QImage(QString::fromStdString(std::string(RAKO_GOLDEN_DIR) + "/" + name + ".png"))
                              .convertToFormat(QImage::Format_RGB32);
  if (expected.isNull() || expected.size() != actual.size())
    return testing::AssertionFailure() << "no reviewed image of the window's size for " << name;
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x) pixels.push_back(actual.pixel(x, y) & 0xFFFFFF);
  alter(pixels, actual.width());
  for (int y = 0; y < actual.height(); ++y)
    for (int x = 0; x < actual.width(); ++x)
      actual.setPixel(
          x, y,
          0xFF000000 | pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(actual.width()) +
                              static_cast<std::size_t>(x)]);
  QImage diff(expected.size(), QImage::Format_RGB32);
  const std::string why = DepartureOfAnotherRelease(form, expected, actual, diff);
  if (why.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << why;
}
