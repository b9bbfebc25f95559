// The portrait kit's parts, shared by the files that draw them. A portrait is drawn in layers:
// the backdrop and its scenery, what stands behind the figure, the back of the hair and
// headwear, the clothes, the neck, the collar, the head and face, the front of the hair and
// headwear, and what the visitor holds.
#pragma once

#include <QPointF>
#include <map>
#include <string>
#include <vector>

#include "art/draw.h"

namespace art::kit {

// Where the figure stands. Head parts are drawn in the head's own frame: a grown man's head of
// 17 x 19 with its centre at 0, 0, which the figure moves to `head` and scales by `scale`.
struct Figure {
  QPointF head{50, 69};
  double scale = 1;
  double shoulderY = 100, shoulderHalf = 36, neckHalf = 7;
  bool female = false, child = false, elder = false;
  // The face, in the head's frame.
  double eyeY = 2, eyeGap = 7.5, eyeSize = 2.4, mouthY = 13.5, mouthWidth = 4.5;
};

struct Ctx {
  Figure fig;
  QColor skin;
  QColor hair;  // for brows, and beards that name no colour
};

// The settings of one part: its colours in the order written and its other words.
struct Args {
  std::vector<QColor> colours;
  std::vector<std::string> words;
  // Colour i, or the part's own `fallback` (0xRRGGBB) when the description names fewer.
  QColor C(std::size_t i, unsigned fallback) const { return i < colours.size() ? colours[i] : Rgb(fallback); }
  bool Has(const std::string& word) const {
    for (const std::string& w : words)
      if (w == word) return true;
    return false;
  }
};

using Part = std::function<void(QPainter&, const Ctx&, const Args&)>;

// A part with a layer behind the body (long hair, a veil, a rifle on the back) and one in front
// (the fringe, a cap, a flask in the hand). Either may be empty.
struct Layered {
  Part back, front;
};

// Backdrop scenery, in picture coordinates (100 x 180).
const std::map<std::string, Part>& Scenes();
// Hair styles and headwear, in the head's frame.
const std::map<std::string, Layered>& Hairs();
const std::map<std::string, Layered>& Headwear();
// Beards and moustaches, in the head's frame.
const std::map<std::string, Part>& FacialHair();
// Clothes, in picture coordinates: `back` the garment over the shoulders, `front` what lies over
// the neck (a collar, a scarf).
const std::map<std::string, Layered>& Tops();
// What the visitor carries, in picture coordinates.
const std::map<std::string, Layered>& Props();

// Shared shapes of the body.
// The shoulders and chest of the figure, down past the bottom edge.
QPainterPath Shoulders(const Figure& f, double widen = 0);
// A hand (a small mitten of skin) at `c`.
void Hand(QPainter& p, const Ctx& ctx, QPointF c, double size = 1);

}  // namespace art::kit
