// The visitor-scene sheet: six cells of 100 x 180. We stand on the hilltop beside her at night;
// a path winds up from the valley and its town lights, and a visitor with a lantern climbs it,
// nearer and larger in each of cells 1 to 5. Cell 0 is the empty scene.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/draw.h"
#include "art/drawings.h"
#include "art/rako.h"

namespace art {
namespace {

// A point on a Catmull-Rom curve through `pts`, t from 0 to 1 over the whole curve.
QPointF CurvePoint(const std::vector<QPointF>& pts, double t) {
  const double span = t * static_cast<double>(pts.size() - 1);
  const size_t i = std::min(static_cast<size_t>(span), pts.size() - 2);
  const double u = span - static_cast<double>(i);
  const QPointF p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1],
                p3 = pts[std::min(i + 2, pts.size() - 1)];
  const double u2 = u * u, u3 = u2 * u;
  return 0.5 * ((2 * p1) + (-p0 + p2) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u2 +
                (-p0 + 3 * p1 - 3 * p2 + p3) * u3);
}

// The path up the hill: its centre line from the valley (far) to our feet (near).
const std::vector<QPointF> kHillPath = {{47, 111}, {31, 121}, {53, 135}, {25, 153}, {33, 183}};

double PathWidth(double t) { return 1.5 + 20 * t * t; }

void HillPath(QPainter& p) {
  std::vector<QPointF> left, right;
  const int steps = 80;
  for (int i = 0; i <= steps; ++i) {
    const double t = i / static_cast<double>(steps);
    const QPointF c = CurvePoint(kHillPath, t);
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
  for (auto it = right.rbegin(); it != right.rend(); ++it) path.lineTo(*it);
  path.closeSubpath();
  Fill(p, path, Vertical(110, 180, {{0, Rgb(0x6a6a8a)}, {1, Rgb(0x4a4660)}}), 0);
  // Stones along it.
  Rng rng(23);
  for (int i = 0; i < 18; ++i) {
    const double t = rng.Range(0.3, 1.0);
    const QPointF c = CurvePoint(kHillPath, t) + QPointF(rng.Range(-0.5, 0.5) * PathWidth(t), 0);
    Disc(p, c, 0.4 + t * 1.3, 0.3 + t * 0.8, Rgb(0x8a88a8, 200));
  }
}

void NightHill(QPainter& p, int cell) {
  p.fillRect(QRectF(0, 0, 100, 180),
             Vertical(0, 112, {{0, Rgb(0x060a22)}, {0.55, Rgb(0x141e4c)}, {1, Rgb(0x3c3a74)}}));
  Stars(p, QRectF(0, 0, 100, 96), 70, 5, cell);
  // Crescent moon.
  QPainterPath moon = Ellipse(QPointF(19, 22), 8, 8).subtracted(Ellipse(QPointF(23.5, 19), 7, 7));
  Glow(p, QPointF(17, 23), 20, Rgb(0xfff2c0, 70));
  Fill(p, moon, Rgb(0xfff4cc), 0);
  // Far mountains.
  const QPainterPath peaks =
      Through({{0, 96}, {12, 88}, {22, 92}, {38, 82}, {52, 91}, {66, 86}, {80, 93}, {92, 87}, {100, 90}});
  Fill(p, Land(peaks, 120), Vertical(82, 104, {{0, Rgb(0x2c3466)}, {1, Rgb(0x1a2048)}}), 0);
  // The valley with the town's lights.
  Fill(p, Land(Curve({0, 101}, {50, 96}, {100, 102}), 125), Rgb(0x121838), 0);
  Rng rng(41);
  for (int i = 0; i < 34; ++i) {
    const double side = rng.Range(-1, 1);
    const double x = 58 + side * rng.Range(4, 40);
    const double y = rng.Range(101, 110);
    const QColor light = (i % 4 == 0) ? Rgb(0xffa860) : Rgb(0xffe08a);
    Glow(p, QPointF(x, y), 2.2, Alpha(light, 120));
    Disc(p, QPointF(x, y), 0.45, 0.45, light);
  }
  // The near slope of our hill, lit by the moon along its far edge.
  QPainterPath rim;
  rim.moveTo(0, 116);
  rim.cubicTo(20, 109, 40, 112, 60, 110);
  rim.cubicTo(75, 108, 90, 111, 100, 107);
  Fill(p, Land(rim, 180), Vertical(107, 180, {{0, Rgb(0x26484e)}, {0.4, Rgb(0x183238)}, {1, Rgb(0x0c1a20)}}),
       0);
  Stroke(p, rim, Rgb(0x7aa0a0, 150), 0.8);
  HillPath(p);
  // Grass tufts, larger near us.
  Rng grass(77);
  for (int i = 0; i < 70; ++i) {
    const double y = grass.Range(114, 180);
    const double x = grass.Range(0, 100);
    const double t = (y - 110) / 70;
    const double hgt = 1 + t * 6;
    const QColor c = Mix(Rgb(0x3a6a62), Rgb(0x1e3e3a), grass.Uniform());
    Line(p, QPointF(x, y), QPointF(x - hgt * 0.3, y - hgt), c, 0.5 + t * 0.6);
    Line(p, QPointF(x, y), QPointF(x + hgt * 0.35, y - hgt * 0.9), c, 0.5 + t * 0.6);
  }
}

// A hooded visitor with a lantern, standing at `feet`, `height` pixels tall.
void Traveller(QPainter& p, QPointF feet, double height, int step) {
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
  cloak.setFillRule(Qt::WindingFill);
  const QPainterPath figure = cloak.simplified();
  Fill(p, figure,
       Horizontal(feet.x() - 0.25 * h, feet.x() + 0.25 * h,
                  {{0, Rgb(0x4a4478)}, {0.4, Rgb(0x2a2446)}, {1, Rgb(0x6a4a40)}}),
       std::max(0.3, h * 0.015), Rgb(0x0c0a18));
  // The lantern's warm light on the near side.
  p.save();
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

}  // namespace

void scene_sheet(QPainter& p, QSize) {
  // Where the visitor stands at arrival steps 1 to 5: along the path and growing.
  const double along[] = {0.06, 0.28, 0.5, 0.72, 0.93};
  const double heights[] = {7, 11, 17, 27, 44};
  Cells(p, QSizeF(100, 180), 6, 1, [&](int cell, int) {
    NightHill(p, cell);
    if (cell > 0) {
      const size_t k = static_cast<size_t>(cell - 1);
      Traveller(p, CurvePoint(kHillPath, along[k]), heights[k], cell);
    }
    // She stands on the crest beside us, her hair stirring in the night wind.
    Rako r;
    r.hair = (cell % 2) ? 1.5 : 0;
    r.look = cell == 0 ? 0 : -1.2;
    PlaceRakoTinted(p, r, QPointF(77, 174), 0.52, 0, Rgb(0x1c2460, 95));
  });
}

}  // namespace art
