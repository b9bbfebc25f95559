#include "platform/button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

class ButtonWidget : public QPushButton {
 protected:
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
  refresh();
}

void Button::setCaption(const std::string& sjis) {
  caption_ = sjis;
  refresh();
}

void Button::setFont(const Font& f) {
  font_ = f;
  refresh();
}

void Button::setFontColor(Color c) {
  font_.color = c;
  refresh();
}

void Button::click() {
  if (OnClick) Guard(OnClick);
}

void Button::refresh() {
  auto* w = static_cast<QPushButton*>(widget());
  w->setFont(ToQFont(font_));
  QPalette p = w->palette();
  p.setColor(QPalette::ButtonText, ToQColor(font_.color));
  w->setPalette(p);
  QString text = FromSjis(caption_);
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  w->setText(text);
}

}  // namespace ui
