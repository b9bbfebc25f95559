#include "platform/edit.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/internal/inputgate.h"
#include "platform/internal/qtsupport.h"

namespace ui {

// The keys the game looks at, by the toolkit's code and the Windows one.
namespace {

constexpr struct {
  int qt;
  std::uint16_t windows;
} kKeys[] = {{Qt::Key_Return, kKeyReturn}, {Qt::Key_Enter, kKeyReturn},  {Qt::Key_Backspace, kKeyBack},
             {Qt::Key_Tab, kKeyTab},       {Qt::Key_Escape, kKeyEscape}, {Qt::Key_Space, kKeySpace},
             {Qt::Key_Left, kKeyLeft},     {Qt::Key_Up, kKeyUp},         {Qt::Key_Right, kKeyRight},
             {Qt::Key_Down, kKeyDown},     {Qt::Key_Delete, kKeyDelete}};

// Digits and letters have the same code in both.
bool SameCode(int key) {
  return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

}  // namespace

std::uint16_t WindowsKey(int qtKey) {
  for (const auto& k : kKeys)
    if (k.qt == qtKey) return k.windows;
  return SameCode(qtKey) ? static_cast<std::uint16_t>(qtKey) : 0;
}

int QtKey(std::uint16_t windowsKey) {
  for (const auto& k : kKeys)
    if (k.windows == windowsKey) return k.qt;
  return SameCode(windowsKey) ? windowsKey : 0;
}

namespace {

class EditWidget : public QLineEdit {
 public:
  Edit* owner = nullptr;
  QString accepted;
  // The input method is composing a text, shown in the box and not yet part of it.
  bool composing = false;

 protected:
  void inputMethodEvent(QInputMethodEvent* e) override {
    // A commit enters the text as typing does: the limit applies to what it would make.
    QLineEdit::inputMethodEvent(e);
    composing = !e->preeditString().isEmpty();
  }
  void keyPressEvent(QKeyEvent* e) override {
    // While a composition is open its keys are the input method's: the Enter that confirms it is
    // no Enter of the box (which would move on to the next control).
    if (composing) {
      QLineEdit::keyPressEvent(e);
      return;
    }
    std::uint16_t key = WindowsKey(e->key());
    if (key != 0) {
      LayerAccess::keyPressed(*owner, key);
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
  w->accepted = FromGame(sjis);
  w->setText(w->accepted);
}

void Edit::setMaxBytes(int bytes) { maxBytes_ = bytes; }

void Edit::setMaxCharacters(int characters) { maxCharacters_ = characters; }

void Edit::keepStart() {
  WinControl::keepStart();
  startSteps.push_back([this, text = text_, maxBytes = maxBytes_, maxCharacters = maxCharacters_] {
    auto* w = static_cast<EditWidget*>(widget());
    // A composition under way ends with the run; the box's undo history goes with the text.
    w->composing = false;
    maxBytes_ = maxBytes;
    maxCharacters_ = maxCharacters;
    setText(text);
  });
}

void Edit::setFont(const Font& f) { ShowInFont(*widget(), f, QPalette::Text); }

void Edit::setInputMethod(bool on) {
  // The input method (where the desktop has one) composes Japanese text in the box. The toolkit
  // has no way to ask it for a mode (hiragana): it starts in the mode the player's input method
  // keeps, and the player switches it on with its own key.
  widget()->setAttribute(Qt::WA_InputMethodEnabled, on);
}

bool Edit::inputMethodOn() const { return widget()->testAttribute(Qt::WA_InputMethodEnabled); }

void Edit::edited() {
  auto* w = static_cast<EditWidget*>(widget());
  const QString now = w->text();
  if (now == w->accepted) return;
  const std::string utf8 = now.toStdString();
  const std::optional<std::string> bytes = GameExact(utf8);
  const bool fits = bytes && (maxBytes_ <= 0 || bytes->size() <= static_cast<std::size_t>(maxBytes_)) &&
                    (maxCharacters_ <= 0 || Utf8Length(utf8) <= static_cast<std::size_t>(maxCharacters_));
  if (!fits) {
    // Refuse the edit: the box keeps the text it had, with the cursor where the edit began.
    const int cursor = std::max(0, w->cursorPosition() - static_cast<int>(now.size() - w->accepted.size()));
    const QSignalBlocker block(w);
    w->setText(w->accepted);
    w->setCursorPosition(std::min(cursor, static_cast<int>(w->accepted.size())));
    return;
  }
  w->accepted = now;
  const InputGate input(InputKind::EditText, &form(), this, 0, 0, *bytes);
  text_ = *bytes;
}

void Edit::typed(const std::string& sjis) {
  const InputGate input(InputKind::EditText, &form(), this, 0, 0, sjis);
  if (input) setText(sjis);
}

void Edit::keyPressed(std::uint16_t& key) {
  const InputGate input(InputKind::EditKey, &form(), this, key);
  if (!input) {
    key = 0;
    return;
  }
  if (OnKeyDown) Guard([&] { OnKeyDown(key); });
}

bool Edit::type(const std::string& utf8) {
  auto* w = static_cast<EditWidget*>(widget());
  const std::string before = text_;
  w->insert(QString::fromStdString(utf8));
  return text_ != before || utf8.empty();
}

void Edit::inputMethod(const std::string& preeditUtf8, const std::string& commitUtf8) {
  QInputMethodEvent e(QString::fromStdString(preeditUtf8), {});
  e.setCommitString(QString::fromStdString(commitUtf8));
  QCoreApplication::sendEvent(widget(), &e);
}

bool Edit::composing() const { return static_cast<const EditWidget*>(widget())->composing; }

void Edit::keyDown(std::uint16_t key) {
  QKeyEvent press(QEvent::KeyPress, QtKey(key), Qt::NoModifier);
  QCoreApplication::sendEvent(widget(), &press);
}

}  // namespace ui
