// The missile sheet: her portraits by condition, 2 columns by 7 rows of 128 x 128.
#include <QPainterPath>
#include <cmath>
#include <iterator>

#include "art/draw.h"
#include "art/drawings.h"
#include "art/rako.h"

namespace art {
namespace {

// Where she stands in a portrait cell. The runaway display zooms into the first normal frame and
// launch and explosion pulse by showing 4 pixels less on each side, so she keeps clear of them.
const QPointF kPortraitFeet(64, 123);
// The default anchor is the nozzle at design y 121, so at this scale the nose tip (y 5) lands at
// 123 - 116 * 0.95 = 12.8. Both ends stay inside the 4 pixel margin that the pulse hides.
constexpr double kPortraitScale = 0.95;

// Fills the whole cell, so it has to run before anything else in a portrait. The stops run from
// the cell's top at 0 to its bottom at 1.
void PortraitFrame(QPainter& p, Stops stops) { p.fillRect(kCell, Vertical(0, 128, stops)); }

// The frame is 0 or 1 and picks one of two poses. The clouds drift by multiples of it, while her
// look, hair, mouth and tilt switch between two values.
void NormalCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0x8ecdf8)}, {0.7, Rgb(0xd4eeff)}, {1, Rgb(0xeaf7ff)}});
  Cloud(p, QPointF(24 + frame * 3, 30), 34, Rgb(0xffffff), Rgb(0xdcecf8));
  Cloud(p, QPointF(106 - frame * 2, 50), 28, Rgb(0xffffff), Rgb(0xdcecf8));
  // A grassy rise under her feet.
  Fill(p, Land(Curve({0, 116}, {64, 104}, {128, 116}), 128),
       Vertical(106, 128, {{0, Rgb(0x8ad878)}, {1, Rgb(0x4aa850)}}), 0);
  Sparkle(p, QPointF(frame ? 100 : 98, frame ? 22 : 26), frame ? 4.5 : 3, Rgb(0xffffff, 230));
  Rako r;
  r.look = frame ? 0.8 : 0;
  r.hair = frame ? 2.5 : 0;
  r.mouth = frame ? Mouth::Open : Mouth::Smile;
  PlaceRako(p, r, kPortraitFeet, kPortraitScale, frame ? 2.0 : 0);
}

void LaunchCell(QPainter& p) {
  PortraitFrame(p, {{0, Rgb(0x4a78c8)}, {0.55, Rgb(0xf0a060)}, {1, Rgb(0xffd080)}});
  // Speed lines rushing down past her.
  Rng rng(71);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Range(8, 120);
    // Skips the band where she and her flame stand, so fewer than 14 lines may appear. The skip
    // comes before y and the length are drawn, and moving it would change which random numbers the
    // later lines get.
    if (x > 36 && x < 92) continue;
    const double y = rng.Range(8, 90);
    Line(p, QPointF(x, y), QPointF(x, y + rng.Range(12, 26)), Rgb(0xffffff, 150), 1.2);
  }
  // Smoke billowing from the pad.
  for (int i = 0; i < 9; ++i) {
    // Nine puffs from x 10 to 118 span the cell. Radii cycle through 12, 15 and 18 while the
    // centres alternate between y 120 and 116, which keeps the bank from looking regular.
    const double x = 10 + i * 13.5;
    const double rr = 12 + (i % 3) * 3;
    const QPointF c(x, 120 - (i % 2) * 4);
    Puff(p, c, rr, 0.8, {{0, Rgb(0xffffff)}, {0.7, Rgb(0xe8e0e0)}, {1, Rgb(0xc8c0c8)}});
  }
  Rako r = Flying(26);
  r.hair = -1;
  // She stands higher and smaller than in the other portraits: with the nozzle at y 104 her nose
  // reaches 104 - 116 * 0.8 = 11.2, and 24 pixels stay free below for flame and smoke. The smoke
  // is already painted, so she comes out in front of it.
  PlaceRako(p, r, QPointF(64, 104), 0.8);
  Glow(p, QPointF(64, 104), 14, Rgb(0xfff0b0, 160));
}

// The one portrait without her: the blast fills the cell, and the ring goes on afterwards so that
// it shows over the fire.
void ExplosionCell(QPainter& p) {
  PortraitFrame(p, {{0, Rgb(0x2a0a10)}, {1, Rgb(0x5a1a10)}});
  Explosion(p, QPointF(64, 64), 56, 7);
  // Shock ring.
  Ring(p, QPointF(64, 64), 40, 40, Rgb(0xffffff, 120), 1.6);
}

void IllnessCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0xb8d0bc)}, {1, Rgb(0x8aa494)}});
  // Dizzy rings floating round her head.
  for (int i = 0; i < 3; ++i) {
    // Three stars sit a third of a turn apart on a flat ellipse round (64, 24), and frame 1 moves
    // them on by 0.6 radians. In frame 0 the first is at (98, 24) and the second near (47, 31).
    const double a = frame * 0.6 + i * 2 * kPi / 3;
    const QPointF c(64 + 34 * std::cos(a), 24 + 8 * std::sin(a));
    Fill(p, Star(c, 4, 1.6, 5, a), Rgb(0xf8f0a0), 0.8, Rgb(0x7a7040));
  }
  // Wobbly heat lines.
  for (int i = 0; i < 4; ++i) {
    QPainterPath wave;
    // Gives x 12 and 22 on the left, 104 and 114 on the right, leaving the middle free for her.
    // Frame 1 shifts all four by 1.5.
    const double x = (i < 2 ? 12 : 104) + (i % 2) * 10 + frame * 1.5;
    wave.moveTo(x, 60);
    // Each piece starts and ends on the line's own x and only its control point swings 4 pixels
    // aside, so the bends alternate left and right down to y 102.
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
  // Position and tilt change together so that she sways: frame 0 stands at x 66 leaning clockwise,
  // frame 1 at x 62 leaning the other way.
  PlaceRako(p, r, kPortraitFeet + QPointF(frame ? -2 : 2, 0), kPortraitScale, frame ? -3.5 : 3.0);
}

void SorrowCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0x1a2450)}, {1, Rgb(0x3a4a7a)}});
  Rako r;
  r.eyes = Eyes::Sad;
  r.mouth = Mouth::Frown;
  // Any value from 0 up shows a tear, so the two frames let the same tear run from a quarter of
  // its way to near the end.
  r.tear = frame ? 0.85 : 0.25;
  r.look = -0.6;
  r.hair = frame ? -1.5 : 0;
  PlaceRako(p, r, kPortraitFeet, kPortraitScale, frame ? -1.2 : 0);
  // Rain falling in front of her.
  Rng rng(311);
  for (int i = 0; i < 34; ++i) {
    const double x = rng.Range(0, 128);
    // Both frames seed the generator alike, so each drop keeps its x and only falls 9 pixels, the
    // height of its own streak. The remainder brings a drop that leaves the bottom back at the
    // top: 125 becomes 134 and then 6.
    const double y = std::fmod(rng.Range(0, 128) + frame * 9, 128.0);
    Line(p, QPointF(x, y), QPointF(x - 2, y + 9), Rgb(0xaac8ff, 150), 1.0);
  }
  // Puddle ripples.
  Ring(p, QPointF(frame ? 30 : 96, 122), frame ? 9 : 6, frame ? 2.4 : 1.6, Rgb(0xaac8ff, 120), 0.9);
}

void KindnessCell(QPainter& p, int frame) {
  PortraitFrame(p, {{0, Rgb(0xffc4dc)}, {1, Rgb(0xfff0f6)}});
  Glow(p, QPointF(64, 60), 60, Rgb(0xffffff, 150));
  const QPointF hearts[] = {{16, 30}, {108, 22}, {20, 84}, {110, 76}, {98, 104}, {30, 110}};
  for (size_t i = 0; i < std::size(hearts); ++i) {
    // In frame 1 the hearts rise 5 pixels and sway 2, even ones to the left and odd ones to the
    // right: the first goes from (16, 30) to (14, 25).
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
    Line(p, QPointF(x, 6), QPointF(x, 28 + (i % 3) * 10), Rgb(0x303040, 90), 1.4);
  }
  Rako r;
  r.eyes = Eyes::Tired;
  r.mouth = Mouth::Wavy;
  r.sweat = true;
  r.hair = -2;
  r.look = -1;
  // The tilt turns her about the nozzle, which carries her nose roughly 10 pixels to the left,
  // away from the cloud drawn next at the upper right.
  PlaceRako(p, r, kPortraitFeet + QPointF(-2, 1), kPortraitScale, -5);
  // A scribbled storm cloud above her head.
  Cloud(p, QPointF(96, 18), 40, Rgb(0x4a4a58), Rgb(0x2a2a36));
  QPainterPath scribble;
  scribble.moveTo(82, 16);
  // The ends all lie on y 16 while the control points alternate between y 8 and 22, which makes
  // the line loop above and below the cloud's middle.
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
    // The tongues are tallest in the middle: the tip is near y 20 for i = 5 and near y 65 at both
    // ends, each moved by up to 4 at random.
    const double top = 20 + std::abs(i - 5) * 9 + rng.Range(-4, 4);
    aura.quadTo(x - 4, top + 14, x, top);
    aura.quadTo(x + 2, top + 12, x + 4.2, top + 16);
  }
  aura.lineTo(106, 124);
  aura.closeSubpath();
  // The gradient is fully clear at y 10, so the tall middle tips fade out instead of ending in a
  // hard edge. She is drawn after it and stands in front.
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
    // The outline runs from the back to the left wing tip, along the scalloped lower edge to the
    // right tip and home again. The two halves mirror each other about b.x(), 16 pixels across.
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
  Fill(p, Land(Curve({0, 108}, {40, 98}, {128, 106}), 128),
       Vertical(98, 128, {{0, Rgb(0xa8e08a)}, {1, Rgb(0x5ab060)}}), 0);
  for (int i = 0; i < 6; ++i)
    DrawFlower(p, QPointF(10 + i * 22 + (i % 2) * 4, 114 + (i % 3) * 4), 3.5,
               (i % 2) ? Rgb(0xffffff) : Rgb(0xff9ac0), Rgb(0xffd040), frame * 0.4, 0.5);
  // Butterfly.
  const QPointF b(frame ? 22 : 18, frame ? 40 : 46);
  // The wings flap by halving their height in frame 1, while the butterfly moves up and to the
  // right. Her eyes turn left towards it in that frame.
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

}  // namespace

// Cell functions draw in coordinates of their own 128 x 128 cell and rely on Cells to place them.
// In most rows the column serves as the animation frame; rows 1 and 5 instead hold two unrelated
// pictures, so their functions take no frame.
void missile_sheet(QPainter& p, QSize) {
  Cells(p, kCell.size(), 2, 7, [&p](int col, int row) {
    switch (row) {
      case 0: NormalCell(p, col); break;
      case 1: col == 0 ? LaunchCell(p) : ExplosionCell(p); break;
      case 2: IllnessCell(p, col); break;
      case 3: SorrowCell(p, col); break;
      case 4: KindnessCell(p, col); break;
      case 5: col == 0 ? FrustrationCell(p) : EvilCell(p); break;
      default: HumanCell(p, col); break;
    }
  });
}

}  // namespace art
