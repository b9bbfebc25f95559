#include "platform/label.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/internal/inputgate.h"
#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

// Draws the caption as the desktop the game was made for does: the first line's character box at
// the top of the label, one character height a line, wrapped with Japanese line breaking.
class LabelWidget : public QWidget {
 public:
  Label* owner = nullptr;
  QString text;
  Qt::Alignment align = Qt::AlignLeft;
  bool wrap = false;
  QColor color;

  // Lays the text out at a width (or unbounded); returns the lines' size.
  QSize layOut(QTextLayout& layout, int width) const {
    const QFont f = font();
    const int px = f.pixelSize();
    const QFontMetrics m(f);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setText(text);
    layout.setFont(f);
    layout.setTextOption(option);
    layout.beginLayout();
    int y = 0;
    int widest = 0;
    const int ascent = (px * 86 + 50) / 100;
    while (true) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(wrap ? width : 1000000);
      line.setPosition(QPointF(0, y + ascent - m.ascent()));
      widest = std::max(widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
      y += px;
    }
    layout.endLayout();
    return QSize(widest, std::max(y, px));
  }

  QSize textSize(int width) const {
    QTextLayout layout;
    return layOut(layout, width);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (autoFillBackground()) p.fillRect(rect(), palette().color(QPalette::Window));
    QTextLayout layout;
    layOut(layout, width());
    p.setPen(color);
    for (int i = 0; i < layout.lineCount(); ++i) {
      QTextLine line = layout.lineAt(i);
      const double w = line.naturalTextWidth();
      double x = 0;
      if (align & Qt::AlignRight) x = width() - w;
      if (align & Qt::AlignHCenter) x = (width() - w) / 2;
      line.draw(&p, QPointF(x - line.x(), 0));
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (owner) LayerAccess::pressed(*owner, FromQtButton(e->button()));
  }
};

}  // namespace

Label::Label(Form& form, int left, int top, int width, int height, const std::string& sjisCaption)
    : Control(form, new LabelWidget, false),
      designWidth_(width),
      designHeight_(height),
      caption_(sjisCaption),
      font_(form.font()),
      color_(form.color()) {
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
  // A fixed label keeps the size it was placed with.
  if (on) widget()->resize(designWidth_, designHeight_);
  refresh();
}

void Label::setColor(Color c) {
  color_ = c;
  refresh();
}

void Label::press(MouseButton b) {
  // A hidden label takes no press, as on the screen.
  if (!widget()->isVisibleTo(widget()->parentWidget())) return;
  const QPoint at = widget()->rect().center();
  const Qt::MouseButton qb = ToQtButton(b);
  QMouseEvent down(QEvent::MouseButtonPress, at, widget()->mapToGlobal(at), qb, qb, Qt::NoModifier);
  QCoreApplication::sendEvent(widget(), &down);
  QMouseEvent up(QEvent::MouseButtonRelease, at, widget()->mapToGlobal(at), qb, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget(), &up);
}

void Label::pressed(MouseButton b) {
  const InputGate input(InputKind::LabelPress, &form(), this, static_cast<int>(b));
  if (input && OnMouseDown) Guard([&] { OnMouseDown(b); });
}

void Label::refresh() {
  auto* w = static_cast<LabelWidget*>(widget());
  w->setFont(ToQFont(font_));
  w->color = ToQColor(font_.color);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ToQColor(color_));
  w->setPalette(p);
  w->setAutoFillBackground(!transparent_);
  w->align = align_ == Align::Right    ? Qt::AlignRight
             : align_ == Align::Center ? Qt::AlignHCenter
                                       : Qt::AlignLeft;
  w->wrap = wordWrap_;
  w->text = FromSjis(caption_);
  if (!fixedSize_ && wordWrap_) {
    // A wrapped label keeps its width and takes the height of its lines.
    w->resize(designWidth_, w->textSize(designWidth_).height());
  } else if (!fixedSize_) {
    w->resize(w->textSize(0));
  }
  w->update();
}

}  // namespace ui
