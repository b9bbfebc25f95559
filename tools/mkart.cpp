// mkart: draws the game's pictures and writes them as BMP files.
//
//   mkart <pictures.txt> <portraits.txt> <output folder> [file name ...]
//
// pictures.txt lists every picture: its file name, width, height, colour depth and the drawing
// that makes it. The drawings are the functions below, one per picture, named as in the list.
// portraits.txt describes the visitor portraits (100 x 180, true colour), which the portrait
// kit of art/ assembles from its parts.
// Depth 8 writes the picture with a 256-colour palette made for it (median cut, then refined),
// depth 24 writes true colour. With file names after the folder only those pictures are drawn.
//
// Everything is drawn with antialiased vector shapes from a small set of colours, and every
// "random" detail (stars, rain, grass) comes from a fixed seed, so each build writes the same
// pictures.

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "art/draw.h"
#include "art/portraits.h"

namespace {

using namespace art;

// ---------------------------------------------------------------------------------------------
// Rako, the missile girl
//
// She is drawn in a 128 x 128 design space: the nose cone's tip at the top (y 5), her face in
// the upper half, a slim rocket body, fins that flare like a skirt and the nozzle at y 121.
// Callers place her with a transform (PlaceRako).
// ---------------------------------------------------------------------------------------------

enum class Eyes { Open, Closed, Happy, Sad, Dizzy, Fierce, Evil, Tired };
// DrawMouth has one case for each of these values and no default, so a value added here draws no
// mouth until it gets a case there.
enum class Mouth { Smile, Open, Frown, Wavy, Grin, Shout };

// One pose of hers, read by DrawRako and not changed by it. The defaults give a calm, smiling
// figure, so a cell sets only the fields in which its pose differs. Lengths are in units of the
// 128 x 128 design space and shrink or grow with the scale given to PlaceRako.
struct Rako {
  bool human = false;  // the human body: hair band, dress and legs instead of cone, fins, nozzle
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  // Scaled with the rest of her: 2.5 at a scale of 0.95 moves the ends by about 2.4 pixels. A
  // negative value drifts to the left. The free hands swing by a fifth of it the opposite way.
  double hair = 0;  // drift of the hair ends to the right, in pixels
  // Moves only the iris inside OpenEye, so it has no effect on closed, happy or dizzy eyes. The
  // white of the eye clips the iris, so a large value cuts it off at the rim instead of spilling
  // over the face.
  double look = 0;  // irises shifted to the right
  // In radians, added to the start angle of both spirals.
  double spin = 0;  // turn of the dizzy spirals
  bool blush = false;
  // The test is for 0 or more, so 0 already shows a drop just below the eye, and 1 lets it run 10
  // design units down the cheek.
  double tear = -1;  // how far a tear has run down, 0 to 1; below 0 no tear
  bool sweat = false;
  // It also pales the skin and reddens the cheeks more strongly than blush does, whether or not
  // blush is set.
  bool fever = false;  // gloom lines and a thermometer
  // Drawn together with the nose cone, so the human body shows no horns.
  bool horns = false;
  bool dark = false;    // shadowed colours
  bool flower = false;  // holds a flower in both hands
  // Measured in design units below the nozzle's rim at y 121, and ignored for the human body. A
  // length of 26 at scale 0.8 reaches about 21 pixels below the nozzle.
  double flame = 0;     // exhaust flame length, 0 for none
};

// The colours for one drawing of her. ColoursFor fills them by position, so the order of the
// fields here and the order of the values there must change together.
struct RakoColours {
  QColor hairLight, hair, hairDark, skin, skinShade, red, redLight, redDark, white, whiteShade, metal,
      metalDark, iris, irisDark;
};

// Settles the colours once per drawing, so the shapes in DrawRako need not ask about dark or fever
// themselves. The changes are laid over the normal set one after another, and a later one wins.
RakoColours ColoursFor(const Rako& r) {
  RakoColours c{Rgb(0xffd3e6), Rgb(0xf49ac4), Rgb(0xc2649a), Rgb(0xffe6d6), Rgb(0xf2c2ac),
                Rgb(0xe23a4e), Rgb(0xff7482), Rgb(0x9c1f36), Rgb(0xf7f9fc), Rgb(0xaeb8ca),
                Rgb(0x8a94a8), Rgb(0x3c4254), Rgb(0x3a8ee0), Rgb(0x16306a)};
  // Replaces the whole set except the two metal tones, so the nozzle and the porthole's rim look
  // the same in shadow.
  if (r.dark) {
    c.hairLight = Rgb(0xb87aa8);
    c.hair = Rgb(0x8a4e86);
    c.hairDark = Rgb(0x4e2450);
    c.skin = Rgb(0xe6c4c4);
    c.skinShade = Rgb(0xb890a0);
    c.red = Rgb(0x7a1030);
    c.redLight = Rgb(0xa0304c);
    c.redDark = Rgb(0x3a0414);
    c.white = Rgb(0x9a90a8);
    c.whiteShade = Rgb(0x4e465e);
    c.iris = Rgb(0xff3030);
    c.irisDark = Rgb(0x800010);
  }
  // Comes after the dark set, so a pose with both flags gets the feverish skin. The shade at the
  // edge of the skin is left as it was.
  if (r.fever) c.skin = Rgb(0xf4e4da);
  return c;
}

// Eye with its lid line from the outer corner to the inner one; lid heights are offsets from the
// eye's centre (negative is higher).
void OpenEye(QPainter& p, QPointF c, bool left, double lidOuter, double lidInner, double look,
             double lookDown, const RakoColours& col, bool evil, double arch = 3.8) {
  // Here left means left in the picture, where the nose lies toward larger x. Multiplying x
  // offsets by this sign lets one set of numbers serve both eyes as mirror images.
  const double inner = left ? 1 : -1;  // toward the nose
  const QPainterPath white = Ellipse(c, 4.4, 5.3);
  p.save();
  // Intersecting keeps the clip the caller has set, such as the border of a sheet cell. Replacing
  // it would let an eye paint outside that cell.
  p.setClipPath(white, Qt::IntersectClip);
  Fill(p, white, Rgb(0xffffff), 0);
  // The iris sits 0.6 below the centre of the eye before lookDown is added, so that the upper lid
  // covers more of it than the lower rim does.
  const QPointF irisC(c.x() + look, c.y() + 0.6 + lookDown);
  Disc(p, irisC, 3.5, 4.6,
       Vertical(irisC.y() - 4.6, irisC.y() + 4.6,
                {{0, col.irisDark}, {0.55, col.iris}, {1, col.iris.lighter(140)}}));
  // The evil pupil is a tall slit, 0.8 by 3.4 in radius, where the usual one is 1.8 by 2.4.
  if (evil) {
    Disc(p, irisC, 0.8, 3.4, Rgb(0x1a0008));
  } else {
    Disc(p, irisC, 1.8, 2.4, Rgb(0x0c1430));
  }
  Disc(p, QPointF(irisC.x() - 1.3, irisC.y() - 1.8), 1.4, 1.4, Rgb(0xffffff));
  Disc(p, QPointF(irisC.x() + 1.3, irisC.y() + 1.9), 0.7, 0.7, Rgb(0xffffff, 220));
  // The lid: skin above the lid line hides the top of the eye.
  const QPointF outer(c.x() - 5.2 * inner, c.y() + lidOuter);
  const QPointF innerPt(c.x() + 5.2 * inner, c.y() + lidInner);
  // The middle of a quadratic curve lies halfway between its ends' mean and its control point. For
  // open eyes both ends are at -3.4 and the control point at -7.2, so the lid passes -5.3, exactly
  // the top of the white, and hides nothing there. For tired eyes, with ends at -0.8 and the
  // control point at -4.6, it passes -2.7 and covers about half of the upper eye.
  const QPointF ctl(c.x(), std::min(lidOuter, lidInner) + c.y() - arch);
  QPainterPath lid;
  lid.moveTo(outer);
  lid.quadTo(ctl, innerPt);
  QPainterPath above = lid;
  above.lineTo(innerPt.x(), c.y() - 9);
  above.lineTo(outer.x(), c.y() - 9);
  above.closeSubpath();
  Fill(p, above, col.skin, 0);
  // The clip must end before the lid is stroked. Otherwise the line would be cut to the white of
  // the eye, and its ends at 5.2 from the centre, outside the radius of 4.4, would be lost.
  p.restore();
  Stroke(p, lid, kInk, 1.7);
  // A lash flick at the outer corner.
  Line(p, outer, QPointF(outer.x() - 1.6 * inner, outer.y() - 1.4), kInk, 1.2);
}

// Draws both eyes and, for some moods, the brows. The eyes are centred at x 56.5 and 71.5, equally
// far from the middle of the face at x 64.
void DrawEyes(QPainter& p, const Rako& r, const RakoColours& col) {
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const QPointF c(left ? 56.5 : 71.5, 47.5);
    const double inner = left ? 1 : -1;
    switch (r.eyes) {
      // The first two numbers are the lid heights at the outer and the inner corner. Equal values
      // give a level lid. A higher inner corner, as for sad eyes, makes the lid slope down
      // outward, and a lower one, as for fierce eyes, makes it frown.
      case Eyes::Open: OpenEye(p, c, left, -3.4, -3.4, r.look, 0, col, false); break;
      case Eyes::Sad: OpenEye(p, c, left, -1.6, -4.0, r.look, 1.2, col, false); break;
      case Eyes::Tired: OpenEye(p, c, left, -0.8, -0.8, r.look, 1.6, col, false); break;
      case Eyes::Fierce: OpenEye(p, c, left, -4.2, -1.2, r.look, 0, col, false, 1.2); break;
      case Eyes::Evil:
        // The glow goes down first, so the eye itself stays crisp on top of it.
        Glow(p, c, 7.5, Rgb(0xff2020, 140));
        OpenEye(p, c, left, -4.4, -0.2, r.look, 0, col, true, 1.0);
        break;
      case Eyes::Closed: {
        QPainterPath arc;
        arc.moveTo(c.x() - 4.4, c.y());
        arc.quadTo(c.x(), c.y() + 3, c.x() + 4.4, c.y());
        Stroke(p, arc, kInk, 1.7);
        break;
      }
      case Eyes::Happy: {
        QPainterPath arc;
        arc.moveTo(c.x() - 4.4, c.y() + 1.5);
        arc.quadTo(c.x(), c.y() - 4.5, c.x() + 4.4, c.y() + 1.5);
        Stroke(p, arc, kInk, 1.9);
        break;
      }
      case Eyes::Dizzy: {
        QPainterPath spiral;
        // The radius grows evenly from 0 to 4.6 while the angle makes 3.2 turns, about 19 degrees
        // a step, which is fine enough for straight pieces to look round. The two eyes wind in
        // opposite directions.
        for (int i = 0; i <= 60; ++i) {
          const double t = i / 60.0;
          const double a = r.spin + (left ? 1 : -1) * t * 3.2 * 2 * kPi;
          const QPointF pt(c.x() + 4.6 * t * std::cos(a), c.y() + 4.6 * t * std::sin(a));
          if (i == 0)
            spiral.moveTo(pt);
          else
            spiral.lineTo(pt);
        }
        Stroke(p, spiral, kInk, 1.1);
        break;
      }
    }
    // Brows show the mood where the bangs leave room for them.
    QPointF b0(c.x() - 4 * inner, 39.5), b1(c.x() + 3.5 * inner, 39.5);
    // The point b0 is the outer end of a brow and b1 the inner end, and y grows downward. Sad and
    // tired brows therefore go from y 40.7 outside to 37.9 inside, and fierce and evil ones from
    // 38 to 41.7. Open, closed and happy eyes get no brow line.
    bool brows = true;
    switch (r.eyes) {
      case Eyes::Sad:
      case Eyes::Tired:
        b0.ry() += 1.2;
        b1.ry() -= 1.6;
        break;
      case Eyes::Fierce:
      case Eyes::Evil:
        b0.ry() -= 1.5;
        b1.ry() += 2.2;
        break;
      case Eyes::Dizzy:
        b0.ry() += 0.5;
        b1.ry() -= 1.0;
        break;
      default: brows = false;
    }
    if (brows) Line(p, b0, b1, Alpha(kInk, 220), 1.3);
  }
}

// The shapes are placed from one centre at x 64, the axis of the face, so moving that point moves
// any mouth as a whole. Line mouths are only stroked, while the open ones are filled.
void DrawMouth(QPainter& p, const Rako& r) {
  const QPointF c(64, 55.8);
  QPainterPath path;
  switch (r.mouth) {
    case Mouth::Smile:
      path.moveTo(c.x() - 3.2, c.y() - 0.6);
      path.quadTo(c.x(), c.y() + 2.4, c.x() + 3.2, c.y() - 0.6);
      Stroke(p, path, kInk, 1.2);
      break;
    case Mouth::Open:
      path.moveTo(c.x() - 3.4, c.y() - 1);
      // The first curve draws the upper lip from left to right and the second returns along the
      // lower lip, which closes the shape. The middle of the second curve lies 2 below the centre,
      // though its control point is at 5.
      path.quadTo(c.x(), c.y() - 0.2, c.x() + 3.4, c.y() - 1);
      path.quadTo(c.x(), c.y() + 5, c.x() - 3.4, c.y() - 1);
      Fill(p, path, Rgb(0xb0304a), 1.0);
      Disc(p, QPointF(c.x(), c.y() + 1.7), 1.6, 0.9, Rgb(0xff8aa0));
      break;
    case Mouth::Frown:
      path.moveTo(c.x() - 3, c.y() + 1.2);
      path.quadTo(c.x(), c.y() - 1.6, c.x() + 3, c.y() + 1.2);
      Stroke(p, path, kInk, 1.2);
      break;
    case Mouth::Wavy:
      path.moveTo(c.x() - 4, c.y() + 0.5);
      // Each of the four curves is 2 wide, and the control points lie 1.5 above and below the line
      // in turn. The last direction of one curve is the first of the next, so the wave has no
      // corners.
      path.quadTo(c.x() - 3, c.y() - 1, c.x() - 2, c.y() + 0.5);
      path.quadTo(c.x() - 1, c.y() + 2, c.x(), c.y() + 0.5);
      path.quadTo(c.x() + 1, c.y() - 1, c.x() + 2, c.y() + 0.5);
      path.quadTo(c.x() + 3, c.y() + 2, c.x() + 4, c.y() + 0.5);
      Stroke(p, path, kInk, 1.1);
      break;
    case Mouth::Grin: {
      path.moveTo(c.x() - 5.5, c.y() - 1.8);
      path.quadTo(c.x(), c.y() + 0.2, c.x() + 5.5, c.y() - 1.8);
      path.quadTo(c.x(), c.y() + 6.5, c.x() - 5.5, c.y() - 1.8);
      Fill(p, path, Rgb(0x400818), 1.0);
      Fill(p, Polygon({{c.x() - 3.2, c.y() - 0.9}, {c.x() - 1.6, c.y() - 0.7}, {c.x() - 2.4, c.y() + 1.8}}),
           Rgb(0xffffff), 0);
      Fill(p, Polygon({{c.x() + 3.2, c.y() - 0.9}, {c.x() + 1.6, c.y() - 0.7}, {c.x() + 2.4, c.y() + 1.8}}),
           Rgb(0xffffff), 0);
      break;
    }
    case Mouth::Shout:
      Fill(p, Ellipse(QPointF(c.x(), c.y() + 1), 2.6, 3.0), Rgb(0xa02840), 1.0);
      Disc(p, QPointF(c.x(), c.y() + 2.5), 1.5, 0.9, Rgb(0xff8aa0));
      break;
  }
}

