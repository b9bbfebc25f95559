// The layer's accessibility interfaces and the changes they send (internal/accessible.h). The
// toolkit's own interfaces serve the list box and the edit box, which are the toolkit's widgets;
// the layer's components are drawn by the layer and get interfaces of its own.
#include "platform/internal/accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/image.h"
#include "platform/internal/access.h"
#include "platform/internal/qtsupport.h"
#include "platform/label.h"
#include "platform/language.h"
#include "platform/listbox.h"
#include "platform/shape.h"

namespace ui::accessible {
namespace {

std::function<void(const Sent&)> observer;

// The window whose opening handler runs: its labels are announced once it has run.
const Form* openingForm = nullptr;
// Windows that wait for the desktop's activation before they announce: one that opened (all its
// live labels) and one that a modal window has just left (the live labels that changed
// meanwhile). The reader presents a window as it activates, which would cut short what was said
// just before.
struct Awaited {
  const Form* form;
  bool opened;
  std::vector<const Control*> changed;  // live labels
  std::vector<QString> said;            // the window's own lines, said after its labels
};
std::vector<Awaited> awaitingActivation;

Awaited* AwaitedOf(const Form& form) {
  for (Awaited& a : awaitingActivation)
    if (a.form == &form) return &a;
  return nullptr;
}
// A gauge's value goes out at most this often: the value it had last, once the time is up (the
// missile test's two gauges wander ten times a second, which would flood a reader's queue of
// events and hold back what it must say).
constexpr int kValueIntervalMs = 500;
struct ValueSending {
  std::optional<int> sent;  // the value last sent
  bool quiet = false;       // the interval since then runs
  bool pending = false;     // the value changed meanwhile
};
// By component: a component going away is no longer a gauge (Forget).
std::unordered_map<const Control*, ValueSending> valuesSent;

// How long an opened window waits for an activation that a desktop without a window manager
// never gives.
constexpr int kActivationWaitMs = 1000;

// The last line each window said (its own, or a live label's), for the reader to hear again.
std::unordered_map<const Form*, QString> lastSaid;
// When the layer last announced anything: the program's end waits a moment after it.
QElapsedTimer sinceAnnounced;
// How long a reader is given to ask what it was told last.
constexpr int kLastWordsMs = 1500;

// A reader listens (the desktop's accessibility bus is on), or a test watches.
bool Listening() { return observer || QAccessible::isActive(); }

void Observe(Sent::Kind kind, const Control& c, const QString& text) {
  if (observer) observer(Sent{kind, &c, text.toStdString(), &c.form()});
}
void Observe(Sent::Kind kind, const Form& f, const QString& text) {
  if (observer) observer(Sent{kind, nullptr, text.toStdString(), &f});
}

void Send(QAccessibleEvent& e) {
  if (QAccessible::isActive()) QAccessible::updateAccessibility(&e);
}

// The component lies wholly outside its window's client area (the debug buttons of the raising
// screen, the missile test's roll until its window is widened): for the reader it is not there.
bool OutsideWindow(const Control& c) {
  const QWidget* w = LayerAccess::widget(c);
  const QWidget* window = w->parentWidget();
  return !window || !QRect(QPoint(), window->size()).intersects(w->geometry());
}

// The eye can see the component: shown in its window, within the client area.
bool Seen(const Control& c) {
  const QWidget* w = LayerAccess::widget(c);
  return !OutsideWindow(c) && w->isVisibleTo(w->parentWidget());
}

bool Pressable(const Label& l) { return static_cast<bool>(l.OnMouseDown); }

// A press a reader asks for runs once its answer has gone: what it does may open a modal window,
// whose loop would hold the answer back until the window closed.
void Later(QWidget* w, std::function<void()> press) { QTimer::singleShot(0, w, std::move(press)); }

// What names a component: the caption of its label, the name the screen gave it, or its own
// caption. A label named by another (a number by its word) is read by its name alone: the word and
// the number.
QString NameOf(const Control& c) {
  if (const Label* l = c.namedBy()) {
    if (const auto* self = dynamic_cast<const Label*>(&c))
      return DecodeGame(l->caption()) + QLatin1Char(' ') + DecodeGame(self->caption());
    return DecodeGame(l->caption());
  }
  if (!c.readerName().empty()) return DecodeGame(c.readerName());
  if (const auto* l = dynamic_cast<const Label*>(&c)) return DecodeGame(l->caption());
  if (const auto* b = dynamic_cast<const Button*>(&c)) return DecodeGame(b->caption());
  return {};
}

QString DescriptionOf(const Control& c) {
  if (const Label* l = c.describedBy()) return DecodeGame(l->caption());
  return DecodeGame(c.hint());
}

// Whether the reader is shown the component while it has this name: a label with nothing to say
// shows nothing, and a picture that no text names is a decoration.
bool ExposedWithName(const Control& c, const QString& name) {
  if (dynamic_cast<const Shape*>(&c)) return false;
  if (!Seen(c)) return false;
  if (dynamic_cast<const Label*>(&c) || dynamic_cast<const Image*>(&c)) return !name.isEmpty();
  return true;
}

// The list box and the edit box are the toolkit's widgets, with the toolkit's own interfaces.
bool ToolkitOwn(const Control& c) {
  return dynamic_cast<const Edit*>(&c) || dynamic_cast<const ListBox*>(&c);
}

// The toolkit's own interfaces read the name and description off the widget.
void ApplyToWidget(const Control& c) {
  if (!ToolkitOwn(c)) return;
  QWidget* w = LayerAccess::widget(c);
  const QString name = NameOf(c);
  const QString description = DescriptionOf(c);
  if (w->accessibleName() != name) w->setAccessibleName(name);
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

class ControlInterface;
class FormInterface;
QAccessibleInterface* StatusOf(const Control& c);

std::unordered_map<const Control*, ControlInterface*>& ControlInterfaces() {
  static std::unordered_map<const Control*, ControlInterface*> interfaces;
  return interfaces;
}

std::unordered_map<const Form*, FormInterface*>& FormInterfaces() {
  static std::unordered_map<const Form*, FormInterface*> interfaces;
  return interfaces;
}

// The base of the components' interfaces: the name, the description, what the eye sees, and the
// label that names the component.
class ControlInterface : public QAccessibleWidget {
 public:
  ControlInterface(Control& c, QAccessible::Role role)
      : QAccessibleWidget(LayerAccess::widget(c), role), control_(&c) {
    ControlInterfaces()[&c] = this;
  }
  ~ControlInterface() override {
    if (control_) ControlInterfaces().erase(control_);
  }
  ControlInterface(const ControlInterface&) = delete;
  ControlInterface& operator=(const ControlInterface&) = delete;

  void forget() { control_ = nullptr; }
  Control* control() const { return control_; }

  // A component outside the client area does not exist for the reader: nothing is sent of it,
  // not even its focus; unless its window names it for the reader, who then hears its focus (the
  // debug buttons keep their tab stops, and say what they are).
  bool isValid() const override {
    return control_ && QAccessibleWidget::isValid() &&
           (!OutsideWindow(*control_) || !control_->readerName().empty());
  }

  QString text(QAccessible::Text t) const override {
    if (!control_) return {};
    if (t == QAccessible::Name) return NameOf(*control_);
    if (t == QAccessible::Description) return DescriptionOf(*control_);
    return {};
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (!control_ || !ExposedWithName(*control_, NameOf(*control_))) s.invisible = true;
    return s;
  }

  QAccessibleInterface* parent() const override {
    if (control_ && control_->inStatusDisplay())
      if (QAccessibleInterface* status = StatusOf(*control_)) return status;
    return QAccessibleWidget::parent();
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    if (!control_ || dynamic_cast<const Label*>(control_)) return found;
    if (const Label* l = control_->namedBy(); l && (match & QAccessible::Label))
      if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(LayerAccess::widget(*l)))
        found.append({i, QAccessible::Label});
    return found;
  }

 protected:
  Control* control_;
};

// What a live label or a window says, as the desktop's reader hears it from a notification that
// shows: the child of the label, or of the window.
class AnnouncementInterface : public QAccessibleInterface {
 public:
  explicit AnnouncementInterface(QWidget* label) : label_(label) {}

