/*
 * Shows a bitmap in a widget that takes no mouse events. The widget holds no pixels and reads its
 * owner's picture at each paint. The picture's OnChange handler, setStretch and the step kept by
 * keepStart all ask for that paint through update().
 */
#include "platform/image.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/internal/access.h"

namespace ui {
namespace {

class ImageWidget : public QWidget {
 public:
  Image* owner = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage& img = LayerAccess::image(owner->picture());
    if (img.isNull()) return;
    QPainter p(this);
    if (owner->stretch())
      p.drawImage(rect(), img);  // nearest pixel: no smoothing set
    else
      p.drawImage(0, 0, img);
  }
};

}  // namespace

Image::Image(Form& form, int left, int top, int width, int height) : Control(form, new ImageWidget, false) {
  // paintEvent dereferences owner unchecked, so it is set before any paint can run.
  static_cast<ImageWidget*>(widget())->owner = this;
  widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  setBounds(left, top, width, height);
  picture_.OnChange = [this] { widget()->update(); };
}

void Image::keepStart() {
  Control::keepStart();
  // Both values are captured now; the step sets stretch_ directly and so asks for the repaint
  // itself.
  startSteps.push_back([this, stretch = stretch_, restore = LayerAccess::keptPicture(picture_)] {
    stretch_ = stretch;
    restore();
    widget()->update();
  });
}

void Image::setStretch(bool on) {
  stretch_ = on;
  widget()->update();
}

void Image::loadFromFile(const std::string& utf8Path) { picture_.loadFromFile(utf8Path); }

void Image::loadPicture(const std::string& sjisName) { picture_.loadPicture(sjisName); }

Canvas& Image::canvas() {
  if (picture_.empty()) picture_.setSize(width(), height());
  return picture_.canvas();
}

}  // namespace ui