// Paints her in the design space from back to front, since a later shape hides an earlier one:
// flame, back hair, body, arms, face, locks and bangs, cone or hair band, and last the eyes, mouth
// and extras. Moving a block changes what covers what. The painter must already hold the transform
// that places her, as PlaceRako sets it.
void DrawRako(QPainter& p, const Rako& r) {
  const RakoColours col = ColoursFor(r);
  const double h = r.hair;

  // Exhaust flame below the nozzle.
  if (r.flame > 0 && !r.human) {
    const double len = r.flame;
    QPainterPath outer;
    // The flame starts at y 119, two units above the nozzle's rim. The nozzle is painted over it
    // later, so no gap shows between the two.
    outer.moveTo(54, 119);
    outer.cubicTo(52, 121 + len * 0.4, 60, 121 + len * 0.8, 64, 121 + len);
    outer.cubicTo(68, 121 + len * 0.8, 76, 121 + len * 0.4, 74, 119);
    outer.closeSubpath();
    Fill(p, outer,
         Vertical(
             119, 121 + len,
             {{0, Rgb(0xfff4c0)}, {0.35, Rgb(0xffa030)}, {0.8, Rgb(0xff4a20, 200)}, {1, Rgb(0xff2000, 0)}}),
         0);
    // The hot core reaches 0.55 of the flame's length. With a length of 26 it ends at y 135.3,
    // while the outer flame fades to nothing at y 147.
    QPainterPath core;
    core.moveTo(58, 119);
    core.cubicTo(58, 121 + len * 0.3, 62, 121 + len * 0.5, 64, 121 + len * 0.55);
    core.cubicTo(66, 121 + len * 0.5, 70, 121 + len * 0.3, 70, 119);
    core.closeSubpath();
    Fill(p, core, Vertical(119, 121 + len * 0.55, {{0, Rgb(0xffffff)}, {1, Rgb(0xffe070, 60)}}), 0);
  }

  // Long hair behind her.
  QPainterPath back;
  back.moveTo(64, 22);
  back.cubicTo(44, 20, 35, 34, 36, 52);
  // The drift counts in full at the tips and by half at the inner edge, and not at all near the
  // head. The hair therefore swings from its roots instead of sliding sideways as a whole.
  back.cubicTo(37, 64, 33 + h, 74, 29 + h, 85);
  back.cubicTo(38 + h, 84, 44 + h * 0.5, 79, 47, 72);
  back.lineTo(81, 72);
  back.cubicTo(84 + h * 0.5, 79, 90 + h, 84, 99 + h, 85);
  back.cubicTo(95 + h, 74, 91, 64, 92, 52);
  back.cubicTo(93, 34, 84, 20, 64, 22);
  Fill(p, back, Vertical(22, 86, {{0, col.hair}, {0.6, col.hair}, {1, col.hairDark}}), 1.1);

  if (!r.human) {
    // Nozzle.
    const QPainterPath nozzle = Polygon({{57, 104}, {71, 104}, {75, 121}, {53, 121}});
    Fill(p, nozzle, Horizontal(53, 75, {{0, col.metalDark}, {0.45, col.metal}, {1, col.metalDark}}));
    Line(p, QPointF(55.5, 114), QPointF(72.5, 114), Alpha(col.metal.lighter(130), 200), 0.9);
    // Body.
    QPainterPath body;
    body.addRoundedRect(QRectF(51, 58, 26, 40), 7, 7);
    Fill(p, body,
         Horizontal(51, 77, {{0, col.whiteShade}, {0.3, col.white}, {0.65, col.white}, {1, col.whiteShade}}));
    // Porthole.
    Fill(p, Ellipse(QPointF(64, 79), 5, 5), col.metal, 0.9);
    Disc(p, QPointF(64, 79), 3.6, 3.6,
         Radial(QPointF(62.8, 77.8), 4.2, {{0, Rgb(0xd8f4ff)}, {0.5, Rgb(0x5aa8e8)}, {1, Rgb(0x1c4c90)}}));
    Disc(p, QPointF(62.6, 77.6), 1.1, 1.1, Rgb(0xffffff, 230));
    // Fins flaring like a skirt.
    QPainterPath skirt;
    skirt.moveTo(53, 88);
    skirt.lineTo(75, 88);
    skirt.cubicTo(82, 95, 88, 104, 97, 117);
    skirt.cubicTo(90, 113, 84, 110, 80, 109);
    skirt.quadTo(64, 113, 48, 109);
    skirt.cubicTo(44, 110, 38, 113, 31, 117);
    skirt.cubicTo(40, 104, 46, 95, 53, 88);
    Fill(p, skirt, Vertical(88, 117, {{0, col.redLight}, {0.5, col.red}, {1, col.redDark}}));
    // The white hem and the two pleats are drawn longer or wider than needed and cut to the
    // skirt's outline here, so they follow its edge whatever its shape.
    p.save();
    p.setClipPath(skirt, Qt::IntersectClip);
    QPainterPath hem;
    hem.moveTo(30, 112);
    hem.cubicTo(44, 103, 52, 108, 64, 108.5);
    hem.cubicTo(76, 108, 84, 103, 98, 112);
    Stroke(p, hem, Alpha(col.white, 230), 2.2);
    Line(p, QPointF(60, 89), QPointF(56, 108), Alpha(col.redDark, 200), 1.0);
    Line(p, QPointF(68, 89), QPointF(72, 108), Alpha(col.redDark, 200), 1.0);
    p.restore();
  } else {
    // Legs and shoes.
    for (double x : {57.5, 65.5}) {
      // The two legs span 57.5 to 62.5 and 65.5 to 70.5, even about x 64. Their tops at y 100 are
      // hidden by the dress, which is drawn later. The shoes end at about y 120.6, close to the
      // nozzle's rim, so the same anchor stands both bodies on the ground.
      QPainterPath leg;
      leg.addRoundedRect(QRectF(x, 100, 5, 17), 2, 2);
      Fill(p, leg, col.skin, 0.9);
      QPainterPath sock;
      sock.addRoundedRect(QRectF(x, 110, 5, 7), 1.5, 1.5);
      Fill(p, sock, col.white, 0.9);
      Fill(p, Ellipse(QPointF(x + 2.5, 118), 4, 2.6), col.redDark, 0.9);
    }
    // Blouse.
    QPainterPath blouse;
    blouse.addRoundedRect(QRectF(52, 58, 24, 28), 6, 6);
    Fill(p, blouse,
         Horizontal(52, 76,
                    {{0, Mix(col.white, col.whiteShade, 0.45)},
                     {0.35, col.white},
                     {1, Mix(col.white, col.whiteShade, 0.55)}}));
    // Dress skirt.
    QPainterPath dress;
    dress.moveTo(53, 82);
    dress.lineTo(75, 82);
    dress.cubicTo(80, 88, 86, 96, 90, 104);
    dress.quadTo(64, 110, 38, 104);
    dress.cubicTo(42, 96, 48, 88, 53, 82);
    Fill(p, dress, Vertical(82, 106, {{0, col.redLight}, {0.6, col.red}, {1, col.redDark}}));
    p.save();
    // As with the skirt, the hem line runs past both sides of the dress and is cut to its outline.
    p.setClipPath(dress, Qt::IntersectClip);
    QPainterPath hem;
    hem.moveTo(36, 101);
    hem.quadTo(64, 107, 92, 101);
    Stroke(p, hem, Alpha(col.white, 230), 2.0);
    p.restore();
  }
  // Collar ribbon.
  QPainterPath band;
  band.addRect(QRectF(52, 60, 24, 4));
  Fill(p, band, col.red, 0.8);
  Fill(p, Polygon({{64, 63}, {58, 59.5}, {58, 67}}), col.redLight, 0.8);
  Fill(p, Polygon({{64, 63}, {70, 59.5}, {70, 67}}), col.redLight, 0.8);
  Fill(p, Ellipse(QPointF(64, 63), 1.8, 1.8), col.red, 0.8);

  // Arms.
  auto arm = [&](QPointF from, QPointF ctl, QPointF to) {
    QPainterPath path;
    path.moveTo(from);
    path.quadTo(ctl, to);
    // The arm is stroked twice, wide in ink and then narrower in the sleeve colour. The difference
    // between 6.0 and 4.2 leaves an outline of 0.9 on each side.
    Stroke(p, path, kInk, 6.0);
    Stroke(p, path, r.human ? col.skin : col.white, 4.2);
    Fill(p, Ellipse(to, 2.5, 2.5), col.skin, 0.9);
  };
  if (r.flower) {
    // The stem comes first so that both hands close over it, and the flower's head is drawn after
    // the arms so that it lies in front of the hands.
    Line(p, QPointF(64, 82), QPointF(64, 92), Rgb(0x3a9a4a), 1.4);
    arm({53.5, 64}, {49, 78}, {60.5, 85});
    arm({74.5, 64}, {79, 78}, {67.5, 85});
    DrawFlower(p, QPointF(64, 79), 5.5, Rgb(0xffe070), Rgb(0xff9a30), 0.3);
  } else {
    // The hands move against the drift of the hair, by a fifth of it, which makes a sway look like
    // a movement of the whole body.
    arm({53.5, 64}, {45.5, 74}, {46.5 - h * 0.2, 87});
    arm({74.5, 64}, {82.5, 74}, {81.5 - h * 0.2, 87});
  }

  // Neck and face.
  Fill(p, Polygon({{60, 55}, {68, 55}, {68, 61}, {60, 61}}), col.skinShade, 0);
  const QPainterPath face = Ellipse(QPointF(64, 44.5), 17.5, 16.5);
  Fill(p, face, Radial(QPointF(62, 42), 20, {{0, col.skin}, {0.8, col.skin}, {1, col.skinShade}}), 1.1);

  // Side locks and bangs.
  QPainterPath lock;
  lock.moveTo(48, 33);
  lock.cubicTo(42.5, 42, 42.5, 55, 44.5 + h * 0.3, 65);
  lock.cubicTo(47, 58, 49, 50, 51.5, 41);
  lock.closeSubpath();
  // One gradient, fixed from y 24 to 66, serves the locks on both sides and the bangs, so the
  // shades agree where they overlap.
  const QLinearGradient hairFill =
      Vertical(24, 66, {{0, col.hairLight}, {0.35, col.hair}, {1, col.hairDark}});
  Fill(p, lock, hairFill, 1.0);
  Fill(p, Mirrored(lock, 64), hairFill, 1.0);
  QPainterPath bangs;
  bangs.moveTo(46.5, 46);
  bangs.cubicTo(45, 30, 54, 25.5, 64, 25.5);
  bangs.cubicTo(74, 25.5, 83, 30, 81.5, 46);
  // The fringe is a zigzag whose points reach down to between y 38.5 and 40.5. The whites of the
  // eyes begin at y 42.2, so longer points would start to run behind the eyes.
  bangs.lineTo(79.5, 38.5);
  bangs.lineTo(76, 40.5);
  bangs.lineTo(72, 35.5);
  bangs.lineTo(67.5, 39);
  bangs.lineTo(63.5, 34.5);
  bangs.lineTo(58.5, 39);
  bangs.lineTo(55, 35.5);
  bangs.lineTo(50.5, 40.5);
  bangs.closeSubpath();
  Fill(p, bangs, hairFill, 1.1);

  if (!r.human) {
    // The nose cone, worn like a pointed cap.
    QPainterPath cap;
    cap.moveTo(64, 5);
    cap.cubicTo(70, 10, 80, 20, 86, 33);
    cap.quadTo(64, 39, 42, 33);
    cap.cubicTo(48, 20, 58, 10, 64, 5);
    // The horns are painted before the cone is filled, so the cone covers their roots and they
    // seem to grow from beneath it.
    if (r.horns) {
      QPainterPath horn;
      horn.moveTo(48, 25);
      horn.quadTo(37, 20, 38, 7);
      horn.quadTo(43, 17, 53, 20);
      horn.closeSubpath();
      const QLinearGradient hornFill = Vertical(7, 25, {{0, Rgb(0xd0c0e0)}, {1, Rgb(0x3a1848)}});
      Fill(p, horn, hornFill, 1.0);
      Fill(p, Mirrored(horn, 64), hornFill, 1.0);
    }
    Fill(p, cap, Horizontal(44, 86, {{0, col.redLight}, {0.4, col.red}, {1, col.redDark}}), 1.1);
    p.save();
    // Keeps the white stripe and the metal tip inside the cone. Both are drawn larger than the
    // part that should show.
    p.setClipPath(cap, Qt::IntersectClip);
    QPainterPath stripe;
    stripe.moveTo(38, 26);
    stripe.quadTo(64, 34, 90, 26);
    Stroke(p, stripe, col.white, 3.0);
    Disc(p, QPointF(64, 6.5), 3.2, 3.2, Radial(QPointF(63, 5.5), 3.5, {{0, Rgb(0xffffff)}, {1, col.metal}}));
    p.restore();
    // The stripe and the tip have painted over the inner half of the cone's outline, so it is
    // drawn once more on top.
    Stroke(p, QPainterPath(cap), kInk, 1.1);
    p.save();
    // The highlight is an upright ellipse about the origin, moved onto the cone and turned by 28
    // degrees to follow its left slope. The save and restore round it keep that turn from reaching
    // later shapes.
    p.translate(54.5, 19);
    p.rotate(28);
    Disc(p, QPointF(0, 0), 1.6, 5.5, Rgb(0xffffff, 120));
    p.restore();
  } else {
    // A red hair band with a bow where the cone would be.
    QPainterPath crown;
    crown.moveTo(63, 26);
    crown.quadTo(65, 17, 71, 18);
    Stroke(p, crown, col.hairDark, 2.4);
    Stroke(p, crown, col.hair, 1.4);
    QPainterPath hairBand;
    hairBand.moveTo(47, 33);
    hairBand.quadTo(64, 21, 81, 33);
    // A wide ink stroke under a narrower red one gives the band a dark border of 0.7 on either
    // side.
    Stroke(p, hairBand, kInk, 4.4);
    Stroke(p, hairBand, col.red, 3.0);
    Fill(p, Polygon({{79, 28}, {73, 23}, {74, 31}}), col.redLight, 0.9);
    Fill(p, Polygon({{79, 28}, {85, 23}, {85, 32}}), col.redLight, 0.9);
    Fill(p, Ellipse(QPointF(79, 28), 1.7, 1.7), col.red, 0.8);
  }

  // Shine on the hair.
  QPainterPath shine;
  shine.moveTo(50, 38);
  shine.quadTo(52, 32, 58, 30.5);
  Stroke(p, shine, Alpha(col.hairLight.lighter(110), 200), 1.4);

  // The eyes come after the hair, so strands of the fringe cannot cover them, and the brows show
  // on top of the bangs.
  DrawEyes(p, r, col);
  if (r.blush || r.fever) {
    // A fever gives the cheeks an alpha of 170 instead of 120. It also colours them when blush is
    // not set.
    const int a = r.fever ? 170 : 120;
    Disc(p, QPointF(51.5, 53.5), 3.6, 1.9, Rgb(0xff6080, a));
    Disc(p, QPointF(76.5, 53.5), 3.6, 1.9, Rgb(0xff6080, a));
  }
  // The mouth has to be there before the thermometer, whose stick begins at its right half and is
  // laid over it.
  DrawMouth(p, r);

  if (r.fever) {
    // Gloom lines on the forehead and a thermometer in the mouth.
    for (double x : {56.0, 60.0, 64.0, 68.0, 72.0})
      Line(p, QPointF(x, 37), QPointF(x, 41.5), Rgb(0x5a70c0, 150), 0.9);
    QPainterPath stick;
    stick.moveTo(65.5, 57);
    stick.lineTo(80, 62);
    Stroke(p, stick, kInk, 2.8);
    Stroke(p, stick, Rgb(0xffffff), 1.7);
    Fill(p, Ellipse(QPointF(80.5, 62.2), 1.9, 1.9), Rgb(0xff3030), 0.8);
  }
  if (r.tear >= 0) {
    // A value of 0.25 puts the lower end of the streak at y 54 and 0.85 at y 60, with the drop
    // hanging there. The other cheek gets a streak of half that length and no drop, so the two
    // sides do not look copied.
    const double y = 51.5 + r.tear * 10;
    Line(p, QPointF(54.5, 51.5), QPointF(54.2, y), Rgb(0x9ad8ff, 200), 1.3);
    Fill(p, Drop(QPointF(54.2, y - 1.5), 3.2), Rgb(0xa8e0ff), 0.8, Rgb(0x4a8ac0));
    Line(p, QPointF(73.5, 51.5), QPointF(73.8, 51.5 + r.tear * 5), Rgb(0x9ad8ff, 200), 1.3);
  }
  if (r.sweat) {
    Fill(p, Drop(QPointF(83, 33), 5), Rgb(0xbfe8ff), 0.9, Rgb(0x4a8ac0));
  }
}

// Draws her with the design point `anchor` at `at`, scaled and turned (degrees, clockwise).
void PlaceRako(QPainter& p, const Rako& r, QPointF at, double scale = 1, double angle = 0,
               QPointF anchor = QPointF(64, 121)) {
  p.save();
  // Points pass through these steps from the last to the first: the anchor goes to the origin,
  // then she is scaled, turned and moved to her place. The anchor thus lands on the given point at
  // any scale or angle, and she turns about it. With the default anchor, at (64, 123) and scale
  // 0.95, the cone's tip at y 5 comes out at y 12.8.
  p.translate(at);
  p.rotate(angle);
  p.scale(scale, scale);
  p.translate(-anchor);
  DrawRako(p, r);
  p.restore();
}

// Draws her as PlaceRako does, then washes her with `tint` (the night light of a scene).
void PlaceRakoTinted(QPainter& p, const Rako& r, QPointF at, double scale, double angle, const QColor& tint) {
  // She needs a transparent layer of her own, because SourceAtop colours whatever is already
  // there. Used directly on the scene it would wash the background as well. The layer has the size
  // of the whole device, so positions on both are the same pixels.
  QImage layer(p.device()->width(), p.device()->height(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    // Takes over the caller's transform, with the offset of a sheet cell or even a mirrored view,
    // so she lands on the layer exactly where she would land on the device.
    lp.setWorldTransform(p.worldTransform());
    PlaceRako(lp, r, at, scale, angle);
    // The tint has to cover the layer from corner to corner, so the fill must not be moved or
    // scaled by the transform just used for her.
    lp.resetTransform();
    // Colours only where she has already painted and keeps her transparency. The alpha of the tint
    // sets its strength, and an opaque tint turns her into a flat silhouette.
    lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    lp.fillRect(layer.rect(), tint);
  }
  p.save();
  // The layer is already in device pixels, so drawing it through the caller's transform would
  // apply that transform twice. The caller's clip stays in force and cuts the layer, which
  // feeling_ikuji needs to hide her behind the door.
  p.resetTransform();
  p.drawImage(0, 0, layer);
  p.restore();
}

// ---------------------------------------------------------------------------------------------
// The missile sheet: her portraits by condition, 2 columns by 7 rows of 128 x 128
// ---------------------------------------------------------------------------------------------

const QRectF kCell(0, 0, 128, 128);

// Where she stands in a portrait cell. The runaway display zooms into the first normal frame and
// launch and explosion pulse by showing 4 pixels less on each side, so she keeps clear of them.
const QPointF kPortraitFeet(64, 123);
// With the feet at y 123, this scale puts the cone's tip near y 13 and the fins between about x 33
// and 95, which leaves the 4 pixel border free. A larger scale or lower feet would use up that
// margin, which is only one pixel at the bottom.
constexpr double kPortraitScale = 0.95;

// Covers the whole cell, so it must come before anything else in it.
void PortraitFrame(QPainter& p, Stops stops) { p.fillRect(kCell, Vertical(0, 128, stops)); }

// The frame is 0 or 1, the column of the sheet. The two pictures differ only by small shifts in
// the clouds, sparkle, glance, hair, mouth and tilt, so that showing them in turn reads as gentle
// movement.
void NormalCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0x8ecdf8)}, {0.7, Rgb(0xd4eeff)}, {1, Rgb(0xeaf7ff)}});
  Cloud(p, QPointF(24 + frame * 3, 30), 34, Rgb(0xffffff), Rgb(0xdcecf8));
  Cloud(p, QPointF(106 - frame * 2, 50), 28, Rgb(0xffffff), Rgb(0xdcecf8));
  // A grassy rise under her feet.
  QPainterPath ground;
  ground.moveTo(0, 116);
  ground.quadTo(64, 104, 128, 116);
  ground.lineTo(128, 128);
  ground.lineTo(0, 128);
  ground.closeSubpath();
  Fill(p, ground, Vertical(106, 128, {{0, Rgb(0x8ad878)}, {1, Rgb(0x4aa850)}}), 0);
  Sparkle(p, QPointF(frame ? 100 : 98, frame ? 22 : 26), frame ? 4.5 : 3, Rgb(0xffffff, 230));
  Rako r;
  r.look = frame ? 0.8 : 0;
  r.hair = frame ? 2.5 : 0;
  r.mouth = frame ? Mouth::Open : Mouth::Smile;
  // She tilts about her feet, so between the frames she sways without sliding over the grass.
  PlaceRako(p, r, kPortraitFeet, kPortraitScale, frame ? 2.0 : 0);
}