  QString said;
  bool showing = false;

  bool isValid() const override { return !label_.isNull(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return label_ ? QAccessible::queryAccessibleInterface(label_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? said : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QAccessibleInterface* p = parent();
    return p ? p->rect() : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !showing;
    return s;
  }

 private:
  QPointer<QWidget> label_;
};

// A label: static text whose name and text are its whole caption; a push button with a press
// action where the mouse presses it.
class LabelInterface : public ControlInterface, public QAccessibleTextInterface {
 public:
  explicit LabelInterface(Label& l) : ControlInterface(l, QAccessible::StaticText) {}

  Label* label() const { return static_cast<Label*>(control_); }

  // The notification that carries its announcements (made with the first; the toolkit's cache of
  // interfaces owns it).
  AnnouncementInterface* announcement() {
    if (!announcement_) {
      announcement_ = new AnnouncementInterface(widget());
      QAccessible::registerAccessibleInterface(announcement_);
    }
    return announcement_;
  }

  QAccessible::Role role() const override {
    return label() && Pressable(*label()) ? QAccessible::Button : QAccessible::StaticText;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return ControlInterface::interface_cast(t);
  }

  int childCount() const override { return label() && label()->live() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && childCount() == 1 ? const_cast<LabelInterface*>(this)->announcement() : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return c && c == announcement_ && childCount() == 1 ? 0 : -1;
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto found = ControlInterface::relations(match);
    if (!label() || !(match & QAccessible::Labelled)) return found;
    for (Control* c : LayerAccess::dependents(*label()))
      if (c->namedBy() == label() && !dynamic_cast<const Label*>(c))
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(LayerAccess::widget(*c)))
          found.append({i, QAccessible::Labelled});
    return found;
  }

  // The press, for a label the mouse presses.
  QStringList actionNames() const override {
    if (label() && Pressable(*label())) return {pressAction()};
    return {};
  }
  void doAction(const QString& name) override {
    Label* l = label();
    if (!l || name != pressAction() || !Pressable(*l)) return;
    // Only what the eye can see, then as the mouse could.
    Later(widget(), [l] {
      if (Seen(*l)) LayerAccess::pressedAsTheMouseCould(*l);
    });
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    const Label* l = label();
    if (!l || name != pressAction()) return {};
    QStringList keys;
    if (l->pressKey() != 0) keys << QKeySequence(QtKey(l->pressKey())).toString(QKeySequence::NativeText);
    for (const Control* c : LayerAccess::controls(l->form()))
      if (const auto* list = dynamic_cast<const ListBox*>(c); list && list->enterPresses() == l)
        keys << QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText);
    return keys;
  }

