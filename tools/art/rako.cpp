// Rako's figure: her colours, eyes, mouth, body and hair, by the settings of a Rako.
#include "art/rako.h"

#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/draw.h"

namespace art {
namespace {

// Paints one figure from the settings of a Rako, in a fixed drawing space whose middle line is x =
// 64. PlaceRako maps that space onto the painter and calls DrawRako, which takes its colours from
// ColoursFor and paints from back to front, so the order of its steps decides what covers what.
// The eyes and mouth are drawn after the hair, and the signs of fever, tears and sweat after
// those. PlaceRakoTinted sends the same drawing through a layer of its own, so that a tint touches
// the figure and not the picture behind it.
struct RakoColours {
  QColor hairLight, hair, hairDark, skin, skinShade, red, redLight, redDark, white, whiteShade, metal,
      metalDark, iris, irisDark;
};

// The initialiser is positional, so its values must stay in the order of the fields; a colour
// inserted in one place alone would shift all those after it. The dark set replaces everything but
// the two metal tones.
RakoColours ColoursFor(const Rako& r) {
  RakoColours c{Rgb(0xffd3e6), Rgb(0xf49ac4), Rgb(0xc2649a), Rgb(0xffe6d6), Rgb(0xf2c2ac),
                Rgb(0xe23a4e), Rgb(0xff7482), Rgb(0x9c1f36), Rgb(0xf7f9fc), Rgb(0xaeb8ca),
                Rgb(0x8a94a8), Rgb(0x3c4254), Rgb(0x3a8ee0), Rgb(0x16306a)};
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
  // Applied after the dark set, so a figure with both flags gets the pale fever skin but keeps the
  // dark skinShade.
  if (r.fever) c.skin = Rgb(0xf4e4da);
  return c;
}

// Eye with its lid line from the outer corner to the inner one; lid heights are offsets from the
// eye's centre (negative is higher).
void OpenEye(QPainter& p, QPointF c, bool left, double lidOuter, double lidInner, double look,
             double lookDown, const RakoColours& col, bool evil, double arch = 3.8) {
  // Multiplying x offsets by this sign lets one set of numbers serve both eyes. For the left eye
  // at x = 56.5 the inner corner falls at 61.7 and the outer at 51.3; for the right eye they swap
  // sides.
  const double inner = left ? 1 : -1;  // toward the nose
  const QPainterPath white = Ellipse(c, 4.4, 5.3);
  // The clip holds the iris, moved by look and lookDown, and the skin patch of the lid inside the
  // white of the eye. IntersectClip also keeps any clip the caller has set.
  p.save();
  p.setClipPath(white, Qt::IntersectClip);
  Fill(p, white, Rgb(0xffffff), 0);
  const QPointF irisC(c.x() + look, c.y() + 0.6 + lookDown);
  Disc(p, irisC, 3.5, 4.6,
       Vertical(irisC.y() - 4.6, irisC.y() + 4.6,
                {{0, col.irisDark}, {0.55, col.iris}, {1, col.iris.lighter(140)}}));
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
  // A quadratic curve passes halfway between its control point and the middle of its ends. With
  // both lids at -3.4 and the default arch of 3.8 the control lies at -7.2, so the lid peaks at
  // -5.3, just the top of the white: a fully open eye. With both at -0.8 the peak is only -2.7 and
  // the eye droops.
  const QPointF ctl(c.x(), std::min(lidOuter, lidInner) + c.y() - arch);
  QPainterPath lid;
  lid.moveTo(outer);
  lid.quadTo(ctl, innerPt);
  QPainterPath above = lid;
  // Nine units up clears the top of the white, which is 5.3 above the centre, so no sliver of it
  // shows over the patch.
  above.lineTo(innerPt.x(), c.y() - 9);
  above.lineTo(outer.x(), c.y() - 9);
  above.closeSubpath();
  // Flat skin colour blends in here because the face gradient stays at col.skin until 16 units
  // from its centre, and the eyes lie within that.
  Fill(p, above, col.skin, 0);
  p.restore();
  // Stroked only after the restore: the lid line reaches 5.2 units to each side while the white
  // reaches 4.4, so the clip would cut off its ends.
  Stroke(p, lid, kInk, 1.7);
  // A lash flick at the outer corner.
  Line(p, outer, QPointF(outer.x() - 1.6 * inner, outer.y() - 1.4), kInk, 1.2);
}

// The two centres lie 7.5 units either side of x = 64. Each pass draws the eye first and then its
// brow, with both shapes chosen by r.eyes.
void DrawEyes(QPainter& p, const Rako& r, const RakoColours& col) {
  for (int side = 0; side < 2; ++side) {
    const bool left = side == 0;
    const QPointF c(left ? 56.5 : 71.5, 47.5);
    const double inner = left ? 1 : -1;
    switch (r.eyes) {
      case Eyes::Open: OpenEye(p, c, left, -3.4, -3.4, r.look, 0, col, false); break;
      case Eyes::Sad: OpenEye(p, c, left, -1.6, -4.0, r.look, 1.2, col, false); break;
      case Eyes::Tired: OpenEye(p, c, left, -0.8, -0.8, r.look, 1.6, col, false); break;
      case Eyes::Fierce: OpenEye(p, c, left, -4.2, -1.2, r.look, 0, col, false, 1.2); break;
      case Eyes::Evil:
        // The glow goes down first so that it surrounds the eye instead of washing over it.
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
        std::vector<QPointF> spiral;
        // The radius grows from 0 to 4.6 over 3.2 turns, about 19 degrees a step, which is fine
        // enough to look smooth. The eyes wind in opposite senses, while r.spin, in radians, turns
        // both the same way.
        for (int i = 0; i <= 60; ++i) {
          const double t = i / 60.0;
          const double a = r.spin + (left ? 1 : -1) * t * 3.2 * 2 * kPi;
          spiral.emplace_back(c.x() + 4.6 * t * std::cos(a), c.y() + 4.6 * t * std::sin(a));
        }
        Stroke(p, Through(spiral), kInk, 1.1);
        break;
      }
    }
    // Brows show the mood where the bangs leave room for them.
    QPointF b0(c.x() - 4 * inner, 39.5), b1(c.x() + 3.5 * inner, 39.5);
    // b0 is the outer end of the brow and b1 the one nearer the nose; y grows downwards. Sad moves
    // the left brow to run from (52.5, 40.7) up to (60, 37.9), and Fierce from (52.5, 38) down to
    // (60, 41.7). Moods without a case here get no brow.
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

// Since y grows downwards, a control point below the ends gives a smile and one above them a
// frown. Filled mouths use a second curve back to the starting point to close the shape.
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
      // The fangs come after the dark mouth they lie on, and have no outline.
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

void DrawRako(QPainter& p, const Rako& r) {
  const RakoColours col = ColoursFor(r);
  const double h = r.hair;

  // Exhaust flame below the nozzle.
  if (r.flame > 0 && !r.human) {
    // The tip lies len below y = 121: a flame of 20 ends at 141 and its white core at 132. Both
    // start at 119, where the nozzle, drawn later and reaching down to 121, hides their flat tops.
    const double len = r.flame;
    QPainterPath outer;
    outer.moveTo(54, 119);
    outer.cubicTo(52, 121 + len * 0.4, 60, 121 + len * 0.8, 64, 121 + len);
    outer.cubicTo(68, 121 + len * 0.8, 76, 121 + len * 0.4, 74, 119);
    outer.closeSubpath();
    Fill(p, outer,
         Vertical(
             119, 121 + len,
             {{0, Rgb(0xfff4c0)}, {0.35, Rgb(0xffa030)}, {0.8, Rgb(0xff4a20, 200)}, {1, Rgb(0xff2000, 0)}}),
         0);
    QPainterPath core;
    core.moveTo(58, 119);
    core.cubicTo(58, 121 + len * 0.3, 62, 121 + len * 0.5, 64, 121 + len * 0.55);
    core.cubicTo(66, 121 + len * 0.5, 70, 121 + len * 0.3, 70, 119);
    core.closeSubpath();
    Fill(p, core, Vertical(119, 121 + len * 0.55, {{0, Rgb(0xffffff)}, {1, Rgb(0xffe070, 60)}}), 0);
  }

  // Long hair behind her.
  QPainterPath back;
  // The crown stays put while the ends take the full h: at h = 4 the tips move from 29 and 99 to
  // 33 and 103. Both sides move the same way, so one half can't simply be mirrored to make the
  // other.
  back.moveTo(64, 22);
  back.cubicTo(44, 20, 35, 34, 36, 52);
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
    // The hem line starts and ends outside the skirt, and the clip trims it to the skirt's edge.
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
      // x is the left edge of a leg 5 wide, which puts the feet at 60 and 68, evenly about the
      // middle. The dress is drawn later and covers the tops of the legs.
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
    // The wide ink stroke under a narrower coloured one leaves an outline of 0.9 on each side. The
    // hand goes on last to cover the end of the sleeve.
    QPainterPath path;
    path.moveTo(from);
    path.quadTo(ctl, to);
    Stroke(p, path, kInk, 6.0);
    Stroke(p, path, r.human ? col.skin : col.white, 4.2);
    Fill(p, Ellipse(to, 2.5, 2.5), col.skin, 0.9);
  };
  if (r.flower) {
    // The stem comes before the hands so that they close over it, and the bloom comes last.
    Line(p, QPointF(64, 82), QPointF(64, 92), Rgb(0x3a9a4a), 1.4);
    arm({53.5, 64}, {49, 78}, {60.5, 85});
    arm({74.5, 64}, {79, 78}, {67.5, 85});
    DrawFlower(p, QPointF(64, 79), 5.5, Rgb(0xffe070), Rgb(0xff9a30), 0.3);
  } else {
    // The hands drift a fifth as far as the hair and the other way: at h = 5 the hair tips go 5 to
    // the right and both hands 1 to the left.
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
  // The gradient is fixed to the figure's coordinates, not to each shape, so the locks and bangs
  // sharing it match in tone at the same height.
  const QLinearGradient hairFill =
      Vertical(24, 66, {{0, col.hairLight}, {0.35, col.hair}, {1, col.hairDark}});
  Fill(p, lock, hairFill, 1.0);
  Fill(p, Mirrored(lock, 64), hairFill, 1.0);
  QPainterPath bangs;
  bangs.moveTo(46.5, 46);
  bangs.cubicTo(45, 30, 54, 25.5, 64, 25.5);
  bangs.cubicTo(74, 25.5, 83, 30, 81.5, 46);
  // From here the zigzag runs back from right to left, forming the points of the fringe.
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
    // The horns are drawn before the cap, and both ends of their base lie inside its outline, so
    // they seem to grow from under it.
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
    p.setClipPath(cap, Qt::IntersectClip);
    QPainterPath stripe;
    stripe.moveTo(38, 26);
    stripe.quadTo(64, 34, 90, 26);
    Stroke(p, stripe, col.white, 3.0);
    Disc(p, QPointF(64, 6.5), 3.2, 3.2, Radial(QPointF(63, 5.5), 3.5, {{0, Rgb(0xffffff)}, {1, col.metal}}));
    p.restore();
    // The stripe and the metal tip, clipped to the cap, have painted over the inner half of its
    // outline, so it is stroked again.
    Stroke(p, QPainterPath(cap), kInk, 1.1);
    p.save();
    // Moving and turning the painter lets the highlight be a plain upright ellipse at the origin.
    // The restore below is needed, or all that follows would be drawn shifted and tilted.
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

  // Drawn after the bangs and locks so that the hair can't cover the eyes or brows.
  DrawEyes(p, r, col);
  if (r.blush || r.fever) {
    // Fever wins over a plain blush when both are set, giving the stronger colour.
    const int a = r.fever ? 170 : 120;
    Disc(p, QPointF(51.5, 53.5), 3.6, 1.9, Rgb(0xff6080, a));
    Disc(p, QPointF(76.5, 53.5), 3.6, 1.9, Rgb(0xff6080, a));
  }
  DrawMouth(p, r);

  if (r.fever) {
    // Gloom lines on the forehead and a thermometer in the mouth.
    for (double x : {56.0, 60.0, 64.0, 68.0, 72.0})
      Line(p, QPointF(x, 37), QPointF(x, 41.5), Rgb(0x5a70c0, 150), 0.9);
    // This follows DrawMouth so that the stick lies over the lips; its red bulb is at the outer
    // end.
    QPainterPath stick;
    stick.moveTo(65.5, 57);
    stick.lineTo(80, 62);
    Stroke(p, stick, kInk, 2.8);
    Stroke(p, stick, Rgb(0xffffff), 1.7);
    Fill(p, Ellipse(QPointF(80.5, 62.2), 1.9, 1.9), Rgb(0xff3030), 0.8);
  }
  if (r.tear >= 0) {
    // A tear of 0 has just left the eye, and a negative one means none. At 0.5 the left streak has
    // run down to 56.5 with the drop at its end, while the right one, at half the pace, has
    // reached 54.
    const double y = 51.5 + r.tear * 10;
    Line(p, QPointF(54.5, 51.5), QPointF(54.2, y), Rgb(0x9ad8ff, 200), 1.3);
    Fill(p, Drop(QPointF(54.2, y - 1.5), 3.2), Rgb(0xa8e0ff), 0.8, Rgb(0x4a8ac0));
    Line(p, QPointF(73.5, 51.5), QPointF(73.8, 51.5 + r.tear * 5), Rgb(0x9ad8ff, 200), 1.3);
  }
  if (r.sweat) {
    Fill(p, Drop(QPointF(83, 33), 5), Rgb(0xbfe8ff), 0.9, Rgb(0x4a8ac0));
  }
}

}  // namespace

// The calls act on the figure in reverse order: the anchor goes to the origin, then come scale,
// rotation and the move to `at`. So the anchor lands on `at` whatever the size or angle. With
// anchor (64, 64), scale 0.62 and no turn, the cap's tip at y = 5 comes out 36.58 above `at`. The
// caller's transform still applies on top and is restored at the end.
void PlaceRako(QPainter& p, const Rako& r, QPointF at, double scale, double angle, QPointF anchor) {
  p.save();
  p.translate(at);
  p.rotate(angle);
  p.scale(scale, scale);
  p.translate(-anchor);
  DrawRako(p, r);
  p.restore();
}

// The layer matches the size of the device, so p must be active on one when this is called. The
// figure is placed with the default anchor.
void PlaceRakoTinted(QPainter& p, const Rako& r, QPointF at, double scale, double angle, const QColor& tint) {
  QImage layer(p.device()->width(), p.device()->height(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and any left over would be tinted and drawn as well.
  layer.fill(Qt::transparent);
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::Antialiasing);
    // The layer takes over p's transform, so the figure falls on the same pixels as if drawn
    // straight onto p.
    lp.setWorldTransform(p.worldTransform());
    PlaceRako(lp, r, at, scale, angle);
    lp.resetTransform();
    // SourceAtop paints only where the layer already has coverage and keeps its alpha. An opaque
    // tint therefore gives a silhouette with soft edges, and a translucent one lets the figure's
    // colours show through. The transform is reset first so that the rectangle below is in pixels
    // and covers the whole layer.
    lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    lp.fillRect(layer.rect(), tint);
  }
  p.save();
  // The layer already contains p's transform; leaving it set here would apply it twice.
  p.resetTransform();
  p.drawImage(0, 0, layer);
  p.restore();
}

}  // namespace art