// Draws a fireball as layers: glow, jagged fire, smoke, white heart and sparks. The random numbers
// are drawn in that order from one seed, so a number added or taken out early changes all the
// later puffs and sparks too.
void Explosion(QPainter& p, QPointF c, double radius, std::uint32_t seed) {
  Rng rng(seed);
  Glow(p, c, radius * 1.25, Rgb(0xff8a20, 200));
  // Jagged outer fire.
  QPainterPath fire;
  const int spikes = 18;
  for (int i = 0; i < spikes * 2; ++i) {
    // There are 36 points, 10 degrees apart, lying by turns far out and closer in. For a radius of
    // 56 the tips lie between 47.6 and 56 and the notches between 33.6 and 40.3. The two ranges do
    // not meet, so the edge stays jagged for any seed.
    const double a = i * kPi / spikes;
    const double rr = radius * ((i % 2 == 0) ? rng.Range(0.85, 1.0) : rng.Range(0.6, 0.72));
    const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
    if (i == 0)
      fire.moveTo(pt);
    else
      fire.lineTo(pt);
  }
  fire.closeSubpath();
  Fill(p, fire,
       Radial(c, radius,
              {{0, Rgb(0xfff6c0)}, {0.45, Rgb(0xffb030)}, {0.8, Rgb(0xf0501e)}, {1, Rgb(0xa02010)}}),
       0);
  // Smoke puffs round the edge.
  for (int i = 0; i < 10; ++i) {
    const double a = rng.Range(0, 2 * kPi);
    const double d = radius * rng.Range(0.7, 0.9);
    const QPointF pc(c.x() + d * std::cos(a), c.y() + d * std::sin(a));
    const double pr = radius * rng.Range(0.12, 0.2);
    Disc(p, pc, pr, pr, Radial(pc, pr, {{0, Rgb(0x8a5040, 200)}, {1, Rgb(0x402020, 0)}}));
  }
  Glow(p, c, radius * 0.55, Rgb(0xffffff, 230));
  // Sparks flying out.
  for (int i = 0; i < 14; ++i) {
    const double a = rng.Range(0, 2 * kPi);
    // A spark starts inside the fire, between 0.5 and 0.8 of the radius, and ends at most at 1.1,
    // so some fly just past the edge.
    const double d0 = radius * rng.Range(0.5, 0.8), d1 = d0 + radius * rng.Range(0.15, 0.3);
    Line(p, QPointF(c.x() + d0 * std::cos(a), c.y() + d0 * std::sin(a)),
         QPointF(c.x() + d1 * std::cos(a), c.y() + d1 * std::sin(a)), Rgb(0xfff0a0, 220), 1.4);
  }
}

void LaunchCell(QPainter& p) {
  PortraitFrame(p, {{0, Rgb(0x4a78c8)}, {0.55, Rgb(0xf0a060)}, {1, Rgb(0xffd080)}});
  // Speed lines rushing down past her.
  Rng rng(71);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Range(8, 120);
    // Drops the lines that would cross her. At scale 0.8 her fins reach from about x 38 to 90,
    // inside this band. A dropped line has used one random number and not three, so changing the
    // band also moves all the lines after it.
    if (x > 36 && x < 92) continue;
    const double y = rng.Range(8, 90);
    Line(p, QPointF(x, y), QPointF(x, y + rng.Range(12, 26)), Rgb(0xffffff, 150), 1.2);
  }
  // Smoke billowing from the pad.
  for (int i = 0; i < 9; ++i) {
    const double x = 10 + i * 13.5;
    // Radii of 12, 15 and 18 repeat along the row, and every second puff sits 4 higher, which
    // breaks up the regular spacing.
    const double rr = 12 + (i % 3) * 3;
    const QPointF c(x, 120 - (i % 2) * 4);
    Disc(p, c, rr, rr * 0.8, Radial(c, rr, {{0, Rgb(0xffffff)}, {0.7, Rgb(0xe8e0e0)}, {1, Rgb(0xc8c0c8)}}));
  }
  Rako r;
  r.eyes = Eyes::Fierce;
  r.mouth = Mouth::Shout;
  r.hair = -1;
  r.flame = 26;
  // The nozzle is raised to y 104 and she is drawn smaller, which leaves room for the flame. At
  // scale 0.8 it ends near y 125, just inside the cell.
  PlaceRako(p, r, QPointF(64, 104), 0.8);
  Glow(p, QPointF(64, 104), 14, Rgb(0xfff0b0, 160));
}

void ExplosionCell(QPainter& p) {
  PortraitFrame(p, {{0, Rgb(0x2a0a10)}, {1, Rgb(0x5a1a10)}});
  Explosion(p, QPointF(64, 64), 56, 7);
  // Shock ring.
  p.setPen(Pen(Rgb(0xffffff, 120), 1.6));
  // Without this the ellipse would be filled with whatever brush the painter still holds and would
  // cover the explosion. The pen and brush set here are undone by the restore in missile_sheet.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(64, 64), 40, 40);
}

void IllnessCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0xb8d0bc)}, {1, Rgb(0x8aa494)}});
  // Dizzy rings floating round her head.
  for (int i = 0; i < 3; ++i) {
    // The three stars stand 120 degrees apart on a flat ellipse, 34 wide and 8 high from its
    // centre, which looks like a ring seen from the side. The second frame turns them by 0.6
    // radians, about 34 degrees. They are drawn before her and so pass behind the cone.
    const double a = frame * 0.6 + i * 2 * kPi / 3;
    const QPointF c(64 + 34 * std::cos(a), 24 + 8 * std::sin(a));
    Fill(p, Star(c, 4, 1.6, 5, a), Rgb(0xf8f0a0), 0.8, Rgb(0x7a7040));
  }
  // Wobbly heat lines.
  for (int i = 0; i < 4; ++i) {
    QPainterPath wave;
    // Gives x 12 and 22 on the left and 104 and 114 on the right, so the waves rise on both sides
    // of her. The second frame moves them by 1.5.
    const double x = (i < 2 ? 12 : 104) + (i % 2) * 10 + frame * 1.5;
    wave.moveTo(x, 60);
    for (int k = 0; k < 4; ++k) wave.quadTo(x + ((k % 2) ? 4 : -4), 66 + k * 10, x, 72 + k * 10);
    Stroke(p, wave, Rgb(0xffffff, 110), 1.4);
  }
  QPainterPath floor;
  floor.addRect(QRectF(0, 112, 128, 16));
  Fill(p, floor, Vertical(112, 128, {{0, Rgb(0x7a9484)}, {1, Rgb(0x5a7464)}}), 0);
  Rako r;
  r.eyes = Eyes::Dizzy;
  r.mouth = Mouth::Wavy;
  r.fever = true;
  r.spin = frame * 1.2;
  r.hair = frame ? -2 : 1;
  // The shift of 2 and the tilt both change direction between the frames, and with the turning
  // spirals this makes her stagger.
  PlaceRako(p, r, kPortraitFeet + QPointF(frame ? -2 : 2, 0), kPortraitScale, frame ? -3.5 : 3.0);
}

void SorrowCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0x1a2450)}, {1, Rgb(0x3a4a7a)}});
  Rako r;
  r.eyes = Eyes::Sad;
  r.mouth = Mouth::Frown;
  r.tear = frame ? 0.85 : 0.25;
  r.look = -0.6;
  r.hair = frame ? -1.5 : 0;
  PlaceRako(p, r, kPortraitFeet, kPortraitScale, frame ? -1.2 : 0);
  // Rain falling in front of her.
  Rng rng(311);
  for (int i = 0; i < 34; ++i) {
    const double x = rng.Range(0, 128);
    // Both frames start from the same seed, so a drop keeps its x and only falls, here by 9
    // pixels, the height of its own streak. A drop that leaves at the bottom comes back at the
    // top: 125 becomes 134 and wraps to 6.
    const double y = std::fmod(rng.Range(0, 128) + frame * 9, 128.0);
    Line(p, QPointF(x, y), QPointF(x - 2, y + 9), Rgb(0xaac8ff, 150), 1.0);
  }
  // Puddle ripples.
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Rgb(0xaac8ff, 120), 0.9));
  p.drawEllipse(QPointF(frame ? 30 : 96, 122), frame ? 9 : 6, frame ? 2.4 : 1.6);
}

void KindnessCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0xffc4dc)}, {1, Rgb(0xfff0f6)}});
  Glow(p, QPointF(64, 60), 60, Rgb(0xffffff, 150));
  const QPointF hearts[] = {{16, 30}, {108, 22}, {20, 84}, {110, 76}, {98, 104}, {30, 110}};
  for (size_t i = 0; i < std::size(hearts); ++i) {
    // In the second frame the hearts rise by 5 and step 2 to the left or right, neighbours in
    // opposite directions.
    const QPointF c(hearts[i].x() + (frame ? ((i % 2) ? 2 : -2) : 0), hearts[i].y() - frame * 5);
    Fill(p, Heart(c, 8 + static_cast<double>(i % 3) * 3), Rgb(0xff7aa8), 0.8, Rgb(0xc04878));
  }
  for (int i = 0; i < 5; ++i) {
    DrawFlower(p, QPointF(8 + i * 28, 124), 5, (i % 2) ? Rgb(0xffffff) : Rgb(0xffe070), Rgb(0xffa040),
               frame * 0.3);
  }
  Rako r;
  r.eyes = Eyes::Happy;
  r.mouth = Mouth::Open;
  r.blush = true;
  r.flower = true;
  r.hair = frame ? 2 : -1;
  PlaceRako(p, r, kPortraitFeet, kPortraitScale, frame ? 2.5 : -1);
}

void FrustrationCell(QPainter& p) {
  PortraitFrame(p, {{0, Rgb(0x6a6a78)}, {1, Rgb(0x9a9aa6)}});
  // Gloom falling on her.
  for (int i = 0; i < 12; ++i) {
    const double x = 10 + i * 10;
    // The lengths follow a cycle of three, ending at y 28, 38 and 48, so the lower edge of the
    // gloom looks uneven without random numbers.
    Line(p, QPointF(x, 6), QPointF(x, 28 + (i % 3) * 10), Rgb(0x303040, 90), 1.4);
  }
  Rako r;
  r.eyes = Eyes::Tired;
  r.mouth = Mouth::Wavy;
  r.sweat = true;
  r.hair = -2;
  r.look = -1;
  PlaceRako(p, r, kPortraitFeet + QPointF(-2, 1), kPortraitScale, -5);
  // A scribbled storm cloud above her head.
  Cloud(p, QPointF(96, 18), 40, Rgb(0x4a4a58), Rgb(0x2a2a36));
  QPainterPath scribble;
  scribble.moveTo(82, 16);
  // The control points swing between y 8 and 22 while the curve returns to y 16 after every 4
  // pixels or so, which gives seven loops from x 82 to 112.
  for (int k = 0; k < 7; ++k) scribble.quadTo(86 + k * 4, 8 + (k % 2) * 14, 88 + k * 4, 16);
  Stroke(p, scribble, Rgb(0x101018, 200), 1.1);
  Fill(p, Polygon({{92, 26}, {88, 36}, {93, 35}, {90, 45}, {98, 31}, {93, 32}, {96, 26}}), Rgb(0xfff070), 0.8,
       Rgb(0x806020));
}

void EvilCell(QPainter& p) {
  p.fillRect(kCell,
             Radial(QPointF(64, 60), 90, {{0, Rgb(0x5a1030)}, {0.6, Rgb(0x2a0418)}, {1, Rgb(0x0c0008)}}));
  // Dark flames of an aura behind her.
  QPainterPath aura;
  Rng rng(66);
  aura.moveTo(22, 124);
  for (int i = 0; i <= 10; ++i) {
    const double x = 22 + i * 8.4;
    // Of the eleven tongues of flame the middle one, at index 5, is the highest, near y 20. They
    // fall by 9 for each step outward, to about y 65 at the sides, with up to 4 of random change.
    // Each is one curve up to its tip and one down to 16 below it.
    const double top = 20 + std::abs(i - 5) * 9 + rng.Range(-4, 4);
    aura.quadTo(x - 4, top + 14, x, top);
    aura.quadTo(x + 2, top + 12, x + 4.2, top + 16);
  }
  aura.lineTo(106, 124);
  aura.closeSubpath();
  Fill(p, aura,
       Vertical(10, 124, {{0, Rgb(0xc02040, 0)}, {0.3, Rgb(0xc02040, 170)}, {1, Rgb(0x600a30, 220)}}), 0);
  Rako r;
  r.dark = true;
  r.horns = true;
  r.eyes = Eyes::Evil;
  r.mouth = Mouth::Grin;
  r.look = 0.4;
  PlaceRako(p, r, kPortraitFeet, kPortraitScale);
  // Bats on the wing.
  for (const QPointF& b : {QPointF(18, 24), QPointF(110, 36), QPointF(100, 14)}) {
    QPainterPath bat;
    bat.moveTo(b);
    bat.quadTo(b.x() - 4, b.y() - 4, b.x() - 8, b.y() - 1);
    bat.quadTo(b.x() - 5, b.y() + 0, b.x() - 4, b.y() + 2);
    bat.quadTo(b.x() - 2, b.y() + 0.5, b.x(), b.y() + 2.5);
    bat.quadTo(b.x() + 2, b.y() + 0.5, b.x() + 4, b.y() + 2);
    bat.quadTo(b.x() + 5, b.y() + 0, b.x() + 8, b.y() - 1);
    bat.quadTo(b.x() + 4, b.y() - 4, b.x(), b.y());
    Fill(p, bat, Rgb(0x080004), 0);
  }
}

void HumanCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0xfff2cc)}, {0.6, Rgb(0xd8f0ff)}, {1, Rgb(0xc8e8ff)}});
  Glow(p, QPointF(108, 18), 22, Rgb(0xffffff, 200));
  QPainterPath meadow;
  meadow.moveTo(0, 108);
  meadow.quadTo(40, 98, 128, 106);
  meadow.lineTo(128, 128);
  meadow.lineTo(0, 128);
  meadow.closeSubpath();
  Fill(p, meadow, Vertical(98, 128, {{0, Rgb(0xa8e08a)}, {1, Rgb(0x5ab060)}}), 0);
  for (int i = 0; i < 6; ++i)
    DrawFlower(p, QPointF(10 + i * 22 + (i % 2) * 4, 114 + (i % 3) * 4), 3.5,
               (i % 2) ? Rgb(0xffffff) : Rgb(0xff9ac0), Rgb(0xffd040), frame * 0.4, 0.5);
  // Butterfly.
  const QPointF b(frame ? 22 : 18, frame ? 40 : 46);
  // The wings are half as high in the second frame, 1.6 instead of 3.2, which reads as a flap when
  // the frames alternate.
  Fill(p, Ellipse(QPointF(b.x() - 2.5, b.y()), 2.6, frame ? 1.6 : 3.2), Rgb(0xffd040), 0.6);
  Fill(p, Ellipse(QPointF(b.x() + 2.5, b.y()), 2.6, frame ? 1.6 : 3.2), Rgb(0xffd040), 0.6);
  Rako r;
  r.human = true;
  r.blush = true;
  r.hair = frame ? 2.5 : -0.5;
  r.look = frame ? -0.8 : 0;
  r.mouth = frame ? Mouth::Open : Mouth::Smile;
  PlaceRako(p, r, kPortraitFeet, kPortraitScale, frame ? 2.2 : -0.5);
}

// The sheet is laid out for 256 x 896 pixels and ignores the size it is given, so the picture list
// must name these numbers. In most rows the column is the frame of one mood. Rows 1 and 5 instead
// hold two different single pictures: launch and explosion, frustration and evil.
void missile_sheet(QPainter& p, QSize) {
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 2; ++col) {
      p.save();
      p.translate(128 * col, 128 * row);
      // Glows, clouds and smoke reach past their cell, so they are cut here before they can mark
      // its neighbours. The save and restore round each cell also undo the pen and brush it leaves
      // behind.
      p.setClipRect(kCell);
      switch (row) {
        case 0: NormalCell(p, col); break;
        case 1: col == 0 ? LaunchCell(p) : ExplosionCell(p); break;
        case 2: IllnessCell(p, col); break;
        case 3: SorrowCell(p, col); break;
        case 4: KindnessCell(p, col); break;
        case 5: col == 0 ? FrustrationCell(p) : EvilCell(p); break;
        default: HumanCell(p, col); break;
      }
      p.restore();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The visitor-scene sheet: six cells of 100 x 180. We stand on the hilltop beside her at night;
// a path winds up from the valley and its town lights, and a visitor with a lantern climbs it,
// nearer and larger in each of cells 1 to 5. Cell 0 is the empty scene.
// ---------------------------------------------------------------------------------------------

// A point on a Catmull-Rom curve through `pts`, t from 0 to 1 over the whole curve.
QPointF CurvePoint(const std::vector<QPointF>& pts, double t) {
  // Turns t into a segment number and a place within it. With the five points of the hill path
  // there are four segments, so t 0.5 gives 2.0, segment 2 at its start, which is exactly the
  // third point, (53, 135).
  const double span = t * static_cast<double>(pts.size() - 1);
  // At t 1 the number would be one past the last segment, so it is held there and u becomes 1,
  // which gives the last point. The subtraction needs at least two points, and t must not be
  // negative.
  const size_t i = std::min(static_cast<size_t>(span), pts.size() - 2);
  const double u = span - static_cast<double>(i);
  // The curve needs a neighbour beyond each end of a segment. At the two ends of the path there is
  // none, so the end point itself is used twice.
  const QPointF p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1],
                p3 = pts[std::min(i + 2, pts.size() - 1)];
  const double u2 = u * u, u3 = u2 * u;
  return 0.5 * ((2 * p1) + (-p0 + p2) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u2 +
                (-p0 + 3 * p1 - 3 * p2 + p3) * u3);
}

