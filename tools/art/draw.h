// The small drawing vocabulary every picture of the game is made from: colours, gradients,
// antialiased shapes with the ink outline, and a fixed-seed generator for scattered details.
#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace art {

constexpr double kPi = 3.14159265358979323846;

using Drawing = std::function<void(QPainter&, QSize)>;

inline QColor Rgb(unsigned rgb, int alpha = 255) {
  return QColor(static_cast<int>((rgb >> 16) & 0xffu), static_cast<int>((rgb >> 8) & 0xffu),
                static_cast<int>(rgb & 0xffu), alpha);
}

inline QColor Alpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// Interpolates each channel, alpha included, and rounds to the nearest integer: red 40 towards 100
// at t = 0.25 gives 55. t is not clamped, so keep it within 0 to 1; outside that a channel can
// leave the 0 to 255 range that QColor accepts.
inline QColor Mix(const QColor& a, const QColor& b, double t) {
  auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

inline const QColor kInk = Rgb(0x2b1d2e);  // outlines

using Stops = std::initializer_list<std::pair<double, QColor>>;

inline QLinearGradient Linear(QPointF from, QPointF to, Stops stops) {
  QLinearGradient g(from, to);
  for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
  return g;
}

inline QLinearGradient Vertical(double y0, double y1, Stops stops) {
  return Linear(QPointF(0, y0), QPointF(0, y1), stops);
}

inline QLinearGradient Horizontal(double x0, double x1, Stops stops) {
  return Linear(QPointF(x0, 0), QPointF(x1, 0), stops);
}

inline QRadialGradient Radial(QPointF centre, double radius, Stops stops) {
  QRadialGradient g(centre, radius);
  for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
  return g;
}

// A fixed-seed generator for the scattered details.
//
// Each number is drawn in a statement of its own. Two draws in one expression (the arguments of
// one call, the operands of one product) are made in whatever order the compiler picks, so the
// pictures would differ between compilers; a draw while an earlier draw's expression is still
// being evaluated therefore stops the drawing, naming both lines. (Each draw takes a mark as a
// defaulted reference parameter: the mark is a temporary of the caller's expression and lives
// until that expression ends.)
class Rng {
 public:
  class Mark {
   public:
    Mark(const char* file, int line) : file_(file), line_(line) {}
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
    ~Mark() {
      if (rng_ != nullptr) rng_->open_ = nullptr;
    }

   private:
    friend class Rng;
    const char* file_;
    int line_;
    mutable Rng* rng_ = nullptr;
  };

  explicit Rng(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  Rng(const Rng&) = delete;
  Rng& operator=(const Rng&) = delete;

  std::uint32_t Next(const Mark& mark = Mark(__builtin_FILE(), __builtin_LINE())) {
    Open(mark);
    return Step();
  }
  double Uniform(const Mark& mark = Mark(__builtin_FILE(), __builtin_LINE())) {
    Open(mark);
    return Unit();
  }
  double Range(double lo, double hi, const Mark& mark = Mark(__builtin_FILE(), __builtin_LINE())) {
    Open(mark);
    return lo + (hi - lo) * Unit();
  }
  // A point in the box from (left, top) to (right, bottom): its y drawn first, then its x, the
  // order every picture was first made in (other orders would move every scattered detail).
  QPointF Point(double left, double right, double top, double bottom,
                const Mark& mark = Mark(__builtin_FILE(), __builtin_LINE())) {
    Open(mark);
    const double y = top + (bottom - top) * Unit();
    const double x = left + (right - left) * Unit();
    return {x, y};
  }

 private:
  void Open(const Mark& mark) {
    if (open_ != nullptr) {
      std::fprintf(stderr,
                   "mkart: %s:%d draws a random number in the expression that drew one at %s:%d, "
                   "in an order the compiler picks: draw each in a statement of its own\n",
                   mark.file_, mark.line_, open_->file_, open_->line_);
      std::abort();
    }
    open_ = &mark;
    mark.rng_ = this;
  }
  std::uint32_t Step() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Unit() { return Step() / 4294967296.0; }

  std::uint32_t state_;
  const Mark* open_ = nullptr;
};

inline QPen Pen(const QColor& c, double width) {
  return QPen(QBrush(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills a shape and draws its outline (no outline when width is 0).
inline void Fill(QPainter& p, const QPainterPath& path, const QBrush& fill, double width = 1.0,
                 const QColor& line = kInk) {
  // Qt draws a pen of width 0 as a one-pixel hairline, so having no outline needs an explicit
  // NoPen. The pen and brush set here stay on the painter afterwards.
  p.setPen(width > 0 ? Pen(line, width) : QPen(Qt::NoPen));
  p.setBrush(fill);
  p.drawPath(path);
}

inline void Stroke(QPainter& p, const QPainterPath& path, const QColor& c, double width) {
  p.setPen(Pen(c, width));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

inline void Line(QPainter& p, QPointF a, QPointF b, const QColor& c, double width) {
  p.setPen(Pen(c, width));
  p.drawLine(a, b);
}

inline void Disc(QPainter& p, QPointF c, double rx, double ry, const QBrush& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(c, rx, ry);
}

// A ball of smoke or fire `r` wide and `squash` times as tall, shaded out from its centre.
inline void Puff(QPainter& p, QPointF c, double r, double squash, Stops stops) {
  Disc(p, c, r, r * squash, Radial(c, r, stops));
}

// A soft round light fading out to nothing.
inline void Glow(QPainter& p, QPointF c, double r, const QColor& colour) {
  Puff(p, c, r, 1, {{0.0, colour}, {0.45, Alpha(colour, colour.alpha() / 3)}, {1.0, Alpha(colour, 0)}});
}

// The outline of an ellipse (a ripple, a shock wave, a ring on the ground).
inline void Ring(QPainter& p, QPointF c, double rx, double ry, const QColor& colour, double width) {
  p.setPen(Pen(colour, width));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, rx, ry);
}

inline QPainterPath Ellipse(QPointF c, double rx, double ry) {
  QPainterPath path;
  path.addEllipse(c, rx, ry);
  return path;
}

// A line through `points` in turn.
template <typename Points>
QPainterPath Through(const Points& points) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first)
      path.moveTo(pt);
    else
      path.lineTo(pt);
    first = false;
  }
  return path;
}

inline QPainterPath Through(std::initializer_list<QPointF> points) {
  return Through<std::initializer_list<QPointF>>(points);
}

// The shape with corners at `points`.
template <typename Points>
QPainterPath Polygon(const Points& points) {
  QPainterPath path = Through(points);
  path.closeSubpath();
  return path;
}

inline QPainterPath Polygon(std::initializer_list<QPointF> points) {
  return Polygon<std::initializer_list<QPointF>>(points);
}

// A ring of `spikes` tips round `c` with a notch between each two, the first tip at the angle
// `start` (radians, clockwise from the right): `radius(true)` says how far out a tip is,
// `radius(false)` a notch, asked in the order they go round.
inline QPainterPath Burst(QPointF c, int spikes, double start,
                          const std::function<double(bool tip)>& radius) {
  std::vector<QPointF> points;
  for (int i = 0; i < spikes * 2; ++i) {
    const double r = radius(i % 2 == 0);
    const double a = start + i * kPi / spikes;
    points.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
  }
  return Polygon(points);
}

// The land below `skyline`, a path drawn from the left to the right: the skyline, then straight
// down to `bottom`, back along it and up again.
inline QPainterPath Land(QPainterPath skyline, double bottom) {
  const QPointF start = skyline.elementAt(0);
  const QPointF end = skyline.currentPosition();
  skyline.lineTo(end.x(), bottom);
  skyline.lineTo(start.x(), bottom);
  skyline.closeSubpath();
  return skyline;
}

// A line from `from` to `to` that bows towards `pull`.
inline QPainterPath Curve(QPointF from, QPointF pull, QPointF to) {
  QPainterPath path;
  path.moveTo(from);
  path.quadTo(pull, to);
  return path;
}

inline QPainterPath Mirrored(const QPainterPath& path, double axisX) {
  // Maps x to 2 * axisX - x and leaves y alone: about axis 50, a point at x 30 lands on 70.
  return QTransform(-1, 0, 0, 1, 2 * axisX, 0).map(path);
}

inline QPainterPath Heart(QPointF c, double size) {
  const double s = size / 2;
  QPainterPath path;
  path.moveTo(c.x(), c.y() + s);
  path.cubicTo(c.x() - s * 1.3, c.y() + s * 0.1, c.x() - s * 1.1, c.y() - s * 1.05, c.x(), c.y() - s * 0.4);
  path.cubicTo(c.x() + s * 1.1, c.y() - s * 1.05, c.x() + s * 1.3, c.y() + s * 0.1, c.x(), c.y() + s);
  return path;
}

// A star of `points` points, the first straight up unless turned by `turn` (radians).
inline QPainterPath Star(QPointF c, double outer, double inner, int points = 5, double turn = 0) {
  return Burst(c, points, -kPi / 2 + turn, [outer, inner](bool tip) { return tip ? outer : inner; });
}

inline QPainterPath Drop(QPointF tip, double size) {
  QPainterPath path;
  path.moveTo(tip);
  path.cubicTo(tip.x() + size * 0.55, tip.y() + size * 0.7, tip.x() + size * 0.55, tip.y() + size * 1.25,
               tip.x(), tip.y() + size * 1.25);
  path.cubicTo(tip.x() - size * 0.55, tip.y() + size * 1.25, tip.x() - size * 0.55, tip.y() + size * 0.7,
               tip.x(), tip.y());
  return path;
}

// A puffy cloud of overlapping discs.
inline void Cloud(QPainter& p, QPointF c, double w, const QColor& light, const QColor& shade) {
  const double h = w * 0.32;
  QPainterPath path;
  path.addEllipse(QPointF(c.x() - w * 0.28, c.y()), w * 0.24, h * 0.75);
  path.addEllipse(QPointF(c.x(), c.y() - h * 0.35), w * 0.26, h);
  path.addEllipse(QPointF(c.x() + w * 0.27, c.y()), w * 0.23, h * 0.8);
  path.addRoundedRect(QRectF(c.x() - w * 0.45, c.y() - h * 0.2, w * 0.9, h * 0.75), h * 0.35, h * 0.35);
  // The default odd-even rule would leave holes where two discs overlap. Winding keeps overlaps
  // filled, and simplified() then merges the pieces into one shape.
  path.setFillRule(Qt::WindingFill);
  Fill(p, path.simplified(), Vertical(c.y() - h, c.y() + h * 0.6, {{0, light}, {1, shade}}), 0);
}

// Stars scattered over an area; `twinkle` changes which ones shine brightest.
inline void Stars(QPainter& p, const QRectF& area, int count, std::uint32_t seed, int twinkle = 0) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const QPointF c = rng.Point(area.left(), area.right(), area.top(), area.bottom());
    double size = rng.Uniform();
    size = 0.35 + size * size * 1.1;
    const int bright = static_cast<int>(rng.Range(150, 255));
    const bool flicker = twinkle != 0 && (rng.Next() + static_cast<std::uint32_t>(twinkle)) % 3 == 0;
    const double s = flicker ? size * 0.6 : size;
    const QColor colour = (i % 7 == 0) ? Rgb(0xffe8b0, bright) : Rgb(0xe8f0ff, bright);
    if (s > 1.0) {
      Glow(p, c, s * 3.2, Alpha(colour, 90));
      Line(p, QPointF(c.x() - s * 2.6, c.y()), QPointF(c.x() + s * 2.6, c.y()), Alpha(colour, 160), 0.5);
      Line(p, QPointF(c.x(), c.y() - s * 2.6), QPointF(c.x(), c.y() + s * 2.6), Alpha(colour, 160), 0.5);
    }
    Disc(p, c, s * 0.6, s * 0.6, colour);
  }
}

