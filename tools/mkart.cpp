// mkart: draws the game's pictures and writes them as BMP files.
//
//   mkart <pictures.txt> <portraits.txt> <output folder> [file name ...]
//
// pictures.txt lists every picture: its file name, width, height, colour depth and the drawing
// that makes it. The drawings are functions of art/, one per picture, named as in the list: the
// sheets in sheet_*.cpp, the picture items in pictures.cpp, her feelings in feelings.cpp, the
// underlays in underlays.cpp; all of them draw her with art/rako.h. portraits.txt describes the
// visitor portraits (100 x 180, true colour), which the portrait kit of art/ assembles from its
// parts. This file holds the table of drawings and reads the lists and writes the files.
// Depth 8 writes the picture with a 256-colour palette made for it (art/palette.h), depth 24
// writes true colour. With file names after the folder only those pictures are drawn.
//
// Everything is drawn with antialiased vector shapes from a small set of colours, and every
// "random" detail (stars, rain, grass) comes from a fixed seed, one number drawn a statement, so
// each build writes the same pictures, whichever compiler made it (art::Rng stops the drawing at
// two draws in one expression, whose order is the compiler's).

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "art/draw.h"
#include "art/drawings.h"
#include "art/palette.h"
#include "art/portraits.h"

namespace {

using namespace art;

const std::map<std::string, Drawing>& Drawings() {
  // Built at the first call and kept from then on. The keys are what the last column of the
  // picture list must contain, letter for letter. A new drawing needs an entry here and one in the
  // list, with the width and height its coordinates were made for.
  static const std::map<std::string, Drawing> table = {
      {"scene_sheet", scene_sheet},
      {"missile_sheet", missile_sheet},
      {"test_sheet", test_sheet},
      {"papa", papa},
      {"iede", iede},
      {"picture_town", picture_town},
      {"picture_factory", picture_factory},
      {"picture_sunset", picture_sunset},
      {"picture_enemy_skyline", picture_enemy_skyline},
      {"picture_secret_base", picture_secret_base},
      {"picture_star_sky", picture_star_sky},
      {"picture_festival", picture_festival},
      {"picture_children_drawing", picture_children_drawing},
      {"feeling_crazy", feeling_crazy},
      {"feeling_justice", feeling_justice},
      {"feeling_star", feeling_star},
      {"feeling_cool", feeling_cool},
      {"feeling_heart", feeling_heart},
      {"feeling_ikuji", feeling_ikuji},
  };
  return table;
}

// Bits per pixel as written in a BMP file's header.
int BmpBitsPerPixel(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // The first 30 bytes hold all that is needed: the letters BM at the start and the two bytes of
  // the bit depth at offset 28.
  const QByteArray head = f.read(30);
  if (head.size() < 30 || head[0] != 'B' || head[1] != 'M') return -1;
  // The lower byte comes first. The casts matter because a plain char may be signed, and a value
  // of 128 or more would then turn negative.
  return static_cast<unsigned char>(head[28]) | (static_cast<unsigned char>(head[29]) << 8);
}

// One line of the picture list. The drawing is a name to be looked up in Drawings, and it is not
// checked until the picture is made.
struct Entry {
  QString file;
  int width = 0, height = 0, depth = 0;
  std::string drawing;
};

// Appends one entry for each line of the list. The first bad line ends the reading with a message
// and false, while the entries read before it stay in the vector.
bool ReadList(const QString& path, std::vector<Entry>& entries) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "mkart: cannot read %s\n", qPrintable(path));
    return false;
  }
  QTextStream in(&f);
  int lineNo = 0;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    // Counted before blank lines and notes are skipped, so the number in a message matches the one
    // an editor shows.
    ++lineNo;
    if (line.isEmpty() || line.startsWith('#')) continue;
    // The line has been trimmed, so there are no empty parts at its ends. Any run of spaces or
    // tabs separates two columns, so a file name cannot contain a space.
    const QStringList parts = line.split(QRegularExpression("\\s+"));
    Entry e;
    bool ok = parts.size() == 5;
    if (ok) {
      bool w = false, h = false, d = false;
      e.file = parts[0];
      e.width = parts[1].toInt(&w);
      e.height = parts[2].toInt(&h);
      e.depth = parts[3].toInt(&d);
      e.drawing = parts[4].toStdString();
      // The flags tell a real number from text, for which toInt returns 0. Zero and negative sizes
      // and depths other than 8 and 24 are refused as well.
      ok = w && h && d && e.width > 0 && e.height > 0 && (e.depth == 8 || e.depth == 24);
    }
    if (!ok) {
      std::fprintf(stderr, "mkart: %s:%d: expected 'file width height 8|24 drawing'\n", qPrintable(path),
                   lineNo);
      return false;
    }
    entries.push_back(e);
  }
  return true;
}

