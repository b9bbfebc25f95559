// The portrait kit's people parts: hair styles, headwear and beards (drawn in the head's frame,
// a grown man's head of 17 x 19 centred at 0, 0; its crown is at about y -18, the chin at 19,
// the ears at x -17 and 17) and clothes (in picture coordinates, over the figure's shoulders).
#include <QPainterPath>

#include "art/kit.h"

namespace art::kit {
namespace {

// Top and bottom are y values in whatever frame the painter is in, not parts of the path's own
// height, so a caller has to pass numbers that suit its shape. The hair is a quarter lighter at
// the top and a little darker at the bottom. In Qt a brighter version of pure black is still
// black, so black hair shows no gradient.
QLinearGradient HairShade(const QColor& c, double top, double bottom) {
  return Vertical(top, bottom, {{0, c.lighter(125)}, {1, c.darker(110)}});
}

// Gives most hair the same shading and outline width. The two y values set only the range of the
// shading and cut nothing off: "short" shades from -24 to -4 while its sides hang to y 2.
void FillHair(QPainter& p, const QPainterPath& path, const QColor& c, double top, double bottom) {
  Fill(p, path, HairShade(c, top, bottom), 1.1);
}

// The hair's colour: the part's own, else the figure's.
QColor HairColour(const Ctx& ctx, const Args& a) { return a.colours.empty() ? ctx.hair : a.colours[0]; }

// A cap of hair over the crown, ending in a fringe that dips between `left` and `right`.
QPainterPath HairCap(double fringeY, double dip, double sideY = 2) {
  // Traced left to right over the crown, then back right to left along the fringe. The curve does
  // not reach its control points at y -27: its peak is a quarter of sideY plus three quarters of
  // -27, so the default sideY of 2 gives -19.75, just above the skull's -18.
  QPainterPath cap;
  cap.moveTo(-17.8, sideY);
  cap.cubicTo(-20.5, -27, 20.5, -27, 17.8, sideY);
  cap.lineTo(15.5, -5);
  // Since y grows downwards, subtracting `dip` lifts the control points, and the fringe arches up
  // on both sides of its middle point at x 2. With fringeY -9 and dip 3 the right arch runs from
  // (15.5, -5) by way of a control at (8, -12) to (2, -9). The outer corners stay at y -5 whatever
  // is passed.
  cap.quadTo(8, fringeY - dip, 2, fringeY);
  cap.quadTo(-6, fringeY - dip - 1, -15.5, -5);
  cap.closeSubpath();
  return cap;
}

// A zig-zag fringe of `points` locks from x -16 to 16, tips at `tipY`.
QPainterPath Bangs(double tipY, int points, double sideY = 8) {
  // The outline goes over the head first, and the zig-zag then leads back from right to left to
  // meet the starting side. `sideY` is how far the hair hangs beside the face; larger values reach
  // lower.
  QPainterPath bangs;
  bangs.moveTo(-17, sideY);
  bangs.cubicTo(-20, -26, 20, -26, 17, sideY);
  // `points` counts steps, not tips, and must not be zero, as it is a divisor. With 6 the loop
  // visits x 16, 10.7, 5.3, 0, -5.3, -10.7 and -16, and the odd steps are the tips, so three locks
  // hang down.
  for (int i = points; i >= 0; --i) {
    const double x = -16 + 32.0 * i / points;
    // Even steps are the notches, 6 above the tips. An even `points` makes both ends of the fringe
    // notches, so it joins the sides evenly; an odd one would start with a tip on the right.
    bangs.lineTo(x, (i % 2 == 0) ? tipY - 6 : tipY);
  }
  bangs.closeSubpath();
  return bangs;
}

// Long hair behind the shoulders, down to `bottom` and `half` wide at the bottom.
QPainterPath LongBack(double bottom, double half, bool wavy = false) {
  // Begins at the top centre, runs down the left side, along the lower edge and up the right side
  // to the same point, so the outline is closed without an explicit close. `half` moves only the
  // lower corners; the bulge beside the head comes from the fixed control points.
  QPainterPath back;
  back.moveTo(0, -22);
  back.cubicTo(-26, -22, -24, 10, -half, bottom);
  // Four curves, each half of `half` wide, span the lower edge exactly: with half 30 they run -30
  // to -15, to 0, to 15, to 30. The last must end at x `half`, because the right side starts
  // there. Alternating +6 and -6 makes the edge swing below and above `bottom`, by 3 at most,
  // since a quadratic curve goes halfway to its control.
  if (wavy) {
    for (int i = 0; i < 4; ++i) {
      const double x0 = -half + i * half / 2, x1 = x0 + half / 2;
      back.quadTo((x0 + x1) / 2, bottom + (i % 2 ? -6 : 6), x1, bottom);
    }
  } else {
    back.quadTo(0, bottom + 6, half, bottom);
  }
  back.cubicTo(24, 10, 26, -22, 0, -22);
  return back;
}

// Built on the first call and kept until the program ends, so references to it stay valid. In each
// entry the first brace is the back layer and the second the front. An empty brace is an empty
// std::function, and calling one throws, so a caller has to test a layer before drawing it. Names
// must be unique: a map keeps only one entry for a key.
const std::map<std::string, Layered>& HairTable() {
  static const std::map<std::string, Layered> table = {
      {"short",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          FillHair(p, HairCap(-9, 3), HairColour(ctx, a), -24, -4);
        }}},
      {"spiky",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath spikes;
          // The outline climbs from the left temple through the spikes to the right temple at (18,
          // 2), then returns along the fringe. Point order matters here, since swapping two points
          // would make the edges cross.
          spikes.moveTo(-18, 2);
          const QPointF tips[] = {{-21, -14}, {-16, -20}, {-17, -27}, {-9, -25}, {-6, -33}, {0, -26},
                                  {5, -33},   {9, -25},   {17, -28},  {16, -20}, {22, -14}, {18, 2}};
          // After each tip comes a valley halfway to the next one in x, at y -18, -17 or -16 in
          // turn so that the valleys do not line up. Between the tips at (-17, -27) and (-9, -25),
          // for example, i is 2 and the valley is (-13, -16).
          for (std::size_t i = 0; i < std::size(tips); ++i) {
            spikes.lineTo(tips[i]);
            // The last entry, (18, 2), is the right temple and has no successor. Without this test
            // the valley would read past the end of the array.
            if (i + 1 < std::size(tips))
              spikes.lineTo((tips[i].x() + tips[i + 1].x()) / 2, -18.0 + static_cast<double>(i % 3));
          }
          spikes.lineTo(15.5, -5);
          // Listed from right to left, because the outline is now on its way back. The y values
          // swing between about -10 and -4, which gives a ragged fringe; the last point lies above
          // the starting temple, and closing the path joins the two.
          const QPointF fringe[] = {{11, -10}, {8, -4},  {4, -10},   {0, -5},
                                    {-4, -11}, {-8, -4}, {-11, -10}, {-15.5, -5}};
          for (const QPointF& pt : fringe) spikes.lineTo(pt);
          spikes.closeSubpath();
          FillHair(p, spikes, HairColour(ctx, a), -30, -4);
        }}},
      {"messy",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // The rough silhouette is a plain cap with three overlapping ellipses pushed out of its
          // top.
          QPainterPath hair = HairCap(-7, 4);
          hair.addEllipse(QPointF(-10, -18), 7, 6);
          hair.addEllipse(QPointF(2, -21), 8, 6);
          hair.addEllipse(QPointF(12, -16), 7, 6);
          // Under Qt's default odd-even rule the places where the ellipses overlap the cap would
          // become holes. The rule has to be set before simplified() is called, which then merges
          // the pieces into one outline, so no ellipse edges are drawn inside the hair.
          hair.setFillRule(Qt::WindingFill);
          FillHair(p, hair.simplified(), HairColour(ctx, a), -27, -4);
          const QColor dark = HairColour(ctx, a).darker(140);
          Line(p, QPointF(-4, -12), QPointF(-8, -5), dark, 0.9);
          Line(p, QPointF(6, -12), QPointF(9, -6), dark, 0.9);
          // A loose lock sticking out on the right, in the plain hair colour because it lies
          // outside the mass of hair; the two darker strokes above lie on it.
          Line(p, QPointF(19, -12), QPointF(23, -17), HairColour(ctx, a), 1.6);
        }}},
      {"parted",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath hair;
          hair.moveTo(-17.8, 1);
          hair.cubicTo(-20.5, -27, 20.5, -27, 17.8, 1);
          hair.lineTo(16, -6);
          // The two sides of the fringe meet at (-6, -15), and the dark parting line below starts
          // from that same point. Move one and the other has to follow.
          hair.quadTo(6, -8, -6, -15);
          hair.quadTo(-12, -10, -15.5, -4);
          hair.closeSubpath();
          FillHair(p, hair, HairColour(ctx, a), -24, -4);
          QPainterPath part;
          part.moveTo(-6, -15);
          part.quadTo(-6, -19, -4, -22);
          Stroke(p, part, HairColour(ctx, a).darker(150), 0.9);
        }}},
      {"slick",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath hair;
          hair.moveTo(-17.6, -1);
          // The sides stop at y -1 and the hairline sits high, between about -8 and -15, so most
          // of the forehead is bare. The shading ends at -8 to match this shallow shape.
          hair.cubicTo(-19.5, -26, 19.5, -26, 17.6, -1);
          hair.quadTo(16, -12, 6, -14);
          hair.quadTo(-8, -15, -16, -8);
          hair.closeSubpath();
          FillHair(p, hair, HairColour(ctx, a), -24, -8);
          QPainterPath shine;
          shine.moveTo(-8, -19);
          shine.quadTo(0, -22, 8, -19);
          Stroke(p, shine, Rgb(0xffffff, 120), 1.4);
        }}},
      {"swept",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath hair;
          hair.moveTo(-17.6, 0);
          // Control points at y -30 with the ends at 0 put the peak at -22.5, higher than the
          // plain cap, so the hair stands up from the forehead.
          hair.cubicTo(-20, -30, 20, -30, 17.6, 0);
          hair.lineTo(15, -9);
          hair.quadTo(0, -16, -15, -9);
          hair.closeSubpath();
          FillHair(p, hair, HairColour(ctx, a), -27, -8);
          const QColor dark = HairColour(ctx, a).darker(135);
          // Multiplying x by 0.8 makes the strokes lean inwards as they rise: the one at x -8 goes
          // to -6.4 and the one at 10 goes to 8.
          for (double x : {-8.0, -2.0, 4.0, 10.0}) Line(p, QPointF(x, -14), QPointF(x * 0.8, -22), dark, 0.8);
        }}},
      {"crew",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath hair;
          hair.moveTo(-17.2, -3);
          // Hugs the skull more closely than the other caps: the peak works out at about y -19.1.
          // The last curve ends on the starting point, so the path needs no explicit close.
          hair.cubicTo(-18.5, -24.5, 18.5, -24.5, 17.2, -3);
          hair.quadTo(15, -11, 0, -12.5);
          hair.quadTo(-15, -11, -17.2, -3);
          Fill(p, hair, HairShade(HairColour(ctx, a), -22, -4), 1.0);
          // A generator with a fixed number is made anew on every call, so the specks do not
          // depend on what was drawn before and a portrait comes out the same each time. Changing
          // the number, or the order of the draws, moves the specks.
          Rng rng(7);
          for (int i = 0; i < 40; ++i)
            Disc(p, rng.Point(-14, 14, -19, -13), 0.5, 0.5, HairColour(ctx, a).darker(140));
        }}},
      {"tufts",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // The loop runs twice, with side -1 and then 1, and multiplying each x by it mirrors the
          // shape about the centre of the head. The same pattern is used throughout for paired
          // parts. Here only the temples get hair, from x 12 outwards, and the crown stays bare.
          for (double side = -1; side <= 1; side += 2) {
            QPainterPath tuft;
            tuft.moveTo(side * 12, -12);
            tuft.quadTo(side * 22, -14, side * 20, 2);
            tuft.quadTo(side * 16, -2, side * 14, 0);
            tuft.closeSubpath();
            Fill(p, tuft, HairColour(ctx, a), 1.0);
          }
        }}},
      {"receding",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const QColor c = HairColour(ctx, a);
          for (double side = -1; side <= 1; side += 2) {
            QPainterPath side_hair;
            // Each patch starts at x 9 on top of the head and its inner edge comes back to x 8,
            // which leaves a bare gap some 16 wide in the middle. The thin stroke drawn afterwards
            // bridges that gap from -8 to 8.
            side_hair.moveTo(side * 9, -19);
            side_hair.quadTo(side * 21, -16, side * 18, 2);
            side_hair.lineTo(side * 15.5, -3);
            side_hair.quadTo(side * 15, -12, side * 8, -15);
            side_hair.closeSubpath();
            FillHair(p, side_hair, c, -20, 0);
          }
          QPainterPath strands;
          strands.moveTo(-8, -18);
          strands.quadTo(0, -22, 8, -18);
          Stroke(p, strands, c, 1.2);
        }}},
      {"wild",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // A mane sticking out all round, the hair of someone who forgets to comb it.
          QPainterPath mane;
          // An even number makes both ends of the half circle long spikes. The loop includes its
          // upper limit, so there are 17 points: nine tips and eight notches.
          const int spikes = 16;
          for (int i = 0; i <= spikes; ++i) {
            // The angle goes from pi to two pi, where the sine is negative, so the points arch
            // over the head, since y grows downwards. Step 0 gives (-27, -4), step 8 about (0,
            // -29.7) and step 16 (27, -4). The factor 0.95 flattens the circle a little.
            const double t = kPi + kPi * i / spikes;
            const double r = (i % 2 == 0) ? 27 : 20;
            const QPointF pt(r * std::cos(t), -4 + r * 0.95 * std::sin(t));
            // The path must start at the left cheek before its first line is added, or Qt would
            // begin it at 0, 0 and draw an edge through the face.
            if (i == 0) mane.moveTo(-18, 4);
            mane.lineTo(pt);
          }
          // The lower edge comes back over the forehead at y -13 and ends at the starting cheek,
          // which closes the mane and leaves the face open.
          mane.lineTo(18, 4);
          mane.quadTo(14, -10, 0, -13);
          mane.quadTo(-14, -10, -18, 4);
          FillHair(p, mane, HairColour(ctx, a), -30, 4);
        }}},
      {"long",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          // The length of 60 appears twice, as the bottom of the shape and as the end of the
          // shading. Changing the one without the other would shift where the hair gets dark.
          FillHair(p, LongBack(60, 28), HairColour(ctx, a), -22, 60);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // Tips at y -4 and notches at -10, with the sides ending at 4. The front layer holds
          // only this; the length beside the neck belongs to the back layer, so the clothes can be
          // painted over it.
          FillHair(p, Bangs(-4, 6, 4), HairColour(ctx, a), -24, -2);
        }}},
      {"wavy",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          // The waves swing about y 58 and sink 3 below it at most, which is why the shading is
          // taken a little further, to 60.
          FillHair(p, LongBack(58, 30, true), HairColour(ctx, a), -22, 60);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath bangs;
          bangs.moveTo(-17.5, 10);
          bangs.cubicTo(-21, -27, 21, -27, 17.5, 10);
          bangs.quadTo(15, -2, 10, -8);
          bangs.quadTo(2, -4, -4, -12);
          bangs.quadTo(-12, -6, -15, 0);
          bangs.closeSubpath();
          FillHair(p, bangs, HairColour(ctx, a), -24, 6);
        }}},
      {"hime",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath back;
          // The rectangle runs from y -22 to 70, the same two values as its shading, and is 24
          // wide on each side of the centre, so it shows beside a head of half width 17.
          back.addRoundedRect(QRectF(-24, -22, 48, 92), 20, 14);
          FillHair(p, back, HairColour(ctx, a), -22, 70);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath front;
          front.moveTo(-18, 20);
          front.lineTo(-18, 2);
          front.cubicTo(-20, -27, 20, -27, 18, 2);
          front.lineTo(18, 20);
          // The inner edge of the side locks. They are 4.5 wide, from x 13.5 to 18, and end at y
          // 20, just below the chin at 19, while the fringe between them is cut straight across at
          // y -5.
          front.lineTo(13.5, 20);
          front.lineTo(13.5, -5);
          front.lineTo(-13.5, -5);
          front.lineTo(-13.5, 20);
          front.closeSubpath();
          FillHair(p, front, HairColour(ctx, a), -24, 20);
        }}},
      {"bob",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath back;
          back.moveTo(0, -23);
          back.cubicTo(-27, -23, -25, 10, -22, 20);
          // The control at y 26 takes the lower edge to y 23 in the middle, 3 below its corners,
          // so the cut looks rounded behind the neck.
          back.quadTo(0, 26, 22, 20);
          back.cubicTo(25, 10, 27, -23, 0, -23);
          FillHair(p, back, HairColour(ctx, a), -22, 22);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath front;
          front.moveTo(-18.5, 16);
          front.cubicTo(-21, -27, 21, -27, 18.5, 16);
          front.lineTo(14, 14);
          front.lineTo(14.5, -6);
          front.quadTo(0, -3, -14.5, -6);
          front.lineTo(-14, 14);
          front.closeSubpath();
          FillHair(p, front, HairColour(ctx, a), -24, 16);
        }}},
      {"ponytail",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath tail;
          // The tail begins on the right of the crown and swings out to about x 30. It is in the
          // back layer, so the cap of hair drawn later hides its root.
          tail.moveTo(10, -16);
          tail.cubicTo(34, -18, 30, 20, 22, 44);
          tail.quadTo(26, 18, 14, -6);
          tail.closeSubpath();
          FillHair(p, tail, HairColour(ctx, a), -18, 44);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          FillHair(p, HairCap(-8, 4, 4), HairColour(ctx, a), -24, -4);
          // The tie takes the second colour, because the first is the hair. To choose the tie's
          // colour a description therefore has to name the hair's colour too; with one colour or
          // none the fallback is used. It lies over the place where the tail leaves the head.
          Fill(p, Ellipse(QPointF(15, -15), 3, 3.5), a.C(1, 0xe04a6a), 0.9);
        }}},
      {"twintails",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          // Both tails start at x 15 beside the head and go behind the shoulders with the back
          // layer. Their bands are drawn with the front layer, at about the same spot, to cover
          // the joins.
          for (double side = -1; side <= 1; side += 2) {
            QPainterPath tail;
            tail.moveTo(side * 15, -12);
            tail.cubicTo(side * 34, -8, side * 32, 22, side * 24, 38);
            tail.quadTo(side * 24, 16, side * 16, -2);
            tail.closeSubpath();
            FillHair(p, tail, HairColour(ctx, a), -12, 38);
          }
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          FillHair(p, Bangs(-5, 6, 4), HairColour(ctx, a), -24, -2);
          for (double side = -1; side <= 1; side += 2)
            Fill(p, Ellipse(QPointF(side * 17, -11), 3.2, 3.2), a.C(1, 0xff6a9a), 0.9);
        }}},
      {"bun",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          // The shading range is exactly the ellipse's height, -24 less and plus 7. The front hair
          // peaks at about y -19, so it covers the lowest part of the bun and the rest stands
          // above it.
          Fill(p, Ellipse(QPointF(0, -24), 9, 7), HairShade(HairColour(ctx, a), -31, -17), 1.1);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath hair;
          hair.moveTo(-17.8, 4);
          hair.cubicTo(-20.5, -27, 20.5, -27, 17.8, 4);
          hair.quadTo(17, -8, 2, -11);
          // A small point of hair 2 deep at the centre, between (2, -11) and (-2, -11), marks
          // where the two combed sides meet. The darker strands drawn below sweep away from it to
          // both temples.
          hair.lineTo(0, -9);
          hair.lineTo(-2, -11);
          hair.quadTo(-17, -8, -17.8, 4);
          FillHair(p, hair, HairColour(ctx, a), -24, 4);
          const QColor line = HairColour(ctx, a).darker(130);
          for (double side = -1; side <= 1; side += 2) {
            QPainterPath strand;
            strand.moveTo(side * 3, -12);
            strand.quadTo(side * 12, -14, side * 16, -4);
            Stroke(p, strand, line, 0.8);
          }
        }}},
      {"braid",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          FillHair(p, HairCap(-7, 3, 6), HairColour(ctx, a), -24, -2);
          // One braid over her shoulder, in links.
          for (int i = 0; i < 6; ++i) {
            // Links go down and outwards from (17, 8) to (24.5, 45.5). They are 9.2 high but only
            // 7.5 apart, so each one overlaps the link above it. That makes the top-to-bottom
            // order matter.
            const QPointF c(17 + i * 1.5, 8 + i * 7.5);
            // Shading follows the link's own centre rather than the whole braid, which makes every
            // link look round. The width shrinks by 0.2 a step, from 4.2 to 3.2, so the braid
            // tapers.
            Fill(p, Ellipse(c, 4.2 - i * 0.2, 4.6), HairShade(HairColour(ctx, a), c.y() - 4, c.y() + 4), 1.0);
          }
          // Placed close to where a seventh link would come, at (26, 53). The whole braid is in
          // the front layer, so it lies over the clothes. The tie takes the second colour, after
          // the hair's.
          Fill(p, Ellipse(QPointF(26, 52), 2.6, 2), a.C(1, 0x3a6ac0), 0.8);
        }}},
      {"curly",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath back;
          for (int i = 0; i < 9; ++i) {
            // Nine curls go round the back of the head from 0.9 pi to 2.1 pi, a little more than
            // the upper half circle: the first is at about (-20.9, 4.2), the fifth at (0, -22) and
            // the last at (20.9, 4.2). They are about 10 apart with a radius of 8, so they overlap
            // without gaps.
            const double t = kPi * 0.9 + kPi * 1.2 * i / 8;
            back.addEllipse(QPointF(22 * std::cos(t), -2 + 20 * std::sin(t)), 8, 8);
          }
          // As with the messy hair, the winding rule keeps the overlaps filled, and merging the
          // curls leaves one bumpy outline in place of nine circles.
          back.setFillRule(Qt::WindingFill);
          FillHair(p, back.simplified(), HairColour(ctx, a), -26, 14);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          QPainterPath front;
          // Six curls from x -14 to 14, alternately at y -13 and -16, form the fringe. The flat
          // ellipse added next fills the crown above them, so the merged shape has no bare strip.
          for (int i = 0; i < 6; ++i) front.addEllipse(QPointF(-14 + i * 5.6, -13 - (i % 2) * 3), 5.4, 5);
          front.addEllipse(QPointF(0, -19), 12, 5);
          front.setFillRule(Qt::WindingFill);
          FillHair(p, front.simplified(), HairColour(ctx, a), -24, -8);
        }}},
  };
  return table;
}

