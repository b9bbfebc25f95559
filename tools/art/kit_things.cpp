// The portrait kit's things: the scenery of the backdrops and what the visitors carry, both in
// picture coordinates (100 x 180; the figure's shoulders start at about y 100, a child's at 124;
// a held thing is at about hand height, y 140 to 165).
#include <QPainterPath>

#include "art/kit.h"

namespace art::kit {
namespace {

// ---------------------------------------------------------------------------------------------
// Scenery
// ---------------------------------------------------------------------------------------------

void Shelf(QPainter& p, double y, const QColor& wood) {
  // The board hangs below `y`: it fills y to y + 3.5 and the dark line marks its lower edge. That
  // leaves `y` itself as the surface things stand on, which is the base line ShelfThing measures
  // up from.
  p.fillRect(QRectF(0, y, 100, 3.5), wood);
  Line(p, QPointF(0, y + 3.5), QPointF(100, y + 3.5), wood.darker(150), 0.8);
}

// One thing on a shelf whose top is at `y`, at x, of kind `what`.
void ShelfThing(QPainter& p, const std::string& what, double x, double y, int i) {
  // The palette is picked with i % 5, so `i` must not be negative: the remainder would be negative
  // too and read before the array. Shelves passes 40 to 46 and 84 to 90. An `i` of 40 gives entry
  // 0, while 84 gives entry 4.
  static const QColor bright[] = {Rgb(0x70ff90), Rgb(0xff7aa0), Rgb(0x7ac8ff), Rgb(0xffe070), Rgb(0xc0a0ff)};
  const QColor c = bright[i % 5];
  // In each branch x is roughly the left edge and y the base, and shapes rise by subtracting from
  // y. A bottle is 7 wide and 18 high, with a neck 3 wide from x + 2 to x + 5. A kind that matches
  // no branch draws nothing and raises no error, so a misspelt word leaves bare boards.
  if (what == "bottles") {
    Fill(p,
         Polygon({{x, y},
                  {x + 7, y},
                  {x + 7, y - 10},
                  {x + 5, y - 13},
                  {x + 5, y - 18},
                  {x + 2, y - 18},
                  {x + 2, y - 13},
                  {x, y - 10}}),
         Alpha(c, 200), 0.7, Rgb(0x102028));
  } else if (what == "bread") {
    QPainterPath loaf;
    // The corner radius of 3.5 is half the loaf's height of 7, which turns both ends into half
    // circles.
    loaf.addRoundedRect(QRectF(x - 1, y - 7, 11, 7), 3.5, 3.5);
    Fill(p, loaf, Vertical(y - 7, y, {{0, Rgb(0xf0b060)}, {1, Rgb(0xb06a2a)}}), 0.7, Rgb(0x6a3a1a));
    Line(p, QPointF(x + 2, y - 5), QPointF(x + 4, y - 3), Rgb(0xffe0a0), 0.8);
  } else if (what == "books") {
    static const QColor spines[] = {Rgb(0xa03a3a), Rgb(0x3a6aa0), Rgb(0x4a8a4a), Rgb(0xc0a040),
                                    Rgb(0x6a4a8a)};
    // The spines are 3 wide at a pitch of 3.4, leaving a thin gap. Top and height use the same (k
    // + i) % 3, so the lower edge stays on the shelf whatever the height. For i = 40 the heights
    // are 13, 14 and 12.
    for (int k = 0; k < 3; ++k)
      p.fillRect(QRectF(x + k * 3.4, y - 12 - (k + i) % 3, 3, 12 + (k + i) % 3), spines[(k + i) % 5]);
  } else if (what == "jars") {
    QPainterPath jar;
    jar.addRoundedRect(QRectF(x, y - 11, 9, 11), 2, 2);
    Fill(p, jar, Alpha(c.lighter(120), 150), 0.7, Rgb(0x3a3a3a));
    // The lid is half a unit wider than the jar on each side and runs from y - 13 to y - 10.5. It
    // overlaps the jar's top at y - 11, so no gap shows between the two.
    p.fillRect(QRectF(x - 0.5, y - 13, 10, 2.5), Rgb(0x8a6a4a));
  } else if (what == "dolls") {
    // Order matters here: the dress comes after the head and covers its lowest half unit, and the
    // dark hair goes last, over the crown of the head.
    Fill(p, Ellipse(QPointF(x + 4, y - 10), 3.5, 3.5), Rgb(0xfce4d0), 0.7);
    Fill(p, Polygon({{x, y}, {x + 8, y}, {x + 6, y - 7}, {x + 2, y - 7}}), c.darker(120), 0.7);
    Disc(p, QPointF(x + 4, y - 12), 3.6, 2, Rgb(0x2a2430));
  } else if (what == "junk") {
    // The index picks which of three odds and ends is drawn. Starting from 40 the upper shelf runs
    // pot, vase, clock and repeats, while the lower one, starting from 84, begins with the clock.
    if (i % 3 == 0) {
      Fill(p, Ellipse(QPointF(x + 4, y - 5), 5, 5), Rgb(0xd8c890), 0.8);  // a clock
      Line(p, QPointF(x + 4, y - 5), QPointF(x + 4, y - 8.5), kInk, 0.7);
      Line(p, QPointF(x + 4, y - 5), QPointF(x + 6.5, y - 5), kInk, 0.7);
    } else if (i % 3 == 1) {
      Fill(p, Polygon({{x, y}, {x + 9, y}, {x + 7, y - 9}, {x + 2, y - 9}}), Rgb(0x8a7a6a), 0.7);  // a pot
    } else {
      Fill(p, Polygon({{x, y}, {x + 3, y - 14}, {x + 6, y}}), Rgb(0xb0a080), 0.7);  // a vase
    }
  } else if (what == "pots") {
    QPainterPath pot;
    pot.addRoundedRect(QRectF(x - 1, y - 9, 12, 9), 2, 2);
    Fill(p, pot, Vertical(y - 9, y, {{0, Rgb(0xd0d0d8)}, {1, Rgb(0x8a8a94)}}), 0.8);
    // A short dark stroke 1.5 above the pot's top edge, centred on the pot's middle at x + 5.
    Line(p, QPointF(x + 3, y - 10.5), QPointF(x + 7, y - 10.5), kInk, 1.2);
  }
}

// The first word names what stands on the shelves, and no word at all means bottles. Both shelves
// hold the same kind. The tallest thing is 18 high, so on the lower shelf it reaches y 66 and
// clears the upper board, which ends at 43.5.
void Shelves(QPainter& p, const Ctx&, const Args& a) {
  const std::string what = a.words.empty() ? "bottles" : a.words[0];
  const QColor wood = a.C(0, 0x6a4a3a);
  for (const double y : {40.0, 84.0}) {
    Shelf(p, y, wood);
    // Seven things stand at x = 3, 17 and so on to 87. The widest, a pot, spans x - 1 to x + 11,
    // so the last one ends at 98, inside the picture. Adding the shelf's height to the index makes
    // the two rows start at different colours and variants.
    for (int i = 0; i < 7; ++i) ShelfThing(p, what, 3 + i * 14, y, i + static_cast<int>(y));
  }
}

// `step` must be above zero, since with zero or less neither loop would end. The comparisons
// include the far edge: a step of 10 gives 11 upright lines, from 0 to 100, and 19 level ones,
// from 0 to 180.
void Grid(QPainter& p, const Args& a, double step) {
  const QColor c = a.C(0, 0x3a7a8a);
  for (double x = 0; x <= 100; x += step) Line(p, QPointF(x, 0), QPointF(x, 180), Alpha(c, 90), 0.6);
  for (double y = 0; y <= 180; y += step) Line(p, QPointF(0, y), QPointF(100, y), Alpha(c, 90), 0.6);
}

// Builds a closed outline: a ridge of humps from left to right around height `y`, then down to the
// bottom edge of the picture at 180 and back. It draws nothing itself, so the caller can fill the
// path or first cut it to a shape, as the window scene does.
QPainterPath HillShape(double y, double amp, std::uint32_t seed) {
  Rng rng(seed);
  QPainterPath hill;
  hill.moveTo(0, y);
  double x = 0;
  // Each hump is 25 to 45 wide, so three or four of them cross the picture. The last may end
  // beyond 100. The closing line then slants back to (100, 180) outside the visible area, so the
  // right edge stays filled.
  while (x < 100) {
    // The three random values are taken in separate statements to fix their order. Inside a single
    // call the order in which arguments are evaluated is unspecified in C++, and the same seed
    // could then give different hills with another compiler. Reordering these lines changes the
    // scenes that use this shape.
    const double next = x + rng.Range(25, 45);
    const double drift = rng.Range(-4, 4);
    const double rise = rng.Range(0.4, 1.0);
    // A quadratic curve passes halfway between its ends and its control point. With level ends,
    // amp 24 and rise 1 therefore lift the hump by 12, not 24. The drift is added to `y` and not
    // to the previous end, so the ridge cannot wander off over several humps.
    hill.quadTo((x + next) / 2, y - amp * rise, next, y + drift);
    x = next;
  }
  hill.lineTo(100, 180);
  hill.lineTo(0, 180);
  hill.closeSubpath();
  return hill;
}

// Maps a scene's name to the function that paints it. The map is a function-local static: it is
// built on the first call and stays until the program ends, so references to it remain valid.
// Names must be unique, because a std::map built from a list keeps the first of two equal keys and
// silently drops the other. The entries work in picture coordinates and paint from back to front,
// so the order of their statements decides what covers what.
const std::map<std::string, Part>& SceneTable() {
  static const std::map<std::string, Part> table = {
      {"clouds",
       [](QPainter& p, const Ctx&, const Args& a) {
         Cloud(p, QPointF(22, 36), 30, a.C(0, 0xffffff), a.C(1, 0xe0eef8));
         Cloud(p, QPointF(84, 118), 26, a.C(0, 0xffffff), a.C(1, 0xe0eef8));
         Cloud(p, QPointF(78, 20), 18, a.C(0, 0xffffff), a.C(1, 0xe0eef8));
       }},
      {"shelves", Shelves},
      {"stars", [](QPainter& p, const Ctx&,
                   const Args& a) { Stars(p, QRectF(0, 0, 100, 120), 40, a.words.empty() ? 5u : 9u); }},
      {"moon",
       [](QPainter& p, const Ctx&, const Args& a) {
         const QPointF c(78, 26);
         Glow(p, c, 22, Rgb(0xfff4c0, 120));
         // The crescent is a disc of radius 10 with a disc of radius 9, shifted right and up by
         // (5, -3), cut out of it. The shift is about 5.8 long, which leaves a sickle about 6.8
         // thick at the lower left and nothing on the opposite side.
         QPainterPath moon = Ellipse(c, 10, 10).subtracted(Ellipse(QPointF(c.x() + 5, c.y() - 3), 9, 9));
         Fill(p, moon, a.C(0, 0xfff0b0), 0);
       }},
      {"sun",
       [](QPainter& p, const Ctx&, const Args& a) {
         Glow(p, QPointF(20, 44), 34, Alpha(a.C(0, 0xfff0c0), 220));
         Disc(p, QPointF(20, 44), 9, 9, a.C(0, 0xfff0c0));
       }},
      {"houses",
       [](QPainter& p, const Ctx&, const Args& a) {
         Houses(p, 150, 100, 3, a.C(0, 0x8a6a7a), a.C(1, 0x6a3a4a));
         // The ground starts at the same height, 150, that is handed to Houses. Move the two
         // together.
         p.fillRect(QRectF(0, 150, 100, 30), a.C(2, 0x6a5060));
       }},
      {"hills",
       [](QPainter& p, const Ctx&, const Args& a) {
         // The far ridge goes first and the nearer, lower one is painted over it. Different seeds
         // keep the two outlines from running parallel.
         Fill(p, HillShape(120, 24, 11), a.C(0, 0xa07a58), 0);
         Fill(p, HillShape(146, 12, 23), a.C(1, 0x8a6a48), 0);
       }},
      {"mountain",
       [](QPainter& p, const Ctx&, const Args& a) {
         const QColor c = a.C(0, 0x4a6a5a);
         // The outline runs from -10 to 110, past both sides of the picture, so its upright edges
         // are out of view.
         Fill(p, Polygon({{-10, 130}, {30, 40}, {46, 60}, {64, 30}, {110, 120}, {110, 180}, {-10, 180}}),
              Vertical(30, 130, {{0, c.lighter(120)}, {1, c.darker(120)}}), 0);
         // The snow cap shares its top point (64, 30) with the peak in the polygon above. If the
         // peak moves, the cap has to move with it.
         Fill(p, Polygon({{58, 42}, {64, 30}, {72, 44}, {68, 42}, {64, 46}}), Rgb(0xf0f4f8), 0);
         for (double y : {96.0, 118.0}) p.fillRect(QRectF(0, y, 100, 8), Rgb(0xffffff, 70));
       }},
      {"flowers",
       [](QPainter& p, const Ctx&, const Args& a) {
         Rng rng(99);
         for (int i = 0; i < 16; ++i) {
           // Place, turn and size are drawn one by one into locals, which keeps the random
           // sequence independent of argument order. Of the 16 flowers those with i = 0, 3, 6, 9,
           // 12 and 15 are white.
           const QPointF c = rng.Point(0, 100, 120, 180);
           const double turn = rng.Range(0, 2);
           const double size = rng.Range(3, 5);
           DrawFlower(p, c, size, (i % 3 == 0) ? Rgb(0xffffff) : a.C(0, 0xff9ac0), Rgb(0xffd040), turn, 0.5);
         }
       }},
      {"field",
       [](QPainter& p, const Ctx&, const Args& a) {
         p.fillRect(QRectF(0, 110, 100, 70), a.C(0, 0x8a6a3a));
         // Thirteen furrows fan out from the horizon. They stand 4 apart at y 110 and 30 apart at
         // the bottom, which gives the field its depth. The outer ones run from x 26 to -130 and
         // from 74 to 230, and they end at 182 so that their ends fall below the picture.
         for (int i = -6; i <= 6; ++i)
           Line(p, QPointF(50 + i * 4, 110), QPointF(50 + i * 30, 182), a.C(1, 0x5a9a3a), 3);
       }},
      {"sandbags",
       [](QPainter& p, const Ctx&, const Args&) {
         // Rows are stacked upwards: row 0 fills y 163 to 176, row 1 150 to 163 and row 2 137 to
         // 150. The middle row is shifted by half a bag, as in brickwork. Counting from -1 gives
         // it a bag from -10 to 10, without which its left end would show a gap.
         for (int row = 0; row < 3; ++row)
           for (int i = -1; i < 6; ++i) {
             QPainterPath bag;
             bag.addRoundedRect(QRectF(i * 20 + (row % 2) * 10, 176 - (row + 1) * 13, 20, 13), 5, 5);
             // The gradient spans the whole picture and not the single bag, so the rows share one
             // run of colour and the upper bags come out lighter than the lower ones.
             Fill(p, bag, Vertical(0, 180, {{0, Rgb(0xc8b88a)}, {1, Rgb(0x9a8a60)}}), 0.8, Rgb(0x5a5030));
           }
       }},
      {"fence",
       [](QPainter& p, const Ctx&, const Args& a) {
         const QColor wire = a.C(0, 0x8a8a94);
         for (double x = 6; x < 100; x += 30) p.fillRect(QRectF(x, 70, 3, 110), a.C(1, 0x5a4a3a));
         for (double y : {78.0, 96.0, 114.0}) {
           Line(p, QPointF(0, y), QPointF(100, y + 2), wire, 0.9);
           // The barbs are crosses centred on the wire's height at its left end, though the wire
           // itself drops by 2 over the width. They reach 2 units up and down, so even the last
           // one, at x 94, still meets the wire.
           for (double x = 3; x < 100; x += 7) {
             Line(p, QPointF(x - 2, y - 2), QPointF(x + 2, y + 2), wire, 0.8);
             Line(p, QPointF(x - 2, y + 2), QPointF(x + 2, y - 2), wire, 0.8);
           }
         }
       }},
      {"torii",
       [](QPainter& p, const Ctx&, const Args&) {
         const QColor red = Rgb(0xd8402a);
         p.fillRect(QRectF(14, 34, 6, 146), red);
         p.fillRect(QRectF(80, 34, 6, 146), red);
         // The lintel begins where the pillars end, at y 34, and the dark cap drawn next overlaps
         // it by one unit. The parts meet without a gap, so a change to one height has to be
         // carried through the others.
         Fill(p, Polygon({{2, 26}, {98, 26}, {94, 34}, {6, 34}}), red, 0.9);
         p.fillRect(QRectF(0, 22, 100, 5), Rgb(0x2a2a2a));
         p.fillRect(QRectF(10, 46, 80, 5), red);
       }},
      {"church",
       [](QPainter& p, const Ctx&, const Args&) {
         QPainterPath arch;
         arch.moveTo(22, 120);
         arch.lineTo(22, 40);
         // The control point at y 0 does not lie on the arch. The curve's top is halfway up to it
         // from y 40, at y 20.
         arch.quadTo(50, 0, 78, 40);
         arch.lineTo(78, 120);
         arch.closeSubpath();
         Fill(p, arch, Rgb(0x3a3050), 1.4, Rgb(0x6a5a4a));
         // The clip is set between save and restore so that it applies to the glass alone. Without
         // the restore, the bars and the glow below, and whatever is painted after this scene,
         // would be cut to the arch as well.
         p.save();
         p.setClipPath(arch);
         const QColor panes[] = {Rgb(0xe04a4a), Rgb(0x4a8ae0), Rgb(0xf0c040), Rgb(0x4ab06a), Rgb(0xa06ad0)};
         int k = 0;
         // Panes of 12 sit in cells of 14, so the dark arch shows between them like leading. The
         // counter `k` runs on across rows, and with four panes to a row and five colours each row
         // starts one colour earlier: 0 1 2 3, then 4 0 1 2. The colours therefore run in
         // diagonals.
         for (double y = 10; y < 120; y += 14)
           for (double x = 22; x < 78; x += 14)
             p.fillRect(QRectF(x + 1, y + 1, 12, 12), Alpha(panes[k++ % 5], 170));
         p.restore();
         Line(p, QPointF(50, 14), QPointF(50, 120), Rgb(0x6a5a4a), 2);
         Line(p, QPointF(22, 62), QPointF(78, 62), Rgb(0x6a5a4a), 2);
         Glow(p, QPointF(50, 60), 40, Rgb(0xfff0c0, 60));
       }},
      {"window",
       [](QPainter& p, const Ctx&, const Args& a) {
         const QRectF pane(18, 22, 64, 70);
         p.fillRect(pane, Vertical(22, 92, {{0, a.C(0, 0x8ac8f0)}, {1, a.C(1, 0xe0f0ff)}}));
         // The hill outline spans the full picture and goes down to 180, so it is cut to the
         // window opening first. The lambda is called on the spot to turn the rectangle into a
         // path, since intersected() works on paths.
         Fill(p, HillShape(80, 16, 5).intersected([&] {
           QPainterPath r;
           r.addRect(pane);
           return r;
         }()),
              Rgb(0x7aa85a), 0);
         // The frame and the bars come after the view, covering the cut edge of the hill, and the
         // curtain comes last because it hangs in front of the frame.
         QPainterPath frame;
         frame.addRect(pane);
         Stroke(p, frame, Rgb(0xf0f0f0), 3.5);
         Line(p, QPointF(50, 22), QPointF(50, 92), Rgb(0xf0f0f0), 2.5);
         Line(p, QPointF(18, 57), QPointF(82, 57), Rgb(0xf0f0f0), 2.5);
         Fill(p, Polygon({{10, 16}, {30, 16}, {24, 100}, {10, 100}}), Rgb(0xf0e0f0, 220), 0.8,
              Rgb(0xc0a0c0));  // curtain
       }},
      {"lanterns",
       [](QPainter& p, const Ctx&, const Args& a) {
         Line(p, QPointF(0, 14), QPointF(100, 22), Rgb(0x1a0a1a), 0.8);
         for (int i = 0; i < 4; ++i) {
           // The cord drops 8 over the width of 100, about 2 for each 26 units between lanterns.
           // Lowering each lantern by 2 keeps its top about 3 units under the cord all the way
           // along.
           const QPointF c(12 + i * 26, 26 + i * 2);
           Glow(p, c, 14, Rgb(0xff9a40, 120));
           Fill(p, Ellipse(c, 6, 8), Radial(c, 8, {{0, Rgb(0xffe080)}, {1, a.C(0, 0xe0502a)}}), 0.8);
         }
       }},
      {"dials",
       [](QPainter& p, const Ctx&, const Args&) {
         p.fillRect(QRectF(0, 20, 100, 80), Vertical(20, 100, {{0, Rgb(0x5a6a5a)}, {1, Rgb(0x3a4a3a)}}));
         for (int i = 0; i < 4; ++i) {
           const QPointF c(14 + i * 24, 44);
           Fill(p, Ellipse(c, 8, 8), Rgb(0xf0f0e0), 1.0);
           // The sine has an offset that the cosine lacks, so the needles differ in length as well
           // as direction. The longest possible is about 6.1, which stays within the dial's radius
           // of 8. The y part is subtracted because y grows downwards.
           Line(p, c, QPointF(c.x() + 5 * std::cos(i * 1.3), c.y() - 5 * std::sin(i * 1.3 + 0.5)),
                Rgb(0xc02a2a), 1.0);
         }
         for (int i = 0; i < 8; ++i)
           Disc(p, QPointF(8 + i * 12, 74), 2.4, 2.4, (i % 3 == 0) ? Rgb(0xff5a3a) : Rgb(0x7aff7a));
         for (double y = 84; y < 98; y += 4) Line(p, QPointF(6, y), QPointF(94, y), Rgb(0x2a3a2a), 1.0);
       }},
      {"gears",
       [](QPainter& p, const Ctx&, const Args& a) {
         const QColor c = a.C(0, 0x8a8a94);
         // The range is a braced list, so its pairs must all have one type. The radii have to be
         // written as doubles: a plain 14 would make a pair with an int and the list would no
         // longer compile.
         for (const auto& [pos, r] : {std::pair{QPointF(18, 30), 14.0}, std::pair{QPointF(40, 46), 9.0},
                                      std::pair{QPointF(84, 70), 16.0}}) {
           QPainterPath gear = Star(pos, r, r * 0.78, 10);
           // The hub is cut out of the path, not painted over, so the backdrop shows through the
           // hole.
           gear = gear.subtracted(Ellipse(pos, r * 0.3, r * 0.3));
           Fill(p, gear, Alpha(c, 200), 0.8, c.darker(150));
         }
       }},
      {"girders",
       [](QPainter& p, const Ctx&, const Args& a) {
         const QColor c = a.C(0, 0x6a6a74);
         // Five crossed braces, 24 wide, start at -10 and end at 110, so the lattice runs off both
         // sides. The two level beams follow last and cover the ends of the braces.
         for (double x = -10; x < 110; x += 24) {
           Line(p, QPointF(x, 0), QPointF(x + 24, 60), c, 2);
           Line(p, QPointF(x + 24, 0), QPointF(x, 60), c, 2);
         }
         Line(p, QPointF(0, 60), QPointF(100, 60), c, 3);
         Line(p, QPointF(0, 2), QPointF(100, 2), c, 3);
       }},
      {"chalkboard",
       [](QPainter& p, const Ctx&, const Args&) {
         p.fillRect(QRectF(4, 12, 92, 86), Rgb(0x2a4a3a));
         QPainterPath frame;
         frame.addRect(QRectF(4, 12, 92, 86));
         Stroke(p, frame, Rgb(0x8a5a3a), 3);
         const QColor chalk = Rgb(0xf0f0e8, 210);
         Rng rng(4);
         for (double y = 22; y < 92; y += 11) {
           double x = 10;
           // Each pass writes one scribbled word, 4 to 11 wide, and leaves a gap of 2 to 5. `w` is
           // kept in a local because the curve and the advance need the same value. x grows by at
           // least 6 each time, so the row ends.
           while (x < 86) {
             const double w = rng.Range(4, 11);
             QPainterPath squiggle;
             squiggle.moveTo(x, y);
             squiggle.cubicTo(x + w * 0.3, y - 4, x + w * 0.6, y + 3, x + w, y - 1);
             Stroke(p, squiggle, chalk, 0.9);
             x += w + rng.Range(2, 5);
           }
         }
         // The two ellipses share one centre. They are drawn after the writing and lie on top of
         // it.
         Stroke(p, Ellipse(QPointF(76, 30), 6, 6), chalk, 0.9);  // an atom
         Stroke(p, Ellipse(QPointF(76, 30), 10, 3.5), chalk, 0.7);
       }},
      {"dome",
       [](QPainter& p, const Ctx&, const Args&) {
         QPainterPath dome;
         dome.moveTo(40, 150);
         dome.lineTo(40, 122);
         // Both control points are at y 92, but the curve covers three quarters of the way from
         // 122 towards them, so the dome's top is at 99.5. The slit starts slightly higher, at 98,
         // on the dome's middle line x = 70.
         dome.cubicTo(40, 92, 100, 92, 100, 122);
         dome.lineTo(100, 150);
         dome.closeSubpath();
         Fill(p, dome, Vertical(96, 150, {{0, Rgb(0xb0b8c8)}, {1, Rgb(0x6a7088)}}), 1.0);
         Fill(p, Polygon({{66, 98}, {74, 98}, {72, 150}, {68, 150}}), Rgb(0x1a1a2a), 0.8);
         p.fillRect(QRectF(0, 150, 100, 30), Rgb(0x2a3a2a));
       }},
      {"plants",
       [](QPainter& p, const Ctx&, const Args&) {
         // The loop variable is a double but takes exactly the values 0 and 1, so comparing it
         // with == is exact. Side 0 stands at x 8 and side 1 at x 92.
         for (double side = 0; side <= 1; side += 1) {
           const double x0 = side == 0 ? 8 : 92;
           for (int i = 0; i < 7; ++i) {
             p.save();
             // The leaf's ellipse reaches from -1 to 17 along its own axis, so after the move to
             // the stem the rotation swings it about its near end. The angles cycle through 30, 50
             // and 70 degrees. A positive turn points the leaf down and a negative one up, because
             // y grows downwards.
             p.translate(x0, 160 - i * 12);
             p.rotate((side == 0 ? 1 : -1) * (30 + (i % 3) * 20));
             Fill(p, Ellipse(QPointF(8, 0), 9, 3.5), Rgb(0x4a9a4a), 0.8, Rgb(0x2a5a2a));
             p.restore();
           }
         }
       }},
      {"blueprint",
       [](QPainter& p, const Ctx& ctx, const Args& a) {
         // The grid has to go first, so that the plan's lines lie on top of it.
         Grid(p, a, 10);
         const QColor line = Rgb(0xe0f0ff, 200);
         // The outline of a missile on the plan.
         QPainterPath missile;
         // The missile is symmetrical about x = 82: the body runs from 74 to 90 and the fins from
         // 66 to 98. Keep the pairs of points balanced when changing it.
         missile.moveTo(82, 10);
         missile.quadTo(90, 24, 90, 40);
         missile.lineTo(90, 110);
         missile.lineTo(98, 124);
         missile.lineTo(66, 124);
         missile.lineTo(74, 110);
         missile.lineTo(74, 40);
         missile.quadTo(74, 24, 82, 10);
         Stroke(p, missile, line, 1.0);
         Stroke(p, Ellipse(QPointF(20, 26), 10, 10), line, 0.9);
         Line(p, QPointF(6, 26), QPointF(34, 26), line, 0.7);
         (void)ctx;
       }},
      {"columns",
       [](QPainter& p, const Ctx&, const Args& a) {
         const QColor c = a.C(0, 0xe8e0d0);
         // The gradient is given in picture coordinates, so its ends must follow `x`; fixed ends
         // would shade the second column wrongly. Four flutes are drawn at x + 4 to x + 16. The
         // capital is 3 wider on each side and overlaps the shaft's top by one unit.
         for (double x : {4.0, 76.0}) {
           p.fillRect(QRectF(x, 14, 20, 166),
                      Horizontal(x, x + 20, {{0, c.darker(115)}, {0.5, c}, {1, c.darker(125)}}));
           for (double k = x + 4; k < x + 20; k += 4)
             Line(p, QPointF(k, 14), QPointF(k, 180), c.darker(130), 0.6);
           p.fillRect(QRectF(x - 3, 8, 26, 7), c.darker(108));
         }
       }},
      {"signs",
       [](QPainter& p, const Ctx&, const Args&) {
         const QColor boards[] = {Rgb(0xfff4d0), Rgb(0xd0f0ff), Rgb(0xffd8e0)};
         // The count of three matches the `boards` array, which is indexed by `i` unchecked, so a
         // fourth sign needs a fourth colour. The middle sign hangs 14 lower than its neighbours,
         // and each post starts at the lower edge of its board.
         for (int i = 0; i < 3; ++i) {
           const double x = 4 + i * 34, y = 40 + (i % 2) * 14;
           Line(p, QPointF(x + 12, y + 20), QPointF(x + 12, y + 60), Rgb(0x8a6a4a), 2.2);
           QPainterPath board;
           board.addRect(QRectF(x, y, 24, 20));
           Fill(p, board, boards[i], 0.9);
           Fill(p, Heart(QPointF(x + 12, y + 10), 10), Rgb(0xe04a6a), 0);
         }
       }},
      {"scrap",
       [](QPainter& p, const Ctx&, const Args&) {
         Fill(p,
              Polygon({{-5, 180},
                       {10, 120},
                       {24, 132},
                       {38, 110},
                       {56, 140},
                       {70, 118},
                       {88, 128},
                       {105, 110},
                       {105, 180}}),
              Rgb(0x5a5048), 0.9);
         Stroke(p, Ellipse(QPointF(22, 140), 8, 8), Rgb(0x3a3430), 2.2);  // a tyre
         Line(p, QPointF(60, 130), QPointF(82, 116), Rgb(0x8a7a6a), 2.6);
         Fill(p, Polygon({{70, 150}, {84, 146}, {86, 160}, {72, 162}}), Rgb(0x9a5a3a), 0.8);
       }},
      {"searchlights",
       [](QPainter& p, const Ctx&, const Args&) {
         for (const double angle : {-25.0, 18.0}) {
           // The painter is moved to the foot of the beam and then turned, so the beam pivots on
           // the bottom edge of the picture. The gradient lives in the same turned coordinates: it
           // fades along the beam, to nothing at 200 units, while the beam widens from 6 to 36.
           p.save();
           p.translate(angle < 0 ? 10 : 90, 180);
           p.rotate(angle);
           Fill(p, Polygon({{-3, 0}, {3, 0}, {18, -200}, {-18, -200}}),
                Vertical(0, -200, {{0, Rgb(0xfff8d0, 110)}, {1, Rgb(0xfff8d0, 0)}}), 0);
           p.restore();
         }
       }},
      {"lamp",
       [](QPainter& p, const Ctx&, const Args&) {
         Line(p, QPointF(88, 180), QPointF(88, 40), Rgb(0x2a2a30), 2.4);
         Line(p, QPointF(88, 40), QPointF(78, 34), Rgb(0x2a2a30), 2);
         Glow(p, QPointF(78, 38), 24, Rgb(0xffe8a0, 170));
         Fill(p, Polygon({{73, 34}, {83, 34}, {81, 40}, {75, 40}}), Rgb(0xfff0b0), 0.8);
       }},
      {"papers",
       [](QPainter& p, const Ctx&, const Args&) {
         Rng rng(12);
         for (int i = 0; i < 9; ++i) {
           // Each sheet needs its own save and restore, otherwise its shift and tilt would add to
           // those of the next. The sheet is laid out around (0, 0), so it turns about its centre.
           p.save();
           p.translate(rng.Point(0, 100, 6, 90));
           p.rotate(rng.Range(-12, 12));
           p.fillRect(QRectF(-10, -12, 20, 24), Rgb(0xf4f0e4));
           p.fillRect(QRectF(-8, -10, 16, 4), Rgb(0x3a3a3a));
           for (double y = -4; y < 10; y += 3) Line(p, QPointF(-8, y), QPointF(8, y), Rgb(0x9a9a9a), 0.6);
           p.restore();
         }
       }},
      {"rain",
       [](QPainter& p, const Ctx&, const Args&) {
         Rng rng(21);
         for (int i = 0; i < 60; ++i) {
           // Drops may start at x = -10, to the left of the picture. The streaks lean to the
           // right, 3 units for each 10 down.
           const QPointF a = rng.Point(-10, 100, 0, 180);
           Line(p, a, QPointF(a.x() + 3, a.y() + 10), Rgb(0xc8d8f0, 140), 0.7);
         }
       }},
      {"sparkles",
       [](QPainter& p, const Ctx&, const Args& a) {
         Rng rng(44);
         for (int i = 0; i < 14; ++i) {
           const double size = rng.Range(1.5, 3.5);
           Sparkle(p, rng.Point(4, 96, 6, 176), size, a.C(0, 0xffffff));
         }
       }},
      {"bushes",
       [](QPainter& p, const Ctx&, const Args& a) {
         const QColor c = a.C(0, 0x1a3a2a);
         QPainterPath bush;
         // Seven overlapping ellipses stand 17 apart, alternately 10 higher, and a rectangle
         // closes the ground beneath them.
         for (int i = 0; i < 7; ++i) bush.addEllipse(QPointF(i * 17, 150 - (i % 2) * 10), 16, 18);
         bush.addRect(QRectF(0, 150, 100, 30));
         // The default odd-even rule would leave holes wherever two ellipses overlap. The winding
         // rule must be set before simplified(), which uses it to merge the pieces into one
         // outline with no edges inside.
         bush.setFillRule(Qt::WindingFill);
         Fill(p, bush.simplified(), Vertical(120, 180, {{0, c.lighter(130)}, {1, c}}), 0);
       }},
      {"sea",
       [](QPainter& p, const Ctx&, const Args& a) {
         // The sea to the horizon, its waves, and a sail far out.
         const QColor c = a.C(0, 0x3a7a9a);
         p.fillRect(QRectF(0, 92, 100, 88), Vertical(92, 180, {{0, c.lighter(135)}, {1, c.darker(135)}}));
         Line(p, QPointF(0, 92), QPointF(100, 92), c.darker(150), 0.8);
         Rng rng(31);
         for (double y = 100; y < 176; y += 9) {
           // Each row starts at its own random offset and uses random gaps, so the crests do not
           // line up from one row to the next. The gap is at least 18, which ends the loop.
           for (double x = rng.Range(-8, 4); x < 100; x += rng.Range(18, 30)) {
             QPainterPath wave;
             wave.moveTo(x, y);
             wave.quadTo(x + 4, y - 2.5, x + 8, y);
             Stroke(p, wave, Alpha(a.C(1, 0xf0f0f0), 150), 0.9);
           }
         }
         // The hull spans y 90 to 93, across the horizon at 92. It is drawn after the water and
         // the horizon line so that it hides the line behind it.
         Fill(p, Polygon({{12, 90}, {26, 90}, {23, 93}, {15, 93}}), c.darker(170), 0.6);
         Fill(p, Polygon({{19, 89}, {19, 78}, {26, 89}}), a.C(1, 0xf0f0f0), 0.6);
       }},
      {"curtain",
       [](QPainter& p, const Ctx&, const Args& a) {
         // An infirmary's screen: a curtain in soft folds on a rail.
         const QColor c = a.C(0, 0xd8ece4);
         Line(p, QPointF(0, 12), QPointF(100, 12), Rgb(0xa0a8b0), 2.0);
         // Eight folds of 12.5 fill the width exactly. The step has an exact binary value, so the
         // sums carry no rounding error and no seam opens. The edges of a fold are the same dark
         // tone as those of its neighbours, which makes the shading run on smoothly.
         for (double x = 0; x < 100; x += 12.5)
           p.fillRect(
               QRectF(x, 13, 12.5, 167),
               Horizontal(x, x + 12.5, {{0, c.darker(112)}, {0.5, c.lighter(106)}, {1, c.darker(112)}}));
         // One ring to a fold, a quarter unit left of its middle. The start and the step have to
         // match the folds above.
         for (double x = 6; x < 100; x += 12.5) Disc(p, QPointF(x, 12), 1.6, 1.6, Rgb(0x8a9098));
       }},
      {"mist",
       [](QPainter& p, const Ctx&, const Args&) {
         // The bands fade to fully transparent at top and bottom, so they have no hard edges
         // against whatever is painted below them.
         for (double y : {60.0, 110.0, 150.0})
           p.fillRect(
               QRectF(0, y, 100, 14),
               Vertical(y, y + 14, {{0, Rgb(0xffffff, 0)}, {0.5, Rgb(0xffffff, 90)}, {1, Rgb(0xffffff, 0)}}));
       }},
      {"counter",
       [](QPainter& p, const Ctx&, const Args& a) {
         p.fillRect(QRectF(0, 150, 100, 30),
                    Vertical(150, 180, {{0, a.C(0, 0xb08a5a)}, {1, a.C(0, 0xb08a5a).darker(140)}}));
         Line(p, QPointF(0, 150), QPointF(100, 150), kInk, 1.0);
       }},
      {"crystal",
       [](QPainter& p, const Ctx&, const Args&) {
         Rng rng(8);
         for (int i = 0; i < 18; ++i) {
           const double size = rng.Range(1.5, 3);
           // The inner radius stays at 0.6 while the outer varies from 1.5 to 3, so the larger
           // stars have longer, thinner points.
           Fill(p, Star(rng.Point(0, 100, 0, 110), size, 0.6, 4), Rgb(0xe0c8ff, 200), 0);
         }
       }},
  };
  return table;
}

// ---------------------------------------------------------------------------------------------
// What the visitors carry
// ---------------------------------------------------------------------------------------------

// Draws `draw` turned by `angle` degrees about `at`.
template <typename Draw>
void Turned(QPainter& p, QPointF at, double angle, Draw draw) {
  // Moving before rotating puts the drawing's own origin on `at` and turns it about that point;
  // the other order would swing it round the picture's corner. Positive angles turn clockwise,
  // because y grows downwards. `draw` gets no painter, so it has to capture the same `p`, and any
  // gradient it uses is in the turned coordinates. The restore returns to picture coordinates,
  // which is why the callers place the hands after this call.
  p.save();
  p.translate(at);
  p.rotate(angle);
  draw();
  p.restore();
}

// Returns a path instead of painting, so that the result can also be cut out of another shape, as
// the spanner's jaw does. With the default radius of 0 the corners are square.
QPainterPath Rect(double x, double y, double w, double h, double r = 0) {
  QPainterPath path;
  if (r > 0)
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
  else
    path.addRect(QRectF(x, y, w, h));
  return path;
}

// Each thing has two drawing steps: the first goes behind the figure and the second in front of
// it. An empty {} means there is nothing for that layer, so it has to be tested for before it is
// called. Things worn on the body take their height from ctx.fig.shoulderY and so follow a child's
// lower shoulders. Most held things use fixed heights instead. Where there is a hand it is drawn
// last, so that it closes over the thing.
const std::map<std::string, Layered>& PropTable() {
  static const std::map<std::string, Layered> table = {
      // Behind the figure.
      {"rifle",
       {[](QPainter& p, const Ctx&, const Args&) {
          // The line starts at y 182, just under the picture, so its lower end is never seen. The
          // thicker brown stroke follows and covers the middle of it.
          Line(p, QPointF(18, 182), QPointF(30, 20), Rgb(0x2a2a24), 3.4);
          Line(p, QPointF(22, 130), QPointF(28, 60), Rgb(0x6a4a2a), 5);
        },
        {}}},
      {"wings",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const double y = ctx.fig.shoulderY;
          // The loop runs for -1 and 1, and each x is 50 plus `side` times a distance, so one set
          // of numbers gives two mirrored wings. At their outer ends the wings reach x = 2 and x =
          // 98. Their heights all depend on the shoulder.
          for (double side = -1; side <= 1; side += 2) {
            QPainterPath wing;
            wing.moveTo(50 + side * 10, y + 6);
            wing.cubicTo(50 + side * 40, y - 70, 50 + side * 58, y - 30, 50 + side * 48, y + 10);
            wing.cubicTo(50 + side * 56, y + 30, 50 + side * 30, y + 40, 50 + side * 10, y + 16);
            Fill(p, wing,
                 Radial(QPointF(50 + side * 30, y - 10), 40,
                        {{0, Rgb(0xffffff, 230)}, {1, Alpha(a.C(0, 0xb0f0e0), 160)}}),
                 0.9, a.C(0, 0xb0f0e0).darker(140));
          }
        },
        {}}},
      {"sack",
       {[](QPainter& p, const Ctx& ctx, const Args& a) {
          const double y = ctx.fig.shoulderY;
          QPainterPath sack;
          // The outline returns to its starting point at the shoulder, (60, y - 6). The sack
          // belongs to the back layer so that the body covers its inner side, while the hand that
          // grips its neck is in the front layer.
          sack.moveTo(60, y - 6);
          sack.cubicTo(100, y - 40, 108, y + 20, 88, y + 34);
          sack.quadTo(70, y + 20, 60, y - 6);
          Fill(p, sack,
               Radial(QPointF(84, y - 6), 30,
                      {{0, a.C(0, 0xc8a878).lighter(115)}, {1, a.C(0, 0xc8a878).darker(120)}}),
               1.1);
          Line(p, QPointF(70, y - 12), QPointF(80, y - 14), kInk, 1.0);
        },
        [](QPainter& p, const Ctx& ctx, const Args&) { Hand(p, ctx, QPointF(64, ctx.fig.shoulderY - 2)); }}},
      {"telescope",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // Tube, eyepiece and lens are drawn upright around the origin and tilted 40 degrees to
          // the left together. The hand stays outside the turn, so its position is in plain
          // picture coordinates.
          Turned(p, QPointF(72, 150), -40, [&] {
            Fill(p, Rect(-6, -40, 12, 46, 2),
                 Horizontal(-6, 6, {{0, Rgb(0xc8a050)}, {0.5, Rgb(0xffe0a0)}, {1, Rgb(0x9a7a30)}}), 1.0);
            Fill(p, Rect(-4, 6, 8, 16, 1), Rgb(0x5a4a3a), 1.0);
            Fill(p, Ellipse(QPointF(0, -40), 6, 2), Rgb(0x9ad0ff), 0.8);
          });
          Hand(p, ctx, QPointF(70, 156));
        }}},
      // In the hands.
      {"balloon",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const QColor c = a.C(0, 0xd02a3a);
          // The string ends at (82, 52), behind the knot, which covers y 50 to 54. It therefore
          // has to come before the knot, and the balloon, whose lowest point is at 51, also goes
          // over it.
          QPainterPath string;
          string.moveTo(80, 150);
          string.cubicTo(86, 120, 74, 90, 82, 52);
          Stroke(p, string, Rgb(0x5a5a5a), 0.8);
          Fill(p, Ellipse(QPointF(82, 36), 12, 15),
               Radial(QPointF(78, 30), 16, {{0, c.lighter(150)}, {1, c}}), 1.1);
          Fill(p, Polygon({{82, 50}, {79, 54}, {85, 54}}), c, 0.8);
          Disc(p, QPointF(77, 29), 2.5, 4, Rgb(0xffffff, 150));
          Hand(p, ctx, QPointF(80, 152), 0.9);
        }}},
      {"bread",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Turned(p, QPointF(74, 146), -35, [&] {
            Fill(p, Rect(-22, -6, 44, 12, 6), Vertical(-6, 6, {{0, Rgb(0xf0b060)}, {1, Rgb(0xb06a2a)}}));
            for (int i = -2; i <= 2; ++i)
              Line(p, QPointF(i * 7 - 2, -3), QPointF(i * 7 + 2, 3), Rgb(0xffe0a0), 1.2);
          });
          Hand(p, ctx, QPointF(80, 156));
        }}},
      {"basket",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // Painted from back to front: the handle, three loaves fanned at -20, 0 and 20 degrees,
          // and then the basket. Its rim at y 148 hides the lower halves of the loaves and the
          // ends of the handle, so they seem to be inside.
          QPainterPath handle;
          handle.moveTo(56, 150);
          handle.cubicTo(58, 124, 90, 124, 92, 150);
          Stroke(p, handle, Rgb(0x8a5a2a), 2.4);
          for (int i = 0; i < 3; ++i)
            Turned(p, QPointF(64 + i * 10, 146), -20 + i * 20, [&] {
              Fill(p, Rect(-8, -4, 16, 8, 4), Vertical(-4, 4, {{0, Rgb(0xf0b060)}, {1, Rgb(0xb06a2a)}}), 0.9);
            });
          Fill(p, Polygon({{54, 148}, {94, 148}, {90, 170}, {58, 170}}),
               Vertical(148, 170, {{0, Rgb(0xd0a060)}, {1, Rgb(0x9a6a30)}}), 1.0);
          for (double x = 60; x < 92; x += 6)
            Line(p, QPointF(x, 149), QPointF(x + 1, 169), Rgb(0x7a4a1a), 0.7);
          Hand(p, ctx, QPointF(58, 162));
        }}},
      {"flask",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const QColor c = a.C(0, 0x60f080);
          QPainterPath flask;
          flask.moveTo(74, 128);
          flask.lineTo(80, 128);
          flask.lineTo(80, 140);
          flask.lineTo(92, 164);
          flask.quadTo(77, 170, 62, 164);
          flask.lineTo(74, 140);
          flask.closeSubpath();
          Fill(p, flask, Rgb(0xe0f4ff, 150), 1.1);
          p.save();
          // The liquid is a plain rectangle from y 150 downwards, and the clip gives it the
          // slanting sides of the flask. IntersectClip narrows a clip the painter may already
          // have; replacing it would let the liquid show outside that area.
          p.setClipPath(flask, Qt::IntersectClip);
          p.fillRect(QRectF(60, 150, 40, 20), Alpha(c, 220));
          p.restore();
          Glow(p, QPointF(77, 158), 16, Alpha(c.lighter(120), 120));
          // The bubbles sit at y 146, 139 and 132, above the liquid's level of 150, and rise into
          // the neck.
          for (const QPointF& b : {QPointF(76, 146), QPointF(80, 139), QPointF(75, 132)})
            Fill(p, Ellipse(b, 1.6, 1.6), Alpha(c.lighter(150), 200), 0.6, c.darker(150));
          Hand(p, ctx, QPointF(70, 162), 0.9);
        }}},
      {"pillbottle",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Fill(p, Rect(68, 134, 14, 22, 3), Rgb(0xd02a3a, 230), 1.1);
          Fill(p, Rect(67, 128, 16, 7, 2), Rgb(0xf0f0f0), 1.0);
          p.fillRect(QRectF(70, 142, 10, 7), Rgb(0xfff0f0));
          Glow(p, QPointF(75, 146), 16, Rgb(0xff3a3a, 90));
          Hand(p, ctx, QPointF(75, 158));
        }}},
      {"candy",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const QColor c = a.C(0, 0xe02a3a);
          Fill(p, Ellipse(QPointF(75, 142), 6, 6), Radial(QPointF(73, 140), 7, {{0, c.lighter(160)}, {1, c}}),
               1.0);
          // The wrapper's ends touch the sweet at x 69 and 81, which are its centre, 75, minus and
          // plus its radius of 6. Change the radius and these points must follow.
          Fill(p, Polygon({{69, 142}, {62, 137}, {62, 147}}), c.lighter(130), 0.9);
          Fill(p, Polygon({{81, 142}, {88, 137}, {88, 147}}), c.lighter(130), 0.9);
          Hand(p, ctx, QPointF(75, 152));
        }}},
      {"konpeito",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Fill(p, Rect(36, 138, 28, 22, 8), Rgb(0xffffff, 140), 1.0);
          const QColor bits[] = {Rgb(0xff9ac0), Rgb(0xffe070), Rgb(0x9ad0ff), Rgb(0xffffff), Rgb(0xa0f0a0)};
          Rng rng(6);
          // The centres keep to x 40 to 60, four units inside the bag's sides, so stars of radius
          // 2.4 do not stick out at the left or right. The bag is translucent and goes first, so
          // the sweets lie over it in full colour.
          for (int i = 0; i < 14; ++i)
            Fill(p, Star(rng.Point(40, 60, 146, 158), 2.4, 1.2, 6), bits[i % 5], 0.5);
          Fill(p, Rect(44, 134, 12, 5, 2), Rgb(0xe04a6a), 0.8);
          Hand(p, ctx, QPointF(36, 158), 0.9);
          Hand(p, ctx, QPointF(64, 158), 0.9);
        }}},
      {"cane",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Line(p, QPointF(82, 182), QPointF(84, 120), Rgb(0x5a3a1a), 3.2);
          QPainterPath knob;
          knob.moveTo(84, 122);
          knob.quadTo(84, 110, 92, 112);
          Stroke(p, knob, Rgb(0x5a3a1a), 3.2);
          Hand(p, ctx, QPointF(84, 140));
        }}},
      {"bouquet",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          for (int i = 0; i < 5; ++i) Line(p, QPointF(50, 170), QPointF(40 + i * 5, 142), Rgb(0x3a9a4a), 1.2);
          const QPointF blooms[] = {{38, 140}, {46, 134}, {54, 136}, {62, 141}, {50, 146}};
          // The loop takes its length from the array, so a bloom can be added there alone. Using
          // `i` as the turn as well keeps the blooms from all facing the same way. Those with i =
          // 1 and 3 are white.
          for (std::size_t i = 0; i < std::size(blooms); ++i)
            DrawFlower(p, blooms[i], 6, (i % 2) ? Rgb(0xffffff) : a.C(0, 0xff6a9a), Rgb(0xffd040),
                       static_cast<double>(i));
          Hand(p, ctx, QPointF(44, 162), 0.9);
          Hand(p, ctx, QPointF(56, 162), 0.9);
        }}},
      {"flowerring",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // A crown of clover flowers held out in both hands.
          QPainterPath ring = Ellipse(QPointF(50, 154), 20, 9);
          Stroke(p, ring, Rgb(0x3a9a4a), 2.4);
          // Ten flowers stand 36 degrees apart on the same ellipse, 20 by 9, as the green ring, so
          // the two sets of radii must agree. Each is turned by its own angle on the ring. The
          // ones with i = 0, 3, 6 and 9 are pink.
          for (int i = 0; i < 10; ++i) {
            const double t = 2 * kPi * i / 10;
            DrawFlower(p, QPointF(50 + 20 * std::cos(t), 154 + 9 * std::sin(t)), 4.2,
                       (i % 3) ? Rgb(0xffffff) : Rgb(0xff9ac0), Rgb(0xffe070), t);
          }
          Hand(p, ctx, QPointF(30, 158), 0.9);
          Hand(p, ctx, QPointF(70, 158), 0.9);
        }}},
      {"camera",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // The camera hangs from the neck and has no hand. With shoulders at 100 its body starts
          // at y 138, with a child's at 124 it starts at 162. The straps run to y + 40, two units
          // into the body, which is painted after them and hides their ends.
          const double y = ctx.fig.shoulderY;
          Line(p, QPointF(38, y - 2), QPointF(44, y + 40), Rgb(0x2a2a2a), 1.4);
          Line(p, QPointF(62, y - 2), QPointF(56, y + 40), Rgb(0x2a2a2a), 1.4);
          Fill(p, Rect(34, y + 38, 32, 20, 3),
               Vertical(y + 38, y + 58, {{0, Rgb(0x4a4a52)}, {1, Rgb(0x1a1a20)}}), 1.1);
          Fill(p, Ellipse(QPointF(50, y + 48), 7, 7), Rgb(0x2a2a30), 1.0);
          Fill(p, Ellipse(QPointF(50, y + 48), 4.5, 4.5),
               Radial(QPointF(48.5, y + 46.5), 5, {{0, Rgb(0xa0d0ff)}, {1, Rgb(0x1a2a4a)}}), 0.8);
          p.fillRect(QRectF(36, y + 35, 8, 4), Rgb(0xc0c0c8));
        }}},
      {"newspaper",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Turned(p, QPointF(70, 146), 12, [&] {
            Fill(p, Rect(-16, -20, 32, 40), Rgb(0xf4f0e4), 1.0);
            p.fillRect(QRectF(-13, -17, 26, 6), Rgb(0x2a2a2a));
            // The lines above y = 4 stop at x 2 to leave room for the grey picture, which fills x
            // 4 to 13 and y -8 to 3. Those below it run the full width to 13.
            for (double y = -8; y < 17; y += 3.2)
              Line(p, QPointF(-13, y), QPointF(y < 4 ? 2 : 13, y), Rgb(0x8a8a8a), 0.7);
            p.fillRect(QRectF(4, -8, 9, 11), Rgb(0xa0a0a0));
          });
          Hand(p, ctx, QPointF(60, 160));
        }}},
      {"mailbag",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const double y = ctx.fig.shoulderY;
          // The strap starts at the shoulder but ends at a fixed height, since the bag does not
          // move with the figure. On a child the strap simply gets shorter and flatter. The bag is
          // painted over the strap's end.
          Line(p, QPointF(28, y), QPointF(74, 150), Rgb(0x6a4a2a), 3.2);
          Fill(p, Rect(58, 146, 30, 26, 4), Vertical(146, 172, {{0, Rgb(0xa0703a)}, {1, Rgb(0x6a4a2a)}}),
               1.1);
          Fill(p, Rect(58, 146, 30, 10, 4), Rgb(0x8a5a2a), 1.0);
          Turned(p, QPointF(38, 150), -14, [&] {
            Fill(p, Rect(-11, -7, 22, 14), Rgb(0xfffaf0), 1.0);
            Stroke(p, Polygon({{-11, -7}, {0, 1}, {11, -7}}), Rgb(0xc0a080), 0.8);
            p.fillRect(QRectF(6, -6, 4, 5), Rgb(0xe03a3a));
          });
          Hand(p, ctx, QPointF(30, 158));
        }}},
      {"radio",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Fill(p, Rect(64, 128, 16, 30, 3), Vertical(128, 158, {{0, Rgb(0x6a7a5a)}, {1, Rgb(0x3a4a2a)}}),
               1.1);
          Line(p, QPointF(76, 128), QPointF(80, 104), Rgb(0x2a2a2a), 1.4);
          for (double yy = 134; yy < 146; yy += 3)
            Line(p, QPointF(67, yy), QPointF(77, yy), Rgb(0x2a3a2a), 0.8);
          Disc(p, QPointF(72, 151), 2.2, 2.2, Rgb(0xff5a3a));
          Hand(p, ctx, QPointF(70, 158));
        }}},
      {"spanner",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Turned(p, QPointF(76, 140), 30, [&] {
            Fill(p, Rect(-2.5, -20, 5, 38, 2),
                 Horizontal(-2.5, 2.5, {{0, Rgb(0xe0e0e8)}, {1, Rgb(0x8a8a94)}}), 1.0);
            // The slot is cut from y -30 to -21 out of a disc that covers -28 to -16, so it is
            // open at the top and ends one unit past the centre. The shaft starts at -20 and so
            // does not show in the slot.
            QPainterPath jaw = Ellipse(QPointF(0, -22), 6, 6).subtracted(Rect(-2.4, -30, 4.8, 9));
            Fill(p, jaw, Rgb(0xc8c8d0), 1.0);
          });
          Hand(p, ctx, QPointF(82, 152));
        }}},
      {"bugle",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const QColor brass = Rgb(0xe8c050);
          QPainterPath tube;
          tube.moveTo(40, 150);
          tube.cubicTo(60, 130, 86, 140, 80, 156);
          tube.cubicTo(74, 170, 52, 162, 60, 150);
          // The same path is stroked twice: a dark 3.6 first, then a brass 2.2 on top. This leaves
          // a dark edge of 0.7 on either side. In the opposite order the brass would vanish.
          Stroke(p, tube, brass.darker(150), 3.6);
          Stroke(p, tube, brass, 2.2);
          QPainterPath bell;
          bell.moveTo(40, 150);
          bell.lineTo(26, 138);
          bell.lineTo(22, 152);
          bell.closeSubpath();
          Fill(p, bell, Horizontal(22, 40, {{0, brass.lighter(130)}, {1, brass.darker(120)}}), 1.0);
          Hand(p, ctx, QPointF(70, 158));
        }}},
      {"stethoscope",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const double y = ctx.fig.shoulderY;
          QPainterPath tube;
          // The second moveTo starts a new piece within the same path. Both pieces end at (52, y +
          // 48), and the round chest piece, whose top is at y + 47.5, is drawn over the joint.
          tube.moveTo(40, y - 4);
          tube.cubicTo(36, y + 30, 48, y + 40, 52, y + 48);
          tube.moveTo(60, y - 4);
          tube.cubicTo(64, y + 24, 56, y + 38, 52, y + 48);
          Stroke(p, tube, Rgb(0x3a3a4a), 1.6);
          Fill(p, Ellipse(QPointF(52, y + 52), 4.5, 4.5), Rgb(0xc8c8d0), 1.0);
        }}},
      {"clipboard",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Turned(p, QPointF(70, 148), 8, [&] {
            Fill(p, Rect(-14, -18, 28, 36, 2), Rgb(0xa07a4a), 1.0);
            Fill(p, Rect(-11, -14, 22, 30), Rgb(0xffffff), 0.8);
            Fill(p, Rect(-5, -20, 10, 5, 1.5), Rgb(0xc0c0c8), 0.8);
            for (double y = -9; y < 14; y += 4) Line(p, QPointF(-8, y), QPointF(8, y), Rgb(0x8a9aba), 0.8);
          });
          Hand(p, ctx, QPointF(60, 160));
        }}},
      {"notebook",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          Turned(p, QPointF(70, 148), -10, [&] {
            Fill(p, Rect(-13, -16, 26, 32, 2), a.C(0, 0x3a6ac0), 1.0);
            p.fillRect(QRectF(-7, -8, 14, 6), Rgb(0xffffff));
            // The word "stack" adds two more books under the notebook, whose lower edge is at 16.
            // They are drawn inside the turn, so the whole pile tilts together.
            if (a.Has("stack")) {
              Fill(p, Rect(-14, 16, 28, 6, 1), Rgb(0xc04a4a), 0.9);
              Fill(p, Rect(-12, 22, 26, 6, 1), Rgb(0x4a9a5a), 0.9);
            }
          });
          Hand(p, ctx, QPointF(58, 160));
        }}},
      {"book",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // The open pages mirror each other about the fold at x = 50, which is also where the
          // dark line is drawn. The lines of text slope down towards the fold on both pages.
          Fill(p, Polygon({{32, 136}, {50, 140}, {68, 136}, {68, 160}, {50, 164}, {32, 160}}), Rgb(0xfaf6ea),
               1.0);
          Line(p, QPointF(50, 140), QPointF(50, 164), kInk, 0.9);
          for (double y = 144; y < 158; y += 3.5) {
            Line(p, QPointF(35, y), QPointF(47, y + 1), Rgb(0xa0a0a0), 0.6);
            Line(p, QPointF(53, y + 1), QPointF(65, y), Rgb(0xa0a0a0), 0.6);
          }
          // The star is an extra for the word "stars". It goes on the right-hand page, over the
          // lines of text.
          if (a.Has("stars")) Fill(p, Star(QPointF(58, 150), 4, 1.8), Rgb(0x3a5ab0), 0);
          Hand(p, ctx, QPointF(30, 160), 0.9);
          Hand(p, ctx, QPointF(70, 160), 0.9);
        }}},
      {"gyro",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const QPointF c(74, 140);
          // The three rings share one centre. The circle seems to face the viewer, and the two
          // flattened to a radius of 4 look like rings seen nearly from the side.
          Stroke(p, Ellipse(c, 12, 12), Rgb(0xc8a050), 2);
          Stroke(p, Ellipse(c, 12, 4), Rgb(0xe0c070), 1.6);
          Stroke(p, Ellipse(c, 4, 12), Rgb(0xe0c070), 1.6);
          Fill(p, Ellipse(c, 4, 4), Rgb(0x8a8a94), 0.9);
          Hand(p, ctx, QPointF(74, 156));
        }}},
      {"windvane",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Line(p, QPointF(76, 176), QPointF(76, 110), Rgb(0x5a5a64), 1.8);
          for (int i = 0; i < 3; ++i) {
            // The cups are a third of a turn apart, on an ellipse of 12 by 4 that makes the wheel
            // look level. Without the offset of 0.4 the second and third cup would have the same x
            // and stand one above the other. With it they fall at about x 87, 66 and 75.
            const double t = i * 2 * kPi / 3 + 0.4;
            const QPointF cup(76 + 12 * std::cos(t), 110 + 4 * std::sin(t));
            Line(p, QPointF(76, 110), cup, Rgb(0x5a5a64), 1.2);
            Fill(p, Ellipse(cup, 3.4, 2.6), Rgb(0xe04a3a), 0.8);
          }
          Hand(p, ctx, QPointF(76, 154));
        }}},
      {"inkblot",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Fill(p, Rect(56, 124, 30, 36, 2), Rgb(0xffffff), 1.0);
          QPainterPath blot;
          blot.addEllipse(QPointF(71, 136), 5, 6);
          // One drop in the middle and three pairs mirrored about x = 71 make the blot
          // symmetrical.
          for (double side = -1; side <= 1; side += 2) {
            blot.addEllipse(QPointF(71 + side * 7, 140), 5, 4);
            blot.addEllipse(QPointF(71 + side * 9, 132), 3, 3.5);
            blot.addEllipse(QPointF(71 + side * 4, 150), 3, 4);
          }
          // The drops overlap, so this needs the winding rule before simplified(), as the bushes
          // do; otherwise the overlaps would come out as white holes.
          blot.setFillRule(Qt::WindingFill);
          Fill(p, blot.simplified(), Rgb(0x1a1a2a), 0);
          Hand(p, ctx, QPointF(64, 160));
        }}},
      {"lantern",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // The lantern hangs from its cord, so the hand is at the cord's upper end, y 112, and
          // not at the usual height. The glow comes before the lantern body so that it stays
          // behind it.
          Line(p, QPointF(76, 112), QPointF(76, 124), Rgb(0x2a2a2a), 1.2);
          Glow(p, QPointF(76, 138), 26, Rgb(0xffd070, 160));
          Fill(p, Ellipse(QPointF(76, 138), 9, 12),
               Radial(QPointF(76, 136), 12, {{0, Rgb(0xfff0c0)}, {1, Rgb(0xe08a3a)}}), 1.0);
          Line(p, QPointF(70, 127), QPointF(82, 127), kInk, 1.4);
          Line(p, QPointF(70, 149), QPointF(82, 149), kInk, 1.4);
          Hand(p, ctx, QPointF(76, 112));
        }}},
      {"placard",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // The pole reaches up to y 120, inside the board's lower edge at 126, and the board is
          // painted over its end.
          Line(p, QPointF(78, 182), QPointF(78, 120), Rgb(0x8a6a4a), 2.6);
          Fill(p, Rect(60, 100, 36, 26), Rgb(0xfffaf0), 1.1);
          // A dove of peace on it.
          QPainterPath dove;
          dove.moveTo(68, 114);
          dove.quadTo(76, 104, 86, 108);
          dove.quadTo(80, 112, 88, 118);
          dove.quadTo(76, 120, 68, 114);
          Fill(p, dove, Rgb(0x6ab0e0), 0.8);
          Line(p, QPointF(68, 114), QPointF(64, 116), Rgb(0xe0a030), 1.2);
          Hand(p, ctx, QPointF(78, 148));
        }}},
      {"medal",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const double y = ctx.fig.shoulderY;
          // A round medal on a ribbon of green and white: no order's star.
          Fill(p, Polygon({{30, y + 20}, {38, y + 20}, {36, y + 32}, {32, y + 32}}), Rgb(0x3a8a5a), 0.8);
          p.fillRect(QRectF(33.2, y + 20, 1.6, 12), Rgb(0xf4f4f0));
          Fill(p, Ellipse(QPointF(34, y + 38), 5.5, 5.5),
               Vertical(y + 32, y + 44, {{0, Rgb(0xe8c060)}, {1, Rgb(0xa07a30)}}), 0.8, Rgb(0x7a5a20));
          Fill(p, Ellipse(QPointF(34, y + 38), 2.6, 2.6), Rgb(0xc89a40), 0.5, Rgb(0x7a5a20));
        }}},
      {"doll",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Fill(p, Polygon({{62, 168}, {86, 168}, {80, 140}, {68, 140}}), Rgb(0xc04a6a), 1.0);
          Fill(p, Ellipse(QPointF(74, 132), 8, 8), Rgb(0xfcecdc), 1.0);
          // The hair covers y 122.5 to 131.5 and the eyes begin at 131.7, just beneath it.
          // Enlarging either would make them overlap, and as the face is drawn later the eyes
          // would end up on the hair.
          Disc(p, QPointF(74, 127), 8.5, 4.5, Rgb(0x2a2430));
          Disc(p, QPointF(71, 133), 1, 1.3, kInk);
          Disc(p, QPointF(77, 133), 1, 1.3, kInk);
          Disc(p, QPointF(74, 136.5), 1.4, 0.8, Rgb(0xe04a5a));
          Hand(p, ctx, QPointF(64, 160));
          Hand(p, ctx, QPointF(84, 160));
        }}},
      {"briefcase",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          QPainterPath handle;
          handle.moveTo(66, 146);
          // The curve reaches only halfway to its control point, so the top of the handle is at y
          // 141. The hand at 142 therefore closes round it.
          handle.quadTo(74, 136, 82, 146);
          Stroke(p, handle, Rgb(0x2a1a10), 2.2);
          Fill(p, Rect(58, 146, 32, 24, 2), Vertical(146, 170, {{0, Rgb(0x7a4a2a)}, {1, Rgb(0x4a2a14)}}),
               1.1);
          p.fillRect(QRectF(72, 150, 4, 4), Rgb(0xe8c050));
          Hand(p, ctx, QPointF(74, 142));
        }}},
      {"scroll",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          Turned(p, QPointF(62, 150), -20, [&] {
            Fill(p, Rect(-16, -5, 32, 10, 3), Rgb(0xf4ead0), 1.0);
            // The end caps sit at the paper's edges, x -16 and 16. Their half height of 6 against
            // the paper's 5 lets them stand out by one unit at top and bottom.
            Fill(p, Ellipse(QPointF(-16, 0), 2.6, 6), Rgb(0x8a5a3a), 0.8);
            Fill(p, Ellipse(QPointF(16, 0), 2.6, 6), Rgb(0x8a5a3a), 0.8);
            p.fillRect(QRectF(-2, -5, 4, 10), a.C(0, 0xc02a3a));
          });
          Hand(p, ctx, QPointF(50, 158));
        }}},
      {"floppy",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Turned(p, QPointF(74, 144), 10, [&] {
            Fill(p, Rect(-11, -11, 22, 22, 1), Rgb(0xd02a2a), 1.0);
            p.fillRect(QRectF(-6, -11, 12, 8), Rgb(0xc8c8d0));
            p.fillRect(QRectF(1, -10, 3, 6), Rgb(0x3a3a3a));
            p.fillRect(QRectF(-8, 2, 16, 8), Rgb(0xfff0f0));
          });
          Glow(p, QPointF(74, 144), 20, Rgb(0xff2a2a, 80));
          Hand(p, ctx, QPointF(76, 158));
        }}},
      {"gohei",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Line(p, QPointF(76, 182), QPointF(76, 100), Rgb(0xc8a878), 2.4);
          // Each side has three stepped pieces, mirrored about the stick at x 76. A piece is 10
          // high but the next starts 9 lower, so they overlap by one unit and read as one folded
          // strip.
          for (double side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i) {
              const double y = 104 + i * 9;
              Fill(p,
                   Polygon({{76, y},
                            {76 + side * 8, y},
                            {76 + side * 8, y + 6},
                            {76 + side * 3, y + 6},
                            {76 + side * 3, y + 10},
                            {76, y + 10}}),
                   Rgb(0xffffff), 0.8);
            }
          Hand(p, ctx, QPointF(76, 146));
        }}},
      {"bell",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // A bunch of little shrine bells on a handle, with its ribbons.
          Line(p, QPointF(76, 170), QPointF(76, 130), Rgb(0x8a5a3a), 2.4);
          // Row i holds i + 1 bells, six altogether. They are 7 apart and the first is moved left
          // by 3.5 for each row, which keeps the rows centred on the handle: the last has them at
          // 69, 76 and 83.
          for (int i = 0; i < 3; ++i)
            for (int k = 0; k <= i; ++k)
              Fill(p, Ellipse(QPointF(76 - i * 3.5 + k * 7, 114 + i * 6), 3, 3),
                   Radial(QPointF(75, 113 + i * 6), 4, {{0, Rgb(0xfff0a0)}, {1, Rgb(0xc09020)}}), 0.7);
          for (int i = 0; i < 3; ++i) {
            QPainterPath ribbon;
            ribbon.moveTo(76, 132);
            ribbon.quadTo(80 + i * 4, 150, 76 + i * 6, 168);
            Stroke(p, ribbon, (i == 1) ? a.C(0, 0xe03a3a) : Rgb(0x3a8ae0), 1.6);
          }
          Hand(p, ctx, QPointF(76, 146));
        }}},
      {"notepad",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Fill(p, Rect(62, 132, 20, 26, 1), Rgb(0xfffcf0), 1.0);
          for (double y = 138; y < 156; y += 3.5) Line(p, QPointF(64, y), QPointF(80, y), Rgb(0x6a8aba), 0.6);
          for (int i = 0; i < 5; ++i) Disc(p, QPointF(64 + i * 4, 132), 1, 1, Rgb(0x8a8a94));
          Line(p, QPointF(36, 160), QPointF(50, 140), Rgb(0xf0c030), 2.2);
          Hand(p, ctx, QPointF(72, 160));
          Hand(p, ctx, QPointF(38, 158));
        }}},
      {"daikon",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // The root is drawn crown upwards and then tilted, with the leaves overlapping the crown
          // by one unit. The hand, placed in picture coordinates, lands about 3 units below the
          // crown on the tilted root.
          Turned(p, QPointF(70, 146), -30, [&] {
            QPainterPath root;
            root.moveTo(-6, -16);
            root.quadTo(-7, 14, 0, 30);
            root.quadTo(7, 14, 6, -16);
            root.closeSubpath();
            Fill(p, root, Horizontal(-6, 6, {{0, Rgb(0xe8e8e0)}, {0.5, Rgb(0xffffff)}, {1, Rgb(0xd8d8d0)}}),
                 1.0);
            for (double x : {-5.0, 0.0, 5.0}) Fill(p, Ellipse(QPointF(x, -24), 3, 9), Rgb(0x4aa04a), 0.8);
          });
          Hand(p, ctx, QPointF(62, 136));
        }}},
      {"rosary",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          for (int i = 0; i < 14; ++i) {
            // Dividing by 13, one less than the number of beads, puts a bead at both ends of the
            // arc, 0.1 and 0.9 of a half turn. The product begins with a double, so i / 13 is
            // never cut to a whole number. The sine is added to y, so the string hangs down, to at
            // most 148, just above the cross at 150.
            const double t = kPi * (0.1 + 0.8 * i / 13);
            Disc(p, QPointF(50 + 14 * std::cos(t), 126 + 22 * std::sin(t)), 1.4, 1.4, Rgb(0xa07a4a));
          }
          p.fillRect(QRectF(48.8, 150, 2.4, 14), Rgb(0xe8c050));
          p.fillRect(QRectF(45, 154, 10, 2.4), Rgb(0xe8c050));
          Hand(p, ctx, QPointF(44, 166), 0.9);
          Hand(p, ctx, QPointF(56, 166), 0.9);
        }}},
      {"scarf",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          // A knitted scarf held out over both arms.
          const QColor c = a.C(0, 0xe04a4a);
          QPainterPath scarf;
          scarf.moveTo(24, 146);
          scarf.cubicTo(40, 138, 60, 154, 76, 146);
          scarf.lineTo(78, 160);
          scarf.cubicTo(60, 168, 40, 152, 22, 160);
          scarf.closeSubpath();
          Fill(p, scarf, Vertical(138, 168, {{0, c.lighter(115)}, {1, c.darker(110)}}), 1.0);
          p.save();
          // The stripes are upright bars taller than the scarf, and the clip trims them to its
          // wavy edges.
          p.setClipPath(scarf);
          for (double x = 24; x < 80; x += 10)
            p.fillRect(QRectF(x, 130, 4, 40), Alpha(a.C(1, 0xffffff), 170));
          p.restore();
          // The fringe hangs below the scarf's left end, so it has to come after the restore;
          // inside the clip it would be cut away.
          for (double x = 18; x < 24; x += 2) Line(p, QPointF(x + 4, 160), QPointF(x, 168), c, 1.0);
          Hand(p, ctx, QPointF(26, 154));
          Hand(p, ctx, QPointF(74, 154));
        }}},
      {"knitting",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          const QColor c = a.C(0, 0xf0a0c0);
          Fill(p, Rect(38, 146, 26, 16, 3), Vertical(146, 162, {{0, c.lighter(110)}, {1, c.darker(110)}}),
               1.0);
          // Each stitch is a small v that ends at x + 4, where the next one starts, so the row
          // reads as one zigzag. The lambda is called at once and just builds the path for the
          // stroke.
          for (double x = 41; x < 62; x += 4)
            Stroke(
                p,
                [&] {
                  QPainterPath v;
                  v.moveTo(x, 149);
                  v.lineTo(x + 2, 153);
                  v.lineTo(x + 4, 149);
                  return v;
                }(),
                c.darker(130), 0.7);
          Line(p, QPointF(30, 138), QPointF(58, 150), Rgb(0xc8a050), 1.6);
          Line(p, QPointF(70, 138), QPointF(44, 150), Rgb(0xc8a050), 1.6);
          Fill(p, Ellipse(QPointF(78, 166), 7, 6), c, 1.0);
          Hand(p, ctx, QPointF(34, 144), 0.9);
          Hand(p, ctx, QPointF(66, 144), 0.9);
        }}},
      {"ladle",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Line(p, QPointF(78, 156), QPointF(70, 110), Rgb(0xa0a0a8), 2.2);
          Fill(p, Ellipse(QPointF(79, 160), 7, 5),
               Vertical(155, 165, {{0, Rgb(0xe0e0e8)}, {1, Rgb(0x8a8a94)}}), 1.0);
          Hand(p, ctx, QPointF(71, 120));
        }}},
      {"wand",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args& a) {
          Line(p, QPointF(70, 160), QPointF(84, 118), Rgb(0xf0f0ff), 1.6);
          Glow(p, QPointF(85, 114), 14, Alpha(a.C(0, 0xfff080), 200));
          Fill(p, Star(QPointF(85, 114), 6, 2.6), a.C(0, 0xfff080), 0.8, Rgb(0xc0a020));
          Hand(p, ctx, QPointF(71, 158), 0.8);
        }}},
      {"key",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Turned(p, QPointF(74, 140), -30, [&] {
            // The hole in the bow is cut out, so what is behind the key shows through. The bow's
            // lower edge is at y -4, which is where the shaft begins.
            const QPainterPath bow =
                Ellipse(QPointF(0, -10), 6, 6).subtracted(Ellipse(QPointF(0, -10), 2.6, 2.6));
            Fill(p, bow, Rgb(0xe8c050), 1.0);
            Fill(p, Rect(-1.4, -4, 2.8, 20), Rgb(0xe8c050), 0.9);
            Fill(p, Rect(1, 10, 4, 2.4), Rgb(0xe8c050), 0.8);
            Fill(p, Rect(1, 14, 3, 2.4), Rgb(0xe8c050), 0.8);
          });
          Glow(p, QPointF(74, 140), 16, Rgb(0xfff0a0, 90));
          Hand(p, ctx, QPointF(72, 156));
        }}},
      {"crystalball",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Fill(p, Polygon({{40, 168}, {60, 168}, {56, 160}, {44, 160}}), Rgb(0x8a6a3a), 1.0);
          Glow(p, QPointF(50, 148), 24, Rgb(0xc0a0ff, 140));
          // The bright centre of the gradient is moved up and left of the ball's own centre, and
          // the highlight below is on the same side, so the light seems to come from there. The
          // ball's lowest point rests on the stand's top at y 160.
          Fill(p, Ellipse(QPointF(50, 148), 12, 12),
               Radial(QPointF(46, 144), 14, {{0, Rgb(0xf0e8ff)}, {1, Rgb(0x7a5ac0)}}), 1.0);
          Disc(p, QPointF(45, 143), 3, 2, Rgb(0xffffff, 180));
          Hand(p, ctx, QPointF(36, 160));
          Hand(p, ctx, QPointF(64, 160));
        }}},
      {"slingshot",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Line(p, QPointF(76, 168), QPointF(76, 146), Rgb(0x7a4a2a), 3);
          Line(p, QPointF(76, 146), QPointF(68, 130), Rgb(0x7a4a2a), 3);
          Line(p, QPointF(76, 146), QPointF(84, 130), Rgb(0x7a4a2a), 3);
          // Both halves of the band start just under the fork's tips and meet at (76, 138), which
          // makes it sag between them.
          Line(p, QPointF(68, 131), QPointF(76, 138), Rgb(0xc04a3a), 1.0);
          Line(p, QPointF(84, 131), QPointF(76, 138), Rgb(0xc04a3a), 1.0);
          Hand(p, ctx, QPointF(76, 160));
        }}},
      {"magnifier",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Line(p, QPointF(80, 166), QPointF(72, 148), Rgb(0x5a3a1a), 3.2);
          // The glass is translucent, so the figure shows through it. It follows the handle so
          // that the rim lies over the place where they join.
          Fill(p, Ellipse(QPointF(68, 138), 10, 10), Rgb(0xd8f0ff, 120), 2.2, Rgb(0x3a3a40));
          Disc(p, QPointF(64, 134), 3, 2, Rgb(0xffffff, 190));
          Hand(p, ctx, QPointF(79, 162));
        }}},
      {"fuelrod",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Turned(p, QPointF(74, 140), 20, [&] {
            Fill(p, Rect(-4, -24, 8, 40, 3),
                 Horizontal(-4, 4, {{0, Rgb(0x9aa0a8)}, {0.5, Rgb(0xe8f0f4)}, {1, Rgb(0x7a8088)}}), 1.0);
            for (double y = -18; y < 14; y += 8) p.fillRect(QRectF(-4, y, 8, 2), Rgb(0x6a7078));
          });
          Glow(p, QPointF(70, 128), 16, Rgb(0x90ff90, 110));
          Hand(p, ctx, QPointF(78, 154));
        }}},
      {"megaphone",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Fill(p, Polygon({{70, 140}, {92, 124}, {96, 150}, {72, 148}}),
               Horizontal(70, 96, {{0, Rgb(0xf0f0f0)}, {1, Rgb(0xe04a3a)}}), 1.1);
          // The ellipse for the mouth sits on the middle of the cone's slanting right edge, (94,
          // 137). Its half height of 13 covers the edge's full span from y 124 to 150.
          Fill(p, Ellipse(QPointF(94, 137), 3, 13), Rgb(0xc03a2a), 1.0);
          Hand(p, ctx, QPointF(72, 152));
        }}},
      {"binoculars",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const double y = ctx.fig.shoulderY;
          Line(p, QPointF(40, y - 2), QPointF(44, y + 36), Rgb(0x3a2a1a), 1.2);
          Line(p, QPointF(60, y - 2), QPointF(56, y + 36), Rgb(0x3a2a1a), 1.2);
          // The barrels fill x 38 to 48 and 52 to 62. The small bar drawn afterwards, from 46 to
          // 54, bridges the gap of 4 between them.
          for (double side = -1; side <= 1; side += 2)
            Fill(p, Rect(50 + side * 7 - 5, y + 34, 10, 18, 3), Rgb(0x2a2a2a), 1.0);
          p.fillRect(QRectF(46, y + 38, 8, 5), Rgb(0x4a4a4a));
        }}},
      {"clappers",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // The two wooden blocks of a night watchman, on their cord.
          for (double dx : {0.0, 9.0})
            Fill(p, Rect(30 + dx, 138, 6, 24, 1),
                 Vertical(138, 162, {{0, Rgb(0xd0a870)}, {1, Rgb(0x9a7040)}}), 1.0);
          // The cord runs between the middles of the two blocks' top edges, x 33 and 42, so it
          // must follow if the blocks are moved apart.
          QPainterPath cord;
          cord.moveTo(33, 138);
          cord.quadTo(38, 128, 42, 138);
          Stroke(p, cord, Rgb(0xe0e0d0), 1.0);
          Hand(p, ctx, QPointF(38, 158));
        }}},
      {"heart",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          Glow(p, QPointF(74, 142), 18, Rgb(0xff8aa0, 140));
          Fill(p, Heart(QPointF(74, 142), 16),
               Radial(QPointF(71, 138), 10, {{0, Rgb(0xffb0c0)}, {1, Rgb(0xc02a4a)}}), 1.0);
          Line(p, QPointF(70, 140), QPointF(78, 140), Rgb(0xe8c050), 0.9);
          Hand(p, ctx, QPointF(74, 156));
        }}},
      {"plaque",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // A rolled certificate tied with a red ribbon.
          Turned(p, QPointF(66, 148), -25, [&] {
            Fill(p, Rect(-18, -5, 36, 10, 4),
                 Horizontal(-18, 18, {{0, Rgb(0xf8f0d8)}, {0.5, Rgb(0xffffff)}, {1, Rgb(0xe8dcc0)}}), 1.0);
            // The band is 11 high on a roll of 10, so it stands out by half a unit above and below
            // and looks wrapped around it.
            p.fillRect(QRectF(-2, -5.5, 4, 11), Rgb(0xd02a3a));
            Fill(p, Polygon({{0, 5}, {-4, 14}, {0, 12}, {4, 14}}), Rgb(0xd02a3a), 0.7);
          });
          Hand(p, ctx, QPointF(54, 156));
        }}},
      {"badge",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          // A tin star with a blue heart, as the courage badge's description has it.
          Fill(p, Star(QPointF(74, 144), 9, 4), Vertical(135, 153, {{0, Rgb(0xf0f2f6)}, {1, Rgb(0x9aa2ae)}}),
               1.0, Rgb(0x5a606a));
          // The blue centre is a plain round dot. Its radius of 2.6 is less than the star's inner
          // radius of 4, so it stays clear of the notches.
          Fill(p, Ellipse(QPointF(74, 144.5), 2.6, 2.6), Rgb(0x3a7ad0), 0.5);
          Hand(p, ctx, QPointF(74, 158));
        }}},
      {"cross",
       {{},
        [](QPainter& p, const Ctx& ctx, const Args&) {
          const double y = ctx.fig.shoulderY;
          // Both sides of the chain meet at (50, y + 24), the top of the upright. The upright and
          // the crossbar are both centred on x = 50, and everything hangs from the shoulder's
          // height.
          Line(p, QPointF(42, y - 2), QPointF(50, y + 24), Rgb(0x3a3a3a), 0.9);
          Line(p, QPointF(58, y - 2), QPointF(50, y + 24), Rgb(0x3a3a3a), 0.9);
          p.fillRect(QRectF(48.6, y + 24, 2.8, 12), Rgb(0xe8c050));
          p.fillRect(QRectF(45.5, y + 27, 9, 2.6), Rgb(0xe8c050));
        }}},
  };
  return table;
}

}  // namespace

// These two functions are the way in from outside, since the tables and their helpers are in the
// unnamed namespace. Each returns the same map on every call, without a copy. The maps are const,
// so look names up with find or at: operator[] is not available, and at throws for an unknown
// name.
const std::map<std::string, Part>& Scenes() { return SceneTable(); }
const std::map<std::string, Layered>& Props() { return PropTable(); }

}  // namespace art::kit
