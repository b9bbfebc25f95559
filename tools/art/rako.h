// Rako, the missile girl, as the sheets and the pictures draw her.
//
// She is drawn in a 128 x 128 design space: the nose cone's tip at the top (y 5), her face in
// the upper half, a slim rocket body, fins that flare like a skirt and the nozzle at y 121.
// Callers place her with a transform (PlaceRako).
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace art {

enum class Eyes { Open, Closed, Happy, Sad, Dizzy, Fierce, Evil, Tired };
enum class Mouth { Smile, Open, Frown, Wavy, Grin, Shout };

struct Rako {
  bool human = false;  // the human body: hair band, dress and legs instead of cone, fins, nozzle
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  double hair = 0;  // drift of the hair ends to the right, in pixels
  double look = 0;  // irises shifted to the right
  double spin = 0;  // turn of the dizzy spirals
  bool blush = false;
  double tear = -1;  // how far a tear has run down, 0 to 1; below 0 no tear
  bool sweat = false;
  bool fever = false;  // gloom lines and a thermometer
  bool horns = false;
  bool dark = false;    // shadowed colours
  bool flower = false;  // holds a flower in both hands
  double flame = 0;     // exhaust flame length, 0 for none
};

// Her in flight: fierce, shouting, her exhaust flame `flame` long.
inline Rako Flying(double flame) {
  Rako r;
  r.eyes = Eyes::Fierce;
  r.mouth = Mouth::Shout;
  r.flame = flame;
  return r;
}

// Draws her with the design point `anchor` at `at`, scaled and turned (degrees, clockwise).
void PlaceRako(QPainter& p, const Rako& r, QPointF at, double scale = 1, double angle = 0,
               QPointF anchor = QPointF(64, 121));

// Draws her as PlaceRako does, then washes her with `tint` (the night light of a scene).
void PlaceRakoTinted(QPainter& p, const Rako& r, QPointF at, double scale, double angle, const QColor& tint);

}  // namespace art