// The path up the hill: its centre line from the valley (far) to our feet (near).
const std::vector<QPointF> kHillPath = {{47, 111}, {31, 121}, {53, 135}, {25, 153}, {33, 183}};

// The square makes the path widen slowly in the distance and quickly near us, as perspective
// would: 1.5 at the far end, 6.5 halfway and 21.5 at our feet.
double PathWidth(double t) { return 1.5 + 20 * t * t; }

void HillPath(QPainter& p) {
  std::vector<QPointF> left, right;
  const int steps = 80;
  // Walks the centre line in 81 samples and sets a point on each side of it, half the path's width
  // away at a right angle to its direction.
  for (int i = 0; i <= steps; ++i) {
    const double t = i / static_cast<double>(steps);
    const QPointF c = CurvePoint(kHillPath, t);
    // The direction is taken from a point slightly ahead and one slightly behind. At the ends one
    // of them is held at the end of the curve, so the distance is shorter but not zero and the
    // division below is sound.
    const QPointF ahead = CurvePoint(kHillPath, std::min(1.0, t + 0.01));
    const QPointF behind = CurvePoint(kHillPath, std::max(0.0, t - 0.01));
    QPointF dir = ahead - behind;
    const double len = std::hypot(dir.x(), dir.y());
    dir /= len;
    const QPointF normal(-dir.y(), dir.x());
    const double w = PathWidth(t) / 2;
    left.push_back(c + normal * w);
    right.push_back(c - normal * w);
  }
  QPainterPath path;
  path.moveTo(left.front());
  for (const QPointF& pt : left) path.lineTo(pt);
  // The left side runs from far to near and the right side back again, which makes one closed
  // outline. Adding both in the same order would make the shape cross itself.
  for (auto it = right.rbegin(); it != right.rend(); ++it) path.lineTo(*it);
  path.closeSubpath();
  Fill(p, path, Vertical(110, 180, {{0, Rgb(0x6a6a8a)}, {1, Rgb(0x4a4660)}}), 0);
  // Stones along it.
  Rng rng(23);
  for (int i = 0; i < 18; ++i) {
    // Stones start at 0.3 because the path is only 3.3 pixels wide there and narrower beyond.
    // Their offset scales with the width, so the centres stay on the path.
    const double t = rng.Range(0.3, 1.0);
    const QPointF c = CurvePoint(kHillPath, t) + QPointF(rng.Range(-0.5, 0.5) * PathWidth(t), 0);
    Disc(p, c, 0.4 + t * 1.3, 0.3 + t * 0.8, Rgb(0x8a88a8, 200));
  }
}

// Draws the background shared by the six cells. The cell number goes only to the stars, and all
// the rest uses fixed seeds and numbers, so the landscape stays still when the cells follow one
// another.
void NightHill(QPainter& p, int cell) {
  p.fillRect(QRectF(0, 0, 100, 180),
             Vertical(0, 112, {{0, Rgb(0x060a22)}, {0.55, Rgb(0x141e4c)}, {1, Rgb(0x3c3a74)}}));
  Stars(p, QRectF(0, 0, 100, 96), 70, 5, cell);
  // Crescent moon.
  QPainterPath moon = Ellipse(QPointF(19, 22), 8, 8).subtracted(Ellipse(QPointF(23.5, 19), 7, 7));
  Glow(p, QPointF(17, 23), 20, Rgb(0xfff2c0, 70));
  Fill(p, moon, Rgb(0xfff4cc), 0);
  // Far mountains.
  QPainterPath far;
  far.moveTo(0, 96);
  far.lineTo(12, 88);
  far.lineTo(22, 92);
  far.lineTo(38, 82);
  far.lineTo(52, 91);
  far.lineTo(66, 86);
  far.lineTo(80, 93);
  far.lineTo(92, 87);
  far.lineTo(100, 90);
  far.lineTo(100, 120);
  far.lineTo(0, 120);
  far.closeSubpath();
  Fill(p, far, Vertical(82, 104, {{0, Rgb(0x2c3466)}, {1, Rgb(0x1a2048)}}), 0);
  // The valley with the town's lights.
  QPainterPath valley;
  valley.moveTo(0, 101);
  valley.quadTo(50, 96, 100, 102);
  valley.lineTo(100, 125);
  valley.lineTo(0, 125);
  valley.closeSubpath();
  Fill(p, valley, Rgb(0x121838), 0);
  Rng rng(41);
  for (int i = 0; i < 34; ++i) {
    // A product of two random numbers lies near zero more often than far from it, so the lights
    // crowd round x 58 and thin out toward 18 and 98. That gives the town a centre.
    const double x = 58 + rng.Range(-1, 1) * rng.Range(4, 40);
    const double y = rng.Range(101, 110);
    const QColor light = (i % 4 == 0) ? Rgb(0xffa860) : Rgb(0xffe08a);
    Glow(p, QPointF(x, y), 2.2, Alpha(light, 120));
    Disc(p, QPointF(x, y), 0.45, 0.45, light);
  }
  // The near slope of our hill, lit by the moon along its far edge.
  QPainterPath hill;
  // The slope is painted after the town and hides any light that falls below its edge.
  hill.moveTo(0, 116);
  hill.cubicTo(20, 109, 40, 112, 60, 110);
  hill.cubicTo(75, 108, 90, 111, 100, 107);
  hill.lineTo(100, 180);
  hill.lineTo(0, 180);
  hill.closeSubpath();
  Fill(p, hill, Vertical(107, 180, {{0, Rgb(0x26484e)}, {0.4, Rgb(0x183238)}, {1, Rgb(0x0c1a20)}}), 0);
  QPainterPath rim;
  // These points repeat the upper edge of the hill. Change both together, or the moonlit line will
  // leave the slope.
  rim.moveTo(0, 116);
  rim.cubicTo(20, 109, 40, 112, 60, 110);
  rim.cubicTo(75, 108, 90, 111, 100, 107);
  Stroke(p, rim, Rgb(0x7aa0a0, 150), 0.8);
  HillPath(p);
  // Grass tufts, larger near us.
  Rng grass(77);
  for (int i = 0; i < 70; ++i) {
    const double y = grass.Range(114, 180);
    const double x = grass.Range(0, 100);
    // Runs from about 0.06 for tufts far up the slope to 1 at the bottom of the cell, so the
    // blades grow from about 1.3 to 7 pixels as they come nearer.
    const double t = (y - 110) / 70;
    const double hgt = 1 + t * 6;
    const QColor c = Mix(Rgb(0x3a6a62), Rgb(0x1e3e3a), grass.Uniform());
    Line(p, QPointF(x, y), QPointF(x - hgt * 0.3, y - hgt), c, 0.5 + t * 0.6);
    Line(p, QPointF(x, y), QPointF(x + hgt * 0.35, y - hgt * 0.9), c, 0.5 + t * 0.6);
  }
}

// A hooded visitor with a lantern, standing at `feet`, `height` pixels tall.
void Traveller(QPainter& p, QPointF feet, double height, int step) {
  // All positions are fractions of the height measured from the feet, so the same figure serves at
  // 7 pixels and at 44. Line widths have a lower limit, because a leg at height 7 would be only
  // 0.49 wide and fade away.
  const double h = height;
  const QPointF lantern(feet.x() + 0.3 * h, feet.y() - 0.5 * h);
  Glow(p, lantern, 0.45 * h + 5, Rgb(0xffc860, 110));
  // Legs striding, left and right leading in turn.
  const double stride = (step % 2 == 0 ? 1 : -1) * 0.09 * h;
  Line(p, QPointF(feet.x() - 0.05 * h, feet.y() - 0.22 * h), QPointF(feet.x() - 0.06 * h + stride, feet.y()),
       Rgb(0x141020), std::max(0.6, 0.07 * h));
  Line(p, QPointF(feet.x() + 0.05 * h, feet.y() - 0.22 * h), QPointF(feet.x() + 0.06 * h - stride, feet.y()),
       Rgb(0x141020), std::max(0.6, 0.07 * h));
  // Cloak and hood.
  QPainterPath cloak;
  cloak.moveTo(feet.x() - 0.12 * h, feet.y() - 0.76 * h);
  cloak.lineTo(feet.x() + 0.12 * h, feet.y() - 0.76 * h);
  cloak.quadTo(feet.x() + 0.2 * h, feet.y() - 0.45 * h, feet.x() + 0.25 * h, feet.y() - 0.2 * h);
  cloak.quadTo(feet.x(), feet.y() - 0.15 * h, feet.x() - 0.25 * h, feet.y() - 0.2 * h);
  cloak.quadTo(feet.x() - 0.2 * h, feet.y() - 0.45 * h, feet.x() - 0.12 * h, feet.y() - 0.76 * h);
  const QPointF head(feet.x(), feet.y() - 0.85 * h);
  cloak.addEllipse(head, 0.13 * h, 0.14 * h);
  // The head overlaps the top of the cloak. Under the default odd-even rule that overlap would be
  // a hole, so the winding rule is set before the two are merged.
  cloak.setFillRule(Qt::WindingFill);
  // Joins cloak and head into a single outline, so the stroke goes round the whole figure and not
  // across the neck.
  const QPainterPath figure = cloak.simplified();
  Fill(p, figure,
       Horizontal(feet.x() - 0.25 * h, feet.x() + 0.25 * h,
                  {{0, Rgb(0x4a4478)}, {0.4, Rgb(0x2a2446)}, {1, Rgb(0x6a4a40)}}),
       std::max(0.3, h * 0.015), Rgb(0x0c0a18));
  // The lantern's warm light on the near side.
  p.save();
  // The second glow is cut to the figure, so it lights the cloak on the lantern's side and leaves
  // the night around it to the first, fainter glow.
  p.setClipPath(figure, Qt::IntersectClip);
  Glow(p, lantern, 0.5 * h, Rgb(0xffb060, 150));
  p.restore();
  Disc(p, QPointF(head.x() - 0.02 * h, head.y() + 0.02 * h), 0.08 * h, 0.085 * h, Rgb(0x0e0a18));
  // Arm and lantern.
  Line(p, QPointF(feet.x() + 0.1 * h, feet.y() - 0.65 * h), lantern + QPointF(0, -0.06 * h), Rgb(0x2a2446),
       std::max(0.5, 0.06 * h));
  QPainterPath lamp;
  lamp.addRoundedRect(QRectF(lantern.x() - 0.05 * h, lantern.y() - 0.05 * h, 0.1 * h, 0.13 * h), 0.02 * h,
                      0.02 * h);
  Fill(p, lamp, Rgb(0xfff0b0), std::max(0.3, h * 0.012), Rgb(0x5a3a10));
  Disc(p, lantern + QPointF(0, 0.015 * h), 0.1 * h + 0.8, 0.1 * h + 0.8, Rgb(0xffe8a0, 120));
}

void scene_sheet(QPainter& p, QSize) {
  // Where the visitor stands at arrival steps 1 to 5: along the path and growing.
  const double along[] = {0.06, 0.28, 0.5, 0.72, 0.93};
  // Read in step with the positions above, one pair for each of cells 1 to 5. The sheet itself is
  // laid out for 600 x 180 pixels.
  const double heights[] = {7, 11, 17, 27, 44};
  for (int cell = 0; cell < 6; ++cell) {
    p.save();
    p.translate(100 * cell, 0);
    p.setClipRect(QRectF(0, 0, 100, 180));
    NightHill(p, cell);
    if (cell > 0) {
      const size_t k = static_cast<size_t>(cell - 1);
      // Cell 3, for example, takes index 2: halfway along the path, at (53, 135), and 17 pixels
      // tall. Cell 0 is skipped because there is nobody on the path yet.
      Traveller(p, CurvePoint(kHillPath, along[k]), heights[k], cell);
    }
    // She stands on the crest beside us, her hair stirring in the night wind.
    Rako r;
    r.hair = (cell % 2) ? 1.5 : 0;
    // She looks ahead in the empty scene and to the left, toward the path, as soon as somebody is
    // on it.
    r.look = cell == 0 ? 0 : -1.2;
    // Drawn last, so the visitor passes behind her where the two overlap. The tint is translucent
    // and keeps her own colours visible in the night light.
    PlaceRakoTinted(p, r, QPointF(77, 174), 0.52, 0, Rgb(0x1c2460, 95));
    p.restore();
  }
}

// ---------------------------------------------------------------------------------------------
// The test sheet: ten cells of 128 x 128 on the test range. She stands on the pad at the lower
// left, the target tower stands on the horizon at the right.
// ---------------------------------------------------------------------------------------------

const QPointF kTarget(96, 84);

// Her flight from the pad to the target.
QPainterPath FlightPath() {
  // Trail and test_sheet both take their points from this curve, so the smoke stays under her at
  // any stage. It rises from above the pad at (30, 106) and ends 4 above the foot of the target.
  QPainterPath path;
  path.moveTo(30, 106);
  path.cubicTo(33, 30, 76, 8, kTarget.x(), kTarget.y() - 4);
  return path;
}

void TestRange(QPainter& p, int cell) {
  const bool fire = cell >= 7;
  p.fillRect(kCell, Vertical(0, 84, {{0, Rgb(0x5aa0e6)}, {1, Rgb(0xd4ecfa)}}));
  if (fire) {
    // Cells 7, 8 and 9 give a third, two thirds and the whole of the heat, so the glow of the fire
    // at the horizon reaches alphas of about 50, 100 and 150.
    const double heat = (cell - 6) / 3.0;
    p.fillRect(kCell, Vertical(0, 90,
                               {{0, Rgb(0xff8040, static_cast<int>(40 * heat))},
                                {1, Rgb(0xffa040, static_cast<int>(150 * heat))}}));
  }
  Cloud(p, QPointF(24, 22), 30, Rgb(0xffffff), Rgb(0xdde8f4));
  // Far hills.
  QPainterPath hills;
  hills.moveTo(0, 84);
  hills.quadTo(20, 74, 44, 80);
  hills.quadTo(70, 72, 100, 79);
  hills.quadTo(116, 76, 128, 80);
  hills.lineTo(128, 86);
  hills.lineTo(0, 86);
  hills.closeSubpath();
  Fill(p, hills, Rgb(0x9ab4c8), 0);
  // Desert floor.
  p.fillRect(QRectF(0, 84, 128, 44), Vertical(84, 128, {{0, Rgb(0xe0c890)}, {1, Rgb(0xb8965a)}}));
  // The same seed is used in each cell, so the stones on the desert floor lie still while the
  // action moves.
  Rng rng(17);
  for (int i = 0; i < 26; ++i) {
    const double y = rng.Range(86, 127);
    const double t = (y - 84) / 44;
    Disc(p, QPointF(rng.Range(0, 128), y), 0.6 + t * 2, 0.3 + t * 0.8, Rgb(0xa08050, 160));
  }
  // The target: a tower with a flag, or its rubble after the hit.
  if (cell < 6) {
    // The tower stands in cells 0 to 5. From cell 6 on, the cell of the hit, the other branch
    // draws dark rubble in its place.
    Fill(p,
         Polygon({{kTarget.x() - 4, kTarget.y()},
                  {kTarget.x() + 4, kTarget.y()},
                  {kTarget.x() + 3, kTarget.y() - 12},
                  {kTarget.x() - 3, kTarget.y() - 12}}),
         Rgb(0x7a7068), 0.5);
    Fill(p,
         Polygon({{kTarget.x() - 4.5, kTarget.y() - 12},
                  {kTarget.x() + 4.5, kTarget.y() - 12},
                  {kTarget.x() + 4.5, kTarget.y() - 15},
                  {kTarget.x() - 4.5, kTarget.y() - 15}}),
         Rgb(0x8a8078), 0.5);
    Line(p, QPointF(kTarget.x(), kTarget.y() - 15), QPointF(kTarget.x(), kTarget.y() - 22), kInk, 0.6);
    Fill(p,
         Polygon({{kTarget.x(), kTarget.y() - 22},
                  {kTarget.x() + 5, kTarget.y() - 20.5},
                  {kTarget.x(), kTarget.y() - 19}}),
         Rgb(0xe03030), 0);
    // Bull's-eye rings on the ground before it.
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Rgb(0xd03030, 180), 0.8));
    p.drawEllipse(QPointF(kTarget.x(), kTarget.y() + 1.5), 12, 2.4);
    p.drawEllipse(QPointF(kTarget.x(), kTarget.y() + 1.5), 6, 1.2);
  } else {
    for (int i = 0; i < 5; ++i)
      Disc(p, QPointF(kTarget.x() - 8 + i * 4, kTarget.y() + 1), 2.5, 1.2, Rgb(0x4a4038));
  }
  // The launch pad and its gantry.
  Fill(p, Polygon({{8, 122}, {52, 122}, {48, 114}, {12, 114}}),
       Vertical(114, 122, {{0, Rgb(0x9aa0a8)}, {1, Rgb(0x5a606a)}}), 0.8);
  for (int i = 0; i < 6; ++i) {
    const double x = 13 + i * 7;
    Fill(p, Polygon({{x, 114}, {x + 3.5, 114}, {x + 2, 122}, {x - 1.5, 122}}), Rgb(0xf0d040), 0);
  }
  // The yellow stripes have covered parts of the pad's edge, so its outline is stroked again after
  // them.
  Stroke(p, QPainterPath(Polygon({{8, 122}, {52, 122}, {48, 114}, {12, 114}})), kInk, 0.8);
  for (double x : {10.0, 15.0}) Line(p, QPointF(x, 114), QPointF(x, 52), Rgb(0x8a3020), 1.3);
  for (int i = 0; i < 8; ++i) {
    const double y = 56 + i * 7.5;
    Line(p, QPointF(10, y), QPointF(15, y + 7.5), Rgb(0x8a3020), 0.7);
    Line(p, QPointF(10, y), QPointF(15, y), Rgb(0x8a3020), 0.7);
  }
  // The arm that holds her exists only before the launch, in cell 0.
  if (cell == 0) Line(p, QPointF(15, 74), QPointF(22, 74), Rgb(0x8a3020), 1.2);
}

