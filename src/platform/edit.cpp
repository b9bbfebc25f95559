#include "platform/edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/internal/qtsupport.h"

namespace ui {
namespace {

std::uint16_t WindowsKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyReturn;
    case Qt::Key_Backspace: return kKeyBack;
    case Qt::Key_Tab: return kKeyTab;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Delete: return kKeyDelete;
    default:
      if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return static_cast<std::uint16_t>(qtKey);
      return 0;
  }
}

class EditWidget : public QLineEdit {
 public:
  Edit* owner = nullptr;
  QString accepted;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    std::uint16_t key = WindowsKey(e->key());
    if (key != 0 && owner->OnKeyDown) {
      Guard([&] { owner->OnKeyDown(key); });
      if (key == 0) return;
    }
    // Enter is the form's business, not the box's.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    QLineEdit::keyPressEvent(e);
  }
};

}  // namespace

Edit::Edit(Form& form, int left, int top, int width, int height, const std::string& sjisText)
    : WinControl(form, new EditWidget) {
  auto* w = static_cast<EditWidget*>(widget());
  w->owner = this;
  w->setFrame(true);
  QObject::connect(w, &QLineEdit::textChanged, [this] { edited(); });
  setBounds(left, top, width, height);
  setFont(form.font());
  setText(sjisText);
}

void Edit::setText(const std::string& sjis) {
  auto* w = static_cast<EditWidget*>(widget());
  text_ = sjis;
  w->accepted = FromSjis(sjis);
  w->setText(w->accepted);
}

void Edit::setMaxBytes(int bytes) { maxBytes_ = bytes; }

void Edit::setFont(const Font& f) {
  auto* w = widget();
  w->setFont(ToQFont(f));
  QPalette p = w->palette();
  p.setColor(QPalette::Text, ToQColor(f.color));
  w->setPalette(p);
}

void Edit::setInputMethod(bool on) {
  // The input method (where the desktop has one) composes Japanese text in the box.
  widget()->setAttribute(Qt::WA_InputMethodEnabled, on);
}

void Edit::edited() {
  auto* w = static_cast<EditWidget*>(widget());
  const QString now = w->text();
  if (now == w->accepted) return;
  const std::optional<std::string> bytes = SjisExact(now.toStdString());
  const bool fits = bytes && (maxBytes_ <= 0 || bytes->size() <= static_cast<std::size_t>(maxBytes_));
  if (!fits) {
    // Refuse the edit: the box keeps the text it had, with the cursor where the edit began.
    const int cursor = std::max(0, w->cursorPosition() - static_cast<int>(now.size() - w->accepted.size()));
    const QSignalBlocker block(w);
    w->setText(w->accepted);
    w->setCursorPosition(std::min(cursor, static_cast<int>(w->accepted.size())));
    return;
  }
  w->accepted = now;
  text_ = *bytes;
}

bool Edit::type(const std::string& utf8) {
  auto* w = static_cast<EditWidget*>(widget());
  const std::string before = text_;
  w->insert(QString::fromStdString(utf8));
  return text_ != before || utf8.empty();
}

void Edit::keyDown(std::uint16_t key) {
  std::uint16_t k = key;
  if (OnKeyDown) Guard([&] { OnKeyDown(k); });
}

}  // namespace ui
