// What the layer sends a screen reader as the components change (internal/accessible.h): a
// label's new text, a gauge's new value, a new name or description, and the announcements of live
// labels and windows, timed around the desktop's activation of a window. The interfaces the reader
// asks are in accessible_interfaces.cpp.
#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/form.h"
#include "platform/gauge.h"
#include "platform/internal/access.h"
#include "platform/internal/accessible_interfaces.h"
#include "platform/internal/qtsupport.h"
#include "platform/label.h"
#include "platform/language.h"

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

// The component shows or stops showing to the reader.
void ShownChanged(const Control& c, bool exposed) {
  QAccessibleEvent e(LayerAccess::widget(c), exposed ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  Send(e);
  Observe(exposed ? Sent::Kind::Shown : Sent::Kind::Hidden, c, NameOf(c));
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
  if (AnnouncementInterface* a = AnnouncementOf(l)) Show(a, said);
}

// The window's own notification shows with this text.
void Announce(const Form& f, const QString& said) {
  Observe(Sent::Kind::Announced, f, said);
  lastSaid[&f] = said;
  if (!QAccessible::isActive()) return;
  if (AnnouncementInterface* a = AnnouncementOf(f)) Show(a, said);
}

void Unannounce(const Label& l) {
  if (!QAccessible::isActive()) return;
  AnnouncementInterface* a = AnnouncementOf(l);
  if (!a || !a->showing) return;
  a->showing = false;
  QAccessibleEvent hidden(a, QAccessible::ObjectHide);
  Send(hidden);
}

bool WindowShown(const Form& f) { return LayerAccess::widget(f)->isVisible(); }
bool WindowShown(const Control& c) { return WindowShown(c.form()); }

}  // namespace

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
  ForgetInterface(c);
}

void Forget(const Form& f) {
  StopAwaiting(f);
  lastSaid.erase(&f);
  ForgetInterface(f);
}

void SetObserver(std::function<void(const Sent&)> o) { observer = std::move(o); }

}  // namespace ui::accessible
