// The test sheet: ten cells of 128 x 128 on the test range. She stands on the pad at the lower
// left, the target tower stands on the horizon at the right.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art/draw.h"
#include "art/drawings.h"
#include "art/rako.h"

namespace art {
namespace {

// The foot of the tower, on the horizon line where the desert floor begins. The flight path,
// tower, rubble, flash and mushroom cloud are all measured from it, so moving it moves them
// together, but its y must stay equal to the 84 written out in TestRange.
const QPointF kTarget(96, 84);

// Her flight from the pad to the target.
QPainterPath FlightPath() {
  QPainterPath path;
  path.moveTo(30, 106);
  // The first control point lies almost straight above the pad, so she leaves steeply; the last
  // lies high above the target, so she comes down on it from above. The trail and her own position
  // both read this curve and therefore agree.
  path.cubicTo(33, 30, 76, 8, kTarget.x(), kTarget.y() - 4);
  return path;
}

// Paints the entire cell, so it comes before smoke, missile and blast. Cells 0 to 5 show the
// tower, 6 to 9 its rubble, and from 7 on the sky glows.
void TestRange(QPainter& p, int cell) {
  const bool fire = cell >= 7;
  p.fillRect(kCell, Vertical(0, 84, {{0, Rgb(0x5aa0e6)}, {1, Rgb(0xd4ecfa)}}));
  if (fire) {
    // Runs through 1/3, 2/3 and 1 for cells 7 to 9, giving the top of the sky an alpha of 13, 26
    // and 40. Dividing by 3.0 matters, as whole numbers would give 0 for the first two.
    const double heat = (cell - 6) / 3.0;
    p.fillRect(kCell, Vertical(0, 90,
                               {{0, Rgb(0xff8040, static_cast<int>(40 * heat))},
                                {1, Rgb(0xffa040, static_cast<int>(150 * heat))}}));
  }
  Cloud(p, QPointF(24, 22), 30, Rgb(0xffffff), Rgb(0xdde8f4));
  // Far hills.
  QPainterPath hills = Curve({0, 84}, {20, 74}, {44, 80});
  hills.quadTo(70, 72, 100, 79);
  hills.quadTo(116, 76, 128, 80);
  // The hills reach down to 86, and the floor painted next starts at 84, so the overlap leaves no
  // gap at the horizon.
  Fill(p, Land(hills, 86), Rgb(0x9ab4c8), 0);
  // Desert floor.
  p.fillRect(QRectF(0, 84, 128, 44), Vertical(84, 128, {{0, Rgb(0xe0c890)}, {1, Rgb(0xb8965a)}}));
  Rng rng(17);
  for (int i = 0; i < 26; ++i) {
    const double y = rng.Range(86, 127);
    // Depth from 0 at the horizon towards 1 at the lower edge; stones grow with it, from about 0.7
    // to 2.6 in half width. The fixed seed puts them in the same places in each cell.
    const double t = (y - 84) / 44;
    Disc(p, QPointF(rng.Range(0, 128), y), 0.6 + t * 2, 0.3 + t * 0.8, Rgb(0xa08050, 160));
  }
  // The target: a tower with a flag, or its rubble after the hit.
  if (cell < 6) {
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
    for (const auto& [rx, ry] : {std::pair{12.0, 2.4}, std::pair{6.0, 1.2}})
      Ring(p, QPointF(kTarget.x(), kTarget.y() + 1.5), rx, ry, Rgb(0xd03030, 180), 0.8);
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
  // The outline is drawn a second time because the yellow stripes have covered parts of the first
  // one.
  Stroke(p, QPainterPath(Polygon({{8, 122}, {52, 122}, {48, 114}, {12, 114}})), kInk, 0.8);
  Gantry(p, {.left = 10, .right = 15, .bottom = 114, .top = 52, .firstBar = 56, .bay = 7.5, .bays = 8},
         Rgb(0x8a3020), 1.3, 0.7);
  // The arm reaches from the gantry towards her only while she waits; from cell 1 on it is gone.
  if (cell == 0) Line(p, QPointF(15, 74), QPointF(22, 74), Rgb(0x8a3020), 1.2);
}

// Smoke trail from the pad to the point reached at fraction `upTo` of the flight.
void Trail(QPainter& p, double upTo, int fade) {
  const QPainterPath flight = FlightPath();
  const int steps = 60;
  for (int i = 0; i < steps; ++i) {
    const double t0 = upTo * i / steps, t1 = upTo * (i + 1) / steps;
    const double w = 6 * (1 - t0) + 1;
    // Smoke is wide and thin at the pad and narrow and dense near her: width 7 with alpha 76 at
    // the start, almost 1 and 190 at the far end of the flight. The fade is taken off afterwards,
    // and the clamp keeps the alpha from going negative.
    const int a = std::max(0, static_cast<int>(190 * (0.4 + 0.6 * t0)) - fade);
    Line(p, flight.pointAtPercent(t0), flight.pointAtPercent(t1), Rgb(0xffffff, a), w);
  }
}

// Stage 1 is a low fireball with its own drawing and an early return. Stages 2 and 3 share the
// code below, where the cap climbs from y 52 to 36 and widens.
void MushroomCloud(QPainter& p, int stage) {
  const QPointF g = kTarget;
  if (stage == 1) {
    Glow(p, g + QPointF(0, -8), 30, Rgb(0xffe0a0, 200));
    Disc(p, g + QPointF(0, -1), 22, 5, Radial(g, 22, {{0, Rgb(0x9a8070)}, {1, Rgb(0x9a8070, 0)}}));
    Explosion(p, g + QPointF(0, -9), 12, 3);
    return;
  }
  const double top = stage == 2 ? 52 : 36;
  const double capRx = stage == 2 ? 17 : 27;
  const double capRy = stage == 2 ? 11 : 15;
  Glow(p, QPointF(g.x(), top + 8), capRx * 2, Rgb(0xffa050, 140));
  // Dust skirt at the ground.
  Disc(p, g + QPointF(0, -2), capRx * 1.2, 5,
       Radial(g, capRx * 1.2, {{0, Rgb(0xa08070)}, {0.8, Rgb(0x8a7060, 200)}, {1, Rgb(0x8a7060, 0)}}));
  // Stem.
  QPainterPath stem;
  // The stem is 16 wide at the ground, pinched in the middle and 14 wide at the top. It ends at
  // top + 6, where the cap painted later hides its flat edge.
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
    // Goes from pi to 2 pi, where the sine is negative and so points up the screen: the puffs form
    // an arch from left over the top to right. Dividing by puffs - 1 puts one at each end.
    const double a = kPi + kPi * i / (puffs - 1);
    const QPointF c(g.x() + capRx * 0.72 * std::cos(a), top + capRy * 0.5 * std::sin(a) + 3);
    const double pr = capRy * rng.Range(0.55, 0.75);
    Puff(p, c, pr, 0.9, {{0, Rgb(0xffc070)}, {0.7, Rgb(0xe07a3a)}, {1, Rgb(0x8a4028)}});
  }
  const QPointF cc(g.x(), top + 2);
  // The bright core covers the inner sides of the puffs and leaves their outer billows showing;
  // the dark ellipse after it shades the underside.
  Disc(p, cc, capRx * 0.8, capRy * 0.75,
       Radial(cc, capRx, {{0, Rgb(0xfff0b0)}, {0.5, Rgb(0xffa040)}, {1, Rgb(0xc05a30)}}));
  Disc(p, QPointF(g.x(), top + capRy * 0.55), capRx * 0.75, capRy * 0.25, Rgb(0x8a4028, 170));
}

}  // namespace

void test_sheet(QPainter& p, QSize) {
  const QPainterPath flight = FlightPath();
  const double along[] = {0.22, 0.45, 0.68, 0.88};
  // Paired by index with the fractions above, for cells 2 to 5. She shrinks as she flies off, from
  // about 38 pixels to under 10.
  const double scales[] = {0.3, 0.19, 0.12, 0.075};
  Cells(p, kCell.size(), 10, 1, [&](int cell, int) {
    TestRange(p, cell);
    if (cell == 0) {
      Rako r;
      r.eyes = Eyes::Open;
      r.mouth = Mouth::Open;
      r.blush = true;
      PlaceRako(p, r, QPointF(30, 115), 0.42);
    } else if (cell == 1) {
      for (int i = 0; i < 7; ++i) {
        const QPointF c(12 + i * 6.5, 114 - (i % 2) * 3);
        const double rr = 7 + (i % 3) * 2;
        Puff(p, c, rr, 0.8, {{0, Rgb(0xffffff)}, {0.7, Rgb(0xeeeaea)}, {1, Rgb(0xc8c0c8, 0)}});
      }
      PlaceRako(p, Flying(30), QPointF(30, 100), 0.42, 4);
      Glow(p, QPointF(30, 112), 12, Rgb(0xfff0b0, 180));
    } else if (cell <= 5) {
      const size_t k = static_cast<size_t>(cell - 2);
      Trail(p, along[k], 0);
      // Qt measures the path's angle counterclockwise from the right, while she points up and
      // turns clockwise. Climbing straight up (90) gives 0, level flight to the right (0) gives
      // 90, and a dive at 315 gives -225, the same as 135.
      const double angle = 90 - flight.angleAtPercent(along[k]);
      // Anchored at the middle of the design space rather than the nozzle, so her body is centred
      // on the path and covers the trail's end.
      PlaceRako(p, Flying(36), flight.pointAtPercent(along[k]), scales[k], angle, QPointF(64, 64));
    } else if (cell == 6) {
      Trail(p, 0.97, 60);
      // The flash of the hit.
      Glow(p, kTarget + QPointF(0, -6), 40, Rgb(0xffffff, 230));
      Fill(p, Star(kTarget + QPointF(0, -6), 18, 4, 8), Rgb(0xffffff), 0);
      Fill(p, Star(kTarget + QPointF(0, -6), 10, 3, 8, 0.2), Rgb(0xfff4a0), 0);
    } else {
      // The fade is 140, 190 and 240. Cell 7 keeps a faint rest near the target, at most alpha 44,
      // and in cells 8 and 9 the clamp in Trail leaves nothing visible.
      Trail(p, 0.97, 140 + (cell - 7) * 50);
      MushroomCloud(p, cell - 6);
    }
  });
}

}  // namespace art
