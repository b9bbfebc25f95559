#include "platform/label.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/internal/accessible.h"
#include "platform/internal/inputgate.h"
#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

// A fixed label shows only the beginning of a long caption: the lines that fit its height. It lays
// out a first part of this many bytes, and a part eight times larger while the lines that fit do
// not end well before the part does.
constexpr std::size_t kFirstPart = 4096;
// Characters the part must still hold after the last line that fits, so that those lines break,
// shape and measure as they do in the whole caption (line breaking and shaping look only a few
// characters ahead).
constexpr int kLookAhead = 256;

// Draws the caption as the desktop the game was made for does: the first line's character box at
// the top of the label, one character height a line, wrapped with Japanese line breaking. The
// text is laid out once per change of text, font, wrapping or size, and only when it is shown.
class LabelWidget : public QWidget {
 public:
  Label* owner = nullptr;
  QFont textFont;
  QColor color;
  QColor background;
  Qt::Alignment align = Qt::AlignLeft;
  bool wrap = false;
  // Filled with the background colour (not transparent).
  bool opaque = true;
  // A fixed label: its layout stops below its bottom edge.
  bool bounded = false;
  // The key that presses the label (in its window, which owns it), or none.
  QShortcut* pressKey = nullptr;

  // The text, font, wrapping or size changed: the layout is made again when next needed.
  void invalidate() { laidOut_ = false; }

  // The size of the whole caption's lines at a width (or unbounded): what a label that is sized
  // to its text takes. The lines are kept for painting: a label sized to its text shows them all,
  // laid out at that width.
  QSize textSize(int width) {
    if (owner->caption().empty()) return QSize(0, textFont.pixelSize());
    const QSize size = layOut(layout_, DecodeGame(owner->caption()), width, 0).size;
    laidOut_ = true;
    laidOutAt_ = QSize(width, size.height());
    return size;
  }

  int linesLaidOut() {
    ensureLayout();
    return layout_.lineCount();
  }

