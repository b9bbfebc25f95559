#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/control.h"
#include "platform/dialogs.h"
#include "platform/drive.h"
#include "platform/edit.h"
#include "platform/internal/access.h"
#include "platform/internal/accessible.h"
#include "platform/internal/inputgate.h"
#include "platform/internal/qtsupport.h"
#include "platform/internal/windowmanager.h"
#include "platform/screen.h"
#include "platform/session.h"
#include "platform/timer.h"

namespace ui {

class FormWidget : public QWidget {
 public:
  explicit FormWidget(Form& form) : form_(form) {}
  QEventLoop* loop = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Only the window system sends this (the program closes its windows through Form::close):
    // the window's own rules decide what the request means.
    e->ignore();
    LayerAccess::closeRequested(form_);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) LayerAccess::activated(form_);
    return QWidget::event(e);
  }
  void paintEvent(QPaintEvent* e) override;

 private:
  Form& form_;
};

namespace {

std::vector<Form*> modalStack;
std::function<void(Form&)> modalDriver;
Form* mainForm = nullptr;
std::vector<Form*> liveForms;
std::function<void(const Form&)> paintObserver;

// How long a window manager may take to carry out an activation passed on to a modal window
// before the window is mapped anew; and how often that is done at most, so that a manager that
// answers a new window by activating the one behind it cannot start a round of them.
constexpr int kActivationWaitMs = 250;
constexpr auto kMapAgainBurst = std::chrono::seconds(2);
constexpr int kMapAgainPerBurst = 3;
// How often, and how many times, a window just shown looks whether its frame is known.
constexpr int kFrameLookMs = 20;
constexpr int kFrameTries = 50;

// A window behind a modal one takes no input. The activation it gets all the same (a click on it,
// the window manager's activation, the keyboard focus reaching it) goes on to the topmost modal
// window (a modal form or a message box), which comes to the front and takes the focus, as on the
// original platform. Managers that keep a modal window in front themselves never activate the
// one behind it; others let the click activate it (KWin: the toolkit's own request to pass the
// focus on is refused as a theft of it), or raise it over the modal window too (sway).
Form* FormOf(const QWidget* window) {
  for (Form* f : liveForms)
    if (LayerAccess::widget(*f) == window) return f;
  return nullptr;
}

void PassActivationOn(QWidget* activated) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible() || activated == modal) return;
  // A window aside from the game (the list of the controls) keeps the activation it was given.
  if (const Form* f = FormOf(activated); f && f->aside()) return;
  // A minimised modal window (KWin minimises a modal window's main window with it) comes back.
  if (modal->isMinimized()) modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
  modal->raise();
  modal->activateWindow();
  wm::Activate(modal);
  QTimer::singleShot(kActivationWaitMs, modal, [modal = QPointer<QWidget>(modal)] {
    if (!modal || QApplication::activeModalWidget() != modal || wm::HasFocus(modal)) return;
    // The player has gone on to a window aside from the game (F1's list) meanwhile: it keeps the
    // keyboard.
    for (const Form* f : liveForms)
      if (f->aside() && f->visible() && wm::HasFocus(LayerAccess::widget(*f))) return;
    // A few in a row (a message box closing hands the focus back to the window behind its
    // owner), never a round of them.
    static auto burstStart = std::chrono::steady_clock::time_point{};
    static int inBurst = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - burstStart > kMapAgainBurst) {
      burstStart = now;
      inBurst = 0;
    }
    if (++inBurst > kMapAgainPerBurst) return;
    // The manager let the request go (sway only marks the window urgent): a window mapped anew
    // comes to the front with the focus.
    wm::MapAgain(modal);
  });
}

std::function<void(Form&)> helpKey;