  // The text: the caption, read only.
  QString text(QAccessible::Text t) const override { return ControlInterface::text(t); }
  QString text(int start, int end) const override {
    const QString whole = Whole();
    if (start < 0) start = 0;
    if (end < 0 || end > whole.size()) end = static_cast<int>(whole.size());
    return start < end ? whole.mid(start, end - start) : QString();
  }
  int characterCount() const override { return static_cast<int>(Whole().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  QString Whole() const { return label() ? DecodeGame(label()->caption()) : QString(); }
  AnnouncementInterface* announcement_ = nullptr;
};

// A gauge: a progress bar named by the label beside it, with its value and range.
class GaugeInterface : public ControlInterface, public QAccessibleValueInterface {
 public:
  explicit GaugeInterface(Gauge& g) : ControlInterface(g, QAccessible::ProgressBar) {}
  const Gauge* gauge() const { return static_cast<const Gauge*>(control_); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return ControlInterface::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value && gauge()) return QString::number(gauge()->progress());
    return ControlInterface::text(t);
  }
  // Shown, never set: read only.
  QAccessible::State state() const override {
    QAccessible::State s = ControlInterface::state();
    s.readOnly = true;
    return s;
  }
  QVariant currentValue() const override { return gauge() ? gauge()->progress() : 0; }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return gauge() ? gauge()->maxValue() : 0; }
  QVariant minimumValue() const override { return gauge() ? gauge()->minValue() : 0; }
  QVariant minimumStepSize() const override { return 1; }
};

// A picture: named by the text that says what it shows.
class ImageInterface : public ControlInterface {
 public:
  explicit ImageInterface(Image& i) : ControlInterface(i, QAccessible::Graphic) {}
};

// A push button: its caption, its hint, the press.
class ButtonInterface : public ControlInterface {
 public:
  explicit ButtonInterface(Button& b) : ControlInterface(b, QAccessible::Button) {}

  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString& name) override {
    auto* b = static_cast<Button*>(control_);
    if (!b) return;
    if (name == pressAction()) {
      Later(widget(), [b] {
        if (!LayerAccess::blocked(b->form())) b->click();
      });
      return;
    }
    ControlInterface::doAction(name);
  }
};

// The components of a window that a reader is told of: all but the frames around its pictures and
// what lies outside the client area (but for what the window names for the reader there: it is
// listed, never showing, so that a reader takes its focus).
bool Member(const Control& c) {
  return !dynamic_cast<const Shape*>(&c) && (!OutsideWindow(c) || !c.readerName().empty());
}

QAccessibleInterface* InterfaceOf(const Control& c) {
  return QAccessible::queryAccessibleInterface(LayerAccess::widget(c));
}

// A window's status display: the components the screen put in it, as one status bar named by the
// window's caption, whose changes a reader does not announce unasked (Orca leaves a status bar's
// progress bars alone, and reads the bar when asked).
class StatusInterface : public QAccessibleInterface {
 public:
  explicit StatusInterface(Form& f) : window_(LayerAccess::widget(f)), form_(&f) {}
  void forget() { form_ = nullptr; }

