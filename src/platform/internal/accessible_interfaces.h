// What the layer's accessibility interfaces (accessible_interfaces.cpp) give the changes and
// announcements it sends (accessible_events.cpp): how a component is named and described, whether
// the reader is shown it, and the notifications through which live labels and windows speak.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/internal/accessible.h"

namespace ui::accessible {

// The component lies wholly outside its window's client area (the debug buttons of the raising
// screen, the missile test's roll until its window is widened): for the reader it is not there.
bool OutsideWindow(const Control& c);
// What names a component, and what describes it.
QString NameOf(const Control& c);
QString DescriptionOf(const Control& c);
// Whether the reader is shown the component while it has this name.
bool ExposedWithName(const Control& c, const QString& name);
// The list box and the edit box are the toolkit's widgets, with the toolkit's own interfaces,
// which read the name and description off the widget: ApplyToWidget puts them there.
bool ToolkitOwn(const Control& c);
void ApplyToWidget(const Control& c);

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

// The notification of a live label, or of what a window says itself; none while the toolkit has
// no interface for it.
AnnouncementInterface* AnnouncementOf(const Label& l);
AnnouncementInterface* AnnouncementOf(const Form& f);

// A component or a window goes away: its interface forgets it.
void ForgetInterface(const Control& c);
void ForgetInterface(const Form& f);

}  // namespace ui::accessible
