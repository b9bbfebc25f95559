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
    p.setPen(ToQColor(owner->penColor()));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

}  // namespace

Shape::Shape(Form& form, int left, int top, int width, int height) : Control(form, new ShapeWidget, false) {
  static_cast<ShapeWidget*>(widget())->owner = this;
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  setBounds(left, top, width, height);
}

void Shape::setBrushClear(bool clear) {
  clear_ = clear;
  widget()->update();
}

}  // namespace ui
