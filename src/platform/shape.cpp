#include "platform/shape.h"

#include <QPainter>
#include <QWidget>

#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

class ShapeWidget : public QWidget {
 public:
  Shape* owner = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!owner->brushClear()) p.fillRect(rect(), ToQColor(owner->brushColor()));
    // The outline as four strips one pixel wide: they cover whole pixels at every scale, where a
    // scaled line's pen would straddle the pixel edges and cut into what the shape frames.
    const QRect r = rect();
    const QColor pen = ToQColor(owner->penColor());
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), pen);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pen);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), pen);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), pen);
  }
};

}  // namespace

Shape::Shape(Form& form, int left, int top, int width, int height) : Control(form, new ShapeWidget, false) {
  static_cast<ShapeWidget*>(widget())->owner = this;
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  setBounds(left, top, width, height);
}

void Shape::keepStart() {
  Control::keepStart();
  startSteps.push_back([this, pen = pen_, brush = brush_, clear = clear_] {
    pen_ = pen;
    brush_ = brush;
    if (clear_ != clear) setBrushClear(clear);
  });
}

void Shape::setBrushClear(bool clear) {
  clear_ = clear;
  widget()->update();
}

}  // namespace ui
