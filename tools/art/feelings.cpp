// Her feelings, 256 x 256: ferocity, justice, stars, sorrow, kindness and cowardice.
#include <QPainterPath>
#include <cmath>
#include <iterator>

#include "art/draw.h"
#include "art/drawings.h"
#include "art/rako.h"

namespace art {

// Ferocity: a red burst torn by claw marks.
void feeling_crazy(QPainter& p, QSize) {
  // The gradient's radius of 190 passes the corners, which lie about 181 from the centre, so the
  // darkening runs on into them instead of stopping at a visible circle.
  p.fillRect(kPicture,
             Radial(QPointF(128, 128), 190, {{0, Rgb(0xff5a2a)}, {0.45, Rgb(0xa0101a)}, {1, Rgb(0x1a0004)}}));
  // One generator serves the burst and then the flames. The burst takes 44 numbers, one for each
  // of its 22 tips and 22 notches, so another spike count would also reshape the flames.
  Rng rng(13);
  const QPainterPath burst = Burst(
      QPointF(128, 128), 22, 0, [&rng](bool tip) { return tip ? rng.Range(100, 130) : rng.Range(40, 60); });
  Fill(p, burst,
       Radial(QPointF(128, 128), 130, {{0, Rgb(0xfff0a0)}, {0.4, Rgb(0xffa020)}, {1, Rgb(0xe0301a, 120)}}),
       0);
  // Flames licking up from below.
  QPainterPath flames;
  flames.moveTo(0, 256);
  // Each pass draws a tongue 16 wide, up to a tip between y 150 and 200 and back down to 230. The
  // seventeenth ends at x 272, past the right edge, so the fire leaves no gap there.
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
    // The three slashes are one shape moved right by 22 each time: about 10 wide at the top,
    // running down to a point at y 190.
    const double o = i * 22;
    slash.moveTo(168 + o, 20);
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
  PlaceRako(p, r, QPointF(128, 262), 1.9, 6);
}

// Justice: a sword raised against the sunrise.
void feeling_justice(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 256, {{0, Rgb(0x2a4a9a)}, {0.6, Rgb(0x7ab0e8)}, {1, Rgb(0xffe8a0)}}));
  // Rays of the rising sun.
  for (int i = 0; i < 16; ++i) {
    // The angles run from just past pi to just short of 2 pi, which is the upper half because y
    // grows downwards. Rays are 11.25 degrees apart and about 5.7 wide, so sky shows between them;
    // their length of 260 takes them beyond the top corners, about 246 away.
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
  // The right side is drawn down to the point at (128, 200) and the left side back up, with
  // control points mirrored about x 128 (190 becomes 66). A change to one side needs its mirror in
  // the other.
  shield.moveTo(128, 60);
  shield.cubicTo(160, 70, 180, 68, 186, 64);
  shield.cubicTo(190, 140, 160, 180, 128, 200);
  shield.cubicTo(96, 180, 66, 140, 70, 64);
  shield.cubicTo(76, 68, 96, 70, 128, 60);
  Fill(p, shield, Vertical(60, 200, {{0, Rgb(0x4a7ad8)}, {1, Rgb(0x1a3a8a)}}), 3.0, Rgb(0xf0c840));
  Stroke(
      p,
      [] {
        QPainterPath cross;
        // The second moveTo below starts a separate bar, so no line joins the two.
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
  // The guard goes on after the blade and hides its square end at y 190; the pommel likewise
  // covers the end of the grip.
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
      // The leaves climb from y 236 to about 169 while spreading from 40 to about 79 either side
      // of the middle. The sign of side mirrors both the position and the turn.
      const double t = i / 6.0;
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
  QPainterPath lines;
  lines.moveTo(cons[0]);
  // The last point repeats the third, (104, 70), so the line closes a loop with the first two
  // stars as its tail.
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
  QPainterPath hill = Curve({0, 226}, {70, 196}, {140, 214});
  // The skyline must go on from left to right, because Land drops its sides from the first and the
  // last point of the path.
  hill.quadTo(200, 228, 256, 222);
  Fill(p, Land(hill, 256), Rgb(0x0a0a1a), 0);
  Rako r;
  r.look = 1;
  // Her point lies on the ridge: halfway along the first curve, x is 70 and y is 226/4 + 196/2 +
  // 214/4 = 208. If the hill changes, this point must follow. The tint is the hill's own colour.
  PlaceRakoTinted(p, r, QPointF(70, 208), 0.3, 0, Rgb(0x0a0a1a));
}

// Sorrow: cold rain, and her alone in it.
void feeling_cool(QPainter& p, QSize) {
  p.fillRect(kPicture, Vertical(0, 256, {{0, Rgb(0x2a3448)}, {0.6, Rgb(0x4a5a74)}, {1, Rgb(0x1a2030)}}));
  // Clouds, rain and ripples share this generator in that order; one more cloud would take three
  // more numbers and move everything after it.
  Rng rng(51);
  for (int i = 0; i < 5; ++i) {
    // The width needs its own statement: drawn inside the Cloud call beside Point, it would be a
    // second draw in one expression, and Rng aborts on that.
    const double width = rng.Range(70, 110);
    Cloud(p, rng.Point(0, 256, 10, 50), width, Rgb(0x5a6478), Rgb(0x3a4458));
  }
  // Puddle with her reflection.
  Disc(p, QPointF(128, 222), 90, 16, Rgb(0x6a7a98, 160));
  Rako r;
  r.eyes = Eyes::Tired;
  r.mouth = Mouth::Frown;
  r.tear = 0.6;
  r.look = -0.5;
  p.save();
  // With the flip below, this maps y to 444 - y: 200 goes to 244, while 222 stays put, so the
  // reflection meets her at the point she is placed on. Translate has to come before scale; the
  // other way round the figure would land above the picture.
  p.translate(0, 444);
  p.scale(1, -1);
  PlaceRakoTinted(p, r, QPointF(128, 222), 0.9, 0, Rgb(0x3a4a6a, 190));
  p.restore();
  PlaceRakoTinted(p, r, QPointF(128, 222), 0.9, 0, Rgb(0x3a4a78, 120));
  // Rain over everything.
  for (int i = 0; i < 140; ++i) {
    // Drops start up to 20 left of the picture and 14 right of it, as each slants 4 to the left
    // while falling; the edges get rain too.
    const double x = rng.Range(-20, 270);
    const double y = rng.Range(-10, 256);
    const int alpha = static_cast<int>(rng.Range(80, 170));
    const double length = rng.Range(10, 18);
    Line(p, QPointF(x, y), QPointF(x - 4, y + length), Rgb(0xc8d8f0, alpha), 1.0);
  }
  // The ripple centres come from a box inside the puddle's bounds, 38 to 218 across and 206 to 238
  // down.
  for (int i = 0; i < 10; ++i) Ring(p, rng.Point(40, 216, 212, 236), 6, 1.6, Rgb(0xc8d8f0, 120), 0.8);
}

// Kindness: a flower opening round a glowing heart.
void feeling_heart(QPainter& p, QSize) {
  p.fillRect(kPicture,
             Radial(QPointF(128, 120), 180, {{0, Rgb(0xfff4f8)}, {0.5, Rgb(0xffc8dc)}, {1, Rgb(0xe88ab0)}}));
  Rng rng(21);
  for (int i = 0; i < 14; ++i) {
    const QPointF c = rng.Point(10, 246, 10, 246);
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
    const int n = 8;
    for (int i = 0; i < n; ++i) {
      // The second ring is turned by half a step, 22.5 degrees, so its shorter petals lie over the
      // gaps of the first.
      const double a = (i + ring * 0.5) * 2 * kPi / n;
      p.save();
      p.translate(128, 110);
      p.rotate(a * 180 / kPi);
      const double len = ring == 0 ? 62 : 46;
      // The ellipse reaches from the flower's centre out to 1.1 times len, about 68 in the outer
      // ring and 51 in the inner, so the rotation swings each petal about its base.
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
  for (int i = 0; i < 10; ++i) {
    const double size = rng.Range(3, 7);
    Sparkle(p, rng.Point(30, 226, 20, 200), size, Rgb(0xffffff));
  }
}

// Cowardice: a glass of juice knocked over, and her peeping from behind the door.
void feeling_ikuji(QPainter& p, QSize) {
  // Dim room: wall and a chequered floor.
  p.fillRect(QRectF(0, 0, 256, 150), Vertical(0, 150, {{0, Rgb(0x4a4058)}, {1, Rgb(0x6a5a70)}}));
  p.fillRect(QRectF(0, 150, 256, 106), Rgb(0x8a7a6a));
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 12; ++col) {
      // Only tiles with an even sum are drawn; the floor colour filled above shows through as the
      // others.
      if ((row + col) % 2) continue;
      // Row edges fall at 150, 156, 168, 186, 210, 240 and 276, each row 6 deeper than the last,
      // which gives the perspective; the last runs off the picture.
      const double y0 = 150 + row * row * 3.0 + row * 3,
                   y1 = 150 + (row + 1) * (row + 1) * 3.0 + (row + 1) * 3;
      // Columns widen by a quarter of 24 per row, and a row's lower spread is the next one's
      // upper, so tiles meet. Row 1, column 7 goes from x 158 to 188 at its top and from 164 to
      // 200 at its foot.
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
  // This lays the glass over to the left, its wide end slightly down, and makes its local left
  // side the lower one, where the strip of juice is filled.
  p.rotate(-100);
  QPainterPath glass = Polygon({{-14, -24}, {14, -24}, {10, 24}, {-10, 24}});
  Fill(p, glass, Rgb(0xe0f4ff, 130), 1.4);
  // The inner save confines the clip to the juice; the highlight after it still needs the glass's
  // own position and turn.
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
  // The clip begins at x 214, exactly the right edge of the door drawn afterwards, so she shows
  // only beyond it and the door's outline covers the cut.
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

}  // namespace art