  bool isValid() const override { return form_ && !window_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
  }
  int childCount() const override { return static_cast<int>(Members().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<Control*> members = Members();
    return index >= 0 && index < static_cast<int>(members.size())
               ? InterfaceOf(*members[static_cast<std::size_t>(index)])
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    const std::vector<Control*> members = Members();
    for (std::size_t i = 0; i < members.size(); ++i)
      if (InterfaceOf(*members[i]) == c) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (Control* c : Members())
      if (QAccessibleInterface* i = InterfaceOf(*c); i && !i->state().invisible && i->rect().contains(x, y))
        return i;
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && window_ ? window_->windowTitle() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QRect r;
    for (Control* c : Members())
      if (QAccessibleInterface* i = InterfaceOf(*c)) r |= i->rect();
    return r;
  }
  QAccessible::Role role() const override { return QAccessible::StatusBar; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = true;
    for (Control* c : Members())
      if (Exposed(*c)) s.invisible = false;
    return s;
  }

 private:
  // One item for each value: a gauge or a number, named by its word; the word itself is no item of
  // its own (a reader would read all the words and then all the numbers). In reading order: by
  // lines, a line holding what starts above the middle of its first component, each line from left
  // to right (the numbers' row mixes heights).
  std::vector<Control*> Members() const {
    std::vector<Control*> members;
    if (!form_) return members;
    const auto& controls = LayerAccess::controls(*form_);
    const auto names = [&controls](const Control* c) {
      return std::any_of(controls.begin(), controls.end(), [c](const Control* other) {
        return other != c && other->inStatusDisplay() && other->namedBy() == c;
      });
    };
    for (Control* c : controls)
      if (c->inStatusDisplay() && Member(*c) && !names(c)) members.push_back(c);
    std::stable_sort(members.begin(), members.end(),
                     [](const Control* a, const Control* b) { return a->top() < b->top(); });
    std::vector<Control*> ordered;
    for (std::size_t start = 0; start < members.size();) {
      const int middle = members[start]->top() + members[start]->height() / 2;
      std::size_t end = start + 1;
      while (end < members.size() && members[end]->top() < middle) ++end;
      std::vector<Control*> line(members.begin() + static_cast<std::ptrdiff_t>(start),
                                 members.begin() + static_cast<std::ptrdiff_t>(end));
      std::stable_sort(line.begin(), line.end(),
                       [](const Control* a, const Control* b) { return a->left() < b->left(); });
      ordered.insert(ordered.end(), line.begin(), line.end());
      start = end;
    }
    return ordered;
  }
  QPointer<QWidget> window_;
  Form* form_;
};

// A window: a frame, or a dialog once shown modally, named by its caption; its children are its
// components, those of its status display in one status bar.
class FormInterface : public QAccessibleWidget {
 public:
  explicit FormInterface(Form& f)
      : QAccessibleWidget(LayerAccess::widget(f), QAccessible::Window), form_(&f) {
    FormInterfaces()[&f] = this;
  }
  ~FormInterface() override {
    if (form_) FormInterfaces().erase(form_);
  }
  FormInterface(const FormInterface&) = delete;
  FormInterface& operator=(const FormInterface&) = delete;

