/*
 * Ties each control to one toolkit widget, which it parents to the form's widget and deletes at
 * its own end. Bounds are read straight from the widget, while visibility, hint and reader name
 * are kept in fields beside it. Links to labels are held on both sides: the control points at the
 * label, and the label is told of its dependent, so whichever goes first can undo the link.
 */
#include "platform/control.h"

#include <QWidget>
#include <algorithm>

#include "platform/form.h"
#include "platform/internal/access.h"
#include "platform/internal/accessible.h"
#include "platform/internal/qtsupport.h"

namespace ui {

Control::Control(Form& form, QWidget* widget, bool windowed) : form_(form), widget_(widget) {
  widget_->setParent(LayerAccess::widget(form));
  widget_->setFont(ToQFont(form.font()));
  LayerAccess::addControl(form, this, windowed);
  // Its bounds follow at once: the toolkit need not size it to its contents first (which would
  // load its font at its making).
  widget_->setAttribute(Qt::WA_Resized);
  // A child made after its window is on screen stays hidden until it is shown explicitly.
  widget_->show();
}

// The links and the form's registration are undone before the widget is deleted, while the control
// can still be asked about it.
Control::~Control() {
  accessible::Forget(*this);
  for (Label* l : {namedBy_, describedBy_})
    if (l) LayerAccess::removeDependent(*l, this);
  LayerAccess::removeControl(form_, this);
  delete widget_;
}

int Control::left() const { return widget_->x(); }
int Control::top() const { return widget_->y(); }
int Control::width() const { return widget_->width(); }
int Control::height() const { return widget_->height(); }

void Control::setBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

// Clearing first makes a second call replace the old start. An override calls this before adding
// its own steps, as Button does, so restoreStart runs the base's steps first.
void Control::keepStart() {
  startSteps.clear();
  startSteps.push_back([this, bounds = widget_->geometry(), visible = visible_, hint = hint_,
                        reader = readerName_, named = namedBy_, described = describedBy_,
                        status = inStatusDisplay_] {
    if (widget_->geometry() != bounds) widget_->setGeometry(bounds);
    if (visible_ != visible) setVisible(visible);
    if (hint_ != hint) setHint(hint);
    readerName_ = reader;
    if (namedBy_ != named && named) setNamedBy(*named);
    if (describedBy_ != described && described) setDescribedBy(*described);
    inStatusDisplay_ = status;
  });
}

void Control::restoreStart() {
  for (const auto& step : startSteps) step();
}

void Control::setVisible(bool on) {
  visible_ = on;
  widget_->setVisible(on);
}

void Control::setHint(const std::string& sjis) {
  if (sjis == hint_) return;
  hint_ = sjis;
  widget_->setToolTip(FromGame(sjis));
  accessible::DescriptionChanged(*this);
}

void Control::setNamedBy(Label& label) { takeFrom(namedBy_, label); }

void Control::setDescribedBy(Label& label) { takeFrom(describedBy_, label); }

// Serves both label links through the slot reference. The exposed state is read before the link
// changes, so that NameChanged gets the state from before.
void Control::takeFrom(Label*& slot, Label& label) {
  const bool exposed = accessible::Exposed(*this);
  if (slot) LayerAccess::removeDependent(*slot, this);
  slot = &label;
  LayerAccess::addDependent(label, this);
  accessible::NameChanged(*this, exposed);
}

void Control::setReaderName(const std::string& sjis) {
  if (sjis == readerName_) return;
  const bool exposed = accessible::Exposed(*this);
  readerName_ = sjis;
  accessible::NameChanged(*this, exposed);
}

// One label may fill both slots, so each is tested. A cleared slot is skipped by the destructor.
void LayerAccess::labelGone(Control& c, const Label& l) {
  if (c.namedBy_ == &l) c.namedBy_ = nullptr;
  if (c.describedBy_ == &l) c.describedBy_ = nullptr;
}

WinControl::WinControl(Form& form, QWidget* widget) : Control(form, widget, true) {
  widget->setFocusPolicy(Qt::StrongFocus);
}

void WinControl::setTabOrder(int order) { tabOrder_ = order; }

void WinControl::setFocus() { widget()->setFocus(Qt::TabFocusReason); }

bool WinControl::focused() const { return widget()->hasFocus(); }

// The focus chain is a ring, so the walk ends on returning to this widget; null means no other
// component of the tab order was met.
WinControl* WinControl::nextInTabOrder() const {
  // The focus chain holds every widget of the window; the first component of the tab order
  // after this one is where Tab goes.
  for (const QWidget* next = widget()->nextInFocusChain(); next && next != widget();
       next = next->nextInFocusChain())
    for (WinControl* c : form().tabOrder())
      if (c->widget() == next) return c;
  return nullptr;
}

}  // namespace ui