// The keys every window of the program knows, whatever component has the focus: F1, the way to
// the list of the controls, and Escape in a window aside from the game, which closes it. They are
// taken before the focused component sees them, so neither reaches a component (nor the
// recording of its inputs).
class WindowKeys : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->isAutoRepeat() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    const bool help = key->key() == Qt::Key_F1 && helpKey;
    const bool escape = key->key() == Qt::Key_Escape;
    if (!help && !escape) return false;
    Form* form = FormOf(static_cast<QWidget*>(watched)->window());
    if (!form || LayerAccess::blocked(*form)) return false;
    if (help) {
      const auto run = helpKey;
      Guard([&] { run(*form); });
      return true;
    }
    if (!form->aside()) return false;
    form->close();
    return true;
  }
};

void WatchWindowKeys() {
  static std::unique_ptr<WindowKeys> keys;
  if (keys || !QCoreApplication::instance()) return;
  keys = std::make_unique<WindowKeys>();
  QCoreApplication::instance()->installEventFilter(keys.get());
}

}  // namespace

void SetHelpKey(std::function<void(Form&)> handler) { helpKey = std::move(handler); }

void FormWidget::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (paintObserver) paintObserver(form_);
}

void SetPaintObserver(std::function<void(const Form&)> observer) { paintObserver = std::move(observer); }

const std::vector<Form*>& LayerAccess::forms() { return liveForms; }

Form* ActiveModalForm() { return modalStack.empty() ? nullptr : modalStack.back(); }

const std::vector<Form*>& ModalForms() { return modalStack; }

void SetModalDriver(std::function<void(Form&)> driver) { modalDriver = std::move(driver); }

Form::Form() : widget_(std::make_unique<FormWidget>(*this)) {
  accessible::Install();
  wm::WatchFocus(PassActivationOn);
  WatchWindowKeys();
  liveForms.push_back(this);
  widget_->setAttribute(Qt::WA_QuitOnClose, false);
  widget_->setAutoFillBackground(true);
  setColor(color_);
  setCaption("");
}

Form::~Form() {
  if (mainForm == this) mainForm = nullptr;
  accessible::Forget(*this);
  liveForms.erase(std::remove(liveForms.begin(), liveForms.end(), this), liveForms.end());
  // The components are members of the subclass and are gone by now.
  widget_.reset();
}

void Form::setMain(bool on) {
  main_ = on;
  if (on)
    mainForm = this;
  else if (mainForm == this)
    mainForm = nullptr;
}

QWidget* Form::widget() const { return widget_.get(); }

void Form::setPosition(int left, int top) { widget_->move(left, top); }
int Form::left() const { return widget_->x(); }
int Form::top() const { return widget_->y(); }

void Form::setClientSize(int width, int height) {
  widget_->resize(width, height);
  if (widget_->minimumWidth() > 0 || widget_->maximumWidth() < QWIDGETSIZE_MAX)
    widget_->setFixedSize(width, height);
}

int Form::clientWidth() const { return widget_->width(); }
int Form::clientHeight() const { return widget_->height(); }

void Form::setCaption(const std::string& sjis) {
  caption_ = sjis;
  // A title bar shows one line, at least a pixel a character, on no screen 8192 pixels wide: the
  // caption's first 16384 bytes hold all it can show, however long the name in it.
  constexpr std::size_t kShownBytes = 16384;
  widget_->setWindowTitle(DecodeGame(std::string_view(sjis).substr(0, WholeCharacters(sjis, kShownBytes))));
}

void Form::setColor(Color c) {
  color_ = c;
  QPalette p = widget_->palette();
  p.setColor(QPalette::Window, ToQColor(c));
  widget_->setPalette(p);
}

void Form::setBorder(BorderKind kind) {
  border_ = kind;
  if (kind == BorderKind::Sizeable) {
    widget_->setMinimumSize(0, 0);
    widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    widget_->setFixedSize(widget_->size());
  }
  decorate();
}

void Form::decorate() {
  // A modal window is a dialog to the window manager, which then keeps it above the window it was
  // opened over; it keeps the caption buttons of its border all the same.
  Qt::WindowFlags flags = dialog_ || owned_ ? Qt::Dialog : Qt::Window;
  switch (border_) {
    case BorderKind::Sizeable:
    case BorderKind::Single:
      if (border_ == BorderKind::Single || dialog_ || owned_)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
      break;
    case BorderKind::SingleNoSystem:
      // A caption and no buttons. A window manager that shows a close box all the same sends its
      // close request, and the window's own rules answer it.
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      break;
  }
  widget_->setWindowFlags(flags);
}