  void forget() {
    form_ = nullptr;
    if (status_) status_->forget();
  }
  bool isValid() const override { return form_ && QAccessibleWidget::isValid(); }

  // The notification that carries what the window says itself (made with the first; the toolkit's
  // cache of interfaces owns it).
  AnnouncementInterface* announcement() {
    if (!announcement_) {
      announcement_ = new AnnouncementInterface(widget());
      QAccessible::registerAccessibleInterface(announcement_);
    }
    return announcement_;
  }

  // The status display's interface (made when first asked for; the toolkit's cache owns it).
  StatusInterface* status() const {
    if (!status_ && form_) {
      status_ = new StatusInterface(*form_);
      QAccessible::registerAccessibleInterface(status_);
    }
    return status_;
  }

  QAccessible::Role role() const override {
    return form_ && (form_->modal() || LayerAccess::dialog(*form_)) ? QAccessible::Dialog
                                                                    : QAccessible::Window;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*> children = Children();
    return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                   : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    const std::vector<QAccessibleInterface*> children = Children();
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i] == c) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // The topmost shown component at the point: the windowed ones lie above the others, and later
    // ones above earlier ones.
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* i : Children())
      if (i && !i->state().invisible && i->rect().contains(x, y)) found = i;
    return found;
  }

 private:
  // In creation order, the status display where its first component stands; last, what the window
  // says itself, once it has said something.
  std::vector<QAccessibleInterface*> Children() const {
    std::vector<QAccessibleInterface*> children;
    if (!form_) return children;
    bool statusListed = false;
    for (Control* c : LayerAccess::controls(*form_)) {
      if (!Member(*c)) continue;
      if (!c->inStatusDisplay()) {
        children.push_back(InterfaceOf(*c));
      } else if (!statusListed) {
        children.push_back(status());
        statusListed = true;
      }
    }
    if (announcement_) children.push_back(announcement_);
    return children;
  }
  Form* form_;
  mutable StatusInterface* status_ = nullptr;
  AnnouncementInterface* announcement_ = nullptr;
};

// The parent of a component in its window's status display.
QAccessibleInterface* StatusOf(const Control& c) {
  auto* window =
      dynamic_cast<FormInterface*>(QAccessible::queryAccessibleInterface(LayerAccess::widget(c.form())));
  return window ? window->status() : nullptr;
}