// A peaked crown over the head from x -`half` to `half`, its rim at `rimY`, its top at `topY`.
QPainterPath Crown(double half, double rimY, double topY) {
  // `topY` is the height of the control points, and the crown itself peaks at a quarter of rimY
  // plus three quarters of topY. Crown(19, -6, -33) thus reaches y -26.25, which is why the button
  // of "cap" sits at -26.5. Anything placed on top of a crown needs this sum.
  QPainterPath crown;
  crown.moveTo(-half, rimY);
  crown.cubicTo(-half - 1, topY, half + 1, topY, half, rimY);
  // The rim bends upwards, 2.5 higher in the middle than at its ends, as if seen from slightly
  // below, and returns to the start to close the shape.
  crown.quadTo(0, rimY - 5, -half, rimY);
  return crown;
}

QPainterPath Band(double half, double top, double height) {
  // Both long edges rise by 2 in the middle, so a band keeps its height and bends the same way as
  // a crown's rim. `top` is the y at the ends: Band(19, -18, 6) covers -18 to -12 at the sides and
  // -20 to -14 in the centre.
  QPainterPath band;
  band.moveTo(-half, top + height);
  band.quadTo(0, top + height - 4, half, top + height);
  band.lineTo(half, top);
  band.quadTo(0, top - 4, -half, top);
  band.closeSubpath();
  return band;
}

