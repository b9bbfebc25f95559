// The base of every component placed on a form: position, size, visibility, tab order.
// Graphic components (labels, images, shapes, gauges) lie below the windowed ones (buttons,
// edit boxes, list boxes), as on the desktop the game was made for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"

class QWidget;

namespace ui {

class Form;
class Label;
struct LayerAccess;

enum class MouseButton { Left, Right, Middle };

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void setBounds(int left, int top, int width, int height);

  bool visible() const { return visible_; }
  void setVisible(bool on);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }

  const std::string& hint() const { return hint_; }
  void setHint(const std::string& sjis);

  Form& form() const { return form_; }

  // What a screen reader is told the component is, where the layer cannot see it: the label whose
  // caption names it (a gauge by the label beside it, a picture by the text that says what it
  // shows, an edit box by its prompt), the label whose caption describes it, or a name of its own
  // where no label on the screen names it. The names follow the labels' captions.
  void setNamedBy(Label& label);
  void setDescribedBy(Label& label);
  void setReaderName(const std::string& sjis);
  const Label* namedBy() const { return namedBy_; }
  const Label* describedBy() const { return describedBy_; }
  const std::string& readerName() const { return readerName_; }
  // The component belongs to its window's status display (gauges and numbers rewritten as they
  // change): a screen reader reads it when asked and does not announce its changes by itself.
  void setInStatusDisplay(bool on) { inStatusDisplay_ = on; }
  bool inStatusDisplay() const { return inStatusDisplay_; }

 protected:
  Control(Form& form, QWidget* widget, bool windowed);
  // The toolkit's widget behind the component (the layer's own).
  QWidget* widget() const { return widget_; }

  // The window's start (its layout done): keepStart keeps what the component is now, and
  // restoreStart returns it there when the window starts again (Form::restart). Each kind keeps
  // its own state after its base's, as a step of startSteps.
  virtual void keepStart();
  void restoreStart();
  std::vector<std::function<void()>> startSteps;

 private:
  friend struct LayerAccess;
  friend class Form;
  Form& form_;
  QWidget* widget_;
  bool visible_ = true;
  std::string hint_;
  Label* namedBy_ = nullptr;
  Label* describedBy_ = nullptr;
  std::string readerName_;
  bool inStatusDisplay_ = false;

  // Takes the name or the description (the slot) from the label's caption from now on.
  void takeFrom(Label*& slot, Label& label);
};

// A component that takes the keyboard focus.
class WinControl : public Control {
 public:
  int tabOrder() const { return tabOrder_; }
  void setTabOrder(int order);
  void setFocus();
  bool focused() const;
  // The component the Tab key moves the focus to from this one (tests), or none.
  WinControl* nextInTabOrder() const;

 protected:
  WinControl(Form& form, QWidget* widget);

 private:
  int tabOrder_ = -1;
};

}  // namespace ui