// The program itself, named as its windows' captions name it: the toolkit would give the name its
// windows carry to the desktop, the ID of its menu entry.
class ProgramInterface : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QString::fromStdString(TU("ラコ"));
    return QAccessibleApplication::text(t);
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == QCoreApplication::instance()) return new ProgramInterface;
  auto* w = qobject_cast<QWidget*>(object);
  if (!w) return nullptr;
  for (Form* f : LayerAccess::forms()) {
    QWidget* window = LayerAccess::widget(*f);
    if (window == w) return new FormInterface(*f);
    if (w->parentWidget() != window) continue;
    for (Control* c : LayerAccess::controls(*f)) {
      if (LayerAccess::widget(*c) != w) continue;
      if (auto* l = dynamic_cast<Label*>(c)) return new LabelInterface(*l);
      if (auto* g = dynamic_cast<Gauge*>(c)) return new GaugeInterface(*g);
      if (auto* i = dynamic_cast<Image*>(c)) return new ImageInterface(*i);
      if (auto* b = dynamic_cast<Button*>(c)) return new ButtonInterface(*b);
      // The list box and the edit box have the toolkit's own; a frame is nothing to the reader.
      return nullptr;
    }
  }
  return nullptr;
}

LabelInterface* LabelInterfaceOf(const Label& l) {
  return dynamic_cast<LabelInterface*>(QAccessible::queryAccessibleInterface(LayerAccess::widget(l)));
}

// The component shows or stops showing to the reader.
void ShownChanged(const Control& c, bool exposed) {
  QAccessibleEvent e(LayerAccess::widget(c), exposed ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  Send(e);
  Observe(exposed ? Sent::Kind::Shown : Sent::Kind::Hidden, c, NameOf(c));
}

FormInterface* FormInterfaceOf(const Form& f) {
  return dynamic_cast<FormInterface*>(QAccessible::queryAccessibleInterface(LayerAccess::widget(f)));
}

// The notification shows with this text.
void Show(AnnouncementInterface* a, const QString& said) {
  sinceAnnounced.start();
  // Shown again, a notification is said again (the same line heard twice).
  if (a->showing) {
    QAccessibleEvent hidden(a, QAccessible::ObjectHide);
    Send(hidden);
  }
  a->said = said;
  a->showing = true;
  // The reader keeps names it has read: the new one first, then the notification shows.
  QAccessibleEvent named(a, QAccessible::NameChanged);
  Send(named);
  QAccessibleEvent shown(a, QAccessible::ObjectShow);
  Send(shown);
}

// The label's notification shows with this text (its caption unless told otherwise).
void Announce(const Label& l, const QString& said) {
  Observe(Sent::Kind::Announced, l, said);
  lastSaid[&l.form()] = said;
  if (!QAccessible::isActive()) return;
  if (LabelInterface* li = LabelInterfaceOf(l)) Show(li->announcement(), said);
}

// The window's own notification shows with this text.
void Announce(const Form& f, const QString& said) {
  Observe(Sent::Kind::Announced, f, said);
  lastSaid[&f] = said;
  if (!QAccessible::isActive()) return;
  if (FormInterface* fi = FormInterfaceOf(f)) Show(fi->announcement(), said);
}

void Unannounce(const Label& l) {
  if (!QAccessible::isActive()) return;
  LabelInterface* li = LabelInterfaceOf(l);
  if (!li) return;
  AnnouncementInterface* a = li->announcement();
  if (!a->showing) return;
  a->showing = false;
  QAccessibleEvent hidden(a, QAccessible::ObjectHide);
  Send(hidden);
}

bool WindowShown(const Form& f) { return LayerAccess::widget(f)->isVisible(); }
bool WindowShown(const Control& c) { return WindowShown(c.form()); }

}  // namespace

void Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Consulted before the toolkit's own factories, which were installed with the application.
  QAccessible::installFactory(Factory);
}

bool Exposed(const Control& c) { return ExposedWithName(c, NameOf(c)); }