// A visor seen from the front: a dark crescent under the rim.
QPainterPath Visor(double half, double rimY, double depth) {
  // The outer edge hangs `depth` below the rim at the centre, as a quadratic curve goes halfway to
  // its control, and the inner edge hangs 0.3 of it. Visor(20, -6, 4) is therefore a crescent from
  // about y -4.8 to -2 in the middle, thinning to nothing at the ends.
  QPainterPath visor;
  visor.moveTo(-half, rimY);
  visor.quadTo(0, rimY + depth * 2, half, rimY);
  visor.quadTo(0, rimY + depth * 0.6, -half, rimY);
  return visor;
}

// No entry here looks at the figure: the shapes are fixed to the head's frame and count on its 17
// x 19 size. Where a hat can be coloured, its first colour falls back to the hat's own and not to
// the hair's. Within an entry later shapes cover earlier ones, so the order of the calls is part
// of the drawing.
const std::map<std::string, Layered>& HeadwearTable() {
  static const std::map<std::string, Layered> table = {
      {"cap",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0xd02a3a);
          Fill(p, Crown(19, -6, -33), Radial(QPointF(-5, -20), 26, {{0, c.lighter(130)}, {1, c.darker(115)}}),
               1.2);
          Fill(p, Visor(20, -6, 4), c.darker(135), 1.0);
          Fill(p, Ellipse(QPointF(0, -26.5), 2.2, 1.4), c.lighter(150), 0.7);
          // Only the first word counts, and only if it is a single character: it puts a white disc
          // on the front of the cap. The test for an empty list has to come first, since words[0]
          // would otherwise be out of range.
          if (!a.words.empty() && a.words[0].size() == 1)
            Fill(p, Ellipse(QPointF(0, -15), 4, 4), Rgb(0xffffff), 0.8);
        }}},
      {"flatcap",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x8a6a4a);
          QPainterPath cap;
          cap.moveTo(-19, -10);
          // Deliberately uneven numbers: the right side ends further out and higher, at (21, -12)
          // against (-19, -10), so the cap looks tilted.
          cap.cubicTo(-20, -30, 22, -30, 21, -12);
          cap.quadTo(0, -16, -19, -10);
          Fill(p, cap, Vertical(-28, -10, {{0, c.lighter(115)}, {1, c.darker(120)}}), 1.1);
          Fill(p, Visor(18, -10, 3), c.darker(140), 1.0);
        }}},
      {"helmet",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x6a7a3a);
          Line(p, QPointF(-16, -2), QPointF(-6, 18), c.darker(150), 1.4);
          Line(p, QPointF(16, -2), QPointF(6, 18), c.darker(150), 1.4);
          QPainterPath helmet;
          helmet.moveTo(-24, -2);
          helmet.cubicTo(-25, -38, 25, -38, 24, -2);
          helmet.quadTo(0, -9, -24, -2);
          Fill(p, helmet, Radial(QPointF(-8, -22), 30, {{0, c.lighter(135)}, {1, c.darker(120)}}), 1.2);
          // Repeats the lower edge of the shell, (-24, -2) by way of (0, -9) to (24, -2), as a
          // thick darker line. The two curves have to be changed together or the rim comes away
          // from the helmet.
          QPainterPath rim;
          rim.moveTo(-24, -2);
          rim.quadTo(0, -9, 24, -2);
          Stroke(p, rim, c.darker(160), 2.4);
        }}},
      {"hardhat",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0xf0c030);
          Fill(p, Crown(18, -8, -34), Radial(QPointF(-6, -24), 24, {{0, c.lighter(130)}, {1, c.darker(110)}}),
               1.2);
          // A ridge down the middle of the shell. The brim drawn after it starts at y -10, exactly
          // where the ridge ends.
          Line(p, QPointF(0, -31), QPointF(0, -10), c.darker(130), 2.2);
          QPainterPath brim;
          brim.addRoundedRect(QRectF(-23, -10, 46, 4.5), 2, 2);
          Fill(p, brim, c.darker(112), 1.0);
        }}},
      {"officercap",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          // The base's own badge, a silver lozenge with a dark heart: no star, no band of a real
          // army's colours.
          const QColor crown = a.C(0, 0x2a3a6a), band = a.C(1, 0x2a2e34), badge = a.C(2, 0xd8dce4);
          // The curve peaks at y -28.5, a quarter of -12 plus three quarters of -34. The badge's
          // upper tip is set to that same height. Band and visor follow, so that they cover the
          // straight lower edge at y -12.
          QPainterPath top;
          top.moveTo(-20, -12);
          top.cubicTo(-30, -34, 30, -34, 20, -12);
          top.closeSubpath();
          Fill(p, top, Vertical(-34, -12, {{0, crown.lighter(130)}, {1, crown}}), 1.1);
          Fill(p, Band(19, -18, 6), band, 1.0);
          Fill(p, Visor(20, -12, 4), Rgb(0x141414), 1.0);
          // Drawn after the band because its lower tip, at y -17.5, reaches down over it. The
          // heart of the lozenge is painted in the band's colour, so it changes when a description
          // names a second colour.
          Fill(p, Polygon({{0, -28.5}, {4.2, -23}, {0, -17.5}, {-4.2, -23}}),
               Vertical(-28.5, -17.5, {{0, badge.lighter(115)}, {1, badge.darker(125)}}), 0.8, Rgb(0x5a5e66));
          Fill(p, Ellipse(QPointF(0, -23), 1.3, 1.3), band, 0);
          Line(p, QPointF(-14, -12), QPointF(14, -12), badge.darker(110), 1.1);
        }}},
      {"postcap",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x2a3a5a);
          Fill(p, Crown(19, -10, -32), Vertical(-30, -10, {{0, c.lighter(125)}, {1, c}}), 1.1);
          Fill(p, Visor(19, -10, 3.5), Rgb(0x141414), 1.0);
          Fill(p, Ellipse(QPointF(0, -19), 3.4, 3.4), a.C(1, 0xe0c050), 0.8);
        }}},
      {"fieldcap",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x7a7a4a);
          QPainterPath cap;
          cap.moveTo(-18, -8);
          cap.lineTo(-17, -26);
          cap.quadTo(0, -30, 17, -26);
          cap.lineTo(18, -8);
          cap.quadTo(0, -12, -18, -8);
          Fill(p, cap, Vertical(-28, -8, {{0, c.lighter(115)}, {1, c.darker(110)}}), 1.1);
          Fill(p, Visor(17, -8, 3), c.darker(150), 1.0);
          // A plain cap of cloth, its seam down the front and a button on top: no badge.
          Line(p, QPointF(0, -28.5), QPointF(0, -11), c.darker(135), 0.8);
          Fill(p, Ellipse(QPointF(0, -28.5), 1.8, 1.2), c.darker(125), 0.5);
        }}},
      {"shako",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x1a1a3a);
          QPainterPath hat;
          hat.moveTo(-17, -9);
          hat.lineTo(-15, -36);
          hat.quadTo(0, -39, 15, -36);
          hat.lineTo(17, -9);
          hat.quadTo(0, -13, -17, -9);
          // Dark at both edges and lightest at 0.4 of the width, a little left of centre, which
          // makes the flat outline read as a cylinder. The band across the foot takes the second
          // colour and the plume the third.
          Fill(p, hat, Horizontal(-16, 16, {{0, c.darker(120)}, {0.4, c.lighter(140)}, {1, c.darker(120)}}),
               1.1);
          Fill(p, Band(16.5, -15, 3), a.C(1, 0xe8c050), 0.8);
          Fill(p, Drop(QPointF(0, -50), 10), a.C(2, 0xf0f0f0), 0.9);
          Fill(p, Visor(17, -9, 3), Rgb(0x101010), 1.0);
        }}},
      {"beret",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x8a2a3a);
          p.save();
          // Turns about the head's centre, not the beret's. A point at (0, -20) moves to about
          // (-3.5, -19.7), so the beret both tilts and slips to the left. The surrounding save and
          // restore keep the turn away from whatever is painted next.
          p.rotate(-10);
          Fill(p, Ellipse(QPointF(0, -20), 21, 8.5),
               Radial(QPointF(-6, -24), 22, {{0, c.lighter(130)}, {1, c}}), 1.1);
          Line(p, QPointF(2, -28), QPointF(3, -31), c.darker(150), 1.6);
          p.restore();
        }}},
      {"fedora",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x1e1e24);
          QPainterPath brim;
          brim.addEllipse(QPointF(0, -12), 29, 5.5);
          // The brim goes first, so the crown can stand on it and hide its middle; the band then
          // covers the foot of the crown. Painted in another order, the brim would run across the
          // front of the hat.
          Fill(p, brim, c.darker(110), 1.1);
          QPainterPath crown;
          crown.moveTo(-16, -12);
          crown.lineTo(-14, -30);
          // Two curves with control points at y -34 meet lower down, at (0, -29), which leaves the
          // crease in the top of the crown.
          crown.quadTo(-6, -34, 0, -29);
          crown.quadTo(6, -34, 14, -30);
          crown.lineTo(16, -12);
          crown.quadTo(0, -9, -16, -12);
          Fill(p, crown, Horizontal(-16, 16, {{0, c.lighter(150)}, {1, c}}), 1.1);
          Fill(p, Band(15.6, -17, 4), a.C(1, 0x4a3a3a), 0.8);
        }}},
      {"strawhat",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0xe8c878);
          // The brim reaches x 32, nearly twice the head's half width. As with the fedora, the
          // crown and then the band are laid over it.
          Fill(p, Ellipse(QPointF(0, -13), 32, 7),
               Radial(QPointF(0, -13), 32, {{0, c.lighter(110)}, {1, c.darker(115)}}), 1.1);
          QPainterPath crown;
          crown.moveTo(-15, -13);
          crown.cubicTo(-16, -34, 16, -34, 15, -13);
          crown.quadTo(0, -10, -15, -13);
          Fill(p, crown, Vertical(-32, -13, {{0, c.lighter(115)}, {1, c}}), 1.1);
          Fill(p, Band(15, -18, 4), a.C(1, 0xc03a3a), 0.8);
        }}},
      {"kerchief",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0xf4f4f0);
          QPainterPath cloth;
          cloth.moveTo(-19, -4);
          cloth.cubicTo(-21, -32, 21, -32, 19, -4);
          cloth.quadTo(0, -12, -19, -4);
          Fill(p, cloth, Vertical(-28, -4, {{0, c}, {1, c.darker(108)}}), 1.1);
          // The loose corner of the cloth at the right side, slightly darker so that it stands
          // apart from the part over the head.
          Fill(p, Polygon({{17, -8}, {26, -14}, {25, -3}}), c.darker(104), 1.0);
          Line(p, QPointF(-12, -10), QPointF(12, -10), c.darker(118), 0.8);
        }}},
      {"veil",
       {[](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x1e1e2a);
          QPainterPath veil;
          // The back cloth falls from the top of the head to y 64 and widens to 34 on each side.
          // It lies behind the body, and the front layer frames the face.
          veil.moveTo(0, -26);
          veil.cubicTo(-30, -26, -30, 20, -34, 64);
          veil.lineTo(34, 64);
          veil.cubicTo(30, 20, 30, -26, 0, -26);
          Fill(p, veil, Horizontal(-34, 34, {{0, c}, {0.5, c.lighter(160)}, {1, c}}), 1.1);
        },
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x1e1e2a), coif = a.C(1, 0xf8f8f4);
          QPainterPath frame;
          // A ring open at the bottom: up the outside from the left, down to the right, then back
          // along the inside. The inner curve peaks at y -5.5 and the outer at -17, so the face
          // shows below -5.5. The cloth's fallback colour is the same as in the back layer; the
          // two must agree or the veil splits into two shades.
          frame.moveTo(-22, 22);
          frame.cubicTo(-24, -30, 24, -30, 22, 22);
          frame.lineTo(17, 20);
          frame.cubicTo(19, -14, -19, -14, -17, 20);
          frame.closeSubpath();
          Fill(p, frame, Horizontal(-22, 22, {{0, c}, {0.5, c.lighter(160)}, {1, c}}), 1.1);
          // Laid over the frame's front, where it hides part of the dark cloth above the face. The
          // second colour is this white strip, the first the veil.
          Fill(p, Band(17.5, -14, 5), coif, 1.0);
        }}},
      {"hood",
       {[](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x4a2a6a);
          QPainterPath hood;
          hood.moveTo(0, -30);
          hood.cubicTo(-32, -30, -32, 16, -30, 40);
          hood.lineTo(30, 40);
          hood.cubicTo(32, 16, 32, -30, 0, -30);
          // Darkest at the centre, behind the head, and lightest at the edge, so the opening looks
          // deep.
          Fill(p, hood, Radial(QPointF(0, -6), 36, {{0, c.darker(170)}, {0.6, c}, {1, c.lighter(115)}}), 1.1);
        },
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x4a2a6a);
          QPainterPath rim;
          // Built like the veil's frame: the outer edge peaks at y -19 and the inner at -10.5, and
          // the cloth between them is the rim round the face. It repeats the back layer's fallback
          // colour for the same reason.
          rim.moveTo(-24, 26);
          rim.cubicTo(-26, -34, 26, -34, 24, 26);
          rim.lineTo(19, 24);
          rim.cubicTo(20, -22, -20, -22, -19, 24);
          rim.closeSubpath();
          Fill(p, rim, Vertical(-30, 26, {{0, c.lighter(125)}, {1, c}}), 1.1);
        }}},
      {"eboshi",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0x1a1a1e);
          QPainterPath hat;
          hat.moveTo(-12, -14);
          hat.cubicTo(-14, -40, 2, -52, 8, -50);
          hat.quadTo(16, -38, 12, -14);
          hat.quadTo(0, -17, -12, -14);
          Fill(p, hat, Horizontal(-12, 14, {{0, c}, {0.6, c.lighter(200)}, {1, c}}), 1.1);
          // Cords from the sides of the hat to x 8 on either side at y 18, just above the chin.
          Line(p, QPointF(-14, -10), QPointF(-8, 18), Rgb(0xf0f0f0), 1.0);
          Line(p, QPointF(14, -10), QPointF(8, 18), Rgb(0xf0f0f0), 1.0);
        }}},
      {"ribbon",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0xffd030);
          // Both loops are triangles with a corner at (12, -20). The knot is drawn last on that
          // point to cover the place where they touch.
          Fill(p, Polygon({{12, -20}, {21, -29}, {23, -16}}), c, 1.0);
          Fill(p, Polygon({{12, -20}, {5, -30}, {3, -17}}), c, 1.0);
          Fill(p, Ellipse(QPointF(12, -20), 2.6, 2.6), c.darker(120), 0.9);
        }}},
      {"hairpin",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          DrawFlower(p, QPointF(-12, -11), 4.5, a.C(0, 0xff8ab0), Rgb(0xffe070), 0.3);
        }}},
      {"hairband",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          QPainterPath band;
          band.moveTo(-18, -4);
          band.cubicTo(-20, -28, 20, -28, 18, -4);
          // The same path is stroked twice, first in ink and then narrower in colour. What remains
          // of the ink is 0.7 on each side, half of 4.2 less 2.8, and serves as the outline.
          // Reversed, the colour would vanish under the ink.
          Stroke(p, band, kInk, 4.2);
          Stroke(p, band, a.C(0, 0x3a8ae0), 2.8);
        }}},
      {"hachimaki",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          const QColor c = a.C(0, 0xf4f4f0);
          Fill(p, Band(18.5, -13, 5), c, 1.0);
          Fill(p, Polygon({{17, -11}, {27, -16}, {25, -8}}), c.darker(105), 0.9);
          Fill(p, Polygon({{17, -10}, {28, -5}, {23, -2}}), c.darker(105), 0.9);
          // The disc on the forehead has no fallback colour: it appears only when a description
          // names a second one.
          if (a.colours.size() > 1) Disc(p, QPointF(0, -10.5), 2.4, 2.4, a.colours[1]);
        }}},
      {"flowercrown",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          for (int i = 0; i < 7; ++i) {
            // Spreads seven flowers over an arc from 1.12 pi to 1.88 pi. The first is at about
            // (-17.7, -13.2), the fourth at the top, (0, -22), and the last at (17.7, -13.2). The
            // divisor 6 is one less than the number of flowers, so both ends of the arc are used.
            const double t = kPi * (1.12 + 0.76 * i / 6);
            const QPointF c(19 * std::cos(t), -8 + 14 * std::sin(t));
            // Even steps take the second colour and odd ones the first, so four flowers have the
            // second colour and three the first.
            DrawFlower(p, c, 4.6, (i % 2) ? a.C(0, 0xffffff) : a.C(1, 0xff8ab0), Rgb(0xffe070), i);
          }
        }}},
      {"headset",
       {{},
        [](QPainter& p, const Ctx&, const Args&) {
          QPainterPath band;
          band.moveTo(-19, 0);
          band.cubicTo(-21, -31, 21, -31, 19, 0);
          Stroke(p, band, Rgb(0x2a2a2a), 3.0);
          for (double side = -1; side <= 1; side += 2) {
            QPainterPath cup;
            // Each cup is 8 wide and centred on x 19, so it covers 15 to 23 and with that the ear
            // at 17. The microphone's boom, drawn next, starts at the left cup only.
            cup.addRoundedRect(QRectF(side * 19 - 4, -5, 8, 12), 3, 3);
            Fill(p, cup, Rgb(0x3a3a3a), 1.0);
          }
          QPainterPath boom;
          boom.moveTo(-19, 6);
          boom.quadTo(-16, 16, -6, 15);
          Stroke(p, boom, Rgb(0x2a2a2a), 1.4);
          Disc(p, QPointF(-5, 15), 2, 2, Rgb(0x1a1a1a));
        }}},
      {"goggles",
       {{},
        [](QPainter& p, const Ctx&, const Args& a) {
          Fill(p, Band(18.5, -16, 4), Rgb(0x4a3a2a), 0.9);
          // Both lenses sit at y -15, pushed up on the forehead above the eyes. The highlight is
          // shifted by -1.5 without the factor `side`, so the light falls from the left on both
          // lenses instead of being mirrored.
          for (double side = -1; side <= 1; side += 2) {
            Fill(p, Ellipse(QPointF(side * 7, -15), 6, 4.8), a.C(0, 0x9a7a4a), 1.1);
            Fill(p, Ellipse(QPointF(side * 7, -15), 4.2, 3.2),
                 Radial(QPointF(side * 7 - 1.5, -16), 5, {{0, Rgb(0xe0f8ff)}, {1, Rgb(0x5a9ab8)}}), 0.8);
          }
        }}},
      {"nursecap",
       {{},
        [](QPainter& p, const Ctx&, const Args&) {
          QPainterPath cap;
          cap.moveTo(-13, -14);
          cap.lineTo(-10, -27);
          cap.quadTo(0, -30, 10, -27);
          cap.lineTo(13, -14);
          cap.quadTo(0, -17, -13, -14);
          Fill(p, cap, Rgb(0xffffff), 1.0);
          // A sign of care: a pink heart, not a cross.
          Fill(p, Heart(QPointF(0, -22), 7), Rgb(0xe8608a), 0);
        }}},
      {"pencil",
       {{},
        [](QPainter& p, const Ctx&, const Args&) {
          Line(p, QPointF(12, -6), QPointF(24, -14), Rgb(0xf0c030), 2.2);
          Line(p, QPointF(23, -13.5), QPointF(25.5, -15), Rgb(0x2a2a2a), 1.2);
        }}},
      {"leaves",
       {{},
        [](QPainter& p, const Ctx&, const Args&) {
          for (const QPointF& c : {QPointF(-14, -18), QPointF(8, -24), QPointF(17, -12)}) {
            p.save();
            // Moving to the leaf's place before turning makes it turn about its own centre. The
            // angle comes from its x: -14 gives -42 degrees, 8 gives 24 and 17 gives 51. Saving
            // and restoring round each leaf stops the moves and turns from adding up.
            p.translate(c);
            p.rotate(c.x() * 3);
            Fill(p, Ellipse(QPointF(0, 0), 4, 1.8), Rgb(0x5aa03a), 0.8);
            p.restore();
          }
        }}},
  };
  return table;
}