// Smoke trail from the pad to the point reached at fraction `upTo` of the flight.
void Trail(QPainter& p, double upTo, int fade) {
  const QPainterPath flight = FlightPath();
  const int steps = 60;
  for (int i = 0; i < steps; ++i) {
    // The trail is cut into 60 short pieces because one stroke has a single width and colour,
    // while here both change along the way.
    const double t0 = upTo * i / steps, t1 = upTo * (i + 1) / steps;
    // The oldest smoke, at the pad, has spread to a width of 7, and the trail narrows toward 1
    // near the target.
    const double w = 6 * (1 - t0) + 1;
    // Old smoke is fainter: 76 at the pad and up to about 184 near the end of the flight. The fade
    // is taken off evenly and held at 0. With 140 only the last part is left, at 44 or less, and
    // with 190 the whole trail is transparent.
    const int a = std::max(0, static_cast<int>(190 * (0.4 + 0.6 * t0)) - fade);
    Line(p, flight.pointAtPercent(t0), flight.pointAtPercent(t1), Rgb(0xffffff, a), w);
  }
}

// The stages 1 to 3 are cells 7 to 9. The first is a fireball on the ground and returns early, and
// the other two share the code for the risen cloud, with their own height and cap size.
void MushroomCloud(QPainter& p, int stage) {
  const QPointF g = kTarget;
  if (stage == 1) {
    Glow(p, g + QPointF(0, -8), 30, Rgb(0xffe0a0, 200));
    Disc(p, g + QPointF(0, -1), 22, 5, Radial(g, 22, {{0, Rgb(0x9a8070)}, {1, Rgb(0x9a8070, 0)}}));
    Explosion(p, g + QPointF(0, -9), 12, 3);
    return;
  }
  // This is the y of the cap, so the smaller number of stage 3 is the higher cloud. Stem, ring and
  // cap are all measured from it.
  const double top = stage == 2 ? 52 : 36;
  const double capRx = stage == 2 ? 17 : 27;
  const double capRy = stage == 2 ? 11 : 15;
  Glow(p, QPointF(g.x(), top + 8), capRx * 2, Rgb(0xffa050, 140));
  // Dust skirt at the ground.
  Disc(p, g + QPointF(0, -2), capRx * 1.2, 5,
       Radial(g, capRx * 1.2, {{0, Rgb(0xa08070)}, {0.8, Rgb(0x8a7060, 200)}, {1, Rgb(0x8a7060, 0)}}));
  // Stem.
  QPainterPath stem;
  stem.moveTo(g.x() - 8, g.y() - 2);
  stem.cubicTo(g.x() - 3, g.y() - 14, g.x() - 5, top + 16, g.x() - 7, top + 6);
  stem.lineTo(g.x() + 7, top + 6);
  stem.cubicTo(g.x() + 5, top + 16, g.x() + 3, g.y() - 14, g.x() + 8, g.y() - 2);
  stem.closeSubpath();
  Fill(p, stem,
       Horizontal(g.x() - 8, g.x() + 8, {{0, Rgb(0xa05a38)}, {0.5, Rgb(0xffb060)}, {1, Rgb(0x8a4a30)}}), 0);
  if (stage == 3) {
    // Ring of cloud round the stem.
    Disc(p, QPointF(g.x(), top + 24), 15, 3.5, Rgb(0xd8b8a0, 200));
  }
  // The cap: billows of fire and smoke.
  Rng rng(static_cast<std::uint32_t>(stage * 97));
  const int puffs = 9;
  for (int i = 0; i < puffs; ++i) {
    // The angle runs from pi to 2 pi, where the sine is negative, so the nine puffs form an arch
    // over the cap. In stage 2 the middle one is centred at 52 - 5.5 + 3, which is y 49.5.
    const double a = kPi + kPi * i / (puffs - 1);
    const QPointF c(g.x() + capRx * 0.72 * std::cos(a), top + capRy * 0.5 * std::sin(a) + 3);
    const double pr = capRy * rng.Range(0.55, 0.75);
    Disc(p, c, pr, pr * 0.9, Radial(c, pr, {{0, Rgb(0xffc070)}, {0.7, Rgb(0xe07a3a)}, {1, Rgb(0x8a4028)}}));
  }
  const QPointF cc(g.x(), top + 2);
  Disc(p, cc, capRx * 0.8, capRy * 0.75,
       Radial(cc, capRx, {{0, Rgb(0xfff0b0)}, {0.5, Rgb(0xffa040)}, {1, Rgb(0xc05a30)}}));
  // A flat dark band under the cap, drawn last, reads as its shaded underside.
  Disc(p, QPointF(g.x(), top + capRy * 0.55), capRx * 0.75, capRy * 0.25, Rgb(0x8a4028, 170));
}

// Ten cells in one row of 1280 x 128 pixels tell the test from start to end: waiting, lift-off,
// four stages of flight, the hit and three stages of the cloud.
void test_sheet(QPainter& p, QSize) {
  const QPainterPath flight = FlightPath();
  const double along[] = {0.22, 0.45, 0.68, 0.88};
  // One scale for each point of the flight. She shrinks from 0.3 to 0.075 because the target is
  // far away on the horizon.
  const double scales[] = {0.3, 0.19, 0.12, 0.075};
  for (int cell = 0; cell < 10; ++cell) {
    p.save();
    p.translate(128 * cell, 0);
    p.setClipRect(kCell);
    TestRange(p, cell);
    Rako r;
    if (cell == 0) {
      r.eyes = Eyes::Open;
      r.mouth = Mouth::Open;
      r.blush = true;
      PlaceRako(p, r, QPointF(30, 115), 0.42);
    } else if (cell == 1) {
      for (int i = 0; i < 7; ++i) {
        const QPointF c(12 + i * 6.5, 114 - (i % 2) * 3);
        const double rr = 7 + (i % 3) * 2;
        Disc(p, c, rr, rr * 0.8,
             Radial(c, rr, {{0, Rgb(0xffffff)}, {0.7, Rgb(0xeeeaea)}, {1, Rgb(0xc8c0c8, 0)}}));
      }
      r.eyes = Eyes::Fierce;
      r.mouth = Mouth::Shout;
      r.flame = 30;
      // Her nozzle is 15 higher than in the waiting cell and she leans by 4 degrees, so she is
      // just off the pad.
      PlaceRako(p, r, QPointF(30, 100), 0.42, 4);
      Glow(p, QPointF(30, 112), 12, Rgb(0xfff0b0, 180));
    } else if (cell <= 5) {
      const size_t k = static_cast<size_t>(cell - 2);
      // The smoke ends at the very point where she is drawn afterwards, so it comes out from
      // beneath her.
      Trail(p, along[k], 0);
      r.eyes = Eyes::Fierce;
      r.mouth = Mouth::Shout;
      r.flame = 36;
      // Qt measures a path's angle counter-clockwise from the right, while she is drawn nose up
      // and turned clockwise. Flying straight up is 90, which gives no turn. Flying down to the
      // right is 315, which gives -225, the same as 135 clockwise.
      const double angle = 90 - flight.angleAtPercent(along[k]);
      // In flight she is held by the middle of her body and not by the nozzle, so her centre
      // follows the curve while she turns.
      PlaceRako(p, r, flight.pointAtPercent(along[k]), scales[k], angle, QPointF(64, 64));
    } else if (cell == 6) {
      Trail(p, 0.97, 60);
      // The flash of the hit.
      Glow(p, kTarget + QPointF(0, -6), 40, Rgb(0xffffff, 230));
      Fill(p, Star(kTarget + QPointF(0, -6), 18, 4, 8), Rgb(0xffffff), 0);
      Fill(p, Star(kTarget + QPointF(0, -6), 10, 3, 8, 0.2), Rgb(0xfff4a0), 0);
    } else {
      Trail(p, 0.97, 140 + (cell - 7) * 50);
      MushroomCloud(p, cell - 6);
    }
    p.restore();
  }
}

// ---------------------------------------------------------------------------------------------
// Picture items, 256 x 256
// ---------------------------------------------------------------------------------------------

const QRectF kPicture(0, 0, 256, 256);

// The town below the hill at dusk, lights coming on.
void picture_town(QPainter& p, QSize) {
  // Painted from the distance forward: sky, mountains, river, small far houses, the church tower,
  // larger houses and finally our hill. A nearer row covers the feet of the one behind it, so the
  // order matters.
  p.fillRect(kPicture, Vertical(0, 150, {{0, Rgb(0x2a2a6a)}, {0.55, Rgb(0x9a5a8a)}, {1, Rgb(0xffb07a)}}));
  Stars(p, QRectF(0, 0, 256, 70), 40, 12);
  Glow(p, QPointF(200, 132), 60, Rgb(0xffd090, 160));
  // Mountains beyond the town.
  QPainterPath hills;
  hills.moveTo(0, 132);
  hills.lineTo(40, 110);
  hills.lineTo(70, 124);
  hills.lineTo(110, 100);
  hills.lineTo(150, 122);
  hills.lineTo(190, 112);
  hills.lineTo(256, 128);
  hills.lineTo(256, 160);
  hills.lineTo(0, 160);
  hills.closeSubpath();
  Fill(p, hills, Vertical(100, 150, {{0, Rgb(0x5a4a7a)}, {1, Rgb(0x3a3a5a)}}), 0);
  // The river, catching the last light.
  p.fillRect(QRectF(0, 150, 256, 106), Rgb(0x2a2a48));
  QPainterPath river;
  river.moveTo(256, 156);
  river.cubicTo(180, 160, 120, 180, 150, 210);
  river.cubicTo(170, 230, 110, 246, 90, 256);
  river.lineTo(140, 256);
  river.cubicTo(170, 240, 200, 226, 180, 206);
  river.cubicTo(160, 184, 210, 166, 256, 164);
  river.closeSubpath();
  Fill(p, river, Vertical(156, 256, {{0, Rgb(0xe8a08a)}, {1, Rgb(0x5a4a8a)}}), 0);
  // Rows of houses, far ones small.
  Houses(p, 158, 256, 8, Rgb(0x6a5a7a), Rgb(0x4a3a5a), 0.7);
  // A church tower.
  Fill(p, Polygon({{118, 158}, {118, 118}, {124, 106}, {130, 118}, {130, 158}}), Rgb(0x7a6a8a), 0.8,
       Rgb(0x2a2040));
  Fill(p, Ellipse(QPointF(124, 126), 3, 3), Rgb(0xffe090), 0.6);
  Houses(p, 196, 120, 21, Rgb(0x7a6a88), Rgb(0x8a4a5a), 1.0);
  Houses(p, 204, 256, 34, Rgb(0x786886), Rgb(0x6a3a5a), 1.1);
  // Our hill in the foreground, with the path going down to town.
  QPainterPath hill;
  hill.moveTo(0, 214);
  hill.quadTo(128, 200, 256, 220);
  hill.lineTo(256, 256);
  hill.lineTo(0, 256);
  hill.closeSubpath();
  Fill(p, hill, Vertical(200, 256, {{0, Rgb(0x3a5a4a)}, {1, Rgb(0x1a2a24)}}), 0);
  Rng grass(5);
  for (int i = 0; i < 90; ++i) {
    const QPointF c(grass.Range(0, 256), grass.Range(212, 256));
    Line(p, c, c + QPointF(grass.Range(-2, 2), -grass.Range(3, 7)), Rgb(0x5a8a6a), 1.0);
  }
  // Street lamps.
  for (double x : {30.0, 80.0, 200.0}) Glow(p, QPointF(x, 194), 8, Rgb(0xffe0a0, 200));
}

// The missile factory: sheds with saw-tooth roofs, chimneys and a rocket on its gantry.
void picture_factory(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 256, {{0, Rgb(0x8aa0b8)}, {0.7, Rgb(0xd8d8d0)}, {1, Rgb(0x9a9a90)}}));
  // Smoke from the chimneys.
  Rng rng(44);
  for (double x : {40.0, 70.0}) {
    for (int i = 0; i < 8; ++i) {
      // Each puff lies 9 further right and 9 higher than the one before and is larger, so the
      // smoke drifts away from the chimney and widens. The chimney is drawn after its smoke and
      // covers the start of it.
      const QPointF c(x + i * 9 + rng.Range(-3, 3), 76 - i * 9);
      const double r = 8 + i * 2.2;
      Disc(p, c, r, r * 0.8,
           Radial(c, r, {{0, Rgb(0x6a6a74, 230)}, {0.6, Rgb(0x7a7a84, 160)}, {1, Rgb(0x8a8a94, 0)}}));
    }
    Fill(p, Polygon({{x - 6, 170}, {x - 4, 76}, {x + 4, 76}, {x + 6, 170}}), Rgb(0xc04a3a), 1.0);
    for (double y = 84; y < 170; y += 20) p.fillRect(QRectF(x - 5, y, 10, 8), Rgb(0xf0f0f0));
  }
  // Saw-tooth sheds.
  QPainterPath shed;
  shed.moveTo(0, 200);
  shed.lineTo(0, 150);
  // Each tooth climbs 20 over a width of 30 and then drops straight down, which makes six teeth up
  // to x 180. The row of bright windows below uses the same spacing and stands just left of each
  // drop.
  for (int i = 0; i < 6; ++i) {
    shed.lineTo(i * 30 + 30, 130);
    shed.lineTo(i * 30 + 30, 150);
  }
  shed.lineTo(180, 200);
  shed.closeSubpath();
  Fill(p, shed, Vertical(130, 200, {{0, Rgb(0x7a8290)}, {1, Rgb(0x4a5260)}}), 1.0);
  for (int i = 0; i < 6; ++i) p.fillRect(QRectF(i * 30 + 26, 132, 3, 17), Rgb(0xfff0b0));
  for (int i = 0; i < 8; ++i) p.fillRect(QRectF(8 + i * 21, 166, 12, 10), Rgb(0xffe8a0));
  // The gantry and the rocket on it.
  for (double x : {196.0, 236.0}) Line(p, QPointF(x, 210), QPointF(x, 40), Rgb(0x5a5a64), 2.2);
  // The braces come before the rocket, which then hides the middle of them and seems to stand in
  // front of its gantry.
  for (int i = 0; i < 17; ++i) {
    const double y = 44 + i * 10;
    Line(p, QPointF(196, y), QPointF(236, y + 10), Rgb(0x5a5a64), 1.0);
    Line(p, QPointF(196, y), QPointF(236, y), Rgb(0x5a5a64), 1.0);
  }
  QPainterPath rocket;
  rocket.moveTo(216, 50);
  rocket.cubicTo(226, 66, 228, 80, 228, 96);
  rocket.lineTo(228, 184);
  rocket.lineTo(204, 184);
  rocket.lineTo(204, 96);
  rocket.cubicTo(204, 80, 206, 66, 216, 50);
  Fill(p, rocket, Horizontal(204, 228, {{0, Rgb(0xb8c0cc)}, {0.35, Rgb(0xffffff)}, {1, Rgb(0x98a0ac)}}), 1.2);
  p.save();
  // The red nose and band are plain rectangles wider than the rocket, cut to its outline here.
  p.setClipPath(rocket, Qt::IntersectClip);
  p.fillRect(QRectF(200, 50, 32, 22), Rgb(0xe03a4a));
  p.fillRect(QRectF(200, 120, 32, 6), Rgb(0xe03a4a));
  p.restore();
  Fill(p, Polygon({{204, 160}, {192, 190}, {204, 184}}), Rgb(0xe03a4a), 1.0);
  Fill(p, Polygon({{228, 160}, {240, 190}, {228, 184}}), Rgb(0xe03a4a), 1.0);
  Fill(p, Ellipse(QPointF(216, 104), 5, 5), Rgb(0x5aa8e8), 1.0);
  // Yard, warning stripes and a fence.
  p.fillRect(QRectF(0, 200, 256, 56), Vertical(200, 256, {{0, Rgb(0x8a8a84)}, {1, Rgb(0x5a5a56)}}));
  for (int i = 0; i < 14; ++i)
    Fill(p, Polygon({{i * 20.0, 214}, {i * 20.0 + 10, 214}, {i * 20.0 + 4, 222}, {i * 20.0 - 6, 222}}),
         Rgb(0xf0c830), 0);
  for (double x = 4; x < 256; x += 12) Line(p, QPointF(x, 256), QPointF(x, 230), Rgb(0x3a3a40), 1.4);
  Line(p, QPointF(0, 232), QPointF(256, 232), Rgb(0x3a3a40), 1.6);
  Line(p, QPointF(0, 244), QPointF(256, 244), Rgb(0x3a3a40), 1.2);
  for (double x : {120.0, 160.0}) {
    Glow(p, QPointF(x, 190), 14, Rgb(0xfff8c0, 200));
    Line(p, QPointF(x, 192), QPointF(x, 212), Rgb(0x3a3a40), 1.6);
  }
}

