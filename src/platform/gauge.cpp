/*
 * Draws a bar as a black one-pixel frame, a background and a filled share of the inside. The
 * widget keeps no values and reads them from its Gauge at each paint, so the setters store first
 * and then ask for an update.
 */
#include "platform/gauge.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/internal/accessible.h"
#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

class GaugeWidget : public QWidget {
 public:
  Gauge* owner = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    p.fillRect(rect(), Qt::black);
    p.fillRect(inner, ToQColor(owner->backColor()));
    const int v = owner->progress();
    if (owner->kind() == Gauge::Kind::Horizontal) {
      const int w = inner.width() * v / 100;
      p.fillRect(QRect(inner.left(), inner.top(), w, inner.height()), ToQColor(owner->foreColor()));
    } else {
      const int h = inner.height() * v / 100;
      // Fills from the bottom up. QRect's bottom() is the last row inside, hence the + 1: with
      // rows 1 to 50 and progress 30, h is 15 and the fill covers rows 36 to 50.
      p.fillRect(QRect(inner.left(), inner.bottom() + 1 - h, inner.width(), h), ToQColor(owner->foreColor()));
    }
  }
};

}  // namespace

Gauge::Gauge(Form& form, int left, int top, int width, int height, Kind kind)
    : Control(form, new GaugeWidget, false), kind_(kind) {
  static_cast<GaugeWidget*>(widget())->owner = this;
  setBounds(left, top, width, height);
}

void Gauge::keepStart() {
  Control::keepStart();
  // The values are captured by copy, so later changes don't alter them. The colour setters repaint
  // unconditionally and are guarded here; setProgress does its own check.
  startSteps.push_back([this, progress = progress_, fore = fore_, back = back_] {
    setProgress(progress);
    if (fore_ != fore) setForeColor(fore);
    if (back_ != back) setBackColor(back);
  });
}

void Gauge::setProgress(int value) {
  const int v = std::clamp(value, minValue(), maxValue());
  // Compared after clamping, so 150 on a full gauge neither repaints nor notifies accessibility.
  if (v == progress_) return;
  progress_ = v;
  widget()->update();
  accessible::ValueChanged(*this);
}

void Gauge::setForeColor(Color c) {
  fore_ = c;
  widget()->update();
}

void Gauge::setBackColor(Color c) {
  back_ = c;
  widget()->update();
}

}  // namespace ui