// These parts have a single layer, unlike hair and headwear. Some are placed from the figure's
// mouth and move with it, others have fixed coordinates, so a change of mouthY shifts the
// moustache or the goatee but not the long beard or the stubble.
const std::map<std::string, Part>& FacialHairTable() {
  static const std::map<std::string, Part> table = {
      {"moustache",
       [](QPainter& p, const Ctx& ctx, const Args& a) {
         const QColor c = HairColour(ctx, a);
         // With the usual mouthY of 13.5 this is y 11. The moustache then spans from there to 12.5
         // in the middle and droops to 13 at its ends, which leaves the mouth free below it.
         const double y = ctx.fig.mouthY - 2.5;
         QPainterPath m;
         m.moveTo(0, y);
         m.cubicTo(-4, y - 2.5, -8, y - 0.5, -8.5, y + 2);
         m.quadTo(-4, y + 0.8, 0, y + 1.5);
         m.quadTo(4, y + 0.8, 8.5, y + 2);
         m.cubicTo(8, y - 0.5, 4, y - 2.5, 0, y);
         Fill(p, m, c, 0.9);
       }},
      {"grand",
       [](QPainter& p, const Ctx& ctx, const Args& a) {
         const QColor c = HairColour(ctx, a);
         // Sits lower than the plain moustache: the usual mouth gives y 12.5 and a lower edge at
         // 15.5 in the middle, so it spans the mouth line. The tips at x 18, 3 higher than the
         // centre, reach just past the cheeks.
         const double y = ctx.fig.mouthY - 1;
         QPainterPath m;
         m.moveTo(0, y);
         m.cubicTo(-6, y - 3, -14, y - 1, -18, y - 3);
         m.cubicTo(-16, y + 5, -6, y + 5, 0, y + 3);
         m.cubicTo(6, y + 5, 16, y + 5, 18, y - 3);
         m.cubicTo(14, y - 1, 6, y - 3, 0, y);
         Fill(p, m, Vertical(y - 3, y + 5, {{0, c.lighter(110)}, {1, c.darker(125)}}), 1.0);
       }},
      {"long",
       [](QPainter& p, const Ctx& ctx, const Args& a) {
         const QColor c = HairColour(ctx, a);
         QPainterPath beard;
         // From one ear down to three points, at y 58, 64 and 58 with notches at 50 between them,
         // and up to the other ear. The upper edge dips across the face to y 15 at the centre.
         beard.moveTo(-16, 4);
         beard.cubicTo(-16, 18, -14, 34, -8, 58);
         beard.lineTo(-4, 50);
         beard.lineTo(0, 64);
         beard.lineTo(4, 50);
         beard.lineTo(8, 58);
         beard.cubicTo(14, 34, 16, 18, 16, 4);
         beard.quadTo(10, 14, 0, 15);
         beard.quadTo(-10, 14, -16, 4);
         Fill(p, beard, Vertical(4, 64, {{0, c.lighter(108)}, {1, c.darker(112)}}), 1.1);
         QPainterPath m;
         // A separate moustache over the top of the beard, a shade lighter so that it does not
         // melt into it. Its numbers are fixed; the middle of its lower edge, at 13.5, equals the
         // usual mouthY.
         m.moveTo(0, 10);
         m.cubicTo(-6, 6, -12, 10, -14, 15);
         m.quadTo(-6, 12, 0, 13.5);
         m.quadTo(6, 12, 14, 15);
         m.cubicTo(12, 10, 6, 6, 0, 10);
         Fill(p, m, c.lighter(104), 1.0);
       }},
      {"full",
       [](QPainter& p, const Ctx& ctx, const Args& a) {
         const QColor c = HairColour(ctx, a);
         QPainterPath beard;
         beard.moveTo(-17, 0);
         beard.cubicTo(-17, 16, -10, 27, 0, 27);
         beard.cubicTo(10, 27, 17, 16, 17, 0);
         // From here the outline returns along the inner edge, which runs from cheek to cheek and
         // crosses the centre at y 10. The beard thus covers everything from 10 to 27 in the
         // middle, well below the chin at 19.
         beard.lineTo(14, 2);
         beard.cubicTo(12, 12, 6, 10, 0, 10);
         beard.cubicTo(-6, 10, -12, 12, -14, 2);
         beard.closeSubpath();
         Fill(p, beard, Vertical(0, 27, {{0, c.lighter(110)}, {1, c.darker(115)}}), 1.1);
         // The beard has just been painted across the mouth, so a mouth is drawn again on top. It
         // follows mouthY although the beard itself does not.
         Fill(p, Ellipse(QPointF(0, ctx.fig.mouthY + 1), 3.5, 1.6), Rgb(0x8a2a3a), 0.8);
       }},
      {"stubble",
       [](QPainter& p, const Ctx& ctx, const Args& a) {
         // A fixed number again, so the dots fall in the same places each time.
         Rng rng(31);
         const QColor c = Alpha(HairColour(ctx, a).darker(110), 150);
         for (int i = 0; i < 70; ++i) {
           // The angles lie between 0.15 and 0.85 pi, where the sine is positive, so the dots fall
           // below the centre at (0, 3), along the jaw. Straight down, they lie between y 14 and
           // 20.5. Angle and radius are drawn in separate statements, because the order in which
           // C++ evaluates arguments is not fixed and the pattern would depend on it.
           const double t = rng.Range(0.15, 0.85) * kPi;
           const double r = rng.Range(11, 17.5);
           Disc(p, QPointF(r * std::cos(t), 3 + r * std::sin(t)), 0.45, 0.45, c);
         }
       }},
      {"goatee",
       [](QPainter& p, const Ctx& ctx, const Args& a) {
         const QColor c = HairColour(ctx, a);
         // A triangle hanging from 3 below the mouth to 11 below it; with the usual mouth that is
         // y 16.5 to 24.5, past the chin.
         Fill(p, Polygon({{-4, ctx.fig.mouthY + 3}, {4, ctx.fig.mouthY + 3}, {0, ctx.fig.mouthY + 11}}), c,
              0.9);
       }},
      {"sideburns",
       [](QPainter& p, const Ctx& ctx, const Args& a) {
         for (double side = -1; side <= 1; side += 2)
           Fill(p, Polygon({{side * 17.5, -6}, {side * 14, -6}, {side * 13, 9}, {side * 17, 6}}),
                HairColour(ctx, a), 0.9);
       }},
  };
  return table;
}