// The sun going down into the sea, a lighthouse on the cliff.
void picture_sunset(QPainter& p, QSize) {
  p.fillRect(kPicture,
             Vertical(0, 150,
                      {{0, Rgb(0x3a3a8a)}, {0.45, Rgb(0xe0608a)}, {0.8, Rgb(0xff9a50)}, {1, Rgb(0xffd070)}}));
  Glow(p, QPointF(150, 150), 90, Rgb(0xffe090, 180));
  // Clouds lit from below.
  for (const auto& [c, w] : {std::pair{QPointF(60, 60), 70.0}, std::pair{QPointF(190, 86), 60.0},
                             std::pair{QPointF(110, 110), 50.0}}) {
    Disc(p, c, w * 0.5, w * 0.09,
         Vertical(c.y() - 6, c.y() + 6, {{0, Rgb(0x8a4a7a, 200)}, {1, Rgb(0xffb080, 230)}}));
  }
  // The sun, half sunk.
  p.save();
  // The sun's centre lies on the horizon at y 150, and the clip hides its lower half. It has to be
  // lifted before the sea is drawn below that line.
  p.setClipRect(QRectF(0, 0, 256, 150));
  Disc(p, QPointF(150, 150), 26, 26,
       Radial(QPointF(150, 150), 26, {{0, Rgb(0xfffff0)}, {0.7, Rgb(0xfff0a0)}, {1, Rgb(0xffc050)}}));
  p.restore();
  // Sea with the sun's road of light.
  p.fillRect(QRectF(0, 150, 256, 106),
             Vertical(150, 256, {{0, Rgb(0xc0607a)}, {0.3, Rgb(0x6a3a7a)}, {1, Rgb(0x1a1a4a)}}));
  Rng rng(8);
  for (int i = 0; i < 40; ++i) {
    const double y = 152 + i * 2.6;
    // The sun's road narrows and fades as it comes nearer: half its width goes from 30 to about 12
    // and its alpha from 230 to 74 over the 40 strokes. The random shifts make its edges flicker.
    const double half = 30 - i * 0.45 + rng.Range(-4, 4);
    Line(p, QPointF(150 - half + rng.Range(-6, 6), y), QPointF(150 + half + rng.Range(-6, 6), y),
         Rgb(0xffe0a0, 230 - i * 4), 1.2);
  }
  for (int i = 0; i < 30; ++i) {
    const double x = rng.Range(0, 256), y = rng.Range(160, 250);
    Line(p, QPointF(x, y), QPointF(x + rng.Range(6, 16), y), Rgb(0xff9ab0, 90), 1.0);
  }
  // The cliff and its lighthouse.
  QPainterPath cliff;
  cliff.moveTo(0, 120);
  cliff.lineTo(30, 118);
  cliff.lineTo(50, 134);
  cliff.lineTo(62, 170);
  cliff.lineTo(80, 256);
  cliff.lineTo(0, 256);
  cliff.closeSubpath();
  Fill(p, cliff, Rgb(0x2a1a30), 0);
  Fill(p, Polygon({{16, 120}, {18, 86}, {26, 86}, {28, 120}}), Rgb(0xf0e8e0), 0.8, Rgb(0x2a1a30));
  p.fillRect(QRectF(17, 98, 10, 6), Rgb(0xc03a3a));
  Fill(p, Polygon({{15, 86}, {22, 76}, {29, 86}}), Rgb(0xc03a3a), 0.8, Rgb(0x2a1a30));
  Glow(p, QPointF(22, 82), 14, Rgb(0xfff0a0, 220));
  // Gulls.
  for (const QPointF& g : {QPointF(190, 50), QPointF(210, 40), QPointF(176, 36)}) {
    QPainterPath gull;
    gull.moveTo(g.x() - 6, g.y() - 1);
    gull.quadTo(g.x() - 3, g.y() - 4, g.x(), g.y());
    gull.quadTo(g.x() + 3, g.y() - 4, g.x() + 6, g.y() - 1);
    Stroke(p, gull, Rgb(0x3a2040), 1.3);
  }
}

// The enemy country's city, far across the dark sea under searchlights.
void picture_enemy_skyline(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 160, {{0, Rgb(0x0a0a1a)}, {0.6, Rgb(0x3a1a2a)}, {1, Rgb(0x8a3a2a)}}));
  Stars(p, QRectF(0, 0, 256, 80), 30, 31);
  // Searchlight beams.
  for (const auto& [x, a] : {std::pair{60.0, -20.0}, std::pair{140.0, 12.0}, std::pair{200.0, -8.0}}) {
    // A beam is drawn as an upright wedge from the origin, 4 wide at the lamp and 44 at the far
    // end, and then turned. A negative angle leans it to the left.
    p.save();
    p.translate(x, 150);
    p.rotate(a);
    Fill(p, Polygon({{-2, 0}, {2, 0}, {22, -160}, {-22, -160}}),
         Vertical(0, -160, {{0, Rgb(0xfff0c0, 120)}, {1, Rgb(0xfff0c0, 0)}}), 0);
    p.restore();
  }
  // Skyline: towers, domes, chimneys.
  Rng rng(61);
  QPainterPath city;
  city.moveTo(0, 160);
  double x = 0;
  // Buildings of random width are added until the right edge is passed. The last one may reach
  // beyond it and is cut off by the picture.
  while (x < 256) {
    const double w = rng.Range(6, 16);
    const double h = rng.Range(10, 46);
    city.lineTo(x, 160 - h);
    // One building in five gets a dome. Of the others one in four gets a spire, again a fifth of
    // the whole, and the remaining three fifths have flat roofs. The second random number is drawn
    // only when the first brings no dome.
    if (rng.Uniform() < 0.2)
      city.quadTo(x + w / 2, 160 - h - w * 0.8, x + w, 160 - h);
    else if (rng.Uniform() < 0.25) {
      city.lineTo(x + w / 2, 160 - h - 18);
      city.lineTo(x + w, 160 - h);
    } else
      city.lineTo(x + w, 160 - h);
    city.lineTo(x + w, 160);
    x += w;
  }
  city.lineTo(256, 160);
  city.closeSubpath();
  Fill(p, city, Rgb(0x1a0e18), 0);
  // The lights have a generator of their own, so changing the buildings does not move them.
  Rng lights(62);
  for (int i = 0; i < 80; ++i)
    p.fillRect(QRectF(lights.Range(0, 256), lights.Range(126, 158), 1.2, 1.2), Rgb(0xffb060, 200));
  for (int i = 0; i < 6; ++i)
    Glow(p, QPointF(lights.Range(10, 246), lights.Range(112, 130)), 3, Rgb(0xff3030, 230));
  // The sea between, and the shore we stand on with its wire fence.
  p.fillRect(QRectF(0, 160, 256, 96), Vertical(160, 256, {{0, Rgb(0x3a1a28)}, {1, Rgb(0x0a0810)}}));
  Rng waves(63);
  for (int i = 0; i < 40; ++i) {
    const double wx = waves.Range(0, 256), wy = waves.Range(164, 220);
    Line(p, QPointF(wx, wy), QPointF(wx + waves.Range(4, 12), wy), Rgb(0xc06040, 100), 0.9);
  }
  QPainterPath shore;
  shore.moveTo(0, 226);
  shore.quadTo(128, 214, 256, 232);
  shore.lineTo(256, 256);
  shore.lineTo(0, 256);
  shore.closeSubpath();
  Fill(p, shore, Rgb(0x141018), 0);
  for (double px = 10; px < 256; px += 40)
    Line(p, QPointF(px, 250), QPointF(px + 2, 208), Rgb(0x3a3038), 2.0);
  for (double y : {214.0, 226.0, 238.0}) {
    QPainterPath wire;
    wire.moveTo(0, y);
    // Sets a point every 8 pixels, by turns 1.5 below and 1.5 above the line, which makes the wire
    // zigzag.
    for (double wx = 0; wx < 256; wx += 8)
      wire.lineTo(wx + 4, y + ((static_cast<int>(wx) / 8) % 2 ? -1.5 : 1.5));
    Stroke(p, wire, Rgb(0x5a4a50), 0.9);
  }
}

// A wobbly crayon line through `pts`, as a child draws.
void Crayon(QPainter& p, std::initializer_list<QPointF> pts, const QColor& c, double width,
            std::uint32_t seed) {
  // The wobble depends on the seed alone, so a line comes out the same in each build, and strokes
  // need different seeds to look different.
  Rng rng(seed);
  QPainterPath path;
  bool first = true;
  for (const QPointF& pt : pts) {
    // Each point is moved on its own by up to 1.2 in both directions. An outline that starts and
    // ends at the same point therefore does not quite close, as in a real crayon drawing.
    const QPointF q(pt.x() + rng.Range(-1.2, 1.2), pt.y() + rng.Range(-1.2, 1.2));
    if (first)
      path.moveTo(q);
    else
      path.lineTo(q);
    first = false;
  }
  Stroke(p, path, Alpha(c, 220), width);
}

// Paper with a faint grain, the ground of the children's drawings.
void Paper(QPainter& p, const QColor& tone, std::uint32_t seed) {
  p.fillRect(kPicture, tone);
  // The grain is 500 specks only slightly darker than the paper and half transparent, so it shows
  // as texture and not as dots.
  Rng rng(seed);
  for (int i = 0; i < 500; ++i)
    Disc(p, QPointF(rng.Range(0, 256), rng.Range(0, 256)), 0.7, 0.7, Alpha(tone.darker(108), 120));
}

// A crayon scribble filling a rectangle: strokes back and forth.
void Scribble(QPainter& p, const QRectF& r, const QColor& c, double step, std::uint32_t seed) {
  Rng rng(seed);
  // The step must be above zero or the loop would not end. A stroke is a tenth wider than the
  // step, so neighbouring lines just overlap, and the random ends and slopes leave small gaps.
  for (double y = r.top(); y < r.bottom(); y += step)
    Line(p, QPointF(r.left() + rng.Range(0, 2), y),
         QPointF(r.right() - rng.Range(0, 2), y + rng.Range(-1, 1)), Alpha(c, 170), step * 1.1);
}

// Takeshi's crayon drawing of his secret base on the hill, with Rako looking in at the window.
void picture_secret_base(QPainter& p, QSize) {
  Paper(p, Rgb(0xfbf6e8), 3);
  Scribble(p, QRectF(0, 8, 256, 70), Rgb(0x8ac8f0), 4, 5);  // sky
  // The sun in the corner, with its rays.
  Fill(p, Ellipse(QPointF(36, 40), 18, 18), Alpha(Rgb(0xff9a30), 210), 0);
  for (int i = 0; i < 10; ++i) {
    // The ten rays stand 36 degrees apart and have seeds 40 to 49, so each one wobbles in its own
    // way.
    const double a = i * 2 * kPi / 10;
    Crayon(p,
           {QPointF(36 + 22 * std::cos(a), 40 + 22 * std::sin(a)),
            QPointF(36 + 32 * std::cos(a), 40 + 32 * std::sin(a))},
           Rgb(0xff7a20), 2.4, 40 + static_cast<std::uint32_t>(i));
  }
  // The green hill.
  QPainterPath hill;
  hill.moveTo(0, 200);
  hill.quadTo(128, 120, 256, 190);
  hill.lineTo(256, 256);
  hill.lineTo(0, 256);
  hill.closeSubpath();
  p.save();
  // The scribble fills a rectangle, and this clip cuts it to the curve of the hill. The outline is
  // drawn after the restore so that it can wander over the edge.
  p.setClipPath(hill);
  Scribble(p, QRectF(0, 120, 256, 136), Rgb(0x5ab04a), 5, 7);
  p.restore();
  Crayon(p, {{0, 200}, {60, 160}, {128, 150}, {196, 158}, {256, 190}}, Rgb(0x2a7a2a), 2.6, 8);
  // The base: a cardboard box with a door, a window and a flag.
  Scribble(p, QRectF(76, 110, 84, 64), Rgb(0xc8904a), 4, 9);
  Crayon(p, {{76, 110}, {160, 110}, {160, 174}, {76, 174}, {76, 110}}, Rgb(0x6a3a10), 2.4, 10);
  Crayon(p, {{70, 112}, {118, 84}, {166, 112}}, Rgb(0xd03a3a), 3.2, 11);
  Crayon(p, {{100, 174}, {100, 142}, {120, 142}, {120, 174}}, Rgb(0x6a3a10), 2.2, 12);
  Crayon(p, {{118, 84}, {118, 52}}, Rgb(0x3a3a3a), 2.2, 13);
  Fill(p, Polygon({{118, 52}, {146, 60}, {118, 68}}), Alpha(Rgb(0xf0d030), 220), 0);
  // Rako peeking in at the window: a white cone with a face.
  Crayon(p, {{132, 124}, {154, 124}, {154, 146}, {132, 146}, {132, 124}}, Rgb(0x3a3a9a), 2.0, 14);
  // She is drawn after the window, so her white cone lies over its frame.
  Fill(p, Polygon({{143, 112}, {150, 146}, {136, 146}}), Alpha(Rgb(0xffffff), 230), 1.2, Rgb(0x5a5a7a));
  Disc(p, QPointF(141, 134), 1.2, 1.2, kInk);
  Disc(p, QPointF(145.5, 134), 1.2, 1.2, kInk);
  Crayon(p, {{140.5, 139}, {143, 140.5}, {146, 139}}, Rgb(0xd03a5a), 1.2, 15);
  // Takeshi and Miho, stick figures waving.
  for (const auto& [x, dress] : {std::pair{184.0, false}, std::pair{214.0, true}}) {
    // The figure in the dress has its head 10 lower. All other parts are measured from the head,
    // so the whole figure stands lower by the same amount.
    const double top = dress ? 166 : 156;
    Stroke(p, Ellipse(QPointF(x, top), 8, 8), Rgb(0x3a2a1a), 2.0);
    Crayon(p, {{x, top + 8}, {x, top + 34}}, Rgb(0x3a2a1a), 2.0, static_cast<std::uint32_t>(x));
    Crayon(p, {{x - 12, top + 12}, {x, top + 18}, {x + 12, top + 6}}, Rgb(0x3a2a1a), 2.0,
           static_cast<std::uint32_t>(x) + 1);
    Crayon(p, {{x - 8, top + 48}, {x, top + 34}, {x + 8, top + 48}}, Rgb(0x3a2a1a), 2.0,
           static_cast<std::uint32_t>(x) + 2);
    if (dress)
      Fill(p, Polygon({{x, top + 16}, {x - 9, top + 36}, {x + 9, top + 36}}), Alpha(Rgb(0xff7aa0), 200), 0);
  }
  // "ないしょ" scrawled as a red circle of warning beside the door.
  Stroke(p, Ellipse(QPointF(56, 150), 14, 10), Alpha(Rgb(0xe03a3a), 200), 2.2);
  Crayon(p, {{46, 158}, {66, 142}}, Rgb(0xe03a3a), 2.2, 16);
}

// The starry sky over the hill: the Milky Way, and her shadow against it.
void picture_star_sky(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 256, {{0, Rgb(0x050820)}, {0.7, Rgb(0x1a2a5a)}, {1, Rgb(0x2a3a6a)}}));
  // The Milky Way: a soft band of light and a crowd of small stars along it.
  p.save();
  // The band is drawn level round the origin and then turned by 32 degrees. Its length of 440 is
  // more than the diagonal of the picture, about 362, so neither end shows.
  p.translate(128, 110);
  p.rotate(-32);
  p.fillRect(QRectF(-220, -26, 440, 52),
             Vertical(-26, 26, {{0, Rgb(0xc8d0ff, 0)}, {0.5, Rgb(0xc8d0ff, 70)}, {1, Rgb(0xc8d0ff, 0)}}));
  Rng rng(31);
  // Multiplying the distance from the axis by a second random number draws the stars toward the
  // middle of the band, where its light is strongest.
  for (int i = 0; i < 260; ++i)
    Disc(p, QPointF(rng.Range(-200, 200), rng.Range(-22, 22) * rng.Uniform()), 0.5, 0.5,
         Rgb(0xffffff, static_cast<int>(rng.Range(90, 220))));
  p.restore();
  Stars(p, QRectF(0, 0, 256, 190), 90, 77);
  // A shooting star.
  Line(p, QPointF(190, 40), QPointF(150, 64), Rgb(0xffffff, 180), 1.2);
  Glow(p, QPointF(190, 40), 6, Rgb(0xffffff, 220));
  // The hill and the telescope on it.
  QPainterPath hill;
  hill.moveTo(0, 216);
  hill.quadTo(128, 180, 256, 214);
  hill.lineTo(256, 256);
  hill.lineTo(0, 256);
  hill.closeSubpath();
  Fill(p, hill, Rgb(0x0a1020), 0);
  Line(p, QPointF(60, 204), QPointF(50, 226), Rgb(0x0a1020), 2);
  Line(p, QPointF(60, 204), QPointF(70, 226), Rgb(0x0a1020), 2);
  Line(p, QPointF(54, 206), QPointF(74, 186), Rgb(0x0a1020), 5);
  // Her shadow at the top of the hill.
  Rako r;
  r.eyes = Eyes::Closed;
  // The tint is the colour of the hill and the telescope, so all three merge into one dark shape
  // against the sky. The closed eyes give no white to shine through.
  PlaceRakoTinted(p, r, QPointF(150, 206), 0.62, 0, Rgb(0x0a1020));
  Glow(p, QPointF(40, 240), 10, Rgb(0xffd070, 120));  // the astronomer's lamp
}

// The autumn festival at the mountain shrine: lanterns, the torii, the shrine maiden dancing.
void picture_festival(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 256, {{0, Rgb(0x1a1030)}, {0.6, Rgb(0x4a2040)}, {1, Rgb(0x2a1a20)}}));
  // The mountain behind, and the torii.
  Fill(p, Polygon({{0, 150}, {80, 60}, {130, 96}, {170, 50}, {256, 140}, {256, 256}, {0, 256}}),
       Rgb(0x20182a), 0);
  const QColor red = Rgb(0xc83a2a);
  p.fillRect(QRectF(36, 70, 10, 160), red);
  p.fillRect(QRectF(210, 70, 10, 160), red);
  Fill(p, Polygon({{16, 56}, {240, 56}, {232, 70}, {24, 70}}), red, 1.0);
  p.fillRect(QRectF(10, 50, 236, 7), Rgb(0x1a1a1a));
  p.fillRect(QRectF(30, 88, 196, 8), red);
  // Strings of lanterns.
  for (int row = 0; row < 2; ++row) {
    const double y0 = 110 + row * 36;
    QPainterPath string;
    string.moveTo(0, y0);
    string.quadTo(128, y0 + 24, 256, y0);
    Stroke(p, string, Rgb(0x1a1010), 1.0);
    for (int i = 0; i < 9; ++i) {
      const double x = 14 + i * 29, t = x / 256;
      // The lanterns follow the string exactly. Its control point lies halfway across and 24
      // lower, so x is 256 t and the sag is 48 t (1 - t), at most 12 in the middle. The 8 added at
      // the end hangs each lantern below the string. A change to the string's curve must be
      // repeated here.
      const double y = y0 + 48 * t * (1 - t) + 8;
      Glow(p, QPointF(x, y), 16, Rgb(0xffa040, 110));
      Fill(p, Ellipse(QPointF(x, y), 6, 8),
           Radial(QPointF(x, y), 8, {{0, Rgb(0xfff0b0)}, {1, Rgb(0xe0502a)}}), 0.8);
    }
  }
  // The stage and the shrine maiden with her bells, her sleeves flying.
  p.fillRect(QRectF(70, 216, 116, 40), Rgb(0x6a4a2a));
  Line(p, QPointF(70, 216), QPointF(186, 216), Rgb(0x3a2a1a), 1.4);
  // The dancer is built from offsets to this point, so she moves as a whole with it. Skirt,
  // blouse, sleeves, head and hair are painted in that order, each over the edge of the last.
  const QPointF c(128, 176);
  Fill(p,
       Polygon({{c.x() - 12, c.y() + 8},
                {c.x() + 12, c.y() + 8},
                {c.x() + 18, c.y() + 40},
                {c.x() - 18, c.y() + 40}}),
       Rgb(0xe03040), 1.0);
  Fill(p,
       Polygon({{c.x() - 10, c.y() - 10},
                {c.x() + 10, c.y() - 10},
                {c.x() + 12, c.y() + 10},
                {c.x() - 12, c.y() + 10}}),
       Rgb(0xf8f8f8), 1.0);
  Fill(p, Polygon({{c.x() - 10, c.y() - 8}, {c.x() - 40, c.y() - 22}, {c.x() - 36, c.y() + 2}}),
       Rgb(0xf0f0f8), 1.0);
  Fill(p, Polygon({{c.x() + 10, c.y() - 8}, {c.x() + 38, c.y() + 6}, {c.x() + 30, c.y() + 16}}),
       Rgb(0xf0f0f8), 1.0);
  Fill(p, Ellipse(QPointF(c.x(), c.y() - 20), 8, 9), Rgb(0xf8d8bc), 1.0);
  QPainterPath hair;
  hair.moveTo(c.x() - 9, c.y() - 18);
  hair.cubicTo(c.x() - 11, c.y() - 34, c.x() + 11, c.y() - 34, c.x() + 9, c.y() - 18);
  hair.lineTo(c.x() + 10, c.y() + 2);
  hair.lineTo(c.x() + 6, c.y() - 16);
  hair.lineTo(c.x() - 6, c.y() - 16);
  hair.lineTo(c.x() - 10, c.y() + 2);
  hair.closeSubpath();
  Fill(p, hair, Rgb(0x1a1420), 1.0);
  for (int k = 0; k < 3; ++k)
    Disc(p, QPointF(c.x() - 44 + k * 4, c.y() - 30 + (k % 2) * 4), 2.6, 2.6, Rgb(0xffe070));
  // The crowd, in silhouette.
  Rng rng(9);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Range(0, 256), h = rng.Range(18, 30);
    // Nobody stands in front of the stage. Both random numbers are drawn before the test, so
    // changing this gap leaves the other people where they are.
    if (x > 64 && x < 192) continue;
    Fill(p, Ellipse(QPointF(x, 256 - h), 7, 8), Rgb(0x120a14), 0);
    p.fillRect(QRectF(x - 9, 256 - h + 6, 18, h), Rgb(0x120a14));
  }
}