void Form::show() {
  // Only the program opens a window. The window manager's minimise and restore hide and show it
  // again while it stays visible: that is no opening.
  const bool opening = !widget_->isVisible();
  if (widget_->isMinimized()) widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
  // A run without a screen shows its windows to the program only: shown, their components laid
  // out and taking their input as on a screen, but neither handed to the window system nor
  // painted.
  if (opening && DrivenWithoutWindows()) {
    widget_->setAttribute(Qt::WA_DontShowOnScreen);
    widget_->setUpdatesEnabled(false);
  }
  if (opening) {
    // A window other than the main one belongs to it, as a dialog to its owner, with its own border
    // and buttons: the manager keeps it above the raising screen, and a tiling one (sway, i3) floats
    // it at its own size instead of stretching it over a tile.
    if (!owned_ && mainForm && mainForm != this) {
      owned_ = true;
      if (!dialog_) decorate();
    }
    widget_->winId();
    if (owned_ && !widget_->windowHandle()->transientParent())
      widget_->windowHandle()->setTransientParent(mainForm->widget_->windowHandle());
    // The toolkit's hints for a caption without buttons still allow the system menu and leave the
    // decorations to the manager: the layer writes its own over them.
    if (border_ == BorderKind::SingleNoSystem) wm::AskCaptionOnly(widget_.get());
    KeepOnScreen(*this);
  }
  widget_->show();
  if (opening) accessible::Opening(*this);
  if (opening) lookForFrame(kFrameTries);
  if (opening && OnShow) Guard(OnShow);
  if (opening) accessible::Opened(*this);
  widget_->raise();
  widget_->activateWindow();
}

void Form::lookForFrame(int triesLeft) {
  // The window manager frames a window once it is shown, and tells the frame then: the window goes
  // back onto the screen once the toolkit knows its frame (on a bare X server it never does).
  QTimer::singleShot(kFrameLookMs, widget_.get(), [this, triesLeft] {
    if (!widget_->isVisible()) return;
    if (!widget_->windowHandle()->frameMargins().isNull()) {
      KeepOnScreen(*this);
      return;
    }
    if (triesLeft > 1) lookForFrame(triesLeft - 1);
  });
}

void Form::showOver(Form& owner) {
  widget_->winId();
  owner.widget_->winId();
  if (&owner != this) widget_->windowHandle()->setTransientParent(owner.widget_->windowHandle());
  show();
  // The player asked for it with a key: it takes the keyboard as the player's own activation
  // would (a manager may keep the focus on the window the key came from, a modal one above all).
  wm::Activate(widget_.get());
}

void Form::sendKey(std::uint16_t key) {
  QWidget* to = widget_->focusWidget() ? widget_->focusWidget() : widget_.get();
  // F1 is a window's key, never a component's: the components' table of keys leaves it out.
  const int qtKey = key == kKeyF1 ? Qt::Key_F1 : QtKey(key);
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
  QCoreApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
  QCoreApplication::sendEvent(to, &release);
}

void Form::hide() { widget_->hide(); }

bool Form::visible() const { return widget_->isVisible(); }