// ---------------------------------------------------------------------------------------------
// Clothes. Each garment covers the shoulders of the figure; x runs from 50 - w to 50 + w at the
// shoulders, whose line is at y s.
// ---------------------------------------------------------------------------------------------

struct Body {
  // X turns a fraction of the shoulders into a picture coordinate, so clothes fit broad and narrow
  // figures alike. With the usual half width of 36, X(-1) is 14, X(0.5) is 68 and X(1) is 86.
  // Fractions beyond 1 are allowed and land outside the shoulders. Offsets added to s, by
  // contrast, are plain picture units and do not scale.
  double s, w;                                     // shoulder line and half width
  double X(double u) const { return 50 + u * w; }  // u from -1 to 1 across the shoulders
};

// Filled by position, so the order of Body's fields matters: shoulder line first, then half width.
// Extra width passed to Garment is not included, so X still measures from the plain shoulders on a
// widened coat.
Body BodyOf(const Ctx& ctx) { return {ctx.fig.shoulderY, ctx.fig.shoulderHalf}; }

QLinearGradient Cloth(const QColor& c, const Body& b) {
  // Runs across the shoulders with the lightest point at 0.45, slightly left of the middle: x 46.4
  // for the usual figure.
  return Horizontal(b.X(-1), b.X(1), {{0, c.darker(112)}, {0.45, c.lighter(108)}, {1, c.darker(118)}});
}

void Garment(QPainter& p, const Ctx& ctx, const QColor& c, double widen = 0) {
  // The base of most clothes. A pattern painted afterwards has to be clipped to Shoulders with the
  // same `widen`, or it stops short of the edge or spills over it.
  Fill(p, Shoulders(ctx.fig, widen), Cloth(c, BodyOf(ctx)), 1.1);
}

// A V opening at the neck showing `inner`, `depth` deep.
void VNeck(QPainter& p, const Body& b, const QColor& inner, double depth, double half = 0.3) {
  // A triangle from 3 above the shoulder line, where the body's own neck edge lies, down to its
  // point on the centre line. `half` is a fraction of the shoulders: 0.3 gives x 39.2 to 60.8 for
  // the usual figure.
  Fill(p, Polygon({{b.X(-half), b.s - 3}, {50, b.s + depth}, {b.X(half), b.s - 3}}), inner, 1.0);
}

// Lapels folding back from the neck down to `depth`.
void Lapels(QPainter& p, const Body& b, const QColor& c, double depth) {
  // Each lapel leaves the neck at 0.28, nearly meets its twin 1 from the centre at `depth`, goes
  // 30 further down and returns by the shoulder. Both are lighter than the cloth so that they
  // stand out from it. They go on after VNeck and Tie, whose edges they cover.
  for (double side = -1; side <= 1; side += 2) {
    Fill(p,
         Polygon({{b.X(side * 0.28), b.s - 3},
                  {50 + side * 1, b.s + depth},
                  {b.X(side * 0.2), b.s + depth + 30},
                  {b.X(side * 0.62), b.s + 6}}),
         c.lighter(112), 1.0);
  }
}

void Buttons(QPainter& p, double x, double from, double step, int count, const QColor& c) {
  // `from` is the centre of the top button and `step` the distance between centres. The shirt's
  // call, with the shoulders at 100, gives six buttons from y 112 to 172. A count of zero draws
  // nothing.
  for (int i = 0; i < count; ++i) Fill(p, Ellipse(QPointF(x, from + i * step), 1.6, 1.6), c, 0.6);
}

void Tie(QPainter& p, const Body& b, const QColor& c) {
  // The blade goes first and the knot over its upper end. The widths are fixed numbers about x 50,
  // so a tie is equally wide on any figure; only its height follows the shoulder line.
  Fill(p, Polygon({{48, b.s}, {52, b.s}, {53.5, b.s + 36}, {50, b.s + 42}, {46.5, b.s + 36}}), c, 0.9);
  Fill(p, Polygon({{47, b.s - 2}, {53, b.s - 2}, {52, b.s + 3}, {48, b.s + 3}}), c.darker(115), 0.9);
}

// The crossing collar of a kimono: left over right, in `collar`, over `c`.
void KimonoCollar(QPainter& p, const Body& b, const QColor& collar) {
  // The long strip goes from the left of the neck across the centre to the right. The second
  // strip, from the other side, is painted over it and ends on it, between 22 and 26 below the
  // shoulder line, so the order of the two decides which side lies on top.
  Fill(p, Polygon({{b.X(-0.3), b.s - 4}, {b.X(-0.16), b.s - 4}, {b.X(0.3), b.s + 40}, {b.X(0.16), b.s + 44}}),
       collar, 1.0);
  Fill(p, Polygon({{b.X(0.3), b.s - 4}, {b.X(0.16), b.s - 4}, {b.X(-0.02), b.s + 22}, {b.X(0.06), b.s + 26}}),
       collar, 1.0);
}

void Sash(QPainter& p, const Body& b, double y, double height, const QColor& c) {
  // Reaches 1.1 half widths to each side, hence a width of 2.2. Ink lines mark only the upper and
  // lower edges, and nothing is clipped here.
  p.fillRect(QRectF(b.X(-1.1), y, 2.2 * b.w, height), c);
  Line(p, QPointF(b.X(-1.1), y), QPointF(b.X(1.1), y), kInk, 1.0);
  Line(p, QPointF(b.X(-1.1), y + height), QPointF(b.X(1.1), y + height), kInk, 1.0);
}

// x and y are the upper left corner, not the centre. The seam lies 5 below the top, so `h` has to
// be more than 5 for it to fall inside the pocket.
void Pocket(QPainter& p, double x, double y, double w, double h, const QColor& c) {
  QPainterPath pocket;
  pocket.addRoundedRect(QRectF(x, y, w, h), 2, 2);
  Fill(p, pocket, c, 0.9);
  Line(p, QPointF(x, y + 5), QPointF(x + w, y + 5), kInk, 0.8);
}

// The medic's armband: a pink heart on white, a sign of care that no emblem claims.
void CareArmband(QPainter& p, const Body& b) {
  // On the sleeve at the left of the picture. x is the centre of the 12 wide patch, which is why 6
  // is taken off for its left edge, and the heart is centred at half its height of 10.
  const double x = b.X(-0.86), y = b.s + 26;
  p.fillRect(QRectF(x - 6, y, 12, 10), Rgb(0xffffff));
  Fill(p, Heart(QPointF(x, y + 5), 7), Rgb(0xe8608a), 0);
}