void CaptionChanged(const Label& label, const std::string& before, const std::string* said) {
  for (Control* c : LayerAccess::dependents(label)) ApplyToWidget(*c);
  if (!Listening()) return;
  const QString old = DecodeGame(before);
  const QString now = DecodeGame(label.caption());
  if (!OutsideWindow(label)) {
    QWidget* w = LayerAccess::widget(label);
    QAccessibleTextUpdateEvent text(w, 0, old, now);
    Send(text);
    Observe(Sent::Kind::Text, label, now);
    QAccessibleEvent name(w, QAccessible::NameChanged);
    Send(name);
    Observe(Sent::Kind::Name, label, NameOf(label));
    const bool was = ExposedWithName(label, old);
    const bool is = ExposedWithName(label, now);
    if (was != is) ShownChanged(label, is);
    if (label.live()) {
      if (!is) {
        Unannounce(label);
      } else if (Awaited* a = AwaitedOf(label.form())) {
        if (said)
          a->said.push_back(DecodeGame(*said));
        else if (std::find(a->changed.begin(), a->changed.end(), &label) == a->changed.end())
          a->changed.push_back(&label);
      } else if (WindowShown(label) && openingForm != &label.form()) {
        Announce(label, said ? DecodeGame(*said) : now);
      }
    }
  }
  // The components it names or describes: the toolkit's own interfaces have their events from
  // the widget's new name.
  for (Control* c : LayerAccess::dependents(label)) {
    if (c->namedBy() == &label) {
      NameChanged(*c, ExposedWithName(*c, old));
      continue;
    }
    if (OutsideWindow(*c) || ToolkitOwn(*c)) continue;
    QAccessibleEvent e(LayerAccess::widget(*c), QAccessible::DescriptionChanged);
    Send(e);
  }
}

void ValueChanged(const Gauge& gauge) {
  if (!Listening()) return;
  // No reader looks into a hidden window (the missile test's gauges wander all the same).
  if (!WindowShown(gauge) || OutsideWindow(gauge)) return;
  ValueSending& s = valuesSent[&gauge];
  if (s.quiet) {
    s.pending = true;
    return;
  }
  if (s.sent && *s.sent == gauge.progress()) return;
  s.sent = gauge.progress();
  s.quiet = true;
  QAccessibleValueChangeEvent e(LayerAccess::widget(gauge), gauge.progress());
  Send(e);
  Observe(Sent::Kind::Value, gauge, QString::number(gauge.progress()));
  QTimer::singleShot(kValueIntervalMs, LayerAccess::widget(gauge), [&gauge] {
    const auto at = valuesSent.find(&gauge);
    if (at == valuesSent.end()) return;
    at->second.quiet = false;
    if (!at->second.pending) return;
    at->second.pending = false;
    ValueChanged(gauge);
  });
}

void NameChanged(const Control& c, bool wasExposed) {
  ApplyToWidget(c);
  if (!Listening() || OutsideWindow(c) || ToolkitOwn(c)) return;
  QAccessibleEvent e(LayerAccess::widget(c), QAccessible::NameChanged);
  Send(e);
  Observe(Sent::Kind::Name, c, NameOf(c));
  if (const bool is = Exposed(c); is != wasExposed) ShownChanged(c, is);
}

void DescriptionChanged(const Control& c) {
  ApplyToWidget(c);
  if (!Listening() || OutsideWindow(c) || ToolkitOwn(c)) return;
  QAccessibleEvent e(LayerAccess::widget(c), QAccessible::DescriptionChanged);
  Send(e);
  Observe(Sent::Kind::Description, c, DescriptionOf(c));
}

void Opening(const Form& form) { openingForm = &form; }