// Draws one picture of the list, reduces or converts it, writes it and reads the header back. A
// failure prints its reason and returns false. A file that was already written then stays in the
// folder.
bool Make(const Entry& e, const QString& folder) {
  const auto found = Drawings().find(e.drawing);
  if (found == Drawings().end()) {
    std::fprintf(stderr, "mkart: %s: no drawing named %s\n", qPrintable(e.file), e.drawing.c_str());
    return false;
  }
  QImage canvas(e.width, e.height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels. Filling it gives the parts a drawing leaves bare the same
  // black in each build.
  canvas.fill(Qt::black);
  {
    // The inner scope ends the painter before the canvas is converted below, so all painting is
    // finished by then.
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    found->second(p, canvas.size());
  }
  // The three-byte format makes Qt write 24 bits per pixel. Drawing itself is done in the 32-bit
  // format for both depths.
  const QImage out = e.depth == 8 ? ToIndexed8(canvas) : canvas.convertToFormat(QImage::Format_RGB888);
  const QString path = folder + "/" + e.file;
  if (!out.save(path, "BMP")) {
    std::fprintf(stderr, "mkart: cannot write %s\n", qPrintable(path));
    return false;
  }
  // The image writer chooses the depth of the file, so it is read back and compared with the list.
  // This also catches a file that can no longer be opened, which gives -1.
  if (BmpBitsPerPixel(path) != e.depth) {
    std::fprintf(stderr, "mkart: %s came out with %d bits per pixel, not %d\n", qPrintable(path),
                 BmpBitsPerPixel(path), e.depth);
    return false;
  }
  return true;
}

// Draws one portrait of the kit and writes it as a true-colour BMP.
bool MakePortrait(const art::PortraitSpec& spec, const QString& folder) {
  QImage canvas(100, 180, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  std::string error;
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // The kit gives its own reason for a failure in error. The function then returns before
    // anything is written, so no half-drawn portrait reaches the folder.
    if (!art::DrawPortrait(p, spec, error)) {
      std::fprintf(stderr, "mkart: %s\n", error.c_str());
      return false;
    }
  }
  const QString path = folder + "/" + QString::fromStdString(spec.file);
  if (!canvas.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
    std::fprintf(stderr, "mkart: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before the application object is made, because that is when Qt picks its
  // platform plugin. With this one the tool runs without a display, as on a build machine.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The program's own name counts as the first argument, so the three required ones make four.
  // Wrong usage returns 2 and any other failure 1.
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: mkart <pictures.txt> <portraits.txt> <output folder> [file name ...]\n");
    return 2;
  }
  std::vector<Entry> entries;
  // Both lists are read completely before the first picture is drawn, so a mistake in either stops
  // the run with no file written.
  if (!ReadList(args[1], entries)) return 1;
  std::vector<art::PortraitSpec> portraits;
  std::string error;
  if (!art::ReadPortraits(args[2].toStdString(), portraits, error)) {
    std::fprintf(stderr, "mkart: %s\n", error.c_str());
    return 1;
  }
  const QString& folder = args[3];
  // Empty when no names follow the folder, which the loops take to mean all pictures. Otherwise a
  // name must equal the one in the list in full.
  const QStringList only = args.mid(4);
  bool ok = true;
  for (const Entry& e : entries) {
    if (!only.isEmpty() && !only.contains(e.file)) continue;
    // Make stands on the left so that it runs even after an earlier failure. With the operands
    // swapped, the first failure would keep all later pictures from being drawn.
    ok = Make(e, folder) && ok;
  }
  for (const art::PortraitSpec& spec : portraits) {
    if (!only.isEmpty() && !only.contains(QString::fromStdString(spec.file))) continue;
    // The same order as above, so one bad portrait does not stop the others, and the exit code
    // still reports it.
    ok = MakePortrait(spec, folder) && ok;
  }
  return ok ? 0 : 1;
}