// A drawing by the children of ダナエ国: two shores, the same houses and the same smiles,
// holding hands over the sea.
void picture_children_drawing(QPainter& p, QSize) {
  Paper(p, Rgb(0xf8f8f0), 17);
  Scribble(p, QRectF(0, 0, 256, 110), Rgb(0xa8d8ff), 5, 18);
  Scribble(p, QRectF(0, 150, 256, 60), Rgb(0x3a8ae0), 5, 19);
  // Two shores with a house each, one red roof and one green.
  for (int side = 0; side < 2; ++side) {
    // Each shore is 80 wide, so the right one starts at 176 to end at the picture's edge. The
    // house is placed from this number. Both houses use the seeds 24 to 26, which makes them the
    // same down to the wobble of their lines.
    const double x0 = side == 0 ? 0 : 176;
    Scribble(p, QRectF(x0, 120, 80, 136), Rgb(0xe8c070), 5, 20 + static_cast<std::uint32_t>(side));
    const double hx = x0 + 18;
    Scribble(p, QRectF(hx, 82, 44, 38), Rgb(0xf8f0e0), 4, 24);
    Crayon(p, {{hx, 82}, {hx + 44, 82}, {hx + 44, 120}, {hx, 120}, {hx, 82}}, Rgb(0x5a3a2a), 2, 25);
    const QColor roof = side == 0 ? Rgb(0xe04a3a) : Rgb(0x3aa05a);
    Fill(p, Polygon({{hx - 6, 84}, {hx + 22, 58}, {hx + 50, 84}}), Alpha(roof, 210), 0);
    Crayon(p, {{hx + 16, 120}, {hx + 16, 102}, {hx + 28, 102}, {hx + 28, 120}}, Rgb(0x5a3a2a), 2, 26);
  }
  // Children in a row across the sea, holding hands.
  const QColor shirts[] = {Rgb(0xe04a6a), Rgb(0xf0c030), Rgb(0x4aa04a),
                           Rgb(0x6a5ad0), Rgb(0xf07a30), Rgb(0x3aa0e0)};
  for (int i = 0; i < 6; ++i) {
    // The children stand 36 apart in a shallow arc. The two in the middle are at y 153 and the
    // outer two at 165.
    const double x = 38 + i * 36, y = 150 + std::abs(i - 2.5) * 6;
    Fill(p, Ellipse(QPointF(x, y), 10, 10), Rgb(0xf8d8b0), 1.6, Rgb(0x5a3a2a));
    Disc(p, QPointF(x - 3.5, y - 1), 1.3, 1.6, kInk);
    Disc(p, QPointF(x + 3.5, y - 1), 1.3, 1.6, kInk);
    Crayon(p, {{x - 5, y + 4}, {x, y + 7}, {x + 5, y + 4}}, Rgb(0xd03a3a), 1.6,
           30 + static_cast<std::uint32_t>(i));
    Fill(p, Polygon({{x, y + 10}, {x - 11, y + 40}, {x + 11, y + 40}}), Alpha(shirts[i], 220), 0);
    // The link runs from 6 right of this child to 30, which is 6 left of the next one. The last
    // child has no neighbour, so there are five links for six children.
    if (i < 5)
      Crayon(p, {{x + 6, y + 20}, {x + 18, y + 26}, {x + 30, y + 20}}, Rgb(0x5a3a2a), 2,
             40 + static_cast<std::uint32_t>(i));
  }
  // A heart in the sky between the two suns.
  Fill(p, Heart(QPointF(128, 40), 36), Alpha(Rgb(0xff6a8a), 210), 0);
  for (const double x : {28.0, 228.0}) Fill(p, Ellipse(QPointF(x, 30), 14, 14), Alpha(Rgb(0xffa030), 200), 0);
}

// ---------------------------------------------------------------------------------------------
// Her feelings, 256 x 256
// ---------------------------------------------------------------------------------------------

// Ferocity: a red burst torn by claw marks.
void feeling_crazy(QPainter& p, QSize) {
  p.fillRect(kPicture,
             Radial(QPointF(128, 128), 190, {{0, Rgb(0xff5a2a)}, {0.45, Rgb(0xa0101a)}, {1, Rgb(0x1a0004)}}));
  Rng rng(13);
  QPainterPath burst;
  const int spikes = 22;
  for (int i = 0; i < spikes * 2; ++i) {
    const double a = i * kPi / spikes;
    // The tips reach 100 to 130 and the notches 40 to 60, a far wider gap than in Explosion, so
    // this burst is all long spikes.
    const double r = (i % 2 == 0) ? rng.Range(100, 130) : rng.Range(40, 60);
    const QPointF pt(128 + r * std::cos(a), 128 + r * std::sin(a));
    if (i == 0)
      burst.moveTo(pt);
    else
      burst.lineTo(pt);
  }
  burst.closeSubpath();
  Fill(p, burst,
       Radial(QPointF(128, 128), 130, {{0, Rgb(0xfff0a0)}, {0.4, Rgb(0xffa020)}, {1, Rgb(0xe0301a, 120)}}),
       0);
  // Flames licking up from below.
  QPainterPath flames;
  flames.moveTo(0, 256);
  // Seventeen tongues of flame, 16 pixels apart, rise from a common line at y 230 to tips between
  // y 150 and 200. The last one ends beyond the right edge, and the picture cuts it off.
  for (int i = 0; i <= 16; ++i) {
    const double fx = i * 16;
    const double top = 180 + rng.Range(-30, 20);
    flames.quadTo(fx + 2, top + 30, fx + 8, top);
    flames.quadTo(fx + 10, top + 30, fx + 16, 230);
  }
  flames.lineTo(256, 256);
  flames.closeSubpath();
  Fill(p, flames, Vertical(150, 256, {{0, Rgb(0xffe060)}, {0.5, Rgb(0xff7020)}, {1, Rgb(0xa01010)}}), 0);
  // Three claw slashes.
  for (int i = 0; i < 3; ++i) {
    QPainterPath slash;
    const double o = i * 22;
    slash.moveTo(168 + o, 20);
    // Two curves with slightly different control points run down and back, which leaves a thin
    // blade-shaped gap between them. The three slashes are the same shape, 22 apart.
    slash.quadTo(194 + o, 90, 202 + o, 190);
    slash.quadTo(200 + o, 100, 178 + o, 24);
    slash.closeSubpath();
    Fill(p, slash, Rgb(0x200004), 0);
    Stroke(p, slash, Rgb(0xffffff, 160), 1.0);
  }
  // And her, laughing in the middle of it all.
  Glow(p, QPointF(128, 150), 80, Rgb(0xfff0a0, 150));
  Rako r;
  r.eyes = Eyes::Fierce;
  r.mouth = Mouth::Grin;
  r.hair = 4;
  r.blush = true;
  // Her feet are at y 262, just below the picture, and at scale 1.9 the cone's tip comes to about
  // y 42 before she leans. She fills the picture from top to bottom.
  PlaceRako(p, r, QPointF(128, 262), 1.9, 6);
}

// Justice: a sword raised against the sunrise.
void feeling_justice(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 256, {{0, Rgb(0x2a4a9a)}, {0.6, Rgb(0x7ab0e8)}, {1, Rgb(0xffe8a0)}}));
  // Rays of the rising sun.
  for (int i = 0; i < 16; ++i) {
    // The sixteen rays share the upper half circle, 11.25 degrees apart. The added half step keeps
    // them even on both sides, so the first and the last stand about 5.6 degrees above the
    // horizon.
    const double a = kPi + (i + 0.5) * kPi / 16;
    const QPointF c(128, 210);
    Fill(p,
         Polygon({c, c + QPointF(260 * std::cos(a - 0.05), 260 * std::sin(a - 0.05)),
                  c + QPointF(260 * std::cos(a + 0.05), 260 * std::sin(a + 0.05))}),
         Rgb(0xfff4c0, 90), 0);
  }
  Glow(p, QPointF(128, 210), 120, Rgb(0xfff0b0, 230));
  // A shield behind the blade.
  QPainterPath shield;
  shield.moveTo(128, 60);
  shield.cubicTo(160, 70, 180, 68, 186, 64);
  shield.cubicTo(190, 140, 160, 180, 128, 200);
  shield.cubicTo(96, 180, 66, 140, 70, 64);
  shield.cubicTo(76, 68, 96, 70, 128, 60);
  Fill(p, shield, Vertical(60, 200, {{0, Rgb(0x4a7ad8)}, {1, Rgb(0x1a3a8a)}}), 3.0, Rgb(0xf0c840));
  Stroke(
      p,
      [] {
        // The cross is two separate strokes in one path. The second moveTo lifts the pen, without
        // which a line would join the foot of the cross to its arm.
        QPainterPath cross;
        cross.moveTo(128, 80);
        cross.lineTo(128, 180);
        cross.moveTo(86, 112);
        cross.lineTo(170, 112);
        return cross;
      }(),
      Rgb(0xf0c840, 200), 5);
  // The sword.
  const QPainterPath blade = Polygon({{122, 190}, {122, 40}, {128, 18}, {134, 40}, {134, 190}});
  Fill(p, blade, Horizontal(122, 134, {{0, Rgb(0xc8d4e0)}, {0.5, Rgb(0xffffff)}, {1, Rgb(0x9aa8b8)}}), 1.4);
  Line(p, QPointF(128, 30), QPointF(128, 186), Rgb(0x9aa8b8), 1.0);
  QPainterPath guard;
  guard.addRoundedRect(QRectF(96, 188, 64, 9), 4, 4);
  Fill(p, guard, Vertical(188, 197, {{0, Rgb(0xffe070)}, {1, Rgb(0xc08a20)}}), 1.4);
  QPainterPath grip;
  grip.addRoundedRect(QRectF(123, 197, 10, 30), 3, 3);
  Fill(p, grip, Rgb(0x6a3a1a), 1.2);
  Fill(p, Ellipse(QPointF(128, 232), 7, 7),
       Radial(QPointF(126, 230), 7, {{0, Rgb(0xff8a8a)}, {1, Rgb(0xc02030)}}), 1.4);
  Sparkle(p, QPointF(128, 22), 16, Rgb(0xffffff));
  // Laurel leaves round the foot.
  for (double side = -1; side <= 1; side += 2)
    for (int i = 0; i < 6; ++i) {
      const double t = i / 6.0;
      // The leaves climb from y 236 to about 169 while bending outward from the middle, and the
      // sign of side mirrors them. Each is turned a little more than the one below it.
      const QPointF c(128 + side * (40 + 40 * std::sin(t * kPi * 0.7)), 236 - t * 80);
      p.save();
      p.translate(c);
      p.rotate(side * (30 + t * 40));
      Fill(p, Ellipse(QPointF(0, 0), 4, 9), Rgb(0x5ab050), 1.0, Rgb(0x2a6a2a));
      p.restore();
    }
}

// Stars: a wish made on the night sky, with her small shape on the hill below.
void feeling_star(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 256, {{0, Rgb(0x04061e)}, {0.7, Rgb(0x1a2460)}, {1, Rgb(0x4a3a7a)}}));
  Stars(p, QRectF(0, 0, 256, 200), 150, 77);
  // A constellation joined by fine lines.
  const QPointF cons[] = {{40, 60}, {72, 44}, {104, 70}, {140, 52}, {170, 86}, {150, 120}, {104, 70}};
  // The last point of the list repeats the third, so the line comes back to it and closes a loop.
  // That star gets its glow and sparkle twice.
  QPainterPath lines;
  lines.moveTo(cons[0]);
  for (size_t i = 1; i < std::size(cons); ++i) lines.lineTo(cons[i]);
  Stroke(p, lines, Rgb(0xa0c0ff, 140), 0.9);
  for (const QPointF& c : cons) {
    Glow(p, c, 8, Rgb(0xd0e0ff, 200));
    Sparkle(p, c, 5, Rgb(0xffffff));
  }
  // A shooting star.
  Fill(p, Polygon({{232, 20}, {150, 150}, {236, 24}}),
       Vertical(20, 150, {{0, Rgb(0xffffff, 230)}, {1, Rgb(0xffffff, 0)}}), 0);
  Glow(p, QPointF(232, 22), 12, Rgb(0xffffff, 230));
  // The wishing star, big and gold.
  Glow(p, QPointF(196, 170), 40, Rgb(0xfff0a0, 160));
  Fill(p, Star(QPointF(196, 170), 18, 7.5),
       Radial(QPointF(196, 166), 18, {{0, Rgb(0xffffff)}, {1, Rgb(0xffd040)}}), 1.2, Rgb(0xc09020));
  // The hill, with her standing on it looking up.
  QPainterPath hill;
  hill.moveTo(0, 226);
  hill.quadTo(70, 196, 140, 214);
  hill.quadTo(200, 228, 256, 222);
  hill.lineTo(256, 256);
  hill.lineTo(0, 256);
  hill.closeSubpath();
  Fill(p, hill, Rgb(0x0a0a1a), 0);
  Rako r;
  r.look = 1;
  // At scale 0.3 she is only about 35 pixels tall, and the hill's own colour makes her part of its
  // outline.
  PlaceRakoTinted(p, r, QPointF(70, 208), 0.3, 0, Rgb(0x0a0a1a));
}

// Sorrow: cold rain, and her alone in it.
void feeling_cool(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 256, {{0, Rgb(0x2a3448)}, {0.6, Rgb(0x4a5a74)}, {1, Rgb(0x1a2030)}}));
  Rng rng(51);
  for (int i = 0; i < 5; ++i)
    Cloud(p, QPointF(rng.Range(0, 256), rng.Range(10, 50)), rng.Range(70, 110), Rgb(0x5a6478), Rgb(0x3a4458));
  // Puddle with her reflection.
  Disc(p, QPointF(128, 222), 90, 16, Rgb(0x6a7a98, 160));
  Rako r;
  r.eyes = Eyes::Tired;
  r.mouth = Mouth::Frown;
  r.tear = 0.6;
  r.look = -0.5;
  p.save();
  // Together with the flip below this turns y into 444 - y. The feet at y 222 stay where they are,
  // and the rest of her hangs below them as a reflection. It works because PlaceRakoTinted takes
  // over the flipped transform.
  p.translate(0, 444);
  p.scale(1, -1);
  PlaceRakoTinted(p, r, QPointF(128, 222), 0.9, 0, Rgb(0x3a4a6a, 190));
  p.restore();
  // The standing figure comes after the reflection and covers it where they meet. Its tint is
  // weaker, 120 against 190, so the reflection looks darker.
  PlaceRakoTinted(p, r, QPointF(128, 222), 0.9, 0, Rgb(0x3a4a78, 120));
  // Rain over everything.
  for (int i = 0; i < 140; ++i) {
    // The range goes past the left and right edges because the drops slant, and some must enter or
    // leave at the sides for the rain to cover the whole width.
    const double x = rng.Range(-20, 270), y = rng.Range(-10, 256);
    Line(p, QPointF(x, y), QPointF(x - 4, y + rng.Range(10, 18)),
         Rgb(0xc8d8f0, static_cast<int>(rng.Range(80, 170))), 1.0);
  }
  for (int i = 0; i < 10; ++i) {
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(Rgb(0xc8d8f0, 120), 0.8));
    p.drawEllipse(QPointF(rng.Range(40, 216), rng.Range(212, 236)), 6, 1.6);
  }
}

