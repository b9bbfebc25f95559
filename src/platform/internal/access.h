// What the layer's own files reach inside its components: the toolkit widget behind a component
// or a window, the image behind a bitmap, and the handlers that the toolkit's events run. Only the
// layer's .cpp files include this; to everything outside the layer these stay private.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/control.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/listbox.h"

class QImage;
class QWidget;

namespace ui {

struct LayerAccess {
  static QWidget* widget(const Control& c) { return c.widget(); }
  static QWidget* widget(const Form& f) { return f.widget(); }
  static QImage& image(Bitmap& b) { return b.image(); }
  static const QImage& image(const Bitmap& b) { return b.image(); }
  // What the bitmap holds now (its pixels shared, its canvas's settings), and the way back to it.
  static std::function<void()> keptPicture(Bitmap& b) { return b.kept(); }

  static void addControl(Form& f, Control* c, bool windowed) { f.addControl(c, windowed); }
  static void removeControl(Form& f, Control* c) { f.removeControl(c); }
  // The window became active (the toolkit's activation, or the first one the layer gives).
  static void activated(Form& f) { f.activated(); }
  // The window system asks the window to close (its close box, Alt+F4, the end of the session).
  static void closeRequested(Form& f, bool evenBehindModal = false) { f.closeRequested(evenBehindModal); }
  static void pressed(Label& l, MouseButton b) { l.pressed(b); }
  static void pressedAsTheMouseCould(Label& l) { l.pressedAsTheMouseCould(); }
  static void pressedAt(ListBox& l, int row, MouseButton b) { l.pressedAt(row, b); }
  static void keySelected(ListBox& l) { l.keySelected(); }
  static void keyPressed(Edit& e, std::uint16_t& key) { e.keyPressed(key); }
  static void typed(Edit& e, const std::string& sjis) { e.typed(sjis); }
  static void enterPressed(ListBox& l) { l.enterPressed(); }
  static void keyPressed(Form& f, std::uint16_t key) { f.keyPressed(key); }
  // Another window is modal over this one: it takes no input.
  static bool blocked(const Form& f) { return f.blocked(); }
  // Shown modally once: a dialog window from then on.
  static bool dialog(const Form& f) { return f.dialog_; }

  // The components whose names or descriptions a label's caption gives.
  static const std::vector<Control*>& dependents(const Label& l) { return l.dependents_; }
  static void addDependent(Label& l, Control* c) {
    if (std::find(l.dependents_.begin(), l.dependents_.end(), c) == l.dependents_.end())
      l.dependents_.push_back(c);
  }
  static void removeDependent(Label& l, Control* c) {
    l.dependents_.erase(std::remove(l.dependents_.begin(), l.dependents_.end(), c), l.dependents_.end());
  }
  // A label goes away: the component no longer takes its name or description from it.
  static void labelGone(Control& c, const Label& l);

  // The windows that exist, in creation order, and a window's components in creation order: how
  // a recorded input names the component it went to.
  static const std::vector<Form*>& forms();
  static const std::vector<Control*>& controls(const Form& f) { return f.controls_; }
};

}  // namespace ui