// The back layer of each garment is its body and the front layer what covers the neck; several
// leave the front empty. Shapes run down to y 182, 2 past the bottom of the picture, so their
// lower outline stays out of sight. A colour read in both layers repeats its fallback, and the two
// copies must match. Extra words switch details on, in any order.
const std::map<std::string, Layered>& TopTable() {
  static const std::map<std::string, Layered> table = {
      {"shirt",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          Garment(p, ctx, a.C(0, 0x6aa8f0));
          if (a.Has("buttons")) Buttons(p, 50, b.s + 12, 12, 6, a.C(0, 0x6aa8f0).darker(130));
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          QPainterPath neckline;
          // The neckline is 2 wider than the neck on each side, so it follows the figure's neck
          // and not its shoulders: x 41 to 59 as a rule. The curve sags to 2.5 below the shoulder
          // line in the middle.
          neckline.moveTo(50 - ctx.fig.neckHalf - 2, b.s - 2);
          neckline.quadTo(50, b.s + 7, 50 + ctx.fig.neckHalf + 2, b.s - 2);
          Stroke(p, neckline, a.C(0, 0x6aa8f0).darker(150), 1.6);
        }}},
      {"stripes",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          Garment(p, ctx, a.C(0, 0xffd84a));
          p.save();
          // Intersecting keeps any clip already set by the caller, where replacing it would let
          // the stripes paint outside. The save and restore around it bring the old clip back.
          p.setClipPath(Shoulders(ctx.fig), Qt::IntersectClip);
          for (double y = b.s + 6; y < 182; y += 12) p.fillRect(QRectF(0, y, 100, 5), a.C(1, 0x3a8ae0));
          p.restore();
          // The stripes have painted over the inner half of the garment's outline, so it is drawn
          // once more after the clip is gone.
          Stroke(p, Shoulders(ctx.fig), kInk, 1.1);
        },
        {}}},
      {"tanktop",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          // The bare shoulders and arms are the same body shape filled with skin; the narrower
          // vest is then laid over it.
          Fill(p, Shoulders(ctx.fig), Cloth(ctx.skin, b), 1.1);
          QPainterPath vest;
          vest.moveTo(b.X(-0.75), 182);
          vest.lineTo(b.X(-0.7), b.s + 4);
          vest.lineTo(b.X(-0.35), b.s - 2);
          vest.quadTo(50, b.s + 16, b.X(0.35), b.s - 2);
          vest.lineTo(b.X(0.7), b.s + 4);
          vest.lineTo(b.X(0.75), 182);
          vest.closeSubpath();
          Fill(p, vest, Cloth(a.C(0, 0xf08a3a), b), 1.1);
          // The star has no fallback: a description that names one colour gets a plain vest.
          if (a.colours.size() > 1) Fill(p, Star(QPointF(50, b.s + 32), 9, 4), a.colours[1], 1.0);
        },
        {}}},
      {"vest",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          Garment(p, ctx, a.C(0, 0xf0e6d0));
          QPainterPath vest;
          // Only the left half is described; its mirror image about x 50 makes the right half. The
          // inner edges stop at 0.1 from the centre, so a strip of the shirt below stays visible.
          // Here the first colour is the shirt and the second the vest.
          vest.moveTo(b.X(-0.95), 182);
          vest.lineTo(b.X(-0.9), b.s + 10);
          vest.quadTo(b.X(-0.72), b.s - 1, b.X(-0.33), b.s - 3);
          vest.lineTo(b.X(-0.1), b.s + 30);
          vest.lineTo(b.X(-0.1), 182);
          vest.closeSubpath();
          const QLinearGradient fill =
              Vertical(b.s, 182, {{0, a.C(1, 0x4a8a5a)}, {1, a.C(1, 0x4a8a5a).darker(150)}});
          Fill(p, vest, fill);
          Fill(p, Mirrored(vest, 50), fill);
          Buttons(p, b.X(0.07), b.s + 40, 14, 3, Rgb(0xe0c060));
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // The neckerchief exists only when a third colour is named; otherwise this layer draws
          // nothing, although it is not empty.
          if (a.colours.size() < 3) return;
          const Body b = BodyOf(ctx);
          Fill(p,
               Polygon({{b.X(-0.28), b.s - 7},
                        {b.X(0.28), b.s - 7},
                        {b.X(0.11), b.s + 5},
                        {50, b.s + 9},
                        {b.X(-0.11), b.s + 5}}),
               a.colours[2]);
        }}},
      {"uniform",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x6a7a3a);
          Garment(p, ctx, c);
          // Pockets are given by their left edge and are 16 wide on any figure. The pair at -0.72
          // and 0.28 is therefore even only near the usual width: with 36 they cover 24.1 to 40.1
          // and 60.1 to 76.1, about 26 from the centre on both sides.
          Pocket(p, b.X(-0.72), b.s + 28, 16, 18, c.darker(110));
          Pocket(p, b.X(0.28), b.s + 28, 16, 18, c.darker(110));
          Buttons(p, 50, b.s + 16, 13, 5, c.darker(150));
          // The strap comes after the buttons and pockets so that it crosses over them, from the
          // left shoulder to the bottom right.
          if (a.Has("sling"))
            Line(p, QPointF(b.X(-0.78), b.s + 4), QPointF(b.X(0.67), 182), Rgb(0x4a3a20), 4);
          if (a.Has("torn")) {
            // The tear is a jagged patch of skin colour painted on the cloth, not a hole in it.
            // Its heights are fixed picture coordinates, so it stays near the bottom edge wherever
            // the shoulders are.
            Fill(p,
                 Polygon(
                     {{b.X(0.3), 182}, {b.X(0.42), 160}, {b.X(0.5), 170}, {b.X(0.62), 150}, {b.X(0.7), 182}}),
                 ctx.skin, 0.9);
            Disc(p, QPointF(b.X(-0.5), b.s + 56), 5, 3, Rgb(0x3a3a2a, 120));
          }
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x6a7a3a).lighter(108);
          Fill(p, Polygon({{b.X(-0.33), b.s - 4}, {50, b.s + 12}, {b.X(-0.16), b.s + 16}, {b.X(-0.5), b.s}}),
               c);
          Fill(p, Polygon({{b.X(0.33), b.s - 4}, {50, b.s + 12}, {b.X(0.16), b.s + 16}, {b.X(0.5), b.s}}), c);
          // The collar tabs need a second colour. The right one has its width of 5 subtracted,
          // because a rectangle is placed by its left edge; without that the pair would not be
          // even.
          if (a.colours.size() > 1) {
            p.fillRect(QRectF(b.X(-0.36), b.s + 2, 5, 3), a.colours[1]);
            p.fillRect(QRectF(b.X(0.36) - 5, b.s + 2, 5, 3), a.colours[1]);
          }
        }}},
      {"officer",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x2a3a6a), gold = a.C(1, 0xe8c050);
          Garment(p, ctx, c, 2);
          // The words may be combined, and their order here is the order of the layers: the sash
          // lies under the cords or buttons, and the epaulettes and medals come on top. The sash
          // takes the third colour, so naming it means naming the cloth and the gold as well.
          if (a.Has("sash"))
            Fill(p, Polygon({{b.X(-0.85), b.s + 4}, {b.X(-0.55), b.s}, {b.X(0.83), 182}, {b.X(0.45), 182}}),
                 a.C(2, 0xc02a2a), 0.9);
          if (a.Has("cords")) {
            // Cords replace the row of buttons; a coat has one or the other. Five of them lie from
            // 18 to 58 below the shoulder line, each with a knob at both ends.
            for (int i = 0; i < 5; ++i) {
              const double y = b.s + 18 + i * 10;
              Line(p, QPointF(b.X(-0.4), y), QPointF(b.X(0.4), y), gold, 1.6);
              Fill(p, Ellipse(QPointF(b.X(-0.4), y), 1.5, 1.5), gold, 0.5);
              Fill(p, Ellipse(QPointF(b.X(0.4), y), 1.5, 1.5), gold, 0.5);
            }
          } else {
            Buttons(p, b.X(0.22), b.s + 16, 15, 5, gold);
          }
          if (a.Has("epaulettes")) {
            for (double side = -1; side <= 1; side += 2) {
              // The board is 20 wide, centred at 0.82 of the shoulder. Its five threads start 8
              // left of the centre and are 4 apart, so they end 8 right of it and stay within the
              // board.
              QPainterPath ep;
              ep.addRoundedRect(QRectF(b.X(side * 0.82) - 10, b.s - 4, 20, 8), 3, 3);
              Fill(p, ep, Vertical(b.s - 4, b.s + 4, {{0, gold.lighter(120)}, {1, gold.darker(130)}}), 1.0);
              for (int k = 0; k < 5; ++k)
                Line(p, QPointF(b.X(side * 0.82) - 8 + k * 4, b.s + 4),
                     QPointF(b.X(side * 0.82) - 8 + k * 4, b.s + 10), gold, 1.2);
            }
          }
          if (a.Has("medals")) {
            const QColor ribbons[] = {Rgb(0xe03a3a), Rgb(0x3a8ae0), Rgb(0xf0d040), Rgb(0x3ac070)};
            for (int i = 0; i < 4; ++i) {
              // A step of 6 with ribbons 5 wide leaves a gap of 1 between them. The medal's centre
              // is half a ribbon, 2.5, to the right of its left edge.
              const double x = b.X(-0.78) + i * 6;
              p.fillRect(QRectF(x, b.s + 18, 5, 6), ribbons[i]);
              Fill(p, Ellipse(QPointF(x + 2.5, b.s + 28), 2.3, 2.3), Rgb(0xffe070), 0.5, Rgb(0x8a6010));
            }
          }
          if (a.Has("ribbons")) {
            for (int i = 0; i < 3; ++i)
              p.fillRect(QRectF(b.X(-0.72) + i * 5, b.s + 20, 4.5, 4),
                         i == 1 ? Rgb(0xf0d040) : Rgb(0xc03a3a));
          }
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x2a3a6a);
          // A stand collar with its badges.
          QPainterPath collar;
          // Sized from the neck and not the shoulders: 2 wider than the neck at the top, 4 wider
          // at the foot. It rises 8 above the shoulder line and so covers the lower neck.
          collar.moveTo(50 - ctx.fig.neckHalf - 2, b.s - 8);
          collar.lineTo(50 + ctx.fig.neckHalf + 2, b.s - 8);
          collar.lineTo(50 + ctx.fig.neckHalf + 4, b.s + 1);
          collar.quadTo(50, b.s + 6, 50 - ctx.fig.neckHalf - 4, b.s + 1);
          collar.closeSubpath();
          Fill(p, collar, c.darker(115), 1.0);
          Line(p, QPointF(50, b.s - 8), QPointF(50, b.s + 4), kInk, 0.9);
          p.fillRect(QRectF(50 - ctx.fig.neckHalf - 1, b.s - 5, 4, 3), a.C(1, 0xe8c050));
          // With the usual neck the left badge covers x 42 to 46 and this one 54 to 58. The offset
          // of 3 in place of 1 allows for the badge's own width of 4.
          p.fillRect(QRectF(50 + ctx.fig.neckHalf - 3, b.s - 5, 4, 3), a.C(1, 0xe8c050));
        }}},
      {"labcoat",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          // The coat itself is white whatever is named; the first colour is the shirt under it and
          // the second the tie. Coat, shirt, tie and then the two front flaps are painted in that
          // order, so the flaps lie over the edges of the shirt and the tie.
          Fill(p, Shoulders(ctx.fig, 1),
               Horizontal(b.X(-1), b.X(1), {{0, Rgb(0xd8e0e8)}, {0.5, Rgb(0xffffff)}, {1, Rgb(0xc8d0d8)}}),
               1.1);
          Fill(p, Polygon({{b.X(-0.27), b.s - 4}, {b.X(0.27), b.s - 4}, {b.X(0.16), 182}, {b.X(-0.16), 182}}),
               a.C(0, 0x7aa8d8));
          if (a.colours.size() > 1) Tie(p, b, a.colours[1]);
          // The flaps meet at one point, 22 below the shoulder line on the centre, and part again
          // below it. The shirt shows as a V above that point and as a widening gap under it.
          Fill(p,
               Polygon({{b.X(-0.27), b.s - 4},
                        {50, b.s + 22},
                        {b.X(-0.16), 182},
                        {b.X(-0.55), 182},
                        {b.X(-0.44), b.s}}),
               Rgb(0xf4f6f8));
          Fill(p,
               Polygon({{b.X(0.27), b.s - 4},
                        {50, b.s + 22},
                        {b.X(0.16), 182},
                        {b.X(0.55), 182},
                        {b.X(0.44), b.s}}),
               Rgb(0xf4f6f8));
          // Runs from 30 to 50 below the shoulder line. The pocket painted next starts at 38 and
          // hides the rest, so only the upper 8 stick out. Swapping the two lines would lay the
          // stroke across the pocket.
          Line(p, QPointF(b.X(0.44), b.s + 30), QPointF(b.X(0.44), b.s + 50), Rgb(0x3a6ac0), 1.4);
          Pocket(p, b.X(0.36), b.s + 38, 14, 14, Rgb(0xeef2f6));
          if (a.Has("badge")) {
            p.fillRect(QRectF(b.X(-0.62), b.s + 30, 12, 8), Rgb(0xffffff));
            // The outline needs a path, so a small function called on the spot builds one from the
            // same rectangle that was just filled. Its numbers have to stay equal to those of the
            // fill above.
            Stroke(
                p,
                [&] {
                  QPainterPath r;
                  r.addRect(QRectF(b.X(-0.62), b.s + 30, 12, 8));
                  return r;
                }(),
                Rgb(0x3a6ac0), 0.8);
            p.fillRect(QRectF(b.X(-0.62) + 2, b.s + 32, 8, 1.5), Rgb(0x3a3a4a));
          }
        },
        {}}},
      {"suit",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x2a2a34);
          Garment(p, ctx, c);
          // Shirt front, tie and lapels are laid one over the other, and the order matters: the
          // lapels hide the sides of the V and part of the tie. Colours go cloth, shirt, tie,
          // sash, and the tie is left out unless a third one is named.
          VNeck(p, b, a.C(1, 0xf4f4f4), 40, 0.3);
          if (a.colours.size() > 2) Tie(p, b, a.colours[2]);
          Lapels(p, b, c, 38);
          Buttons(p, b.X(0.12), b.s + 52, 12, 2, c.darker(150));
          // Runs from the right shoulder to the bottom left, the opposite way from the officer's.
          // Its colour is the fourth, so a suit with a coloured sash also has a tie.
          if (a.Has("sash"))
            Fill(p, Polygon({{b.X(0.85), b.s + 4}, {b.X(0.55), b.s}, {b.X(-0.83), 182}, {b.X(-0.45), 182}}),
                 a.C(3, 0xc02a2a), 0.9);
          if (a.Has("badge")) Fill(p, Ellipse(QPointF(b.X(-0.55), b.s + 22), 2.4, 2.4), Rgb(0xe8c050), 0.7);
        },
        {}}},
      {"jacket",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x8a6a4a);
          Garment(p, ctx, c);
          // The V goes 56 deep while the lapels turn at 30, so the shirt remains visible below the
          // point where they nearly meet.
          VNeck(p, b, a.C(1, 0xf0f0e8), 56, 0.32);
          Lapels(p, b, c, 30);
          Pocket(p, b.X(-0.78), b.s + 50, 15, 14, c.darker(108));
          Pocket(p, b.X(0.36), b.s + 50, 15, 14, c.darker(108));
        },
        {}}},
      {"coat",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x24242c);
          Garment(p, ctx, c, 3);
          if (a.Has("open")) {
            // An open coat shows a strip of the second colour down the middle, and a third colour
            // adds a small round spot on it.
            Fill(p, Polygon({{b.X(-0.25), b.s}, {b.X(0.25), b.s}, {b.X(0.2), 182}, {b.X(-0.2), 182}}),
                 a.C(1, 0x5a5a64), 1.0);
            if (a.colours.size() > 2)
              Fill(p, Ellipse(QPointF(b.X(0.1), b.s + 40), 3.2, 3.2), a.colours[2], 0.8);
          } else {
            // A closed coat overlaps right of the centre: its edge is at 0.1, and the two rows of
            // buttons stand 0.14 to either side of it, at 0.24 and -0.04. With the shoulders at
            // 100 the buttons fall at y 126, 142, 158 and 174, and the belt drawn below, from 166
            // to 172, passes between the last two.
            Line(p, QPointF(b.X(0.1), b.s + 10), QPointF(b.X(0.1), 182), kInk, 1.0);
            Buttons(p, b.X(0.24), b.s + 26, 16, 4, c.darker(160));
            Buttons(p, b.X(-0.04), b.s + 26, 16, 4, c.darker(160));
          }
          Fill(p,
               Polygon({{b.X(-1.06), b.s + 66},
                        {b.X(1.06), b.s + 66},
                        {b.X(1.08), b.s + 72},
                        {b.X(-1.08), b.s + 72}}),
               c.darker(130), 0.9);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // The collar turned up round the jaw.
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x24242c).lighter(118);
          for (double side = -1; side <= 1; side += 2) {
            // Measured from the neck outwards, from 14 above the shoulder line to 8 below it. The
            // front layer puts it over the neck, and the lighter cloth colour sets it off from the
            // coat, so the fallback must match the coat's.
            Fill(p,
                 Polygon({{50 + side * (ctx.fig.neckHalf - 1), b.s + 8},
                          {50 + side * (ctx.fig.neckHalf + 1), b.s - 14},
                          {50 + side * (ctx.fig.neckHalf + 13), b.s - 10},
                          {b.X(side * 0.72), b.s + 4}}),
                 Vertical(b.s - 14, b.s + 8, {{0, c.lighter(115)}, {1, c}}), 1.0);
          }
        }}},
      {"kimono",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x6a4a8a);
          Garment(p, ctx, c, 2);
          // A small pattern of dots, and the obi across the bottom.
          p.save();
          // Uses the garment's own extra width of 2, so the dots reach the edge of the cloth and
          // stop there.
          p.setClipPath(Shoulders(ctx.fig, 2), Qt::IntersectClip);
          // A fixed number keeps the pattern the same from one drawing to the next.
          Rng rng(3);
          for (int i = 0; i < 26; ++i)
            Disc(p, rng.Point(b.X(-1), b.X(1), b.s + 4, 182), 1.3, 1.3, Alpha(c.lighter(150), 200));
          p.restore();
          Fill(p,
               Polygon({{b.X(-0.04), b.s + 40}, {b.X(-0.04), 182}, {b.X(0.08), 182}, {b.X(0.08), b.s + 44}}),
               c.darker(120), 0.8);
          // The obi needs a third colour and is painted after the dots and the fold, both of which
          // it covers between 54 and 68 below the shoulder line.
          if (a.colours.size() > 2) Sash(p, b, b.s + 54, 14, a.colours[2]);
          // The haori takes the fourth colour, so it comes with an obi. Each half starts at about
          // a third of the shoulder, which leaves the kimono open to view between them, and the
          // pale cord at 44 joins their inner edges.
          if (a.colours.size() > 3) {
            // A haori over it, open at the front.
            for (double side = -1; side <= 1; side += 2) {
              Fill(p,
                   Polygon({{b.X(side * 1.05), 182},
                            {b.X(side * 1.0), b.s + 14},
                            {b.X(side * 0.72), b.s - 1},
                            {b.X(side * 0.32), b.s + 2},
                            {b.X(side * 0.36), 182}}),
                   Cloth(a.colours[3], b), 1.0);
            }
            Line(p, QPointF(b.X(-0.36), b.s + 44), QPointF(b.X(0.36), b.s + 44), Rgb(0xf0f0f0), 1.4);
          }
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) { KimonoCollar(p, BodyOf(ctx), a.C(1, 0xf4f0e8)); }}},
      {"miko",
       {[](QPainter& p, const Ctx& ctx, const Args&) {
          const Body b = BodyOf(ctx);
          Fill(p, Shoulders(ctx.fig, 3),
               Horizontal(b.X(-1), b.X(1), {{0, Rgb(0xe0e0e4)}, {0.5, Rgb(0xffffff)}, {1, Rgb(0xd8d8dc)}}),
               1.1);
          // The red skirt starts 60 below the shoulder line and is wider than the body, 1.2 to 1.3
          // half widths, so it hides the lower sleeves as well. This part takes no colours from
          // the description.
          Fill(p, Polygon({{b.X(-1.2), b.s + 60}, {b.X(1.2), b.s + 60}, {b.X(1.3), 182}, {b.X(-1.3), 182}}),
               Vertical(b.s + 60, 182, {{0, Rgb(0xe03040)}, {1, Rgb(0xa01a2a)}}), 1.0);
          for (double side = -1; side <= 1; side += 2)
            Line(p, QPointF(b.X(side * 0.3), b.s + 62), QPointF(b.X(side * 0.34), 182), Rgb(0x8a1020), 0.9);
        },
        [](QPainter& p, const Ctx& ctx, const Args&) { KimonoCollar(p, BodyOf(ctx), Rgb(0xe03040)); }}},
      {"priest",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          // The widest garment in the table, 6 more on each side. The robe stays white; the one
          // colour a description can set is used for both the skirt and the collar, so the two
          // layers share its fallback.
          Fill(p, Shoulders(ctx.fig, 6),
               Horizontal(b.X(-1), b.X(1), {{0, Rgb(0xe8e8e0)}, {0.5, Rgb(0xffffff)}, {1, Rgb(0xdcdcd4)}}),
               1.1);
          for (double side = -1; side <= 1; side += 2) {
            Fill(p, Ellipse(QPointF(b.X(side * 0.9), b.s + 10), 3, 3), Rgb(0xc8c8c0), 0.8);
            Line(p, QPointF(b.X(side * 0.6), b.s + 6), QPointF(b.X(side * 0.95), 182), Rgb(0xc8c8c0), 0.9);
          }
          Fill(p, Polygon({{b.X(-0.6), b.s + 62}, {b.X(0.6), b.s + 62}, {b.X(0.7), 182}, {b.X(-0.7), 182}}),
               Vertical(b.s + 62, 182, {{0, a.C(0, 0x7a3a9a)}, {1, a.C(0, 0x7a3a9a).darker(140)}}), 1.0);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) { KimonoCollar(p, BodyOf(ctx), a.C(0, 0x7a3a9a)); }}},
      {"habit",
       {[](QPainter& p, const Ctx& ctx, const Args&) {
          const Body b = BodyOf(ctx);
          Garment(p, ctx, Rgb(0x22222c), 4);
          QPainterPath bib;
          // The last curve ends on the first point, so the shape is closed as it stands. It is
          // part of the back layer, under anything drawn for the neck and head.
          bib.moveTo(b.X(-0.55), b.s - 2);
          bib.quadTo(50, b.s - 6, b.X(0.55), b.s - 2);
          bib.quadTo(b.X(0.5), b.s + 20, 50, b.s + 24);
          bib.quadTo(b.X(-0.5), b.s + 20, b.X(-0.55), b.s - 2);
          Fill(p, bib, Rgb(0xf8f8f4), 1.0);
        },
        {}}},
      {"apron",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor dress = a.C(0, 0xe07a8a), apron = a.C(1, 0xffffff);
          Garment(p, ctx, dress);
          QPainterPath bib;
          // Narrow over the chest, then out to 0.9 of the shoulders between 52 and 56 below the
          // line, where the bib becomes the skirt of the apron.
          bib.moveTo(b.X(-0.45), b.s + 12);
          bib.lineTo(b.X(0.45), b.s + 12);
          bib.lineTo(b.X(0.5), b.s + 52);
          bib.lineTo(b.X(0.9), b.s + 56);
          bib.lineTo(b.X(0.95), 182);
          bib.lineTo(b.X(-0.95), 182);
          bib.lineTo(b.X(-0.9), b.s + 56);
          bib.lineTo(b.X(-0.5), b.s + 52);
          bib.closeSubpath();
          Fill(p, bib, Vertical(b.s, 182, {{0, apron}, {1, apron.darker(110)}}), 1.0);
          for (double side = -1; side <= 1; side += 2)
            Line(p, QPointF(b.X(side * 0.4), b.s + 13), QPointF(b.X(side * 0.25), b.s - 3), apron.darker(115),
                 2.4);
          // The width is twice 0.3 of the half width, exactly the distance from X(-0.3) to X(0.3),
          // so the pocket stays centred on any figure.
          Pocket(p, b.X(-0.3), b.s + 62, 2 * 0.3 * b.w, 14, apron.darker(104));
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // The front layer draws nothing unless the description has the word for a kimono
          // underneath.
          if (a.Has("kimono")) KimonoCollar(p, BodyOf(ctx), Rgb(0xf4f0e8));
        }}},
      {"sailor",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0xf4f4f8), collar = a.C(1, 0x2a3a6a);
          Garment(p, ctx, c);
          // The first five points follow the upper edge from shoulder to shoulder with a V down to
          // 30; the last three are the lower edge, down to 44, on the way back.
          Fill(p,
               Polygon({{b.X(-0.9), b.s + 4},
                        {b.X(-0.35), b.s - 3},
                        {50, b.s + 30},
                        {b.X(0.35), b.s - 3},
                        {b.X(0.9), b.s + 4},
                        {b.X(0.7), b.s + 22},
                        {50, b.s + 44},
                        {b.X(-0.7), b.s + 22}}),
               collar, 1.0);
          Fill(p, Polygon({{50, b.s + 30}, {b.X(-0.2), b.s + 42}, {b.X(0.2), b.s + 42}}), a.C(2, 0xd03a3a),
               0.9);
          // The tails of the scarf hang from the same two corners, 42 down and 0.2 to each side,
          // on which the knot above ends. The notch at 48 in the middle separates them.
          Fill(p,
               Polygon({{b.X(-0.2), b.s + 42},
                        {b.X(-0.3), b.s + 62},
                        {50, b.s + 48},
                        {b.X(0.3), b.s + 62},
                        {b.X(0.2), b.s + 42}}),
               a.C(2, 0xd03a3a), 0.9);
        },
        {}}},
      {"gakuran",
       {[](QPainter& p, const Ctx& ctx, const Args&) {
          const Body b = BodyOf(ctx);
          Garment(p, ctx, Rgb(0x1e2030));
          Line(p, QPointF(50, b.s), QPointF(50, 182), Rgb(0x0a0a14), 1.0);
          Buttons(p, 50, b.s + 10, 14, 6, Rgb(0xe8c050));
        },
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const Body b = BodyOf(ctx);
          QPainterPath collar;
          // As wide as the neck and 1.5 more on each side, from 9 above the shoulder line to 1
          // below it. The white edge along its top is 0.5 shorter at both ends, so it stays inside
          // the outline.
          collar.addRect(QRectF(50 - ctx.fig.neckHalf - 1.5, b.s - 9, 2 * ctx.fig.neckHalf + 3, 10));
          Fill(p, collar, Rgb(0x1e2030), 1.0);
          p.fillRect(QRectF(50 - ctx.fig.neckHalf - 1, b.s - 9, 2 * ctx.fig.neckHalf + 2, 1.6),
                     Rgb(0xffffff));
        }}},
      {"overalls",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x5a7a9a);
          // Colours are in the reverse order of "vest": the first is the overalls and the second
          // the shirt under them.
          Garment(p, ctx, a.C(1, 0xe8e0d0));
          QPainterPath bib;
          bib.moveTo(b.X(-0.5), b.s + 30);
          bib.lineTo(b.X(0.5), b.s + 30);
          bib.lineTo(b.X(0.55), b.s + 56);
          bib.lineTo(b.X(1.0), b.s + 60);
          bib.lineTo(b.X(1.05), 182);
          bib.lineTo(b.X(-1.05), 182);
          bib.lineTo(b.X(-1.0), b.s + 60);
          bib.lineTo(b.X(-0.55), b.s + 56);
          bib.closeSubpath();
          Fill(p, bib, Cloth(c, b), 1.0);
          for (double side = -1; side <= 1; side += 2) {
            Line(p, QPointF(b.X(side * 0.42), b.s + 31), QPointF(b.X(side * 0.55), b.s - 2), c, 4);
            // The button is put on after the strap and covers its lower end, where it meets the
            // bib.
            Fill(p, Ellipse(QPointF(b.X(side * 0.42), b.s + 33), 2, 2), Rgb(0xe0c060), 0.6);
          }
          Pocket(p, b.X(-0.25), b.s + 38, 0.5 * b.w, 12, c.darker(110));
        },
        {}}},
      {"nurse",
       {[](QPainter& p, const Ctx& ctx, const Args&) {
          const Body b = BodyOf(ctx);
          Garment(p, ctx, Rgb(0xf8f8fc));
          Buttons(p, 50, b.s + 14, 13, 5, Rgb(0xc8c8d0));
          // Goes on after the garment, as it would otherwise be hidden by it.
          CareArmband(p, b);
        },
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const Body b = BodyOf(ctx);
          for (double side = -1; side <= 1; side += 2)
            Fill(p,
                 Polygon({{50, b.s + 6},
                          {b.X(side * 0.36), b.s - 4},
                          {b.X(side * 0.5), b.s + 4},
                          {b.X(side * 0.14), b.s + 12}}),
                 Rgb(0xffffff), 1.0);
        }}},
      {"sweater",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x3a4a7a);
          Garment(p, ctx, c);
          p.save();
          p.setClipPath(Shoulders(ctx.fig), Qt::IntersectClip);
          // Ribs 6 apart, starting at the left edge of the shoulders: 12 of them for the usual
          // figure, from x 14 to 80. The clip is what shapes them to the rounded shoulders.
          for (double x = b.X(-1); x < b.X(1); x += 6)
            Line(p, QPointF(x, b.s), QPointF(x, 182), c.darker(118), 0.8);
          if (a.colours.size() > 1)
            for (double x = b.X(-1); x < b.X(1); x += 8)
              Fill(p, Polygon({{x, b.s + 30}, {x + 4, b.s + 26}, {x + 8, b.s + 30}, {x + 4, b.s + 34}}),
                   a.colours[1], 0);
          p.restore();
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          QPainterPath neck;
          // With the word for a turtleneck the collar covers 12 above the shoulder line to 3 below
          // it; without it, 4 above to 2 below. Height and start change together, so the lower
          // edge stays near the line.
          neck.addRoundedRect(QRectF(50 - ctx.fig.neckHalf - 2, b.s - (a.Has("turtle") ? 12 : 4),
                                     2 * ctx.fig.neckHalf + 4, a.Has("turtle") ? 15 : 6),
                              3, 3);
          Fill(p, neck, a.C(0, 0x3a4a7a).lighter(110), 1.0);
        }}},
      {"dress",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          Garment(p, ctx, a.C(0, 0xff9ac0));
          if (a.Has("dots")) {
            p.save();
            p.setClipPath(Shoulders(ctx.fig), Qt::IntersectClip);
            // Stepping by 9, an odd number, flips the parity of y from row to row, and the row
            // after an even one is shifted by 4. With the shoulders at 100 the row at 108 starts
            // on the edge and the one at 117 is 4 further in. An even step would line all the rows
            // up.
            for (double y = b.s + 8; y < 182; y += 9)
              for (double x = b.X(-1) + (static_cast<int>(y) % 2) * 4; x < b.X(1); x += 9)
                Disc(p, QPointF(x, y), 1.6, 1.6, Rgb(0xffffff, 200));
            p.restore();
          }
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          for (double side = -1; side <= 1; side += 2) {
            QPainterPath collar;
            // Each half starts from the centre 2 below the shoulder line, swings round to the side
            // and ends at the neck, so the two round flaps touch only in front.
            collar.moveTo(50, b.s + 2);
            collar.quadTo(50 + side * 4, b.s + 12, 50 + side * 13, b.s + 8);
            collar.quadTo(50 + side * 16, b.s + 2, 50 + side * (ctx.fig.neckHalf + 1), b.s - 3);
            collar.closeSubpath();
            Fill(p, collar, a.C(1, 0xffffff), 1.0);
          }
        }}},
      {"cardigan",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0xa8c8e8);
          Garment(p, ctx, c);
          Fill(p, Polygon({{b.X(-0.3), b.s - 3}, {b.X(0.3), b.s - 3}, {b.X(0.14), 182}, {b.X(-0.14), 182}}),
               a.C(1, 0xffffff), 1.0);
          Buttons(p, b.X(-0.2), b.s + 26, 13, 5, c.darker(140));
        },
        {}}},
      {"hoodie",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x6a6a74);
          Garment(p, ctx, c);
          // Half a width to the left of the centre and one half width wide, so the pouch is
          // centred.
          Pocket(p, b.X(-0.5), b.s + 56, b.w, 16, c.darker(108));
          for (double side = -1; side <= 1; side += 2)
            Line(p, QPointF(50 + side * 4, b.s + 4), QPointF(50 + side * 5, b.s + 26), Rgb(0xf0f0f0), 1.2);
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          QPainterPath hood;
          // A lens shape across the neck, its ends 9 outside it, darker than the body so that the
          // hood looks folded behind the opening.
          hood.moveTo(50 - ctx.fig.neckHalf - 9, b.s - 2);
          hood.quadTo(50, b.s - 12, 50 + ctx.fig.neckHalf + 9, b.s - 2);
          hood.quadTo(50, b.s + 10, 50 - ctx.fig.neckHalf - 9, b.s - 2);
          Fill(p, hood, a.C(0, 0x6a6a74).darker(115), 1.0);
        }}},
      {"robe",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x4a2a6a), trim = a.C(1, 0xe8c050);
          Garment(p, ctx, c, 5);
          // A band in the shape of a V: the first three points are its lower edge, with the tip at
          // 30, and the next three its upper edge on the way back, with the tip at 20. The line
          // down the front starts at the lower tip.
          Fill(p,
               Polygon({{b.X(-0.3), b.s - 3},
                        {50, b.s + 30},
                        {b.X(0.3), b.s - 3},
                        {b.X(0.2), b.s - 4},
                        {50, b.s + 20},
                        {b.X(-0.2), b.s - 4}}),
               trim, 1.0);
          Line(p, QPointF(50, b.s + 30), QPointF(50, 182), trim, 1.6);
          if (a.Has("stars")) {
            // The fixed number keeps the nine stars in place from one drawing to the next. They
            // use the trim's colour.
            Rng rng(17);
            for (int i = 0; i < 9; ++i)
              Fill(p, Star(rng.Point(b.X(-1), b.X(1), b.s + 10, 178), 3, 1.2), Alpha(trim, 220), 0);
          }
        },
        {}}},
      {"poncho",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          const QColor c = a.C(0, 0x9a6a3a);
          Garment(p, ctx, c, 4);
          p.save();
          // The pattern is painted across the full width of the picture, so the clip, with the
          // same extra 4 as the garment, gives it its shape.
          p.setClipPath(Shoulders(ctx.fig, 4), Qt::IntersectClip);
          // Bands 22 apart; with the shoulders at 100 there are three, at y 120, 142 and 164.
          // Under each runs a row of diamonds 8 wide, edge to edge, between 5 and 11 below the
          // band's top.
          for (double y = b.s + 20; y < 182; y += 22) {
            p.fillRect(QRectF(0, y, 100, 4), a.C(1, 0xe0c070));
            for (double x = 0; x < 100; x += 8)
              Fill(p, Polygon({{x, y + 8}, {x + 4, y + 5}, {x + 8, y + 8}, {x + 4, y + 11}}),
                   a.C(2, 0xb03a2a), 0);
          }
          p.restore();
          // Patches where it was mended.
          p.fillRect(QRectF(b.X(0.4), b.s + 40, 9, 8), c.darker(130));
        },
        {}}},
      {"fur",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const Body b = BodyOf(ctx);
          Garment(p, ctx, a.C(0, 0x6a8a5a));
          // Sits in the back layer, unlike the other crossed collars, so that the pelt of the
          // front layer lies over its upper part.
          KimonoCollar(p, b, a.C(0, 0x6a8a5a).darker(130));
        },
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // A pelt over the shoulders, its edge tufted.
          const Body b = BodyOf(ctx);
          const QColor fur = a.C(1, 0xa0805a);
          QPainterPath pelt;
          pelt.moveTo(b.X(-1.05), b.s + 14);
          pelt.quadTo(b.X(-0.8), b.s - 8, 50, b.s - 6);
          pelt.quadTo(b.X(0.8), b.s - 8, b.X(1.05), b.s + 14);
          // The lower edge goes back from right to left in ten steps. Step 10 falls on the end of
          // the upper edge and step 0 on its start, which closes the pelt. Odd steps hang 6 lower
          // and make five tufts.
          for (int i = 10; i >= 0; --i)
            pelt.lineTo(b.X(-1.05 + 2.1 * i / 10), b.s + 14 + ((i % 2) ? 6 : 0) - std::abs(i - 5) * 0.0);
          Fill(p, pelt, Vertical(b.s - 8, b.s + 20, {{0, fur.lighter(120)}, {1, fur.darker(120)}}), 1.0);
        }}},
  };
  return table;
}

}  // namespace