inline void Sparkle(QPainter& p, QPointF c, double r, const QColor& colour) {
  Fill(p, Star(c, r, r * 0.22, 4), colour, 0);
}

inline QPainterPath Flower(QPointF c, double r, int petals, double turn = 0) {
  QPainterPath path;
  for (int i = 0; i < petals; ++i) {
    const double a = turn + i * 2 * kPi / petals;
    // The petal centres lie at 0.55 r with radius 0.45 r, so the flower reaches exactly r from its
    // centre.
    path.addEllipse(QPointF(c.x() + r * 0.55 * std::cos(a), c.y() + r * 0.55 * std::sin(a)), r * 0.45,
                    r * 0.45);
  }
  path.setFillRule(Qt::WindingFill);
  return path.simplified();
}

inline void DrawFlower(QPainter& p, QPointF c, double r, const QColor& petal, const QColor& centre,
                       double turn = 0, double outline = 0.8) {
  Fill(p, Flower(c, r, 5, turn), Radial(c, r, {{0.2, petal.lighter(125)}, {1, petal}}), outline,
       petal.darker(160));
  Disc(p, c, r * 0.3, r * 0.3, centre);
}

// A burst of fire with smoke puffs and sparks, `radius` round `c`.
inline void Explosion(QPainter& p, QPointF c, double radius, std::uint32_t seed) {
  Rng rng(seed);
  Glow(p, c, radius * 1.25, Rgb(0xff8a20, 200));
  // Jagged outer fire.
  const QPainterPath fire =
      Burst(c, 18, 0, [&](bool tip) { return radius * (tip ? rng.Range(0.85, 1.0) : rng.Range(0.6, 0.72)); });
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
    Puff(p, pc, pr, 1, {{0, Rgb(0x8a5040, 200)}, {1, Rgb(0x402020, 0)}});
  }
  Glow(p, c, radius * 0.55, Rgb(0xffffff, 230));
  // Sparks flying out.
  for (int i = 0; i < 14; ++i) {
    const double a = rng.Range(0, 2 * kPi);
    const double d0 = radius * rng.Range(0.5, 0.8);
    const double d1 = d0 + radius * rng.Range(0.15, 0.3);
    Line(p, QPointF(c.x() + d0 * std::cos(a), c.y() + d0 * std::sin(a)),
         QPointF(c.x() + d1 * std::cos(a), c.y() + d1 * std::sin(a)), Rgb(0xfff0a0, 220), 1.4);
  }
}