namespace {

void StopAwaiting(const Form& form) {
  awaitingActivation.erase(std::remove_if(awaitingActivation.begin(), awaitingActivation.end(),
                                          [&form](const Awaited& a) { return a.form == &form; }),
                           awaitingActivation.end());
}

// What the window waited to say, as it reads now, in one announcement in reading order (top to
// bottom, then left to right: a second one would cut the first short); nothing from a window that
// has closed again or that a modal window stands over (the raising screen behind the title
// screen).
void AnnounceAwaited(const Form& form) {
  const Awaited* a = AwaitedOf(form);
  if (!a) return;
  std::vector<const Label*> live;
  for (const Control* c : LayerAccess::controls(form))
    if (const auto* l = dynamic_cast<const Label*>(c); l && l->live() && Exposed(*l))
      if (a->opened || std::find(a->changed.begin(), a->changed.end(), l) != a->changed.end())
        live.push_back(l);
  const std::vector<QString> own = a->said;
  StopAwaiting(form);
  if (!LayerAccess::widget(form)->isVisible() || LayerAccess::blocked(form) || (live.empty() && own.empty()))
    return;
  std::stable_sort(live.begin(), live.end(), [](const Label* x, const Label* y) {
    return x->top() != y->top() ? x->top() < y->top() : x->left() < y->left();
  });
  QStringList said;
  for (const Label* l : live) said << DecodeGame(l->caption());
  for (const QString& line : own) said << line;
  if (live.empty())
    Announce(form, said.join(QLatin1Char(' ')));
  else
    Announce(*live.front(), said.join(QLatin1Char(' ')));
}

void Await(const Form& form, bool opened) {
  if (Awaited* a = AwaitedOf(form)) {
    a->opened = a->opened || opened;
    return;
  }
  awaitingActivation.push_back({&form, opened, {}, {}});
  QTimer::singleShot(kActivationWaitMs, LayerAccess::widget(form), [&form] { AnnounceAwaited(form); });
}

}  // namespace

void Say(const Form& form, const std::string& sjis) {
  if (!Listening() || sjis.empty()) return;
  const QString said = DecodeGame(sjis);
  // Said while the window opens or waits for its activation: with what it says then.
  if (openingForm == &form) Await(form, true);
  if (Awaited* a = AwaitedOf(form)) {
    a->said.push_back(said);
    return;
  }
  if (WindowShown(form)) Announce(form, said);
}

void SayAgain(const Form& form) {
  if (!Listening() || !WindowShown(form)) return;
  const auto at = lastSaid.find(&form);
  if (at != lastSaid.end()) Announce(form, QString(at->second));
}

void Refocus(const Control& c) {
  if (!Listening() || OutsideWindow(c)) return;
  QAccessibleEvent e(LayerAccess::widget(c), QAccessible::Focus);
  Send(e);
  Observe(Sent::Kind::Focused, c, NameOf(c));
}

void LastWords() {
  if (!QAccessible::isActive() || !sinceAnnounced.isValid()) return;
  QElapsedTimer waited;
  waited.start();
  while (sinceAnnounced.elapsed() < kLastWordsMs && waited.elapsed() < kLastWordsMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
}

void Opened(const Form& form) {
  if (openingForm == &form) openingForm = nullptr;
  if (Listening()) Await(form, true);
}

void Returned(const Form& form) {
  if (Listening()) Await(form, false);
}

void Activated(const Form& form) {
  // Once the activation has been handled (and the reader told of it).
  if (AwaitedOf(form)) QTimer::singleShot(0, LayerAccess::widget(form), [&form] { AnnounceAwaited(form); });
}

void Forget(const Control& c) {
  valuesSent.erase(&c);
  for (Awaited& a : awaitingActivation)
    a.changed.erase(std::remove(a.changed.begin(), a.changed.end(), &c), a.changed.end());
  if (const auto at = ControlInterfaces().find(&c); at != ControlInterfaces().end()) {
    at->second->forget();
    ControlInterfaces().erase(at);
  }
}

void Forget(const Form& f) {
  StopAwaiting(f);
  lastSaid.erase(&f);
  if (const auto at = FormInterfaces().find(&f); at != FormInterfaces().end()) {
    at->second->forget();
    FormInterfaces().erase(at);
  }
}

void SetObserver(std::function<void(const Sent&)> o) { observer = std::move(o); }

}  // namespace ui::accessible
