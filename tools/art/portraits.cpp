// The portrait kit's reader and its composition: a description names a figure, a skin, a
// backdrop and its scenery, a face, hair, headwear, clothes and props; this file lays the figure
// out, draws the head and face, and calls the parts of kit_people.cpp and kit_things.cpp in
// their layers.
#include "art/portraits.h"

#include <sstream>

#include "art/kit.h"
#include "contentlines.h"

namespace art {
namespace {

using kit::Args;
using kit::Ctx;
using kit::Figure;

// Colours a description may name by word; any other colour is written #rrggbb.
const std::map<std::string, unsigned>& NamedColours() {
  // Built on the first call and kept for the life of the program, so references and iterators into
  // it stay valid. DrawPortrait takes its default skin and hair from here with at(), which throws
  // if "light" or "darkbrown" is removed or renamed.
  static const std::map<std::string, unsigned> table = {
      // skins
      {"light", 0xf8d8bc},
      {"fair", 0xfce4d0},
      {"tan", 0xe2b08a},
      {"brown", 0xb07a52},
      {"pale", 0xf4e2da},
      {"ruddy", 0xf0b898},
      {"old", 0xeec4a4},
      // hair
      {"black", 0x2a2430},
      {"darkbrown", 0x4a2e1e},
      {"chestnut", 0x8a4a2a},
      {"auburn", 0xa0482a},
      {"blond", 0xe8c060},
      {"grey", 0xa8a8b0},
      {"white", 0xf4f4f0},
      {"ginger", 0xd0702a},
  };
  return table;
}

// Leaves c untouched when it returns false. SplitArgs relies on that false to tell colours from
// other words, so a name added to the table stops being usable as a plain word in any part line.
bool ParseColour(const std::string& word, QColor& c) {
  if (word.size() == 7 && word[0] == '#') {
    char* end = nullptr;
    const unsigned long v = std::strtoul(word.c_str() + 1, &end, 16);
    // The parse has to run to the end of the word: "#12345g" stops at the g and is refused, not
    // read as a shorter number.
    if (*end != '\0') return false;
    c = Rgb(static_cast<unsigned>(v));
    return true;
  }
  const auto named = NamedColours().find(word);
  if (named == NamedColours().end()) return false;
  c = Rgb(named->second);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Figures: a grown man or woman, an elder, a teenager and a child, each a head of its own size
// and place on shoulders of their own width.
// ---------------------------------------------------------------------------------------------

bool MakeFigure(const std::vector<std::string>& words, Figure& f) {
  // Exactly two words are wanted, sex first. Each age branch below sets just the fields that
  // differ from Figure's own defaults; an adult, for instance, keeps the default eye and mouth
  // measures.
  if (words.size() != 2) return false;
  const std::string& sex = words[0];
  const std::string& age = words[1];
  if (sex != "man" && sex != "woman") return false;
  f.female = sex == "woman";
  if (age == "adult") {
    // Head centre in picture coordinates, where y grows downwards over a height of 180: a shorter
    // figure has a larger y, from 69 for an adult man to 91 for a child.
    f.head = {50, 69};
    f.scale = f.female ? 0.95 : 1;
    f.shoulderY = f.female ? 102 : 100;
    f.shoulderHalf = f.female ? 31 : 36;
    f.neckHalf = f.female ? 6 : 7;
  } else if (age == "elder") {
    f.elder = true;
    f.head = {50, f.female ? 73.0 : 71.0};
    f.scale = f.female ? 0.94 : 0.98;
    f.shoulderY = f.female ? 105 : 103;
    f.shoulderHalf = f.female ? 32 : 35;
    f.neckHalf = f.female ? 6 : 7;
  } else if (age == "teen") {
    f.head = {50, 78};
    f.scale = f.female ? 1.02 : 1.06;
    f.shoulderY = 110;
    f.shoulderHalf = f.female ? 27 : 30;
    f.neckHalf = 6;
    f.eyeY = 2.6;
    f.eyeSize = 2.6;
  } else if (age == "child") {
    f.child = true;
    f.head = {50, 91};
    f.scale = f.female ? 1.2 : 1.24;
    f.shoulderY = 124;
    f.shoulderHalf = f.female ? 24 : 26;
    f.neckHalf = 5;
    f.eyeY = 3.4;
    f.eyeGap = 6.9;
    f.eyeSize = 2.4;
    f.mouthY = 11.5;
    f.mouthWidth = 4.2;
  } else {
    return false;
  }
  // Comes after the age branches because it adjusts whatever they left: a girl gets eyes of 2.4 +
  // 0.25 = 2.65 and a mouth half-width of 4.2 - 1.3 = 2.9. Placed earlier, the child and teen
  // values would overwrite it.
  if (f.female) {
    f.eyeSize += 0.25;
    f.mouthWidth -= 1.3;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Head and face, in the head's frame
// ---------------------------------------------------------------------------------------------

void Head(QPainter& p, const Ctx& ctx, bool ears) {
  // The half-width of 17 is repeated as a plain number elsewhere: the arms of the glasses and the
  // eyepatch strap both run out to x = 17, so they must change along with it.
  const double rx = 17, ry = ctx.fig.child ? 17.5 : 19;
  const QColor& skin = ctx.skin;
  // Ears go down before the head so that its outline covers their inner part. Each is centred at
  // 16.5 with a half-width of 3.4, so it spans 13.1 to 19.9 and shows only beyond the edge of the
  // face.
  if (ears) {
    Fill(p, Ellipse(QPointF(-rx + 0.5, 2), 3.4, 5), skin.darker(108), 1.0);
    Fill(p, Ellipse(QPointF(rx - 0.5, 2), 3.4, 5), skin.darker(108), 1.0);
  }
  QPainterPath head;
  head.moveTo(-rx, -ry * 0.1);
  // The curve doesn't reach its control points: the crown peaks at 0.925 * ry above the centre,
  // about 17.6 for an adult, although the controls lie at 1.2 * ry.
  head.cubicTo(-rx, -ry * 1.2, rx, -ry * 1.2, rx, -ry * 0.1);
  // Sets how far out the curve's control point beside the chin lies: 17 * 0.55 = 9.35 gives a
  // grown man a broader jaw than the 7.65 of women and children.
  const double jaw = ctx.fig.female || ctx.fig.child ? 0.45 : 0.55;
  head.cubicTo(rx, ry * 0.6, rx * jaw, ry, 0, ry);
  head.cubicTo(-rx * jaw, ry, -rx, ry * 0.6, -rx, -ry * 0.1);
  Fill(p, head,
       Radial(QPointF(-rx * 0.2, -ry * 0.2), rx * 1.3,
              {{0, skin.lighter(104)}, {0.75, skin}, {1, skin.darker(112)}}),
       1.1);
}

// side is -1 or 1 and turns the flick outwards, away from the nose. It starts 1.2 sizes out and
// 0.7 up, which is where the lid line of a round eye ends.
void Lashes(QPainter& p, QPointF c, double side, double size) {
  Line(p, QPointF(c.x() + side * size * 1.2, c.y() - size * 0.7),
       QPointF(c.x() + side * size * 2.0, c.y() - size * 1.3), kInk, 1.1);
}

// Eyes: round, sparkle (big and shining), smile (closed arcs), stern, narrow, sleepy, wide.
bool Eyes(QPainter& p, const Ctx& ctx, const Args& a, const std::string& style) {
  const Figure& f = ctx.fig;
  const QColor iris = a.C(0, 0x3a2a1a);
  const double size = f.eyeSize;
  // Runs twice, for -1 and 1, mirroring the eye about x = 0. An unknown style returns false on the
  // first pass, before anything is drawn.
  for (double side = -1; side <= 1; side += 2) {
    const QPointF c(side * f.eyeGap, f.eyeY);
    if (style == "round" || style == "sparkle" || style == "wide") {
      const double ry = style == "sparkle" ? size * 1.45 : size * 1.2;
      // The white must go down first, since the smaller iris is drawn over it.
      if (style == "wide") Disc(p, c, size * 1.55, ry * 1.3, Rgb(0xffffff));
      const double r = style == "wide" ? size * 0.75 : size;
      // The colour runs from near black at the top to the iris colour at the bottom, so one disc
      // serves as pupil and iris. The gradient spans ry even for "wide", whose disc is shorter, so
      // there the two end colours fall outside the disc.
      Disc(p, c, r, style == "wide" ? r * 1.1 : ry,
           Vertical(c.y() - ry, c.y() + ry, {{0, Rgb(0x1a1420)}, {1, iris}}));
      // The offset isn't multiplied by side: both highlights sit at the upper left, as if lit from
      // one place. Mirroring them would make the light disagree between the eyes.
      Disc(p, QPointF(c.x() - r * 0.35, c.y() - ry * 0.4), r * 0.38, r * 0.38, Rgb(0xffffff));
      if (style == "sparkle")
        Disc(p, QPointF(c.x() + size * 0.35, c.y() + ry * 0.45), size * 0.2, size * 0.2, Rgb(0xffffff));
      QPainterPath lid;
      lid.moveTo(c.x() - size * 1.3, c.y() - ry * 0.55);
      lid.quadTo(c.x(), c.y() - ry * 1.45, c.x() + size * 1.3, c.y() - ry * 0.55);
      Stroke(p, lid, kInk, 1.3);
      if (f.female) Lashes(p, c, side, size);
    } else if (style == "smile") {
      QPainterPath arc;
      arc.moveTo(c.x() - size * 1.2, c.y() + size * 0.4);
      arc.quadTo(c.x(), c.y() - size * 1.3, c.x() + size * 1.2, c.y() + size * 0.4);
      Stroke(p, arc, kInk, 1.5);
      // The centre is lowered because Lashes starts 0.7 sizes above the point it is given, while
      // this arc ends below the eye's centre. With the shift the lash begins at -0.1 sizes, close
      // to the arc's end at +0.4.
      if (f.female) Lashes(p, QPointF(c.x(), c.y() + size * 0.6), side, size);
    } else if (style == "stern") {
      Disc(p, c, size, size * 0.9, Rgb(0x1a1420));
      Disc(p, QPointF(c.x() - size * 0.3, c.y() - size * 0.3), size * 0.3, size * 0.3, Rgb(0xffffff, 220));
      Line(p, QPointF(c.x() - size * 1.4, c.y() - size * 0.7),
           QPointF(c.x() + size * 1.4, c.y() - size * 0.7), kInk, 1.5);
    } else if (style == "narrow") {
      QPainterPath arc;
      arc.moveTo(c.x() - size * 1.2, c.y());
      arc.quadTo(c.x(), c.y() + size * 0.9, c.x() + size * 1.2, c.y());
      Stroke(p, arc, kInk, 1.4);
    } else if (style == "sleepy") {
      // Half-shut: the iris under a heavy lid.
      Disc(p, QPointF(c.x(), c.y() + size * 0.2), size, size * 0.8, iris.darker(150));
      // Paints skin over the upper part of the iris, down to the eye's centre, and the lid line
      // then covers the cut edge. The order iris, skin, line is what makes the eye look half shut.
      // It also covers whatever was drawn there earlier, such as a face mark.
      p.fillRect(QRectF(c.x() - size * 1.4, c.y() - size * 1.6, size * 2.8, size * 1.6), ctx.skin);
      Line(p, QPointF(c.x() - size * 1.4, c.y()), QPointF(c.x() + size * 1.4, c.y()), kInk, 1.5);
      if (f.female) Lashes(p, c, side, size * 0.8);
    } else if (style == "sly") {
      // A sidelong look under lids that slant down to the middle.
      Disc(p, QPointF(c.x() + size * 0.45, c.y() + size * 0.1), size * 0.85, size * 0.85, iris);
      // Shares the iris's centre. The shift of 0.45 sizes isn't multiplied by side, so both eyes
      // look the same way instead of crossing or parting.
      Disc(p, QPointF(c.x() + size * 0.45, c.y() + size * 0.1), size * 0.4, size * 0.4, Rgb(0x1a1420));
      QPainterPath lid;
      lid.moveTo(c.x() - side * size * 1.4, c.y() - size * 0.9);
      lid.lineTo(c.x() + side * size * 1.4, c.y() - size * 0.2);
      Stroke(p, lid, kInk, 1.6);
      if (f.female) Lashes(p, QPointF(c.x(), c.y() + size * 0.2), side, size);
    } else {
      return false;
    }
  }
  return true;
}

// Brows: kind (inner ends raised), stern (lowered), flat, worried, thick (stern and heavy), none.
bool Brows(QPainter& p, const Ctx& ctx, const Args& a, const std::string& style) {
  if (style == "none") return true;
  // The default follows the hair, which DrawPortrait has settled by then. rgb() carries alpha in
  // its top byte; the mask leaves the plain 0xrrggbb form that the other defaults have.
  const QColor c = a.C(0, static_cast<unsigned>(ctx.hair.darker(130).rgb() & 0xffffff));
  double tilt = 0, width = 1.6, length = 7;
  if (style == "kind")
    tilt = -0.6;
  else if (style == "stern")
    tilt = 1.4, width = 2.0, length = 8;
  else if (style == "thick")
    tilt = 1.6, width = 3.0, length = 9;
  else if (style == "worried")
    tilt = -1.6, width = 1.5;
  else if (style == "flat")
    tilt = 0;
  else if (style == "bushy")
    tilt = -1.0, width = 3.0, length = 8;
  else
    return false;
  const double y = ctx.fig.eyeY - 6;
  for (double side = -1; side <= 1; side += 2) {
    const double x = side * (ctx.fig.eyeGap + 0.5);
    // The first point is the outer end and the second the inner one. As y grows downwards, a
    // positive tilt lowers the inner end: stern, at 1.4, puts the outer end 1.4 above y and the
    // inner end 1.4 below. A negative tilt raises it.
    Line(p, QPointF(x + side * length * 0.5, y - tilt), QPointF(x - side * length * 0.5, y + tilt), c, width);
  }
  return true;
}

bool Mouth(QPainter& p, const Ctx& ctx, const std::string& style) {
  const QPointF c(0, ctx.fig.mouthY);
  const double w = ctx.fig.mouthWidth;
  QPainterPath path;
  if (style == "smile") {
    path.moveTo(c.x() - w, c.y() - 0.8);
    // A quadratic curve goes only halfway to its control point. For a boy's half-width of 4.2 the
    // control lies 2.94 below the mouth's centre, yet the line dips just 1.07 below it.
    path.quadTo(c.x(), c.y() + w * 0.7, c.x() + w, c.y() - 0.8);
    Stroke(p, path, kInk, 1.3);
  } else if (style == "grin" || style == "open" || style == "shout") {
    const double depth = style == "shout" ? 1.8 : 1.2;
    path.moveTo(c.x() - w, c.y() - 1);
    // The upper lip, drawn left to right; the next curve returns along the lower lip and closes
    // the shape for filling. A grin's upper lip sags in the middle, while the other two arch
    // upwards.
    path.quadTo(c.x(), c.y() - (style == "grin" ? 0 : 1.5), c.x() + w, c.y() - 1);
    path.quadTo(c.x(), c.y() + w * depth, c.x() - w, c.y() - 1);
    Fill(p, path, Rgb(0x8a2a3a), 1.1);
    if (style == "grin") {
      QPainterPath teeth;
      teeth.moveTo(c.x() - w * 0.85, c.y() - 0.6);
      teeth.quadTo(c.x(), c.y() + 0.4, c.x() + w * 0.85, c.y() - 0.6);
      teeth.lineTo(c.x() + w * 0.7, c.y() + 1.2);
      teeth.quadTo(c.x(), c.y() + 2, c.x() - w * 0.7, c.y() + 1.2);
      teeth.closeSubpath();
      Fill(p, teeth, Rgb(0xffffff), 0);
    } else {
      Disc(p, QPointF(c.x(), c.y() + w * 0.55 * depth), w * 0.45, w * 0.22 * depth, Rgb(0xff8a9a));
    }
  } else if (style == "flat") {
    Line(p, QPointF(c.x() - w * 0.9, c.y()), QPointF(c.x() + w * 0.9, c.y()), kInk, 1.3);
  } else if (style == "frown") {
    path.moveTo(c.x() - w, c.y() + 1);
    path.quadTo(c.x(), c.y() - w * 0.5, c.x() + w, c.y() + 1);
    Stroke(p, path, kInk, 1.3);
  } else if (style == "cat") {
    path.moveTo(c.x() - w, c.y() - 0.5);
    path.quadTo(c.x() - w * 0.5, c.y() + 2.2, c.x(), c.y());
    path.quadTo(c.x() + w * 0.5, c.y() + 2.2, c.x() + w, c.y() - 0.5);
    Stroke(p, path, kInk, 1.3);
  } else if (style == "smirk") {
    path.moveTo(c.x() - w, c.y() + 0.3);
    path.quadTo(c.x() + w * 0.2, c.y() + 1.2, c.x() + w * 1.1, c.y() - 1.6);
    Stroke(p, path, kInk, 1.3);
  } else if (style == "o") {
    Fill(p, Ellipse(QPointF(c.x(), c.y() + 0.5), w * 0.45, w * 0.55), Rgb(0x8a2a3a), 1.1);
  } else if (style == "wobbly") {
    path.moveTo(c.x() - w, c.y() + 0.5);
    path.quadTo(c.x() - w * 0.5, c.y() - 1.2, c.x(), c.y() + 0.3);
    path.quadTo(c.x() + w * 0.5, c.y() + 1.6, c.x() + w, c.y() - 0.2);
    Stroke(p, path, kInk, 1.3);
  } else {
    return false;
  }
  return true;
}

void Nose(QPainter& p, const Ctx& ctx) {
  // Worked out from the eyes and mouth so that it follows the age: for a child (3.4 + 11.5) / 2 +
  // 0.5 = 7.95.
  const QPointF c(0, (ctx.fig.eyeY + ctx.fig.mouthY) / 2 + 0.5);
  QPainterPath nose;
  nose.moveTo(c.x() - 0.5, c.y() - 3);
  nose.quadTo(c.x() + 2.2, c.y() + 0.5, c.x() - 1, c.y() + 1.2);
  Stroke(p, nose, ctx.skin.darker(150), 1.1);
}

// Marks on the face: cheeks (a blush), freckles, wrinkles, scar, plaster, tear, sweat, mole,
// lips (a colour), smudge (oil).
bool FaceMark(QPainter& p, const Ctx& ctx, const std::string& mark, const Args& a) {
  const Figure& f = ctx.fig;
  // Shared height for cheeks, freckles, plaster and smudge. It is derived from the figure's
  // features, so the marks stay on the cheeks at each age; a child's is 7.45 + 1.5 = 8.95.
  const double cheekY = (f.eyeY + f.mouthY) / 2 + 1.5;
  if (mark == "cheeks") {
    for (double side = -1; side <= 1; side += 2)
      Disc(p, QPointF(side * 11, cheekY), 3.2, 1.8, Rgb(0xff7080, 110));
  } else if (mark == "freckles") {
    for (double side = -1; side <= 1; side += 2)
      for (const QPointF& d : {QPointF(10, 0), QPointF(12.5, 1.5), QPointF(9, 2), QPointF(11.5, -1.2)})
        Disc(p, QPointF(side * d.x(), cheekY + d.y() - 1), 0.7, 0.7, Rgb(0xc07a50));
  } else if (mark == "wrinkles") {
    const QColor line = ctx.skin.darker(135);
    Line(p, QPointF(-7, -11), QPointF(-1, -12), line, 0.8);
    Line(p, QPointF(1, -12), QPointF(7, -11), line, 0.8);
    Line(p, QPointF(-6, -8.5), QPointF(6, -8.5), line, 0.8);
    for (double side = -1; side <= 1; side += 2) {
      QPainterPath fold;
      fold.moveTo(side * 5.5, f.mouthY - 5);
      fold.quadTo(side * 7.5, f.mouthY - 1, side * 6.5, f.mouthY + 2);
      Stroke(p, fold, line, 0.8);
      Line(p, QPointF(side * (f.eyeGap + 3.2), f.eyeY - 0.5), QPointF(side * (f.eyeGap + 5), f.eyeY + 0.8),
           line, 0.7);
    }
  } else if (mark == "scar") {
    Line(p, QPointF(9, 5), QPointF(12, 11), Rgb(0xb07060), 1.0);
  } else if (mark == "plaster") {
    // The shift and turn apply to the plaster alone. Without the matching restore, everything
    // drawn later in the head's frame would be moved and tilted too.
    p.save();
    p.translate(-10, cheekY);
    p.rotate(-20);
    QPainterPath strip;
    strip.addRoundedRect(QRectF(-5, -1.8, 10, 3.6), 1.5, 1.5);
    Fill(p, strip, Rgb(0xf0d0a8), 0.8);
    p.fillRect(QRectF(-1.6, -1.2, 3.2, 2.4), Rgb(0xe0b890));
    p.restore();
  } else if (mark == "tear") {
    Fill(p, Drop(QPointF(-f.eyeGap - 1.5, f.eyeY + 2.5), 3.5), Rgb(0x9ad0ff, 230), 0.7, Rgb(0x4a8ac0));
  } else if (mark == "sweat") {
    Fill(p, Drop(QPointF(15, -8), 5), Rgb(0xb0e0ff, 230), 0.8, Rgb(0x4a8ac0));
  } else if (mark == "mole") {
    Disc(p, QPointF(5.5, f.mouthY - 2.5), 0.8, 0.8, Rgb(0x5a3a2a));
  } else if (mark == "lips") {
    const QColor c = a.C(0, 0xd04a5a);
    // Half transparent, and drawn before the mouth because DrawPortrait runs the face marks first,
    // so the mouth's line stays visible on top of the colour.
    Disc(p, QPointF(0, f.mouthY + 0.6), f.mouthWidth * 0.75, 1.3, Alpha(c, 200));
  } else if (mark == "smudge") {
    Disc(p, QPointF(-9, cheekY + 1), 3, 1.6, Rgb(0x4a4a4a, 120));
  } else if (mark == "eyepatch") {
    Line(p, QPointF(-17, -6), QPointF(17, -2), kInk, 1.2);
    Fill(p, Ellipse(QPointF(f.eyeGap, f.eyeY), 4, 3.4), Rgb(0x1a1a1a), 1.0);
  } else if (mark == "shadow") {
    // A brim's shadow over the eyes: the face of someone who does not want to be known.
    p.fillRect(QRectF(-17, -14, 34, f.eyeY + 17),
               Vertical(-14, f.eyeY + 3, {{0, Rgb(0x000000, 150)}, {1, Rgb(0x000000, 0)}}));
  } else {
    return false;
  }
  return true;
}

// Glasses: round, square, half (reading glasses low on the nose), dark.
bool Glasses(QPainter& p, const Ctx& ctx, const Args& a, const std::string& style) {
  const Figure& f = ctx.fig;
  const QColor frame = a.C(0, 0x3a3a4a);
  const double y = style == "half" ? f.eyeY + 1.5 : f.eyeY;
  for (double side = -1; side <= 1; side += 2) {
    const QPointF c(side * f.eyeGap, y);
    QPainterPath lens;
    if (style == "round")
      lens.addEllipse(c, 4.6, 4.6);
    else if (style == "square")
      lens.addRoundedRect(QRectF(c.x() - 5, c.y() - 3.6, 10, 7.2), 1.2, 1.2);
    else if (style == "half")
      lens.addRoundedRect(QRectF(c.x() - 4.6, c.y() - 1.5, 9.2, 4.6), 1.5, 1.5);
    else if (style == "dark")
      lens.addRoundedRect(QRectF(c.x() - 5.2, c.y() - 3.4, 10.4, 6.8), 2.5, 2.5);
    else
      return false;
    if (style == "dark") {
      Fill(p, lens, Vertical(c.y() - 3.4, c.y() + 3.4, {{0, Rgb(0x2a2a3a)}, {1, Rgb(0x0a0a10)}}), 1.2, frame);
      Line(p, QPointF(c.x() - 3, c.y() - 1.5), QPointF(c.x() - 1, c.y() - 2.5), Rgb(0xffffff, 140), 0.9);
    } else {
      // The low alpha lets the eyes, already drawn, show through. Dark lenses take opaque colours
      // instead and hide them.
      Fill(p, lens, Rgb(0xe8f4ff, 70), 1.3, frame);
      Line(p, QPointF(c.x() - 3, c.y() - 2.5), QPointF(c.x() - 1, c.y() - 3.5), Rgb(0xffffff, 200), 1.0);
    }
    Line(p, QPointF(side * (f.eyeGap + 4.8), y - 0.5), QPointF(side * 17, y - 1.5), frame, 1.1);
  }
  // The bridge between the lenses. With a child's eye gap of 6.9 it runs from -2.5 to 2.5; a gap
  // of 4.4 or less would leave it no length or turn it round.
  Line(p, QPointF(-f.eyeGap + 4.4, y - 0.5), QPointF(f.eyeGap - 4.4, y - 0.5), frame, 1.2);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------------

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) {
    // A word of exactly seven characters starting with # is kept, since it may be a colour:
    // "#ff0000" stays, while a lone "#" ends the list and drops the rest of the line.
    if (w[0] == '#' && w.size() != 7) break;  // a comment after the words
    words.push_back(w);
  }
  return words;
}

// Splits the words of a part line into its name, its colours and its other words.
bool SplitArgs(const std::vector<std::string>& words, std::string& name, Args& args) {
  if (words.empty()) return false;
  name = words[0];
  // The order is kept within each list but not between them: "long auburn over-ears #102030" gives
  // the name "long", the colours auburn and #102030, and the one word "over-ears". The first word
  // is taken as the name even if it is a colour.
  for (std::size_t i = 1; i < words.size(); ++i) {
    QColor c;
    if (ParseColour(words[i], c))
      args.colours.push_back(c);
    else
      args.words.push_back(words[i]);
  }
  return true;
}

}  // namespace

// Blocks are appended to specs, which isn't cleared first, and those read before a fault remain in
// it. Part names and keys aren't checked here; DrawPortrait does that.
bool ReadPortraits(const std::string& path, std::vector<PortraitSpec>& specs, std::string& error) {
  return content::ForEachContentLine(path, error, [&](int lineNo, const std::string& line) {
    if (line[0] == '[') {
      // The line reader hands over trimmed lines with at least one character, so line[0] and
      // back() exist. The length test refuses "[]", which would give an empty file name.
      if (line.back() != ']' || line.size() < 3) {
        error = path + ":" + std::to_string(lineNo) + ": expected [file.bmp]";
        return false;
      }
      specs.push_back({line.substr(1, line.size() - 2), lineNo, {}});
      return true;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || specs.empty()) {
      error = path + ":" + std::to_string(lineNo) + ": expected 'key: words' inside a [file.bmp] block";
      return false;
    }
    // The key is everything before the first colon, unchanged, so a blank before the colon becomes
    // part of it and the key won't be recognised later.
    specs.back().parts.emplace_back(line.substr(0, colon), Words(line.substr(colon + 1)));
    return true;
  });
}

// Works in passes over the description: settings first, then layers from back to front. Layer
// order therefore comes from the code, and the order of lines matters only among parts of one
// layer. On false the painter may already hold part of the picture.
bool DrawPortrait(QPainter& p, const PortraitSpec& spec, std::string& error) {
  Ctx ctx;
  ctx.skin = Rgb(NamedColours().at("light"));
  ctx.hair = Rgb(NamedColours().at("darkbrown"));
  std::vector<QColor> sky = {Rgb(0x7ac8f8), Rgb(0xd8f0ff)};
  struct Use {
    std::string key, name;
    Args args;
  };
  std::vector<Use> uses;
  bool haveFigure = false;
  auto fail = [&](const std::string& what) {
    error = spec.file + " (line " + std::to_string(spec.line) + "): " + what;
    return false;
  };
  // Figure, skin, backdrop and hair colour are all settled here before any drawing, so a part may
  // use them even when its own line comes earlier. A repeated skin, backdrop or coloured hair line
  // replaces the one before.
  for (const auto& [key, words] : spec.parts) {
    if (key == "figure") {
      if (!MakeFigure(words, ctx.fig)) return fail("figure wants man|woman adult|elder|teen|child");
      haveFigure = true;
      continue;
    }
    if (key == "skin" || key == "backdrop") {
      std::vector<QColor> colours;
      for (const std::string& w : words) {
        QColor c;
        if (!ParseColour(w, c)) return fail("unknown colour '" + w + "'");
        colours.push_back(c);
      }
      if (colours.empty()) return fail(key + " names no colour");
      if (key == "skin")
        ctx.skin = colours[0];
      else
        sky = colours;
      continue;
    }
    Use use;
    use.key = key;
    if (!SplitArgs(words, use.name, use.args)) return fail(key + " names no part");
    // A hair line's first colour becomes the portrait's hair colour, which also sets the default
    // for the brows.
    if (key == "hair" && !use.args.colours.empty()) ctx.hair = use.args.colours[0];
    uses.push_back(use);
  }
  if (!haveFigure) return fail("no figure");
  const Figure& f = ctx.fig;

  // Returns a pointer to the entry within the table, or null with the error already set, so
  // callers need only return false.
  auto find = [&](const auto& table, const Use& u, const char* what) -> decltype(&table.begin()->second) {
    const auto it = table.find(u.name);
    if (it == table.end()) {
      fail(std::string("no ") + what + " named '" + u.name + "'");
      return nullptr;
    }
    return &it->second;
  };
  // Runs draw with the origin at the head's centre and the head's scale. A teenage boy's eyes at
  // 2.6 thus land at 78 + 2.6 * 1.06 = 80.76 in the picture. draw must come back normally for the
  // painter to be restored.
  auto headFrame = [&](auto draw) {
    p.save();
    p.translate(f.head);
    p.scale(f.scale, f.scale);
    draw();
    p.restore();
  };

  // The backdrop and its scenery.
  if (sky.size() == 1) sky.push_back(sky[0]);
  // Stops are spread evenly from top to bottom; three colours fall at 0, 0.5 and 1. A single
  // colour was doubled just above because the spacing divides by the count less one.
  QLinearGradient backdrop(0, 0, 0, 180);
  for (std::size_t i = 0; i < sky.size(); ++i)
    backdrop.setColorAt(static_cast<double>(i) / static_cast<double>(sky.size() - 1), sky[i]);
  p.fillRect(QRectF(0, 0, 100, 180), backdrop);
  for (const Use& u : uses) {
    if (u.key != "scene") continue;
    const kit::Part* scene = find(kit::Scenes(), u, "scene");
    if (!scene) return false;
    (*scene)(p, ctx, u.args);
  }
  // What stands behind the figure, then the back of the hair and headwear.
  bool earsHidden = false;
  for (const Use& u : uses) {
    if (u.key == "prop") {
      const kit::Layered* prop = find(kit::Props(), u, "prop");
      if (!prop) return false;
      if (prop->back) prop->back(p, ctx, u.args);
    } else if (u.key == "hair" || u.key == "head") {
      const kit::Layered* part =
          find(u.key == "hair" ? kit::Hairs() : kit::Headwear(), u, u.key == "hair" ? "hair" : "headwear");
      if (!part) return false;
      if (part->back) headFrame([&] { part->back(p, ctx, u.args); });
      // Gathered during the back pass because Head needs the answer before the front layers are
      // drawn. Once one part hides the ears, no later part brings them back.
      earsHidden = earsHidden || u.args.Has("over-ears") ||
                   (u.key == "hair" &&
                    (u.name == "long" || u.name == "hime" || u.name == "bob" || u.name == "wavy")) ||
                   (u.key == "head" && (u.name == "veil" || u.name == "hood"));
    }
  }
  // Clothes, the neck, the collar.
  const kit::Layered* top = nullptr;
  Args topArgs;
  for (const Use& u : uses) {
    if (u.key != "top") continue;
    // The last top wins, but each one is looked up, so an unknown name fails even when a later
    // line would replace it.
    top = find(kit::Tops(), u, "top");
    if (!top) return false;
    topArgs = u.args;
  }
  if (!top) return fail("no top");
  if (top->back) top->back(p, ctx, topArgs);
  {
    // The neck starts inside the head, which is drawn later and covers its upper end: for an adult
    // man it begins at 79, while the chin reaches 88. It comes between the top's back and front so
    // that a collar can overlap it.
    const double neckTop = f.head.y() + 10 * f.scale;
    QPainterPath neck;
    neck.addRect(QRectF(50 - f.neckHalf, neckTop, 2 * f.neckHalf, f.shoulderY - neckTop));
    Fill(p, neck,
         Horizontal(50 - f.neckHalf, 50 + f.neckHalf, {{0, ctx.skin.darker(118)}, {1, ctx.skin.darker(105)}}),
         1.0);
  }
  if (top->front) top->front(p, ctx, topArgs);

  // The head and face.
  std::string eyes = f.elder ? "narrow" : f.child ? "sparkle" : "round", brows = "kind", mouth = "smile";
  Args eyeArgs, browArgs;
  for (const Use& u : uses) {
    if (u.key == "eyes") {
      eyes = u.name;
      eyeArgs = u.args;
    } else if (u.key == "brows") {
      brows = u.name;
      browArgs = u.args;
    } else if (u.key == "mouth") {
      mouth = u.name;
    }
  }
  // The lambda below can't return from DrawPortrait, so faults are noted here and drawing mostly
  // carries on until the painter is restored. If there are several, the last one's message is
  // kept.
  bool ok = true;
  headFrame([&] {
    Head(p, ctx, !earsHidden);
    // An old man's wrinkles go under the brows, eyes and beard; an old woman's are added after the
    // glasses.
    if (f.elder && !ctx.fig.female) FaceMark(p, ctx, "wrinkles", {});
    for (const Use& u : uses) {
      // Held back until the hair and headwear are on, so that the shadow darkens those as well.
      if (u.key == "face" && u.name == "shadow") continue;
      if (u.key == "face" && !FaceMark(p, ctx, u.name, u.args))
        ok = fail("no face mark named '" + u.name + "'");
    }
    if (!Brows(p, ctx, browArgs, brows)) ok = fail("no brows named '" + brows + "'");
    if (!Eyes(p, ctx, eyeArgs, eyes)) ok = fail("no eyes named '" + eyes + "'");
    Nose(p, ctx);
    bool beard = false;
    for (const Use& u : uses) {
      if (u.key != "beard") continue;
      const auto it = kit::FacialHair().find(u.name);
      if (it == kit::FacialHair().end()) {
        ok = fail("no beard named '" + u.name + "'");
        // Leaves only the lambda; headFrame still restores the painter, and the test of ok after
        // it ends the drawing.
        return;
      }
      it->second(p, ctx, u.args);
      beard = beard || u.name == "long" || u.name == "full";
    }
    // A long or full beard takes the place of the mouth, and in that case the mouth's name isn't
    // checked either.
    if (!beard && !Mouth(p, ctx, mouth)) ok = fail("no mouth named '" + mouth + "'");
    for (const Use& u : uses) {
      if (u.key == "glasses" && !Glasses(p, ctx, u.args, u.name))
        ok = fail("no glasses named '" + u.name + "'");
    }
    if (f.elder && ctx.fig.female) FaceMark(p, ctx, "wrinkles", {});
    for (const Use& u : uses) {
      if (u.key == "hair" || u.key == "head") {
        const auto& table = u.key == "hair" ? kit::Hairs() : kit::Headwear();
        // Names were already checked in the back pass, so the lookup succeeds here; parts without
        // a front layer are skipped.
        const auto it = table.find(u.name);
        if (it != table.end() && it->second.front) it->second.front(p, ctx, u.args);
      }
    }
    for (const Use& u : uses)
      if (u.key == "face" && u.name == "shadow") FaceMark(p, ctx, u.name, u.args);
  });
  if (!ok) return false;
  // What the visitor holds.
  for (const Use& u : uses) {
    if (u.key != "prop") continue;
    // Needs no null test: the back pass has already returned false for an unknown prop.
    const kit::Layered* prop = find(kit::Props(), u, "prop");
    if (prop->front) prop->front(p, ctx, u.args);
  }
  for (const Use& u : uses) {
    // Figure, skin and backdrop are missing from this list because the first pass consumes them
    // and never stores them in uses. A new key must be added here as well as handled above, or its
    // portraits fail after being drawn.
    static const char* const kKeys[] = {"scene", "prop",  "hair", "head",  "top",    "eyes",
                                        "brows", "mouth", "face", "beard", "glasses"};
    if (std::find(std::begin(kKeys), std::end(kKeys), u.key) == std::end(kKeys))
      return fail("unknown key '" + u.key + "'");
  }
  return true;
}

}  // namespace art