QPainterPath Shoulders(const Figure& f, double widen) {
  // `widen` is added on each side, and the neck edge widens with it by 0.42 of that. The centre is
  // fixed at x 50, as in Body.
  const double hw = f.shoulderHalf + widen, s = f.shoulderY, cx = 50;
  QPainterPath body;
  // For the usual figure this goes from (10, 182) up to (14, 116), rounds the shoulder to (34.9,
  // 97) and mirrors that on the right. The flat top lies 3 above the shoulder line, which is why
  // necklines start at about that height. The bottom stays at 182 however tall the figure is, so
  // the shoulder line must lie well above it.
  body.moveTo(cx - hw - 4, 182);
  body.lineTo(cx - hw, s + 16);
  body.quadTo(cx - hw + 2, s, cx - hw * 0.42, s - 3);
  body.lineTo(cx + hw * 0.42, s - 3);
  body.quadTo(cx + hw - 2, s, cx + hw, s + 16);
  body.lineTo(cx + hw + 4, 182);
  body.closeSubpath();
  return body;
}

void Hand(QPainter& p, const Ctx& ctx, QPointF c, double size) {
  // `c` is the centre. At size 1 the hand is 9.2 wide and 8 high; `size` scales the shape, while
  // the outline width stays the same.
  Fill(p, Ellipse(c, 4.6 * size, 4 * size), ctx.skin, 1.0);
}

// The tables live in the unnamed namespace, and these functions are the way to them from other
// files. They hand out the one shared map by constant reference, so a caller can look parts up and
// keep the reference, but cannot add to it.
const std::map<std::string, Layered>& Hairs() { return HairTable(); }
const std::map<std::string, Layered>& Headwear() { return HeadwearTable(); }
const std::map<std::string, Part>& FacialHair() { return FacialHairTable(); }
const std::map<std::string, Layered>& Tops() { return TopTable(); }

}  // namespace art::kit