void Form::showModal() {
  if (modal_) throw std::logic_error("window is already shown modally");
  modal_ = true;
  closeRequested_ = false;
  widget_->setWindowModality(Qt::ApplicationModal);
  if (!dialog_) {
    dialog_ = true;
    decorate();
  }
  Form* opener = ActiveModalForm() ? ActiveModalForm() : mainForm;
  widget_->winId();
  if (opener && opener != this) widget_->windowHandle()->setTransientParent(opener->widget_->windowHandle());
  modalStack.push_back(this);
  show();
  struct Restore {
    Form& f;
    ~Restore() {
      modalStack.erase(std::remove(modalStack.begin(), modalStack.end(), &f), modalStack.end());
      // The window behind takes the activation again.
      Form* behind = ActiveModalForm() ? ActiveModalForm() : mainForm;
      if (behind == &f) behind = nullptr;
      if (behind) accessible::Returned(*behind);
      f.modal_ = false;
      f.widget_->loop = nullptr;
      f.hide();
      // It asks for the keyboard itself, as a dialog's owner gets it back on the desktop the game
      // was made for: a window manager that had never focused it (the title screen came up at
      // once over it) may leave the focus nowhere, and a player on the keyboard alone stranded.
      if (behind && behind->visible() && !behind->closed()) behind->widget_->activateWindow();
      f.widget_->setWindowModality(Qt::NonModal);
      // A window shown over this one (the list of the controls) stays up, now over the one behind.
      for (Form* other : liveForms)
        if (other->widget_->windowHandle() &&
            other->widget_->windowHandle()->transientParent() == f.widget_->windowHandle())
          other->widget_->windowHandle()->setTransientParent(behind ? behind->widget_->windowHandle()
                                                                    : nullptr);
      f.widget_->windowHandle()->setTransientParent(nullptr);
    }
  } restore{*this};
  if (modalDriver) {
    auto driver = modalDriver;
    driver(*this);
    const bool ending = mainForm && mainForm->closed_;
    if (!closeRequested_ && !closed_ && !ending)
      throw std::logic_error("the test driver left a modal window open");
    return;
  }
  if (closeRequested_) return;
  if (Driven()) {
    RunDriven([this] { return closeRequested_ || Clock::Halted(); });
    return;
  }
  // The timers fire inside the loop, also when a timer's own handler opened it.
  Clock::Rearm();
  QEventLoop loop;
  widget_->loop = &loop;
  loop.exec(QEventLoop::DialogExec);
}

bool Form::requestClose() {
  if (OnClose) {
    try {
      OnClose();
    } catch (const std::exception& e) {
      ShowErrorBox(e.what());
      return false;
    }
  }
  return true;
}

void Form::close() {
  // Departs: a store that failed at the end of the session kept the program waiting on its box.
  // At the end of the session nobody is left to mend what made the closing fail: the main window
  // closes all the same (the failure is on the error output), and the program ends.
  if (!requestClose() && !(main_ && SessionEnded())) return;
  if (main_) {
    closed_ = true;
    // Nothing of the game runs after this: no timer fires on what the closing freed.
    Clock::Halt();
    // The closing's last line (the game stored) reaches a reader that asks what it was, before the
    // window goes (the reader is then busy with the window's components going) and the program
    // leaves the desktop's accessibility bus.
    accessible::LastWords();
    widget_->hide();
    // Ends the program's loop and every nested modal loop with it.
    QCoreApplication::exit(0);
    return;
  }
  if (modal_) {
    closeRequested_ = true;
    if (widget_->loop) widget_->loop->exit(0);
    return;
  }
  hide();
}

void Form::repaint() {
  if (RepaintNow())
    widget_->repaint();
  else
    widget_->update();
}

void Form::pressCloseBox() { widget_->close(); }

void Form::sendMinimize() { widget_->setWindowState(widget_->windowState() | Qt::WindowMinimized); }

void Form::sendRestore() { widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized); }

bool Form::minimized() const { return widget_->isMinimized(); }

void Form::sendActivation() {
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(widget_.get(), &activate);
}

void Form::grabImage(const std::string& utf8Path) const {
  const QImage shot = widget_->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (!shot.save(QString::fromStdString(utf8Path), "PNG"))
    throw std::runtime_error("cannot write the window's image to " + utf8Path);
}

bool Form::blocked() const {
  if (BoxOpen()) return true;
  if (aside_) return false;
  const Form* top = ActiveModalForm();
  return top && top != this;
}

void Form::activated() {
  accessible::Activated(*this);
  // A window behind a modal one takes no input, and is not activated either.
  if (blocked()) return;
  if (OnActivate) Guard(OnActivate);
}