// A lattice tower (a launch gantry): posts at `left` and `right` from `bottom` up to `top`, and
// `bays` bays of lattice, a bar and a brace each, the first bar at `firstBar` and each next one
// `bay` lower.
struct Lattice {
  double left, right, bottom, top, firstBar, bay;
  int bays;
};

inline void Gantry(QPainter& p, const Lattice& g, const QColor& colour, double postWidth, double barWidth) {
  for (double x : {g.left, g.right}) Line(p, QPointF(x, g.bottom), QPointF(x, g.top), colour, postWidth);
  for (int i = 0; i < g.bays; ++i) {
    const double y = g.firstBar + i * g.bay;
    Line(p, QPointF(g.left, y), QPointF(g.right, y + g.bay), colour, barWidth);
    Line(p, QPointF(g.left, y), QPointF(g.right, y), colour, barWidth);
  }
}

// A row of houses with lit windows along the bottom of a backdrop.
inline void Houses(QPainter& p, double baseY, double width, std::uint32_t seed, const QColor& wall,
                   const QColor& roof, double scale = 1) {
  Rng rng(seed);
  double x = -4;
  // Starts left of the edge and goes on until a house begins past `width`, so the last one may
  // overhang. The scale must be above zero, or x would not advance and the loop would not end.
  while (x < width) {
    const double w = rng.Range(14, 24) * scale;
    const double h = rng.Range(16, 34) * scale;
    const QPainterPath house = Polygon(
        {{x, baseY}, {x, baseY - h}, {x + w / 2, baseY - h - w * 0.45}, {x + w, baseY - h}, {x + w, baseY}});
    Fill(p, house, wall, 0.8, roof.darker(140));
    Fill(p,
         Polygon(
             {{x - 1.5, baseY - h + 1}, {x + w / 2, baseY - h - w * 0.45 - 1}, {x + w + 1.5, baseY - h + 1}}),
         roof, 0.8, roof.darker(140));
    // Keeps windows clear of the eaves and the ground. At scale 1 a wall 16 high gets one row, 11
    // above the base, and a wall 34 high gets three, at 29, 20 and 11.
    for (double wy = baseY - h + 5 * scale; wy < baseY - 6 * scale; wy += 9 * scale) {
      for (double wx = x + 3 * scale; wx < x + w - 5 * scale; wx += 7 * scale) {
        const bool lit = rng.Uniform() < 0.65;
        p.fillRect(QRectF(wx, wy, 3.5 * scale, 4.5 * scale), lit ? Rgb(0xffd878) : Rgb(0x3a3050));
      }
    }
    x += w + rng.Range(0, 4) * scale;
  }
}

}  // namespace art
