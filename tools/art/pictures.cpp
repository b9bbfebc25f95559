// The picture items, 256 x 256: the town, the factory, the sunset, the enemy's skyline, the
// children's crayon drawings, the starry sky and the festival.
#include <QPainterPath>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "art/draw.h"
#include "art/drawings.h"
#include "art/rako.h"

namespace art {
namespace {

// A wobbly crayon line through `pts`, as a child draws.
void Crayon(QPainter& p, std::initializer_list<QPointF> pts, const QColor& c, double width,
            std::uint32_t seed) {
  Rng rng(seed);
  std::vector<QPointF> wobbly;
  for (const QPointF& pt : pts) {
    wobbly.push_back(pt + rng.Point(-1.2, 1.2, -1.2, 1.2));
  }
  Stroke(p, Through(wobbly), Alpha(c, 220), width);
}

// Paper with a faint grain, the ground of the children's drawings.
void Paper(QPainter& p, const QColor& tone, std::uint32_t seed) {
  p.fillRect(kPicture, tone);
  Rng rng(seed);
  for (int i = 0; i < 500; ++i) Disc(p, rng.Point(0, 256, 0, 256), 0.7, 0.7, Alpha(tone.darker(108), 120));
}

// A crayon scribble filling a rectangle: strokes back and forth.
void Scribble(QPainter& p, const QRectF& r, const QColor& c, double step, std::uint32_t seed) {
  Rng rng(seed);
  for (double y = r.top(); y < r.bottom(); y += step) {
    const double drop = rng.Range(-1, 1);
    const double right = r.right() - rng.Range(0, 2);
    const double left = r.left() + rng.Range(0, 2);
    Line(p, QPointF(left, y), QPointF(right, y + drop), Alpha(c, 170), step * 1.1);
  }
}

}  // namespace

// The town below the hill at dusk, lights coming on.
void picture_town(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 150, {{0, Rgb(0x2a2a6a)}, {0.55, Rgb(0x9a5a8a)}, {1, Rgb(0xffb07a)}}));
  Stars(p, QRectF(0, 0, 256, 70), 40, 12);
  Glow(p, QPointF(200, 132), 60, Rgb(0xffd090, 160));
  // Mountains beyond the town.
  Fill(p,
       Land(Through({{0, 132}, {40, 110}, {70, 124}, {110, 100}, {150, 122}, {190, 112}, {256, 128}}), 160),
       Vertical(100, 150, {{0, Rgb(0x5a4a7a)}, {1, Rgb(0x3a3a5a)}}), 0);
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
  Fill(p, Land(Curve({0, 214}, {128, 200}, {256, 220}), 256),
       Vertical(200, 256, {{0, Rgb(0x3a5a4a)}, {1, Rgb(0x1a2a24)}}), 0);
  Rng grass(5);
  for (int i = 0; i < 90; ++i) {
    const QPointF c = grass.Point(0, 256, 212, 256);
    const double height = grass.Range(3, 7);
    const double lean = grass.Range(-2, 2);
    Line(p, c, c + QPointF(lean, -height), Rgb(0x5a8a6a), 1.0);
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
      const QPointF c(x + i * 9 + rng.Range(-3, 3), 76 - i * 9);
      const double r = 8 + i * 2.2;
      Puff(p, c, r, 0.8, {{0, Rgb(0x6a6a74, 230)}, {0.6, Rgb(0x7a7a84, 160)}, {1, Rgb(0x8a8a94, 0)}});
    }
    Fill(p, Polygon({{x - 6, 170}, {x - 4, 76}, {x + 4, 76}, {x + 6, 170}}), Rgb(0xc04a3a), 1.0);
    for (double y = 84; y < 170; y += 20) p.fillRect(QRectF(x - 5, y, 10, 8), Rgb(0xf0f0f0));
  }
  // Saw-tooth sheds.
  QPainterPath shed;
  shed.moveTo(0, 200);
  shed.lineTo(0, 150);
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
  Gantry(p, {.left = 196, .right = 236, .bottom = 210, .top = 40, .firstBar = 44, .bay = 10, .bays = 17},
         Rgb(0x5a5a64), 2.2, 1.0);
  QPainterPath rocket;
  rocket.moveTo(216, 50);
  rocket.cubicTo(226, 66, 228, 80, 228, 96);
  rocket.lineTo(228, 184);
  rocket.lineTo(204, 184);
  rocket.lineTo(204, 96);
  rocket.cubicTo(204, 80, 206, 66, 216, 50);
  Fill(p, rocket, Horizontal(204, 228, {{0, Rgb(0xb8c0cc)}, {0.35, Rgb(0xffffff)}, {1, Rgb(0x98a0ac)}}), 1.2);
  p.save();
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
    const double half = 30 - i * 0.45 + rng.Range(-4, 4);
    const double right = 150 + half + rng.Range(-6, 6);
    const double left = 150 - half + rng.Range(-6, 6);
    Line(p, QPointF(left, y), QPointF(right, y), Rgb(0xffe0a0, 230 - i * 4), 1.2);
  }
  for (int i = 0; i < 30; ++i) {
    const double x = rng.Range(0, 256);
    const double y = rng.Range(160, 250);
    Line(p, QPointF(x, y), QPointF(x + rng.Range(6, 16), y), Rgb(0xff9ab0, 90), 1.0);
  }
  // The cliff and its lighthouse.
  Fill(p, Polygon({{0, 120}, {30, 118}, {50, 134}, {62, 170}, {80, 256}, {0, 256}}), Rgb(0x2a1a30), 0);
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
  while (x < 256) {
    const double w = rng.Range(6, 16);
    const double h = rng.Range(10, 46);
    city.lineTo(x, 160 - h);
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
  Rng lights(62);
  for (int i = 0; i < 80; ++i)
    p.fillRect(QRectF(lights.Point(0, 256, 126, 158), QSizeF(1.2, 1.2)), Rgb(0xffb060, 200));
  for (int i = 0; i < 6; ++i) Glow(p, lights.Point(10, 246, 112, 130), 3, Rgb(0xff3030, 230));
  // The sea between, and the shore we stand on with its wire fence.
  p.fillRect(QRectF(0, 160, 256, 96), Vertical(160, 256, {{0, Rgb(0x3a1a28)}, {1, Rgb(0x0a0810)}}));
  Rng waves(63);
  for (int i = 0; i < 40; ++i) {
    const double wx = waves.Range(0, 256);
    const double wy = waves.Range(164, 220);
    Line(p, QPointF(wx, wy), QPointF(wx + waves.Range(4, 12), wy), Rgb(0xc06040, 100), 0.9);
  }
  Fill(p, Land(Curve({0, 226}, {128, 214}, {256, 232}), 256), Rgb(0x141018), 0);
  for (double px = 10; px < 256; px += 40)
    Line(p, QPointF(px, 250), QPointF(px + 2, 208), Rgb(0x3a3038), 2.0);
  for (double y : {214.0, 226.0, 238.0}) {
    QPainterPath wire;
    wire.moveTo(0, y);
    for (double wx = 0; wx < 256; wx += 8)
      wire.lineTo(wx + 4, y + ((static_cast<int>(wx) / 8) % 2 ? -1.5 : 1.5));
    Stroke(p, wire, Rgb(0x5a4a50), 0.9);
  }
}