void Form::setKey(std::uint16_t key, std::function<void()> handler) {
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(),
                             [key](const Key& k) {
                               if (k.key != key) return false;
                               delete k.shortcut;
                               return true;
                             }),
              keys_.end());
  if (!handler || QtKey(key) == 0) return;
  auto* shortcut = new QShortcut(QKeySequence(QtKey(key)), widget_.get());
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setAutoRepeat(false);
  QObject::connect(shortcut, &QShortcut::activated, [this, key] { keyPressed(key); });
  keys_.push_back({key, std::move(handler), shortcut});
}

bool Form::hasKey(std::uint16_t key) const {
  return std::any_of(keys_.begin(), keys_.end(), [key](const Key& k) { return k.key == key; });
}

void Form::keyDown(std::uint16_t key) { keyPressed(key); }

void Form::keyPressed(std::uint16_t key) {
  if (blocked() || !visible()) return;
  const auto at = std::find_if(keys_.begin(), keys_.end(), [key](const Key& k) { return k.key == key; });
  if (at == keys_.end()) return;
  // The handler may set the window's keys anew: it runs from a copy.
  const std::function<void()> handler = at->handler;
  const InputGate input(InputKind::WindowKey, this, nullptr, key);
  if (input) Guard(handler);
}

void Form::announce(const std::string& sjis) { accessible::Say(*this, sjis); }

void Form::announceAgain() { accessible::SayAgain(*this); }

void Form::closeRequested(bool evenBehindModal) {
  // Nor does its close box do anything.
  if (blocked() && !evenBehindModal) return;
  // The player's input, taken at its game time.
  const InputGate input(InputKind::CloseRequest, this, nullptr, evenBehindModal ? 1 : 0);
  if (!input) return;
  if (OnCloseRequest)
    Guard(OnCloseRequest);
  else
    close();
}

void Form::addControl(Control* c, bool windowed) {
  QWidget* w = LayerAccess::widget(*c);
  if (windowed) {
    if (!firstWindowed_) firstWindowed_ = w;
    w->raise();
  } else if (firstWindowed_) {
    w->stackUnder(firstWindowed_);
  } else {
    w->raise();
  }
  controls_.push_back(c);
}

void Form::removeControl(Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  if (firstWindowed_ == LayerAccess::widget(*c)) firstWindowed_ = nullptr;
  tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), c), tabOrder_.end());
}

void Form::keepStart() {
  for (Control* c : controls_) c->keepStart();
  // The client area's place, as the window was placed before it was ever shown: a window the
  // manager has framed since would put its frame there instead.
  restoreStart_ = [this, client = widget_->geometry(), caption = caption_, color = color_, font = font_,
                   border = border_] {
    // The flags first: setting them again moves the window by its frame.
    if (border_ != border || dialog_) {
      dialog_ = false;
      setBorder(border);
    }
    widget_->setGeometry(client);
    setClientSize(client.width(), client.height());
    if (caption_ != caption) setCaption(caption);
    if (color_ != color) setColor(color);
    font_ = font;
  };
}

void Form::restart() {
  if (widget_->isMinimized()) widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
  widget_->hide();
  // A window made anew has no focused component until it is shown.
  if (QWidget* focused = widget_->focusWidget()) focused->clearFocus();
  setMain(false);
  modal_ = false;
  closeRequested_ = false;
  closed_ = false;
  if (restoreStart_) restoreStart_();
  for (Control* c : controls_) c->restoreStart();
}

void Form::finishLayout() {
  std::vector<WinControl*> order;
  for (Control* c : controls_)
    if (auto* w = dynamic_cast<WinControl*>(c); w && w->tabOrder() >= 0) order.push_back(w);
  std::stable_sort(order.begin(), order.end(),
                   [](WinControl* a, WinControl* b) { return a->tabOrder() < b->tabOrder(); });
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(LayerAccess::widget(*order[i - 1]), LayerAccess::widget(*order[i]));
  tabOrder_ = order;
}

}  // namespace ui