  int widestLine() {
    ensureLayout();
    double widest = 0;
    for (int i = 0; i < layout_.lineCount(); ++i)
      widest = std::max(widest, layout_.lineAt(i).naturalTextWidth());
    return static_cast<int>(std::ceil(widest));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (opaque) p.fillRect(rect(), background);
    ensureLayout();
    p.setPen(color);
    for (int i = 0; i < layout_.lineCount(); ++i) {
      QTextLine line = layout_.lineAt(i);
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

 private:
  struct Lines {
    QSize size;
    // Where the last line laid out ends, in the text.
    int end = 0;
    // The layout stopped at the bottom edge before the text's end.
    bool stopped = false;
  };

  // Lays the text out at a width (or unbounded); with a bottom, stops before a line that would
  // start below it.
  Lines layOut(QTextLayout& layout, const QString& text, int width, int bottom) const {
    const int px = textFont.pixelSize();
    const QFontMetrics m(textFont);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setText(text);
    layout.setFont(textFont);
    layout.setTextOption(option);
    layout.beginLayout();
    Lines lines;
    int y = 0;
    int widest = 0;
    const int ascent = (px * 86 + 50) / 100;
    while (true) {
      const double top = y + ascent - m.ascent();
      if (bottom > 0 && top >= bottom && lines.end < text.size()) {
        lines.stopped = true;
        break;
      }
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(wrap ? width : 1000000);
      line.setPosition(QPointF(0, top));
      widest = std::max(widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
      lines.end = line.textStart() + line.textLength();
      y += px;
    }
    layout.endLayout();
    lines.size = QSize(widest, std::max(y, px));
    return lines;
  }

  void ensureLayout() {
    // The lines depend on the width where they wrap, and on the height where the label is fixed
    // (a hidden label's resizing reaches it only when shown: the size is compared here).
    const bool sameSize = (!wrap || laidOutAt_.width() == width()) && (!bounded || laidOutAt_ == size());
    if (laidOut_ && sameSize) return;
    laidOut_ = true;
    laidOutAt_ = size();
    const std::string_view caption = owner->caption();
    if (!bounded) {
      layOut(layout_, DecodeGame(caption), width(), 0);
      return;
    }
    // A line whose top lies a line's height below the bottom edge shows nothing of itself.
    const int bottom = height() + textFont.pixelSize();
    for (std::size_t part = kFirstPart;; part *= 8) {
      const bool whole = part >= caption.size();
      const QString text = DecodeGame(whole ? caption : caption.substr(0, WholeCharacters(caption, part)));
      const Lines lines = layOut(layout_, text, width(), bottom);
      if (whole || (lines.stopped && lines.end + kLookAhead <= text.size())) return;
    }
  }

  QTextLayout layout_;
  bool laidOut_ = false;
  // The size the lines were laid out for.
  QSize laidOutAt_;
};

LabelWidget* W(const Label* l) { return static_cast<LabelWidget*>(LayerAccess::widget(*l)); }

}  // namespace

Label::Label(Form& form, int left, int top, int width, int height, const std::string& sjisCaption)
    : Control(form, new LabelWidget, false),
      designWidth_(width),
      designHeight_(height),
      caption_(sjisCaption),
      font_(form.font()),
      color_(form.color()) {
  W(this)->owner = this;
  setBounds(left, top, width, height);
  W(this)->textFont = ToQFont(font_);
  W(this)->color = ToQColor(font_.color);
  W(this)->background = ToQColor(color_);
  setTransparent(false);
  relayout();
}

Label::~Label() {
  delete W(this)->pressKey;
  for (Control* c : dependents_) LayerAccess::labelGone(*c, *this);
}

void Label::setNumber(std::int64_t value) {
  if (showsNumber_ && value == number_) return;
  setCaption(std::to_string(value));
  number_ = value;
  showsNumber_ = true;
}

void Label::setCaption(const std::string& sjis) {
  showsNumber_ = false;
  if (sjis == caption_) return;
  std::string before = std::move(caption_);
  caption_ = sjis;
  relayout();
  accessible::CaptionChanged(*this, before);
}

void Label::keepStart() {
  Control::keepStart();
  startSteps.push_back([this, caption = caption_, number = number_, showsNumber = showsNumber_, font = font_,
                        align = align_, wrap = wordWrap_, transparent = transparent_, fixed = fixedSize_,
                        color = color_, live = live_, key = pressKey_] {
    LabelWidget* w = W(this);
    if (caption_ != caption) {
      const std::string before = std::move(caption_);
      caption_ = caption;
      accessible::CaptionChanged(*this, before);
    }
    number_ = number;
    showsNumber_ = showsNumber;
    font_ = font;
    w->textFont = ToQFont(font_);
    w->color = ToQColor(font_.color);
    align_ = align;
    w->align = align == Align::Right    ? Qt::AlignRight
               : align == Align::Center ? Qt::AlignHCenter
                                        : Qt::AlignLeft;
    wordWrap_ = wrap;
    w->wrap = wrap;
    if (transparent_ != transparent) setTransparent(transparent);
    fixedSize_ = fixed;
    w->bounded = fixed;
    color_ = color;
    w->background = ToQColor(color);
    live_ = live;
    if (pressKey_ != key) setPressKey(key);
    // The size was kept with the rest (the base's step): the text is laid out again when shown.
    w->invalidate();
    w->update();
  });
}

void Label::setCaption(const std::string& sjis, const std::string& said) {
  showsNumber_ = false;
  if (sjis == caption_) {
    if (live_) accessible::Say(form(), said);
    return;
  }
  std::string before = std::move(caption_);
  caption_ = sjis;
  relayout();
  accessible::CaptionChanged(*this, before, &said);
}

void Label::setPressKey(std::uint16_t key) {
  LabelWidget* w = W(this);
  delete w->pressKey;
  w->pressKey = nullptr;
  pressKey_ = key;
  const int qtKey = QtKey(key);
  if (qtKey == 0) return;
  // The key belongs to the window: it reaches the label wherever the focus is, and no further
  // (a list box would take a letter for its search).
  w->pressKey = new QShortcut(QKeySequence(qtKey), LayerAccess::widget(form()));
  w->pressKey->setContext(Qt::WindowShortcut);
  w->pressKey->setAutoRepeat(false);
  QObject::connect(w->pressKey, &QShortcut::activated, [this] { pressedAsTheMouseCould(); });
}

void Label::pressedAsTheMouseCould() {
  if (widget()->isVisibleTo(widget()->parentWidget()) && !LayerAccess::blocked(form()))
    pressed(MouseButton::Left);
}

void Label::setFont(const Font& f) {
  font_ = f;
  W(this)->textFont = ToQFont(font_);
  W(this)->color = ToQColor(font_.color);
  relayout();
}

void Label::setFontColor(Color c) {
  font_.color = c;
  W(this)->color = ToQColor(c);
  widget()->update();
}

void Label::setAlignment(Align a) {
  align_ = a;
  W(this)->align = a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
  widget()->update();
}

void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  W(this)->wrap = on;
  relayout();
}

void Label::setTransparent(bool on) {
  transparent_ = on;
  W(this)->opaque = !on;
  // An opaque label fills its whole rectangle itself, so nothing below it needs painting first.
  widget()->setAttribute(Qt::WA_OpaquePaintEvent, !on);
  widget()->update();
}

void Label::setFixedSize(bool on) {
  fixedSize_ = on;
  W(this)->bounded = on;
  // A fixed label keeps the size it was placed with.
  if (on) widget()->resize(designWidth_, designHeight_);
  relayout();
}

void Label::setColor(Color c) {
  color_ = c;
  W(this)->background = ToQColor(c);
  widget()->update();
}

int Label::linesLaidOut() const { return W(this)->linesLaidOut(); }

int Label::widestLine() const { return W(this)->widestLine(); }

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

void Label::relayout() {
  LabelWidget* w = W(this);
  w->invalidate();
  if (!fixedSize_ && wordWrap_) {
    // A wrapped label keeps its width and takes the height of its lines.
    w->resize(designWidth_, w->textSize(designWidth_).height());
  } else if (!fixedSize_) {
    w->resize(w->textSize(0));
  }
  w->update();
}

}  // namespace ui