// Takeshi's crayon drawing of his secret base on the hill, with Rako looking in at the window.
void picture_secret_base(QPainter& p, QSize) {
  Paper(p, Rgb(0xfbf6e8), 3);
  Scribble(p, QRectF(0, 8, 256, 70), Rgb(0x8ac8f0), 4, 5);  // sky
  // The sun in the corner, with its rays.
  Fill(p, Ellipse(QPointF(36, 40), 18, 18), Alpha(Rgb(0xff9a30), 210), 0);
  for (int i = 0; i < 10; ++i) {
    const double a = i * 2 * kPi / 10;
    Crayon(p,
           {QPointF(36 + 22 * std::cos(a), 40 + 22 * std::sin(a)),
            QPointF(36 + 32 * std::cos(a), 40 + 32 * std::sin(a))},
           Rgb(0xff7a20), 2.4, 40 + static_cast<std::uint32_t>(i));
  }
  // The green hill.
  const QPainterPath hill = Land(Curve({0, 200}, {128, 120}, {256, 190}), 256);
  p.save();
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
  Fill(p, Polygon({{143, 112}, {150, 146}, {136, 146}}), Alpha(Rgb(0xffffff), 230), 1.2, Rgb(0x5a5a7a));
  Disc(p, QPointF(141, 134), 1.2, 1.2, kInk);
  Disc(p, QPointF(145.5, 134), 1.2, 1.2, kInk);
  Crayon(p, {{140.5, 139}, {143, 140.5}, {146, 139}}, Rgb(0xd03a5a), 1.2, 15);
  // Takeshi and Miho, stick figures waving.
  for (const auto& [x, dress] : {std::pair{184.0, false}, std::pair{214.0, true}}) {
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
  p.translate(128, 110);
  p.rotate(-32);
  p.fillRect(QRectF(-220, -26, 440, 52),
             Vertical(-26, 26, {{0, Rgb(0xc8d0ff, 0)}, {0.5, Rgb(0xc8d0ff, 70)}, {1, Rgb(0xc8d0ff, 0)}}));
  Rng rng(31);
  for (int i = 0; i < 260; ++i) {
    const int alpha = static_cast<int>(rng.Range(90, 220));
    const double band = rng.Range(-22, 22);
    const double y = band * rng.Uniform();
    const double x = rng.Range(-200, 200);
    Disc(p, QPointF(x, y), 0.5, 0.5, Rgb(0xffffff, alpha));
  }
  p.restore();
  Stars(p, QRectF(0, 0, 256, 190), 90, 77);
  // A shooting star.
  Line(p, QPointF(190, 40), QPointF(150, 64), Rgb(0xffffff, 180), 1.2);
  Glow(p, QPointF(190, 40), 6, Rgb(0xffffff, 220));
  // The hill and the telescope on it.
  Fill(p, Land(Curve({0, 216}, {128, 180}, {256, 214}), 256), Rgb(0x0a1020), 0);
  Line(p, QPointF(60, 204), QPointF(50, 226), Rgb(0x0a1020), 2);
  Line(p, QPointF(60, 204), QPointF(70, 226), Rgb(0x0a1020), 2);
  Line(p, QPointF(54, 206), QPointF(74, 186), Rgb(0x0a1020), 5);
  // Her shadow at the top of the hill.
  Rako r;
  r.eyes = Eyes::Closed;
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
      const double y = y0 + 48 * t * (1 - t) + 8;
      Glow(p, QPointF(x, y), 16, Rgb(0xffa040, 110));
      Fill(p, Ellipse(QPointF(x, y), 6, 8),
           Radial(QPointF(x, y), 8, {{0, Rgb(0xfff0b0)}, {1, Rgb(0xe0502a)}}), 0.8);
    }
  }
  // The stage and the shrine maiden with her bells, her sleeves flying.
  p.fillRect(QRectF(70, 216, 116, 40), Rgb(0x6a4a2a));
  Line(p, QPointF(70, 216), QPointF(186, 216), Rgb(0x3a2a1a), 1.4);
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
    const double x = rng.Range(0, 256);
    const double h = rng.Range(18, 30);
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
    const double x = 38 + i * 36, y = 150 + std::abs(i - 2.5) * 6;
    Fill(p, Ellipse(QPointF(x, y), 10, 10), Rgb(0xf8d8b0), 1.6, Rgb(0x5a3a2a));
    Disc(p, QPointF(x - 3.5, y - 1), 1.3, 1.6, kInk);
    Disc(p, QPointF(x + 3.5, y - 1), 1.3, 1.6, kInk);
    Crayon(p, {{x - 5, y + 4}, {x, y + 7}, {x + 5, y + 4}}, Rgb(0xd03a3a), 1.6,
           30 + static_cast<std::uint32_t>(i));
    Fill(p, Polygon({{x, y + 10}, {x - 11, y + 40}, {x + 11, y + 40}}), Alpha(shirts[i], 220), 0);
    if (i < 5)
      Crayon(p, {{x + 6, y + 20}, {x + 18, y + 26}, {x + 30, y + 20}}, Rgb(0x5a3a2a), 2,
             40 + static_cast<std::uint32_t>(i));
  }
  // A heart in the sky between the two suns.
  Fill(p, Heart(QPointF(128, 40), 36), Alpha(Rgb(0xff6a8a), 210), 0);
  for (const double x : {28.0, 228.0}) Fill(p, Ellipse(QPointF(x, 30), 14, 14), Alpha(Rgb(0xffa030), 200), 0);
}

}  // namespace art
