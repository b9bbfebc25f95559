#include "platform/button.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/dialogs.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/internal/inputgate.h"
#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

// The focus mark: a dotted rectangle this far inside the button's edge.
constexpr int kFocusInset = 4;

class ButtonWidget : public QPushButton {
 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style's own focus look (if any, and only after a key) gives way to the mark below.
    option.state &= ~QStyle::State_HasFocus;
    p.drawControl(QStyle::CE_PushButton, option);
    if (!hasFocus()) return;
    // The focused button always shows the mark: every other pixel of a rectangle inside its edge
    // (a pixel of the window's own size, so a scaled window shows it scaled like its pictures).
    const QRect r = rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
    if (r.width() < 1 || r.height() < 1) return;
    const auto dot = [&p](int x, int y) {
      if ((x + y) % 2 == 0) p.fillRect(QRect(x, y, 1, 1), Qt::black);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
      dot(x, r.top());
      dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
      dot(r.left(), y);
      dot(r.right(), y);
    }
  }

  void keyPressEvent(QKeyEvent* e) override {
    // Enter presses the focused button, as Space does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      if (!e->isAutoRepeat()) click();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
};

}  // namespace

Button::Button(Form& form, int left, int top, int width, int height, const std::string& sjisCaption)
    : WinControl(form, new ButtonWidget), caption_(sjisCaption), font_(form.font()) {
  auto* w = static_cast<QPushButton*>(widget());
  w->setAutoDefault(false);
  QObject::connect(w, &QPushButton::clicked, [this] { click(); });
  setBounds(left, top, width, height);
  showFont();
  showCaption();
}

Button::~Button() { delete pressShortcut_; }

void Button::setCaption(const std::string& sjis) {
  // A caption set again as it is (a display that rewrites it at every tick) changes nothing.
  if (sjis == caption_) return;
  caption_ = sjis;
  showCaption();
}

void Button::setFont(const Font& f) {
  font_ = f;
  showFont();
}

void Button::setFontColor(Color c) {
  font_.color = c;
  showFont();
}

void Button::keepStart() {
  WinControl::keepStart();
  startSteps.push_back([this, caption = caption_, font = font_, key = pressKey_] {
    setFont(font);
    setCaption(caption);
    if (pressKey_ != key) setPressKey(key);
  });
}

void Button::click() {
  const InputGate input(InputKind::Click, &form(), this);
  if (input && OnClick) Guard(OnClick);
}

void Button::keyDown(std::uint16_t key) {
  const int qtKey = key == kKeySpace ? Qt::Key_Space : key == kKeyReturn ? Qt::Key_Return : 0;
  if (qtKey == 0) return;
  const QString text = key == kKeySpace ? QStringLiteral(" ") : QStringLiteral("\r");
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget(), &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget(), &release);
}

void Button::showFont() {
  auto* w = static_cast<QPushButton*>(widget());
  // The toolkit's font and palette are set only when they change: each setting restyles the
  // button.
  const QFont& font = ToQFont(font_);
  if (&font != shownFont_) {
    w->setFont(font);
    shownFont_ = &font;
  }
  if (font_.color != shownColor_ || !colorShown_) {
    QPalette p = w->palette();
    p.setColor(QPalette::ButtonText, ToQColor(font_.color));
    w->setPalette(p);
    shownColor_ = font_.color;
    colorShown_ = true;
  }
}

void Button::setPressKey(std::uint16_t key) {
  delete pressShortcut_;
  pressShortcut_ = nullptr;
  pressKey_ = key;
  if (QtKey(key) == 0) return;
  // The key belongs to the window: it reaches the button wherever the focus is.
  pressShortcut_ = new QShortcut(QKeySequence(QtKey(key)), LayerAccess::widget(form()));
  pressShortcut_->setContext(Qt::WindowShortcut);
  pressShortcut_->setAutoRepeat(false);
  QObject::connect(pressShortcut_, &QShortcut::activated, [this] { pressedAsTheMouseCould(); });
}

void Button::pressKeyDown() {
  if (pressKey_ != 0) pressedAsTheMouseCould();
}

void Button::pressedAsTheMouseCould() {
  if (widget()->isVisibleTo(widget()->parentWidget()) && !LayerAccess::blocked(form())) click();
}

void Button::showCaption() {
  auto* w = static_cast<QPushButton*>(widget());
  QString text = FromGame(caption_);
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  w->setText(text);
}

}  // namespace ui