// Kindness: a flower opening round a glowing heart.
void feeling_heart(QPainter& p, QSize) {
  p.fillRect(kPicture,
             Radial(QPointF(128, 120), 180, {{0, Rgb(0xfff4f8)}, {0.5, Rgb(0xffc8dc)}, {1, Rgb(0xe88ab0)}}));
  Rng rng(21);
  for (int i = 0; i < 14; ++i) {
    const QPointF c(rng.Range(10, 246), rng.Range(10, 246));
    Fill(p, Heart(c, rng.Range(8, 16)), Rgb(0xff8ab8, 160), 0);
  }
  // Stem and leaves.
  QPainterPath stem;
  stem.moveTo(128, 256);
  stem.cubicTo(120, 210, 136, 180, 128, 150);
  Stroke(p, stem, Rgb(0x2a7a3a), 6);
  for (double side = -1; side <= 1; side += 2) {
    p.save();
    p.translate(128 + side * 14, 214);
    p.rotate(side * 50);
    Fill(p, Ellipse(QPointF(0, 0), 9, 22), Vertical(-22, 22, {{0, Rgb(0x8ae07a)}, {1, Rgb(0x3a9a4a)}}), 1.2,
         Rgb(0x1a5a2a));
    p.restore();
  }
  // Petals in two rings.
  for (int ring = 0; ring < 2; ++ring) {
    // Eight petals to a ring stand 45 degrees apart. The second ring is turned by half of that, so
    // its petals fill the gaps, and it is drawn later and shorter to lie on top.
    const int n = 8;
    for (int i = 0; i < n; ++i) {
      const double a = (i + ring * 0.5) * 2 * kPi / n;
      p.save();
      p.translate(128, 110);
      // The angle is in radians, and QPainter::rotate takes degrees.
      p.rotate(a * 180 / kPi);
      const double len = ring == 0 ? 62 : 46;
      // A petal reaches from the centre to 1.1 times len, which is about 68 for the outer ring and
      // 51 for the inner one.
      Fill(p, Ellipse(QPointF(0, -len * 0.55), len * 0.3, len * 0.55),
           Vertical(-len, 0, {{0, ring == 0 ? Rgb(0xffb0d0) : Rgb(0xffd8e8)}, {1, Rgb(0xff6aa0)}}), 1.4,
           Rgb(0xc04a7a));
      p.restore();
    }
  }
  Glow(p, QPointF(128, 110), 40, Rgb(0xffffff, 220));
  Fill(p, Heart(QPointF(128, 110), 40),
       Radial(QPointF(122, 102), 26, {{0, Rgb(0xffe0ea)}, {0.5, Rgb(0xff5a8a)}, {1, Rgb(0xd02a5a)}}), 2.0,
       Rgb(0x9a1a4a));
  Disc(p, QPointF(119, 101), 5, 3.5, Rgb(0xffffff, 200));
  for (int i = 0; i < 10; ++i)
    Sparkle(p, QPointF(rng.Range(30, 226), rng.Range(20, 200)), rng.Range(3, 7), Rgb(0xffffff));
}

// Cowardice: a glass of juice knocked over, and her peeping from behind the door.
void feeling_ikuji(QPainter& p, QSize) {
  // Dim room: wall and a chequered floor.
  p.fillRect(QRectF(0, 0, 256, 150), Vertical(0, 150, {{0, Rgb(0x4a4058)}, {1, Rgb(0x6a5a70)}}));
  p.fillRect(QRectF(0, 150, 256, 106), Rgb(0x8a7a6a));
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 12; ++col) {
      // Only every second square is painted, and the plain floor colour shows through as the
      // other.
      if ((row + col) % 2) continue;
      // The rows get deeper toward us, 6, 12, 18 and so on up to 36, as a floor does in
      // perspective. They begin at y 150 and end at 258, just past the lower edge.
      const double y0 = 150 + row * row * 3.0 + row * 3,
                   y1 = 150 + (row + 1) * (row + 1) * 3.0 + (row + 1) * 3;
      // The columns fan out from x 128, from 1 to 2.5 times their width. The lower spread of one
      // row equals the upper spread of the next, so the lines between the squares run on without
      // steps.
      const double spread0 = 1 + row * 0.25, spread1 = 1 + (row + 1) * 0.25;
      const double x0 = 128 + (col - 6) * 24 * spread0, x1 = 128 + (col - 5) * 24 * spread0;
      const double x2 = 128 + (col - 5) * 24 * spread1, x3 = 128 + (col - 6) * 24 * spread1;
      Fill(p, Polygon({{x0, y0}, {x1, y0}, {x2, y1}, {x3, y1}}), Rgb(0x6a5a4e), 0);
    }
  // The spilled juice.
  QPainterPath puddle;
  puddle.moveTo(70, 200);
  puddle.cubicTo(60, 180, 110, 176, 130, 186);
  puddle.cubicTo(160, 176, 190, 196, 170, 210);
  puddle.cubicTo(150, 226, 120, 214, 100, 222);
  puddle.cubicTo(80, 228, 60, 216, 70, 200);
  Fill(p, puddle, Radial(QPointF(120, 198), 70, {{0, Rgb(0xffc040)}, {1, Rgb(0xf08a20)}}), 1.2,
       Rgb(0xb05a10));
  Disc(p, QPointF(110, 192), 14, 3, Rgb(0xffffff, 120));
  for (const QPointF& d : {QPointF(186, 214), QPointF(196, 204), QPointF(58, 220)})
    Fill(p, Ellipse(d, 4, 2), Rgb(0xf8a030), 0.8, Rgb(0xb05a10));
  // The glass on its side.
  p.save();
  p.translate(88, 192);
  p.rotate(-100);
  QPainterPath glass = Polygon({{-14, -24}, {14, -24}, {10, 24}, {-10, 24}});
  Fill(p, glass, Rgb(0xe0f4ff, 130), 1.4);
  // A second save inside the first lets the clip for the juice end while the glass keeps its
  // turned coordinates for the highlight that follows.
  p.save();
  p.setClipPath(glass, Qt::IntersectClip);
  p.fillRect(QRectF(-16, -30, 8, 60), Rgb(0xffb030, 200));
  p.restore();
  Line(p, QPointF(-8, -18), QPointF(-6, 16), Rgb(0xffffff, 200), 1.6);
  p.restore();
  // The door frame she hides behind, and her peeping round it.
  p.fillRect(QRectF(196, 20, 60, 236), Rgb(0x2a2030));
  Rako r;
  r.eyes = Eyes::Sad;
  r.mouth = Mouth::Wavy;
  r.sweat = true;
  r.tear = 0.3;
  r.look = -1.4;
  p.save();
  // She is shown only to the right of x 214, where the door's edge ends, so the part of her left
  // of it seems hidden. The clip survives the reset of the transform in PlaceRakoTinted. The door
  // is drawn after it is lifted.
  p.setClipRect(QRectF(214, 0, 42, 256));
  PlaceRakoTinted(p, r, QPointF(236, 240), 1.5, -8, Rgb(0x2a2040, 70));
  p.restore();
  QPainterPath door;
  door.addRect(QRectF(204, 20, 10, 236));
  Fill(p, door, Horizontal(204, 214, {{0, Rgb(0x9a7050)}, {1, Rgb(0x6a4a30)}}), 1.2);
  // Gloom lines.
  for (int i = 0; i < 8; ++i)
    Line(p, QPointF(20 + i * 22, 0), QPointF(20 + i * 22, 30 + (i % 3) * 14), Rgb(0x1a1020, 100), 2);
}

// ---------------------------------------------------------------------------------------------
// The two pictures the portraits hold before any sheet cell is drawn over them
// ---------------------------------------------------------------------------------------------

void papa(QPainter& p, QSize) {
  // Uses fixed coordinates for 100 x 180 pixels and ignores the size it is given.
  p.fillRect(QRectF(0, 0, 100, 180), Vertical(0, 180, {{0, Rgb(0x0a1030)}, {1, Rgb(0x2a3a6a)}}));
  Stars(p, QRectF(0, 0, 100, 120), 30, 2);
  QPainterPath hill;
  hill.moveTo(0, 150);
  hill.quadTo(50, 130, 100, 150);
  hill.lineTo(100, 180);
  hill.lineTo(0, 180);
  hill.closeSubpath();
  Fill(p, hill, Rgb(0x1a3030), 0);
}

void iede(QPainter& p, QSize) {
  p.fillRect(kCell, Vertical(0, 128, {{0, Rgb(0xffe8f0)}, {1, Rgb(0xf8c8dc)}}));
  Fill(p, Polygon({{40, 96}, {40, 64}, {64, 44}, {88, 64}, {88, 96}}), Rgb(0xfff8f0), 1.4);
  Fill(p, Polygon({{34, 66}, {64, 40}, {94, 66}, {88, 68}, {64, 48}, {40, 68}}), Rgb(0xe0506a), 1.4);
  QPainterPath door;
  door.addRoundedRect(QRectF(58, 76, 12, 20), 2, 2);
  Fill(p, door, Rgb(0xc08a5a), 1.2);
  QPainterPath window;
  // Both windows go into one path, so a single call fills and outlines them alike.
  window.addRect(QRectF(45, 68, 9, 9));
  window.addRect(QRectF(74, 68, 9, 9));
  Fill(p, window, Rgb(0xffe080), 1.2);
  p.fillRect(QRectF(0, 96, 128, 32), Rgb(0x9ad88a));
}

// ---------------------------------------------------------------------------------------------
// Drawing table, colour reduction and writing
// ---------------------------------------------------------------------------------------------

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

// One distinct colour of an image, with its red, green and blue from 0 to 255 and the number of
// pixels that have it. The count is a double because it serves as a weight in sums and divisions.
struct ColourCount {
  int c[3];
  double n;
};

// Picks up to `maxColours` colours for an image by median cut over its distinct colours, then
// moves each towards the mean of the colours it stands for (a few rounds of k-means).
std::vector<QRgb> MakePalette(std::vector<ColourCount>& colours, std::vector<int>& assignment,
                              size_t maxColours) {
  // A range of the colours from begin up to but not including end. The boxes share out the whole
  // vector without gaps or overlap, so sorting inside one does not disturb the others. The sorting
  // does reorder the caller's vector, and the assignment refers to the new order.
  struct Box {
    size_t begin, end;
  };
  // Starts with all colours in a single box. There must be at least one colour, because the mean
  // of an empty box would divide by zero.
  std::vector<Box> boxes{{0, colours.size()}};
  // Finds the channel in which a box spreads most and returns that spread. If two are equal the
  // earlier one wins, and a box whose colours are all alike gives 0.
  auto widest = [&](const Box& b, int& channel) {
    int best = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, colours[i].c[ch]);
        hi = std::max(hi, colours[i].c[ch]);
      }
      if (hi - lo > best) {
        best = hi - lo;
        channel = ch;
      }
    }
    return best;
  };
  while (boxes.size() < maxColours) {
    // Split the box whose spread, weighted by how many pixels it holds, is largest.
    double bestScore = 0;
    // The number of boxes is no valid index, so it stands for "nothing found" until a box can be
    // split.
    size_t bestBox = boxes.size();
    int bestChannel = 0;
    for (size_t k = 0; k < boxes.size(); ++k) {
      if (boxes[k].end - boxes[k].begin < 2) continue;
      int channel = 0;
      const int spread = widest(boxes[k], channel);
      double pixels = 0;
      for (size_t i = boxes[k].begin; i < boxes[k].end; ++i) pixels += colours[i].n;
      // The root keeps large areas important without letting them take everything. A spread of 40
      // over 10000 pixels scores 4000 and beats a spread of 200 over 100 pixels, which scores
      // 2000.
      const double score = spread * std::sqrt(pixels);
      if (spread > 0 && score > bestScore) {
        bestScore = score;
        bestBox = k;
        bestChannel = channel;
      }
    }
    // No box has two different colours left. An image with fewer colours than the limit ends here,
    // with one palette entry for each of them.
    if (bestBox == boxes.size()) break;
    Box b = boxes[bestBox];
    const auto first = colours.begin() + static_cast<std::ptrdiff_t>(b.begin);
    const auto last = colours.begin() + static_cast<std::ptrdiff_t>(b.end);
    std::sort(first, last, [bestChannel](const ColourCount& x, const ColourCount& y) {
      return x.c[bestChannel] < y.c[bestChannel];
    });
    double total = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += colours[i].n;
    double run = 0;
    size_t split = b.begin + 1;
    // Cuts where half of the pixels are reached, not half of the colours. Counts of 10, 1 and 1
    // cut after the first. The loop stops before the last colour, so with 1, 1 and 10 that colour
    // is left alone, and both halves keep at least one.
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      run += colours[i].n;
      split = i + 1;
      if (run >= total / 2) break;
    }
    // The working box is a copy, so it still holds the old end after its slot is overwritten.
    boxes[bestBox] = {b.begin, split};
    boxes.push_back({split, b.end});
  }
  // The start values are the means of the boxes, weighted by pixels. They stay doubles so that
  // small moves in the rounds below are not lost to rounding.
  std::vector<std::array<double, 3>> centres;
  for (const Box& b : boxes) {
    double sum[3] = {0, 0, 0}, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      for (int ch = 0; ch < 3; ++ch) sum[ch] += colours[i].c[ch] * colours[i].n;
      n += colours[i].n;
    }
    centres.push_back({sum[0] / n, sum[1] / n, sum[2] / n});
  }
  assignment.assign(colours.size(), 0);
  // Each round gives every colour to its nearest centre and then moves the centres. The sixth
  // stops after the first half, so the assignment handed back fits the final centres.
  for (int round = 0; round < 6; ++round) {
    std::vector<std::array<double, 4>> sums(centres.size(), {0, 0, 0, 0});
    for (size_t i = 0; i < colours.size(); ++i) {
      double best = 1e18;
      int bestK = 0;
      for (size_t k = 0; k < centres.size(); ++k) {
        double d = 0;
        for (int ch = 0; ch < 3; ++ch) {
          const double diff = colours[i].c[ch] - centres[k][static_cast<size_t>(ch)];
          d += diff * diff;
        }
        // Only a smaller distance replaces the best one, so a tie goes to the lower index and the
        // result is the same in each run.
        if (d < best) {
          best = d;
          bestK = static_cast<int>(k);
        }
      }
      assignment[i] = bestK;
      auto& s = sums[static_cast<size_t>(bestK)];
      for (int ch = 0; ch < 3; ++ch) s[static_cast<size_t>(ch)] += colours[i].c[ch] * colours[i].n;
      s[3] += colours[i].n;
    }
    if (round == 5) break;
    for (size_t k = 0; k < centres.size(); ++k) {
      // A centre that no colour chose has no mean. It stays where it is and keeps its place, so
      // the indices in the assignment remain right.
      if (sums[k][3] > 0)
        for (size_t ch = 0; ch < 3; ++ch) centres[k][ch] = sums[k][ch] / sums[k][3];
    }
  }
  // The palette has the order of the centres, so a number in the assignment is also an index into
  // it.
  std::vector<QRgb> palette;
  for (const auto& c : centres)
    palette.push_back(qRgb(static_cast<int>(std::lround(c[0])), static_cast<int>(std::lround(c[1])),
                           static_cast<int>(std::lround(c[2]))));
  return palette;
}

// Reduces a true-colour picture to 256 colours of its own.
QImage ToIndexed8(const QImage& src) {
  // In this format a pixel is 32 bits wide, which is what lets the scan lines below be read as
  // QRgb values.
  const QImage rgb = src.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<QRgb, size_t> index;
  std::vector<ColourCount> colours;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      // Sets the unused top byte to 255 as qRgb does, so that equal colours compare equal here and
      // in the lookups further down.
      const QRgb v = line[x] | 0xff000000u;
      // A new colour is given the number it is about to have in the vector. A colour already known
      // keeps its old number, and only its count goes up.
      auto [it, added] = index.try_emplace(v, colours.size());
      if (added) colours.push_back({{qRed(v), qGreen(v), qBlue(v)}, 0});
      colours[it->second].n += 1;
    }
  }
  std::vector<int> assignment;
  // MakePalette reorders the vector it gets and fills the assignment in that order. The pairs must
  // therefore be read from this copy, while the map above counts by the old order.
  std::vector<ColourCount> sorted = colours;
  const std::vector<QRgb> palette = MakePalette(sorted, assignment, 256);
  std::unordered_map<QRgb, int> paletteIndex;
  // Stores the answer for each colour of the source, so the pixel loop finds most of them without
  // a search over the palette.
  for (size_t i = 0; i < sorted.size(); ++i)
    paletteIndex[qRgb(sorted[i].c[0], sorted[i].c[1], sorted[i].c[2])] = assignment[i];
  // Needed for colours the source does not contain but the dithering makes. The largest possible
  // distance is 3 x 255 x 255, or 195075, far below the start value.
  auto nearest = [&palette](QRgb v) {
    int best = 0, bestD = 1 << 30;
    for (size_t k = 0; k < palette.size(); ++k) {
      const int dr = qRed(v) - qRed(palette[k]), dg = qGreen(v) - qGreen(palette[k]),
                db = qBlue(v) - qBlue(palette[k]);
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestD) {
        bestD = d;
        best = static_cast<int>(k);
      }
    }
    return best;
  };
  QImage out(rgb.size(), QImage::Format_Indexed8);
  // Black entries fill the table to 256. The search looks only at the palette itself, so no pixel
  // is given one of them by it.
  QList<QRgb> table(palette.begin(), palette.end());
  while (table.size() < 256) table.push_back(qRgb(0, 0, 0));
  out.setColorTable(table);
  // Ordered dithering over a 4 x 4 Bayer matrix keeps smooth skies smooth, and unlike error
  // diffusion it gives the same pixels wherever two cells of a sheet show the same thing (every
  // cell size is a multiple of 4), so an animation alternating them does not shimmer.
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr double kSpread = 5.0;  // in colour levels
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* outLine = out.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      // The matrix values 0 to 15 become offsets from about -0.47 to +0.47, even about zero, so an
      // area is made neither lighter nor darker. With the spread of 5 they round to shifts from -2
      // to 2 levels.
      const double offset = (kBayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
      const int shift = static_cast<int>(std::lround(offset * kSpread));
      // The same shift goes to all three channels, so the pattern changes brightness more than
      // hue. The clamp keeps black and white areas from wrapping round.
      auto level = [shift](int v) { return std::clamp(v + shift, 0, 255); };
      const QRgb here = line[x];
      const QRgb v = qRgb(level(qRed(here)), level(qGreen(here)), level(qBlue(here)));
      auto cached = paletteIndex.find(v);
      // A colour not met before is searched once and remembered, so repeated colours cost one
      // lookup. Without this each such pixel would be compared with up to 256 entries.
      const int k = cached != paletteIndex.end() ? cached->second : (paletteIndex[v] = nearest(v));
      outLine[x] = static_cast<uchar>(k);
    }
  }
  return out;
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
