#include "platform/label.h"

#include <QLabel>
#include <QMouseEvent>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/qtsupport.h"

namespace ui {
namespace {

class LabelWidget : public QLabel {
 public:
  Label* owner = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    const auto b = e->button() == Qt::RightButton    ? MouseButton::Right
                   : e->button() == Qt::MiddleButton ? MouseButton::Middle
                                                     : MouseButton::Left;
    if (owner) owner->press(b);
  }
};

LabelWidget* Make() {
  auto* w = new LabelWidget;
  w->setMargin(0);
  w->setIndent(0);
  w->setContentsMargins(0, 0, 0, 0);
  w->setTextFormat(Qt::PlainText);
  w->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  return w;
}

}  // namespace

Label::Label(Form& form, int left, int top, int width, int height, const std::string& sjisCaption)
    : Control(form, Make(), false), caption_(sjisCaption), font_(form.font()), color_(form.color()) {
  static_cast<LabelWidget*>(widget())->owner = this;
  setBounds(left, top, width, height);
  refresh();
}

void Label::setCaption(const std::string& sjis) {
  if (sjis == caption_) return;
  caption_ = sjis;
  refresh();
}

void Label::setFont(const Font& f) {
  font_ = f;
  refresh();
}

void Label::setFontColor(Color c) {
  font_.color = c;
  refresh();
}

void Label::setAlignment(Align a) {
  align_ = a;
  refresh();
}

void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  refresh();
}

void Label::setTransparent(bool on) {
  transparent_ = on;
  refresh();
}

void Label::setFixedSize(bool on) {
  fixedSize_ = on;
  refresh();
}

void Label::setColor(Color c) {
  color_ = c;
  refresh();
}

void Label::press(MouseButton b) {
  if (OnMouseDown) Guard([&] { OnMouseDown(b); });
}

void Label::refresh() {
  auto* w = static_cast<QLabel*>(widget());
  w->setFont(ToQFont(font_));
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ToQColor(font_.color));
  p.setColor(QPalette::Window, ToQColor(color_));
  w->setPalette(p);
  w->setAutoFillBackground(!transparent_);
  Qt::Alignment a = Qt::AlignTop;
  a |= align_ == Align::Right ? Qt::AlignRight : align_ == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
  w->setAlignment(a);
  w->setWordWrap(wordWrap_);
  w->setText(FromSjis(caption_));
  if (!fixedSize_) {
    // Sized to the caption; a right-aligned label keeps its right edge.
    const QSize hint = w->sizeHint();
    const int right = w->x() + w->width();
    const int newLeft = align_ == Align::Right ? right - hint.width() : w->x();
    w->setGeometry(newLeft, w->y(), hint.width(), hint.height());
  }
}

}  // namespace ui
